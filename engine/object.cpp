#include "engine/object.h"

#include "engine/world.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

Object::~Object() {
    // Components go first, while the object (their owner) is still whole.
    components_.clear();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) Activate(c);
}

void Object::RefreshActivation() {
    const Transform* parent = transform_.Parent();
    const bool parentActive = parent ? parent->GetObject().activeInHierarchy_ : true;
    const bool should = activeSelf_ && parentActive && !held_ && !destroying_;
    if (should == activeInHierarchy_) return;
    activeInHierarchy_ = should;
    // By index: a hook may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != should) return;  // a hook flipped us back; it did the rest
        Component& c = *components_[i];
        if (should)
            Activate(c);
        else
            Deactivate(c);
    }
    const std::vector<Transform*> children = transform_.Children();
    for (Transform* child : children) child->GetObject().RefreshActivation();
}

void Object::OnHierarchyChanged(bool /*wasActiveInHierarchy*/) {
    if (transform_.Parent()) {
        const Object& parent = transform_.Parent()->GetObject();
        sceneIndex_ = parent.sceneIndex_;
    }
    RefreshActivation();
}

void Object::Activate(Component& c) {
    if (!activeInHierarchy_ || c.destroying_) return;
    if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
    }
    if (c.enabled_ && !c.live_ && activeInHierarchy_ && !c.destroying_) {
        c.live_ = true;
        c.OnEnable();
    }
}

void Object::Deactivate(Component& c) {
    if (c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    world_.StopSequencesOf(c);
    world_.CancelCalls(c, "");
}

}  // namespace engine
