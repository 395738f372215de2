// Static multicast events. Listeners are added and removed from any thread by compare-and-
// swap of an immutable listener list; Invoke runs every listener on the caller's thread,
// over the list as it stood when the call began.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : list_(std::make_shared<const List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Returns the id to remove the listener with.
    ListenerId Add(Listener listener) {
        const ListenerId id = nextId_.fetch_add(1, std::memory_order_relaxed);
        auto current = list_.load(std::memory_order_acquire);
        std::shared_ptr<const List> next;
        do {
            auto copy = std::make_shared<List>(*current);
            copy->push_back({id, listener});
            next = std::move(copy);
        } while (!list_.compare_exchange_weak(current, next, std::memory_order_acq_rel,
                                              std::memory_order_acquire));
        return id;
    }
    // Removing an id that is not there (or twice) does nothing.
    void Remove(ListenerId id) {
        auto current = list_.load(std::memory_order_acquire);
        std::shared_ptr<const List> next;
        do {
            auto copy = std::make_shared<List>();
            copy->reserve(current->size());
            for (const auto& e : *current)
                if (e.id != id) copy->push_back(e);
            if (copy->size() == current->size()) return;
            next = std::move(copy);
        } while (!list_.compare_exchange_weak(current, next, std::memory_order_acq_rel,
                                              std::memory_order_acquire));
    }
    void Clear() { list_.store(std::make_shared<const List>(), std::memory_order_release); }
    void Invoke(Args... args) const {
        auto snapshot = list_.load(std::memory_order_acquire);
        for (const auto& e : *snapshot) e.listener(args...);
    }
    size_t Count() const { return list_.load(std::memory_order_acquire)->size(); }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    using List = std::vector<Entry>;
    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<ListenerId> nextId_{1};
};

}  // namespace engine
