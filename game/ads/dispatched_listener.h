// SDK event listeners that hand the event to the main thread: the SDK calls them on its own
// thread, and the component's step runs in the dispatcher's next pass, with the ad object
// the event is about, unless the component or the object is gone by then.
#pragma once

#include <memory>

#include "engine/ref.h"
#include "game/ads/thread_dispatcher.h"

namespace MaxAndAdmob::Mediation {

// The listener keeps only a weak reference to the ad object, so an object's own events do
// not keep it alive. The event's arguments are not passed on.
template <typename C, typename Subject>
auto Dispatched(C* component, const std::shared_ptr<Subject>& subject,
                void (C::*step)(const std::shared_ptr<Subject>&)) {
    return [self = engine::Ref<C>(component), weak = std::weak_ptr<Subject>(subject),
            step](auto&&...) {
        ThreadDispatcher::Enqueue([self, weak, step] {
            C* target = self.Get();
            std::shared_ptr<Subject> about = weak.lock();
            if (target && about) (target->*step)(about);
        });
    };
}

}  // namespace MaxAndAdmob::Mediation
