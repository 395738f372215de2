/*
 * Subscribes to button presses and coin changes on enable and drops both on disable. The handlers
 * hold a Ref, so they do nothing once the component is gone.
 */
#include "game/audio/interface_sounds.h"

#include "engine/ui/button.h"
#include "game/progress/xml_data.h"

namespace game {

void InterfaceSounds::OnEnable() {
    engine::Ref<InterfaceSounds> self(this);
    pressed_ = engine::ui::Button::AnyPressed().Add([self] {
        if (InterfaceSounds* s = self.Get()) s->Play(s->clickClip);
    });
    if (XMLData* data = XMLData::instance.Get()) coins_ = data->coins;
    // Raised on the main thread, where the player data change.
    economy_ = XMLData::AddEconomyListener([self](int32_t coins, int32_t) {
        InterfaceSounds* s = self.Get();
        if (!s) return;
        // After 50 coins, 70 rings and 30 is silent; the balance is stored either way, so 40 then
        // rings.
        if (s->coins_ && coins > *s->coins_) s->Play(s->coinClip);
        s->coins_ = coins;
    });
}

void InterfaceSounds::OnDisable() {
    engine::ui::Button::AnyPressed().Remove(pressed_);
    XMLData::RemoveEconomyListener(economy_);
}

void InterfaceSounds::Play(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (engine::AudioSource* s = source.Get(); s && clip) s->PlayOneShot(clip);
}

}  // namespace game
