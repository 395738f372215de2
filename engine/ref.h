// Generational handles to scene objects and components. A handle is a slot and a
// generation; it reads empty as soon as its target is destroyed, so "a destroyed instance
// counts as absent" holds everywhere a Ref<T> is used.
#pragma once

#include <cassert>
#include <concepts>
#include <cstdint>
#include <vector>

namespace engine {

class Identity;

// The slot table behind every handle: one for the whole process, shared by every world
// (tests and scene reloads make many), so a handle never names a slot of another world's
// making by accident: a freed slot's generation moves on before it is used again. Main
// thread only.
class HandleTable {
  public:
    struct Slot {
        Identity* target = nullptr;
        uint32_t generation = 1;
    };
    static uint32_t Allocate(Identity* target);
    // Bumps the slot's generation: every handle to it reads empty from now on.
    static void Release(uint32_t slot);
    static Identity* Resolve(uint32_t slot, uint32_t generation) {
        const auto& slots = Slots();
        if (slot >= slots.size()) return nullptr;
        const Slot& s = slots[slot];
        return s.generation == generation ? s.target : nullptr;
    }
    static uint32_t Generation(uint32_t slot) { return Slots()[slot].generation; }

  private:
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

// Base of everything a handle can point at. Gives each instance its slot.
class Identity {
  public:
    Identity() : slot_(HandleTable::Allocate(this)), generation_(HandleTable::Generation(slot_)) {}
    virtual ~Identity() { InvalidateHandles(); }
    Identity(const Identity&) = delete;
    Identity& operator=(const Identity&) = delete;

    uint32_t HandleSlot() const { return slot_; }
    uint32_t HandleGeneration() const { return generation_; }
    // True until the instance is destroyed (or marked for destruction).
    bool IsAlive() const { return alive_; }

  protected:
    void InvalidateHandles() {
        if (alive_) {
            alive_ = false;
            HandleTable::Release(slot_);
        }
    }

  private:
    uint32_t slot_;
    uint32_t generation_;
    bool alive_ = true;
};

// A handle to a T. Converts implicitly to a handle of a base class; the other way is
// RefCast, which checks the type.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, like assigning a pointer
        if (target && target->IsAlive()) {
            slot_ = target->HandleSlot();
            generation_ = target->HandleGeneration();
        }
    }
    template <typename U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(HandleTable::Resolve(slot_, generation_));
    }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferencing an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { slot_ = 0, generation_ = 0; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0 never names a live target
};

// The handle as a U when its target is one (or derives from one); empty otherwise, and
// empty when the handle is.
template <typename U, typename T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine
