// Components on an object and its self-active descendants, found even while the object's
// activation has not reached its children yet (a level definition collects them then).
#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/transform.h"

namespace game {

template <typename T>
void CollectInActiveChildren(engine::Object& object, std::vector<T*>& out) {
    for (T* t : object.GetComponents<T>()) out.push_back(t);
    for (engine::Transform* child : object.GetTransform().Children())
        if (child->GetObject().ActiveSelf()) CollectInActiveChildren(child->GetObject(), out);
}

template <typename T>
std::vector<T*> InActiveChildren(engine::Object& object) {
    std::vector<T*> out;
    CollectInActiveChildren(object, out);
    return out;
}

}  // namespace game
