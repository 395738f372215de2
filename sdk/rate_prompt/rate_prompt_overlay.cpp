/*
 * Draws the rating prompt as a tree of objects under one root, which root_ refers to while the
 * prompt is open. Show creates the root and Build fills it with the card, the buttons and a panel
 * component. Star and answer buttons call back into SetStars and Answer, and the panel's update
 * calls the same two for a simulated player. Answer records the choice in the world's preferences,
 * takes the tree down and raises Closed last.
 */
#include "sdk/rate_prompt/rate_prompt_overlay.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shape_sprites.h"
#include "engine/ui/widget_builder.h"
#include "engine/world.h"

namespace sdk::rate_prompt {
namespace {

using engine::Color;

const Color kCard{0.12f, 0.15f, 0.21f, 1};
const Color kStarOn{1.0f, 0.78f, 0.2f, 1};
const Color kStarOff{0.33f, 0.37f, 0.45f, 1};
const Color kQuiet{0.26f, 0.3f, 0.38f, 1};
const Color kAccent{0.18f, 0.7f, 0.45f, 1};

// Lives on the overlay's root: shows the chosen stars and gives the simulated player its
// moment before it answers.
class RatePromptPanel : public engine::Component {
  public:
    RatePromptOverlay* owner = nullptr;  // cleared when the service goes first
    std::array<engine::Ref<engine::ui::Image>, RatePromptOverlay::kStarCount> stars;
    engine::Ref<engine::ui::Button> rateButton;

    void ShowStars(int count) {
        for (int i = 0; i < RatePromptOverlay::kStarCount; ++i)
            if (auto* star = stars[static_cast<size_t>(i)].Get())
                star->color = i < count ? kStarOn : kStarOff;
        // Rate can be pressed only with a star chosen, the same condition Answer checks for
        // itself.
        if (auto* rate = rateButton.Get()) rate->interactable = count > 0;
    }

  protected:
    void OnUpdate() override {
        // Without an automatic answer the panel only displays, and the buttons do the rest.
        if (!owner || !owner->Options().automaticAnswer) return;
        waited_ += engine::Time::unscaledDeltaTime();
        if (waited_ < owner->Options().answerDelay) return;
        const RateAnswer answer = *owner->Options().automaticAnswer;
        // Answer ignores a Rate with no stars, so the simulated player picks all five first.
        if (answer == RateAnswer::Rate) owner->SetStars(RatePromptOverlay::kStarCount);
        // Answer clears owner, so later updates stop at the first check and the answer is given
        // once.
        owner->Answer(answer);
    }

  private:
    // Counts from zero at each Show, since every prompt builds a new panel.
    float waited_ = 0;
};

}  // namespace

// rules_ takes its clock from options_, not from the moved-from parameter, so options_ must stay
// declared before rules_.
RatePromptOverlay::RatePromptOverlay(RatePromptOverlayOptions options)
    : options_(std::move(options)), rules_(options_.clock) {}

RatePromptOverlay::~RatePromptOverlay() {
    if (engine::Object* root = root_.Get()) {
        // Cleared before the destroy, so a panel that still gets an update does not call into a
        // service that is gone.
        if (auto* panel = root->GetComponent<RatePromptPanel>()) panel->owner = nullptr;
        root->GetWorld().Destroy(root);
    }
}

bool RatePromptOverlay::MayShow() const {
    engine::World* world = engine::World::Current();
    // Without a world there are no preferences to consult, and the answer is no.
    return world && rules_.MayShow(world->Prefs());
}

bool RatePromptOverlay::IsShowing() const {
    return static_cast<bool>(root_);
}

void RatePromptOverlay::Show() {
    if (IsShowing()) return;
    engine::World* world = engine::World::Current();
    // Nothing opens here and Closed is not raised; IsShowing tells a caller whether Show worked.
    if (!world) {
        engine::Log::Warning("rate: no world to show the prompt in");
        return;
    }
    engine::Object* root = world->CreateObject(kRootName);
    world->DontDestroyOnLoad(root);
    root_ = root;
    // A count left from an earlier prompt would let Answer accept Rate before any star is chosen.
    stars_ = 0;
    Build(*root);
    engine::Log::Info("rate: prompt shown");
}

void RatePromptOverlay::Build(engine::Object& root) {
    using namespace engine::ui;
    engine::World& world = root.GetWorld();
    root.AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root.AddComponent<RectTransform>();
    // The backdrop takes every touch, so nothing behind the prompt reacts while it is open.
    Image* backdrop =
        AddPicture(world, {.name = "Rate Prompt Backdrop", .parent = &root}, Color(0, 0, 0, 0.55f));
    backdrop->GetObject().GetComponent<RectTransform>()->Stretch();
    backdrop->raycastTarget = true;
    Image* card =
        AddPicture(world, {.name = "Rate Prompt Card", .parent = &root, .size = {820, 480}}, kCard);
    RoundCorners(*card, 36);
    engine::Object* face = &card->GetObject();
    AddLabel(world,
             {.name = "Rate Prompt Title", .parent = face, .position = {0, 165}, .size = {760, 70}},
             options_.title, {.fontSize = 46});
    AddLabel(
        world,
        {.name = "Rate Prompt Question", .parent = face, .position = {0, 105}, .size = {760, 44}},
        "Tap a star to rate us", {.fontSize = 28, .color = {0.75f, 0.8f, 0.88f, 1}});

    auto* panel = root.AddComponent<RatePromptPanel>();
    panel->owner = this;
    for (int i = 0; i < kStarCount; ++i) {
        // Centres the row on the card: with five stars, i = 0 gives (0 - 2) * 120 = -240, i = 2
        // gives 0 and i = 4 gives 240, leaving 20 between stars 100 wide.
        const float x = (static_cast<float>(i) - (kStarCount - 1) * 0.5f) * 120.0f;
        Button* star = AddButton(world,
                                 {.name = "Rate Prompt Star " + std::to_string(i + 1),
                                  .parent = face,
                                  .position = {x, 5},
                                  .size = {100, 100}},
                                 "", [this, i] { SetStars(i + 1); }, {.fill = kStarOff});
        auto* image = star->GetObject().GetComponent<Image>();
        image->sprite = StarSprite(100);
        // The panel recolours this image whenever the choice changes.
        panel->stars[static_cast<size_t>(i)] = image;
    }
    // A radius of 45 is half the buttons' height of 90, which makes their ends round.
    const ButtonStyle answer{.caption = {.fontSize = 32}, .cornerRadius = 45};
    ButtonStyle notNow = answer, rate = answer;
    notNow.fill = kQuiet;
    rate.fill = kAccent;
    AddButton(
        world, {.name = kNotNowButton, .parent = face, .position = {-170, -160}, .size = {290, 90}},
        "Not now", [this] { Answer(RateAnswer::NotNow); }, notNow);
    panel->rateButton = AddButton(
        world, {.name = kRateButton, .parent = face, .position = {170, -160}, .size = {290, 90}},
        "Rate", [this] { Answer(RateAnswer::Rate); }, rate);
    // Runs after the stars and rateButton are set, as it skips empty references; Rate starts
    // disabled.
    panel->ShowStars(0);
}

void RatePromptOverlay::SetStars(int stars) {
    // Out-of-range counts are pulled in: 9 becomes 5 and -1 becomes 0, which disables Rate again.
    stars_ = std::clamp(stars, 0, kStarCount);
    if (engine::Object* root = root_.Get())
        if (auto* panel = root->GetComponent<RatePromptPanel>()) panel->ShowStars(stars_);
}

void RatePromptOverlay::Answer(RateAnswer answer) {
    engine::Object* root = root_.Get();
    // A second answer finds no root and does nothing, so one prompt records and closes once.
    if (!root) return;
    // Rate means a choice of stars; the button waits for one, and so does this.
    if (answer == RateAnswer::Rate && stars_ == 0) return;
    rules_.Record(root->GetWorld().Prefs(), answer);
    engine::Log::Info(answer == RateAnswer::Rate ? engine::Str("rate: rated ", stars_, " stars")
                                                 : std::string("rate: not now"));
    if (auto* panel = root->GetComponent<RatePromptPanel>()) panel->owner = nullptr;
    root->GetWorld().Destroy(root);
    // Reset before Closed is raised, so a listener sees IsShowing as false and can call Show
    // again.
    root_.Reset();
    Closed().Invoke();
}

}  // namespace sdk::rate_prompt
