/*
 * Hands out slots from a growing table and reuses released ones, last released first. A slot's
 * index stays valid because the table never shrinks.
 */
#include "engine/ref.h"

namespace engine {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    static std::vector<Slot> slots;
    return slots;
}

std::vector<uint32_t>& HandleTable::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

uint32_t HandleTable::Allocate(Identity* target) {
    auto& slots = Slots();
    auto& free = FreeList();
    if (!free.empty()) {
        uint32_t slot = free.back();
        free.pop_back();
        // The generation is left alone: Release has already moved it on, so handles to the former
        // target do not match.
        slots[slot].target = target;
        return slot;
    }
    slots.push_back({target, 1});
    return static_cast<uint32_t>(slots.size() - 1);
}

void HandleTable::Release(uint32_t slot) {
    Slot& s = Slots()[slot];
    s.target = nullptr;
    // Generation 0 is reserved for empty handles; wrap past it.
    if (++s.generation == 0) s.generation = 1;
    FreeList().push_back(slot);
}

}  // namespace engine
