// The simulated consent service's form, drawn above the game with the engine's UI widgets:
// the player consents, declines, or chooses purpose by purpose. Lives on its own object that
// survives scene loads; headless and in tests it is the same form, answered by code.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "sdk/consent/consent.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace sdk::consent {

// How the form gets its answer: from the player, or by itself after a moment (headless
// runs, --consent).
enum class FormChoice { Player, AcceptAll, RejectAll, Purposes, Dismiss };

struct AutomaticAnswer {
    FormChoice choice = FormChoice::Player;
    std::string purposes;  // FormChoice::Purposes: '0' and '1' per purpose
    // Unscaled seconds the form stays on screen before it answers itself.
    float afterSeconds = 0.5f;
};

class ConsentFormOverlay : public engine::Component {
  public:
    // The purpose string the player chose, or nothing when the form was closed without one.
    using Answered = std::function<void(std::optional<std::string> purposes)>;

    // Opens the form on a new object above every other canvas. Main thread, with a world.
    static ConsentFormOverlay* Open(Answered onAnswered, AutomaticAnswer automatic = {});
    // The open form, if any.
    static ConsentFormOverlay* Current();

    // What the buttons do.
    void ConsentToAll();
    void DeclineAll();
    void ManageOptions();
    void Back();
    void TogglePurpose(int index);  // 0-based: purpose 1 is index 0
    void ConfirmChoices();

    bool ShowingOptions() const { return showingOptions_; }
    bool PurposeGranted(int index) const;
    // The toggles as a purpose string.
    std::string Choices() const;

  protected:
    void OnUpdate() override;

  private:
    void Build();
    void BuildMainPage(engine::Object& dialog);
    void BuildMainButtons(engine::Object& page);
    void BuildOptionsPage(engine::Object& dialog);
    void BuildPurposeRow(engine::Object& page, int i);
    void ShowPage(bool options);
    void SetPurpose(int index, bool granted);
    void Answer(std::optional<std::string> purposes);

    Answered onAnswered_;
    AutomaticAnswer automatic_;
    double openedAt_ = 0;
    bool answered_ = false;
    bool showingOptions_ = false;
    std::array<bool, kPurposeCount> granted_{};
    std::array<engine::Ref<engine::ui::Image>, kPurposeCount> tracks_;
    std::array<engine::Ref<engine::ui::RectTransform>, kPurposeCount> knobs_;
    engine::Ref<engine::Object> mainPage_;
    engine::Ref<engine::Object> optionsPage_;
};

}  // namespace sdk::consent
