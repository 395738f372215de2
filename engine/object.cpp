#include "engine/object.h"

#include "engine/world.h"

namespace engine {

Object::Object(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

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
    ForgetLookups();  // "none of that type" may no longer hold
    world_.ComponentsChanged();
    if (activeInHierarchy_) Activate(c);
}

void Object::Remember(const void* type, Component* component, void* typed) const {
    for (TypedLookup& l : lookups_)
        if (l.type == type) {
            l = {type, component, typed};
            return;
        }
    lookups_.push_back({type, component, typed});
}

void Object::RefreshActivation() {
    // The whole subtree takes its new state first, so a hook that looks at its children
    // (GetComponentsInChildren) already sees them active; then the hooks run, parents first.
    std::vector<Object*> changed;
    CollectActivation(changed);
    for (Object* o : changed) {
        const bool active = o->activeInHierarchy_;
        // By index: a hook may add components or children while we walk.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (o->activeInHierarchy_ != active) break;  // a hook flipped it back and did the rest
            Component& c = *o->components_[i];
            if (active)
                o->Activate(c);
            else
                o->Deactivate(c);
        }
    }
}

void Object::CollectActivation(std::vector<Object*>& changed) {
    const Transform* parent = transform_.Parent();
    const bool parentActive = parent ? parent->GetObject().activeInHierarchy_ : true;
    const bool should = activeSelf_ && parentActive && !held_ && !destroying_;
    if (should == activeInHierarchy_) return;
    activeInHierarchy_ = should;
    changed.push_back(this);
    for (Transform* child : transform_.Children()) child->GetObject().CollectActivation(changed);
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
