// A tap on a locked level answers: the lock shakes, a lock click sounds, and a line on the
// picture says which level opens it, for a moment. (The level's own button takes no press
// while it is locked.)
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/sequence.h"
#include "engine/ui/pointer_events.h"

namespace engine {
struct AudioClip;
class AudioSource;
class Object;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace look {

class LockedLevelTap : public engine::Component, public engine::ui::IPointerClickHandler {
  public:
    // Seconds the line stays; the shake is over well before.
    static constexpr float kLineSeconds = 2.0f;

    int level = 0;
    engine::Ref<engine::Object> shaken;  // what shakes: the level's button
    engine::Ref<engine::ui::Text> line;  // "Wash level N first", hidden until a tap
    engine::Ref<engine::AudioSource> speaker;
    std::shared_ptr<const engine::AudioClip> sound;

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

  protected:
    void OnDisable() override;

  private:
    engine::Sequence Answer();
    void Settle();
    engine::SequenceHandle answering_;
    float restX_ = 0;  // where the shaken button stands still
    bool shaking_ = false;
};

}  // namespace look
