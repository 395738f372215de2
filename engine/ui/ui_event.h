// Listener lists of UI widgets (a button's click, a slider's value change): listeners are
// added, removed by id or all at once, and invoked in the order they were added.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <typename... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using Id = uint64_t;

    Id AddListener(Listener listener) {
        const Id id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(Id id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    // Over the list as it stood when the call began: a listener may add or remove others.
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) e.listener(args...);
    }

  private:
    struct Entry {
        Id id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    Id nextId_ = 1;
};

}  // namespace engine::ui
