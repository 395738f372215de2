// The settings panel: the volumes and the look speed.
#include "content/main_menu/main_menu_builder.h"

#include "content/game_mixer.h"
#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shape_sprites.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "engine/world.h"
#include "game/menus/add_ui_panel.h"
#include "game/menus/settings_handler.h"
#include "game/menus/ui_screens_handler.h"
#include "game/progress/checked_preferences.h"

namespace content::main_menu {

// Needs screens_ set first, for the DONE button. The two volume rows are alike and come from
// VolumeRow; the look speed has a slider only, with no step buttons.
Object& MainMenuBuilder::BuildSettings(Object& canvas) {
    auto [panel, card] = CardPanel(ui_, "Settings Panel", canvas, {1040, 720}, "SETTINGS");
    panel->AddComponent<game::AddUiPanel>();
    // Must be set before the VolumeRow calls, whose callbacks capture it.
    settings_ = panel->AddComponent<game::SettingsHandler>();
    settings_->mixer = GameMixer();
    using H = game::SettingsHandler;
    // The setter is named twice because it is overloaded: the types of the Volume fields pick the
    // version taking a Slider for the first and the one taking a float step for the second.
    settings_->musicSlider =
        VolumeRow(*card, {"MUSIC", 160, &H::SetMusicValue, &H::SetMusicValue, &H::MusicValue});
    settings_->soundSlider =
        VolumeRow(*card, {"SOUND", 30, &H::SetSoundValue, &H::SetSoundValue, &H::SoundValue});

    ui_.Label("Sensitivity Label", card, {.position = {-300, -100}, .size = {300, 60}},
              "LOOK SPEED", {.fontSize = 34, .alignment = TextAnchor::MiddleLeft});
    auto* sensitivity =
        SliderOnTrack(*card, "Sensitivity Slider", {.position = {140, -100}, .size = {492, 48}});
    // The range goes in before the value, so the stored speed is placed between the right ends.
    sensitivity->minValue = game::SettingsHandler::kMinSensitivity;
    sensitivity->maxValue = game::SettingsHandler::kMaxSensitivity;
    settings_->sensitivitySlider = sensitivity;
    // The panel sets the volume sliders when it opens, not this one: it shows the stored
    // value from the start.
    sensitivity->SetValueWithoutNotify(game::checked::Sensitivity(world_.Prefs()));
    const engine::Ref<game::SettingsHandler> handler = settings_;
    const engine::Ref<Slider> slider = sensitivity;
    // The new value passed in is ignored, since the handler reads the slider itself.
    sensitivity->onValueChanged.AddListener([handler, slider](float) {
        if (handler && slider) handler->SetSensitivityValue(*slider);
    });
    MenuButton(ui_, "Settings Done Button", card, {.position = {0, -260}, .size = {360, 100}},
               art::kPlay, "DONE", 40, Call(screens_, &game::UIScreensHandler::BackPress));
    return *panel;
}

// Wires a volume both ways: moving the slider calls fromSlider, while a step button calls step and
// then puts the result back on the slider. Returns the slider for the caller to store in the
// handler.
Slider* MainMenuBuilder::VolumeRow(Object& card, const Volume& volume) {
    const std::string name = volume.label;
    ui_.Label(name + " Label", &card, {.position = {-300, volume.y}, .size = {300, 60}}, name,
              {.fontSize = 34, .alignment = TextAnchor::MiddleLeft});
    auto* slider =
        SliderOnTrack(card, name + " Slider", {.position = {140, volume.y}, .size = {320, 48}});
    const engine::Ref<game::SettingsHandler> handler = settings_;
    const engine::Ref<Slider> ref = slider;
    // volume is captured by value because the caller passes a temporary that is gone once this
    // method returns, long before a press.
    slider->onValueChanged.AddListener([handler, ref, volume](float) {
        if (handler && ref) (handler.Get()->*volume.fromSlider)(*ref);
    });
    // A step moves the stored volume, and the slider follows it.
    auto stepBy = [handler, ref, volume](float amount) {
        // stepBy returns a second callback with the amount fixed in it, so one body serves both
        // buttons, with -0.1 for minus and 0.1 for plus.
        return [handler, ref, volume, amount] {
            if (!handler) return;
            (handler.Get()->*volume.step)(amount);
            // Reads the stored volume back instead of adding the amount to the slider, so the two
            // cannot drift apart if the handler limits the step. Setting it without notifying
            // keeps fromSlider from running again.
            if (ref) ref->SetValueWithoutNotify((handler.Get()->*volume.stored)());
        };
    };
    // The slider spans x -20 to 300 and the 80 wide buttons end at -50 and start at 330, which
    // leaves 30 free on either side. Change the slider's width and both buttons must move.
    MenuButton(ui_, name + " Down", &card, {.position = {-90, volume.y}, .size = {80, 80}},
               art::kQuiet, "-", 48, stepBy(-kVolumeStep));
    MenuButton(ui_, name + " Up", &card, {.position = {370, volume.y}, .size = {80, 80}},
               art::kQuiet, "+", 48, stepBy(kVolumeStep));
    return slider;
}

// Draws the track first, then lays the slider over it. Only the position and width of place reach
// the track, so callers leave the anchor at its default; another anchor would part the slider from
// its track.
Slider* MainMenuBuilder::SliderOnTrack(Object& parent, const std::string& name,
                                       const Place& place) {
    ui_.Picture(name + " Track", &parent, {.position = place.position, .size = {place.size.x, 30}},
                Color(0.3f, 0.36f, 0.47f, 1), RoundedRectSprite({place.size.x, 30}, 15));
    // The slider's own rectangle, clear, takes the pointer: a click on the track jumps the
    // value there and a drag of the handle follows the pointer, mouse or finger.
    engine::ui::Image* hitArea = ui_.Picture(name, &parent, place, Color(1, 1, 1, 0));
    // The image is fully clear, so it is this flag, not its look, that makes it catch the pointer.
    // At 48 high it is easier to hit than the 30 high track.
    hitArea->raycastTarget = true;
    return hitArea->GetObject().AddComponent<Slider>();
}

}  // namespace content::main_menu
