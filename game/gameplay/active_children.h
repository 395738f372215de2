// Components on an object and on its descendants that are active themselves, whether or not
// the activation of the object has reached them yet. A level definition collects its
// surfaces while it is being activated, before its children are.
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
