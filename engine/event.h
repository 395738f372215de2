// Static multicast events. Listeners are added and removed from any thread by compare-and-
// swap of an immutable listener list; Invoke runs every listener on the caller's thread,
// over the list as it stood when the call began.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <typename... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    Event() : list_(new List()) {}
    ~Event() {
        delete list_.load();
        FreeChain(retired_.exchange(nullptr));
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Returns the id to remove the listener with.
    ListenerId Add(Listener listener) {
        const ListenerId id = nextId_.fetch_add(1);
        Swap([&](const List& current) {
            auto* next = new List(current);
            next->push_back({id, listener});
            return next;
        });
        return id;
    }
    // Removing an id that is not there (or twice) does nothing.
    void Remove(ListenerId id) {
        Swap([&](const List& current) -> List* {
            bool found = false;
            for (const auto& e : current) found |= e.id == id;
            if (!found) return nullptr;
            auto* next = new List();
            next->reserve(current.size());
            for (const auto& e : current)
                if (e.id != id) next->push_back(e);
            return next;
        });
    }
    void Clear() {
        Swap([](const List& current) { return current.empty() ? nullptr : new List(); });
    }
    void Invoke(Args... args) const {
        ++readers_;
        const List* snapshot = list_.load();
        for (const auto& e : *snapshot) e.listener(args...);
        --readers_;
    }
    size_t Count() const {
        ++readers_;
        const size_t n = list_.load()->size();
        --readers_;
        return n;
    }
    bool Empty() const { return Count() == 0; }

  private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    using List = std::vector<Entry>;
    struct Retired {
        const List* list;
        Retired* next;
    };

    // Replaces the list by make(current) with compare-and-swap; make returns null to leave
    // it as it is. The old list is retired, and freed once no Invoke can still be reading it.
    template <typename Make>
    void Swap(Make make) {
        ++readers_;  // keeps `current` alive while we copy it
        const List* current = list_.load();
        List* next = nullptr;
        for (;;) {
            next = make(*current);
            if (!next) {
                --readers_;
                return;
            }
            if (list_.compare_exchange_weak(current, next)) break;
            delete next;
        }
        --readers_;
        Push(new Retired{current, nullptr});
        Reclaim();
    }
    void Push(Retired* first) {
        Retired* last = first;
        while (last->next) last = last->next;
        Retired* head = retired_.load();
        do {
            last->next = head;
        } while (!retired_.compare_exchange_weak(head, first));
    }
    // Every list in the taken chain was unlinked before we took it, so a reader that starts
    // after the check below can only see a newer list; a reader still running makes the
    // count non-zero and the chain goes back for later.
    void Reclaim() {
        if (readers_.load() != 0) return;
        Retired* chain = retired_.exchange(nullptr);
        if (!chain) return;
        if (readers_.load() == 0)
            FreeChain(chain);
        else
            Push(chain);
    }
    static void FreeChain(Retired* chain) {
        while (chain) {
            Retired* next = chain->next;
            delete chain->list;
            delete chain;
            chain = next;
        }
    }

    std::atomic<const List*> list_;
    std::atomic<Retired*> retired_{nullptr};
    mutable std::atomic<int> readers_{0};
    std::atomic<ListenerId> nextId_{1};
};

}  // namespace engine
