// Scene objects: a name, an active flag, a layer, a transform in a hierarchy and the
// components attached to it. Owned by the world; reach them through Ref<Object>.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace engine {

class World;

class Object final : public Identity {
  public:
    Object(World& world, std::string name);
    ~Object() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    World& GetWorld() const { return world_; }
    // Build index of the scene the object belongs to; -1 once it survives scene loads.
    int SceneIndex() const { return sceneIndex_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activating runs OnCreate (first time) and OnEnable on this object and every descendant
    // that becomes active, parents first; deactivating runs OnDisable the same way.
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // The first live component that is a T (or derives from one). Remembered by type until a
    // component is added or removed, so a look-up repeated every frame costs a short scan of
    // the types asked for, not a cast per component.
    template <typename T>
    T* GetComponent() const {
        const void* type = &kComponentTypeKey<T>;
        for (const TypedLookup& l : lookups_)
            if (l.type == type && (!l.component || l.component->IsAlive()))
                return static_cast<T*>(l.typed);
        T* found = nullptr;
        Component* component = nullptr;
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    component = c.get();
                    break;
                }
        Remember(type, component, found);
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // On this object and its descendants, depth first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.Children())
            if (T* t = child->GetObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->Parent())
            if (T* c = t->GetObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  private:
    friend class World;
    friend class Transform;
    friend class Component;

    struct TypedLookup {
        const void* type;
        Component* component;  // null: the object has none of that type
        void* typed;           // the same component as the type asked for
    };
    void Remember(const void* type, Component* component, void* typed) const;
    void ForgetLookups() { lookups_.clear(); }

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.Children())
            child->GetObject().CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    // Recomputes active-in-hierarchy for this subtree and delivers the hooks it implies.
    void RefreshActivation();
    void CollectActivation(std::vector<Object*>& changed);
    void OnHierarchyChanged(bool wasActiveInHierarchy);
    void Activate(Component& c);
    void Deactivate(Component& c);

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int sceneIndex_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once the world has activated it
    bool destroying_ = false;
    bool held_ = false;  // created while a scene is being built: activates when the builder returns
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<TypedLookup> lookups_;
};

}  // namespace engine
