// The enabled components of one kind, in the order they were enabled; emptied when the
// game's statics reset.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/statics.h"

namespace paint {

template <typename T>
class LiveList {
  public:
    static const std::vector<T*>& Items() { return Storage(); }
    static void Add(T* item) {
        static const engine::StaticReset staticsReset([] { Storage().clear(); });
        auto& live = Storage();
        if (std::find(live.begin(), live.end(), item) == live.end()) live.push_back(item);
    }
    static void Remove(T* item) { std::erase(Storage(), item); }

  private:
    static std::vector<T*>& Storage() {
        static std::vector<T*> live;
        return live;
    }
};

}  // namespace paint
