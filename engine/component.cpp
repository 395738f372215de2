/*
 * Ties a component's sequences and delayed calls to the world of its owning object, passing the
 * component along so its work can be found again. Without an owner there is no world: starting or
 * scheduling does nothing, and HasCalls answers false.
 */
#include "engine/component.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

// Calls queued by Invoke capture this component's raw pointer, so they must be cancelled before
// its memory goes.
Component::~Component() {
    if (owner_) {
        World* world = &owner_->GetWorld();
        world->StopSequencesOf(*this);
        world->CancelCalls(*this, "");
    }
}

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

const std::string& Component::Name() const {
    return owner_->Name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_) return;
    if (enabled)
        owner_->Activate(*this);
    else if (live_) {
        // Cleared before the hook runs, so IsActiveAndEnabled already reads false inside
        // OnDisable.
        live_ = false;
        OnDisable();
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!owner_ || !owner_->ActiveInHierarchy() || destroying_) {
        Log::Warning(Str("engine: sequence not started: '",
                         owner_ ? owner_->Name() : std::string("?"), "' is inactive"));
        return {};
    }
    return owner_->GetWorld().StartSequence(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
    if (owner_ && handle.id) owner_->GetWorld().StopSequence(handle.id);
    handle.id = 0;
}

void Component::StopAllSequences() {
    if (owner_) owner_->GetWorld().StopSequencesOf(*this);
}

void Component::ScheduleCall(std::function<void()> call, float seconds, std::string key) {
    // Unlike StartSequence, this accepts a component on an inactive object, and it drops a refused
    // call without a warning.
    if (!owner_ || destroying_) return;
    owner_->GetWorld().ScheduleCall(*this, std::move(call), seconds, std::move(key));
}

void Component::CancelCalls(const std::string& key) {
    if (owner_) owner_->GetWorld().CancelCalls(*this, key);
}

bool Component::HasCalls(const std::string& key) const {
    return owner_ && owner_->GetWorld().HasCalls(*this, key);
}

}  // namespace engine
