/*
 * Builds the first two scenes: the splash, and the start-up scene with the consent card and the
 * download panel. The splash either carries the app-open ad component or, while consent has not
 * been answered on an earlier start, loads the start-up scene straight away. In the start-up scene
 * StartupBuilder makes the FirstSceneHandler first, because both the consent card and the download
 * panel take something from it, and then hands both back to it switched off. After that come the
 * ads, the player data, the dialogue manager and the reminders. Both scenes use TitleCanvas, so
 * the background and title match across the change.
 */
#include "content/startup_scene.h"

#include <memory>
#include <vector>

#include "content/ads_rig.h"
#include "content/game_audio.h"
#include "content/persistent_objects.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget_builder.h"
#include "engine/world.h"
#include "game/ads/ad_units.h"
#include "game/ads/app_open_adapter.h"
#include "game/ads/show_app_open_ad.h"
#include "game/progress/preference_keys.h"
#include "game/startup/conscent_screen.h"
#include "game/startup/data_download_progress.h"
#include "game/startup/first_scene_handler.h"
#include "game/startup/gdpr_script.h"
#include "game/startup/send_notification_script.h"
#include "game/startup/ump_manager.h"

namespace content {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::ui::ButtonStyle;
using engine::ui::TextAnchor;

// The start-up screens have colours of their own. kCard, kInk and kMuted share their names with
// the menu_art palette but not their values: here dark text stands on a light card.
constexpr Color kSkyTop{0.09f, 0.46f, 0.66f, 1};
constexpr Color kSkyBottom{0.03f, 0.14f, 0.26f, 1};
constexpr Color kCard{0.99f, 0.99f, 1.0f, 1};
constexpr Color kInk{0.12f, 0.15f, 0.2f, 1};
constexpr Color kMuted{0.36f, 0.4f, 0.46f, 1};
constexpr Color kAccent{0.0f, 0.62f, 0.78f, 1};
// Mostly transparent, so the sky shows through the part of the track that is not filled yet.
constexpr Color kTrack{1, 1, 1, 0.18f};
constexpr Color kProgress{0.4f, 0.88f, 1.0f, 1};

constexpr const char* kPrivacyPolicyUrl = "https://washer-game.example/privacy";

// The radius of 42 is half the 84 height of the Yes and No buttons, which makes their ends round.
// Change the two together.
const ButtonStyle kYesStyle{
    .fill = kAccent, .caption = {.fontSize = 30, .color = Color::White()}, .cornerRadius = 42};
const ButtonStyle kNoStyle{.fill = {0.9f, 0.93f, 0.95f, 1},
                           .caption = {.fontSize = 30, .color = kInk},
                           .cornerRadius = 42};
// With a clear fill just the caption shows, so the button reads as a link.
const ButtonStyle kLinkStyle{.fill = Color::Clear(), .caption = {.fontSize = 24, .color = kAccent}};

// A vertical gradient from `top` to `bottom`, stretched over the screen.
std::shared_ptr<engine::ui::Sprite> Gradient(Color top, Color bottom) {
    // Dividing by kRows - 1 makes the end rows exact: row 0 is purely `bottom`, row 63 purely
    // `top`, and row 21 lies a third of the way (21 / 63).
    constexpr int kRows = 64;
    std::vector<engine::Color32> texels;
    for (int y = 0; y < kRows; ++y)  // row 0 is the bottom
        texels.push_back(engine::Color32::From(
            Color::Lerp(bottom, top, static_cast<float>(y) / static_cast<float>(kRows - 1))));
    auto sprite = std::make_shared<engine::ui::Sprite>();
    sprite->name = "start-up sky";
    // One texel of width is enough because the colour changes with height alone. The rectangle
    // below starts at 0.5 and spans 63 rows, so it ends at 63.5, the centre of the last row.
    sprite->texture = std::make_shared<engine::Texture2D>(1, kRows, std::move(texels));
    // Texel centres only: the ends must not blend into the opposite end.
    sprite->rect = {0, 0.5f, 1, kRows - 1};
    return sprite;
}

// The sky and the title every start-up screen stands on.
Object* TitleCanvas(engine::World& world) {
    Object* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<engine::ui::RectTransform>();
    // Made before the labels so that it is drawn behind them, and tinted white so that the
    // gradient's colours come through unchanged.
    auto* sky =
        engine::ui::AddPicture(world, {.name = "Background", .parent = canvas}, Color::White());
    sky->sprite = Gradient(kSkyTop, kSkyBottom);
    sky->GetObject().GetComponent<engine::ui::RectTransform>()->Stretch();
    // Anchor and pivot are both at the top middle, so positions count down from the screen's top
    // edge. The title starts at 120 and is 180 high, so it ends at 300, exactly where the tagline
    // begins. Moving or resizing one means moving the other.
    engine::ui::AddLabel(world,
                         {.name = "Game Title",
                          .parent = canvas,
                          .anchor = {0.5f, 1},
                          .position = {0, -120},
                          .size = {1400, 180},
                          .pivot = {0.5f, 1}},
                         "WASHER", {.fontSize = 150});
    engine::ui::AddLabel(world,
                         {.name = "Tagline",
                          .parent = canvas,
                          .anchor = {0.5f, 1},
                          .position = {0, -300},
                          .size = {1400, 60},
                          .pivot = {0.5f, 1}},
                         "Power-wash the whole town clean",
                         {.fontSize = 36, .color = {0.85f, 0.95f, 1, 1}});
    return canvas;
}

// Lives just for the one Build call, while what it makes stays in the world. Anything that runs
// later, such as a button handler, must therefore hold a component and not this builder.
class StartupBuilder {
  public:
    explicit StartupBuilder(engine::World& world) : world_(world) {}
    void Build();

  private:
    Object* ConsentScreen(Object* canvas);
    Object* LoadingGameDataPanel(Object* canvas);
    void Reminders();

    engine::World& world_;
    // Null until Build creates the handler. LoadingGameDataPanel reads through it and
    // ConsentScreen passes it on, so neither may run earlier.
    game::FirstSceneHandler* firstScene_ = nullptr;
};

void StartupBuilder::Build() {
    KeepMusicPlaying(world_);
    world_.CreateObject("Event System")->AddComponent<engine::ui::EventSystem>();
    firstScene_ =
        world_.CreateObject("First Scene Handler")->AddComponent<game::FirstSceneHandler>();
    Object* canvas = TitleCanvas(world_);
    // The handler shows one or the other when the scene starts.
    Object* consent = ConsentScreen(canvas);
    // Both are switched off here, after they are built, so that neither is seen before the handler
    // has chosen.
    consent->SetActive(false);
    Object* panel = LoadingGameDataPanel(canvas);
    panel->SetActive(false);
    firstScene_->conscentObject = consent;
    firstScene_->loadingGameDataPanel = panel;
    BuildAdsManager(world_);
    // The facade starts AdMob here and loads its first app-open ad while this scene runs:
    // from the second launch on, that ad is shown as soon as it loads.
    world_.CreateObject("App Open Adapter")->AddComponent<MaxAndAdmob::Mediation::AppOpenAdapter>();
    // The player data and the dialog manager live from here on for the whole run.
    AddPlayerData(world_);
    AddDialogueManager(world_);
    Reminders();
    world_.CreateObject("GDPR")->AddComponent<game::GDPRScript>();
}

// Lays out the card, adds the ConscentScreen component to it and binds the three buttons to that
// component's methods. The card is returned switched on; Build closes it.
Object* StartupBuilder::ConsentScreen(Object* canvas) {
    Object* card = &engine::ui::AddPicture(world_,
                                           {.name = "Consent Screen",
                                            .parent = canvas,
                                            .position = {0, -110},
                                            .size = {900, 480}},
                                           kCard)
                        ->GetObject();
    auto* paper = card->GetComponent<engine::ui::Image>();
    // The card itself takes touches, so a press that misses the buttons does not reach what lies
    // behind it.
    paper->raycastTarget = true;
    engine::ui::RoundCorners(*paper, 28);
    auto* screen = card->AddComponent<game::ConscentScreen>();
    screen->firstSceneHandler = firstScene_;
    screen->privacyPolicyURL = kPrivacyPolicyUrl;
    const engine::Ref<game::ConscentScreen> ref = screen;
    // Turns a method of this consent screen into a button handler. Both lambdas copy the Ref,
    // since the local one is gone when this function returns, and the inner one tests it at the
    // press: once the screen is destroyed a press does nothing.
    auto press = [ref](void (game::ConscentScreen::*handler)()) {
        return [ref, handler] {
            if (ref) (ref.Get()->*handler)();
        };
    };
    // Title and text hang from the card's top edge, the buttons stand on its bottom edge. The
    // title covers 40 to 100 and the text 120 to 270; on a card 480 high the Yes and No buttons
    // begin at 480 - 194 = 286, which leaves 16 between them and the text. A longer text needs a
    // higher card.
    engine::ui::AddLabel(world_,
                         {.name = "Consent Title",
                          .parent = card,
                          .anchor = {0.5f, 1},
                          .position = {0, -40},
                          .size = {800, 60},
                          .pivot = {0.5f, 1}},
                         "Before you play", {.fontSize = 44, .color = kInk});
    engine::ui::AddLabel(world_,
                         {.name = "Consent Text",
                          .parent = card,
                          .anchor = {0.5f, 1},
                          .position = {0, -120},
                          .size = {780, 150},
                          .pivot = {0.5f, 1}},
                         "Washer is free to play: it shows ads and counts how the game is played "
                         "to keep it that way. Are you happy to go on?",
                         {.fontSize = 28, .color = kMuted, .alignment = TextAnchor::UpperCenter});
    // Yes and No mirror each other about the middle. With centres at 180 and -180 and a width of
    // 320, Yes covers 20 to 340 and No -340 to -20, so 40 stays free between them.
    engine::ui::AddButton(world_,
                          {.name = "Yes",
                           .parent = card,
                           .anchor = {0.5f, 0},
                           .position = {180, 110},
                           .size = {320, 84},
                           .pivot = {0.5f, 0}},
                          "Yes", press(&game::ConscentScreen::YesPress), kYesStyle);
    engine::ui::AddButton(world_,
                          {.name = "No",
                           .parent = card,
                           .anchor = {0.5f, 0},
                           .position = {-180, 110},
                           .size = {320, 84},
                           .pivot = {0.5f, 0}},
                          "No", press(&game::ConscentScreen::NoPress), kNoStyle);
    // Reaches from 28 to 84 above the card's bottom edge, staying clear of the Yes and No buttons,
    // which start at 110.
    engine::ui::AddButton(world_,
                          {.name = "Privacy Policy",
                           .parent = card,
                           .anchor = {0.5f, 0},
                           .position = {0, 28},
                           .size = {320, 56},
                           .pivot = {0.5f, 0}},
                          "Privacy policy", press(&game::ConscentScreen::PrivacyPolicyCLick),
                          kLinkStyle);
    return card;
}

// Stands on the bottom edge of the screen, with the text and percentage along its top and the bar
// near its foot. It reads the wait time from firstScene_, which must be set by then.
Object* StartupBuilder::LoadingGameDataPanel(Object* canvas) {
    Object* panel = &engine::ui::AddWidget(world_, {.name = "Loading Game Data Panel",
                                                    .parent = canvas,
                                                    .anchor = {0.5f, 0},
                                                    .position = {0, 150},
                                                    .size = {960, 120},
                                                    .pivot = {0.5f, 0}})
                         ->GetObject();
    // The text's 760 and the percentage's 200 add up to the panel's 960, so the two share the row
    // without overlapping. Widening one means narrowing the other.
    engine::ui::AddLabel(world_,
                         {.name = "Loading Text",
                          .parent = panel,
                          .anchor = {0, 1},
                          .size = {760, 60},
                          .pivot = {0, 1}},
                         "Downloading game data\u2026",
                         {.fontSize = 32, .alignment = TextAnchor::MiddleLeft});
    auto* percent =
        engine::ui::AddLabel(world_,
                             {.name = "Loading Percent",
                              .parent = panel,
                              .anchor = {1, 1},
                              .size = {200, 60},
                              .pivot = {1, 1}},
                             "0%", {.fontSize = 32, .alignment = TextAnchor::MiddleRight});
    auto* track = engine::ui::AddPicture(world_,
                                         {.name = "Loading Track",
                                          .parent = panel,
                                          .anchor = {0.5f, 0},
                                          .position = {0, 20},
                                          .size = {960, 18},
                                          .pivot = {0.5f, 0}},
                                         kTrack);
    // Half of the 18 height, for round ends; the fill below has the same size and radius so that
    // it covers the track exactly when full.
    engine::ui::RoundCorners(*track, 9);
    // A child of the track, so it is drawn over it and moves along with it.
    auto* fill = engine::ui::AddPicture(
        world_, {.name = "Loading Fill", .parent = &track->GetObject(), .size = {960, 18}},
        kProgress);
    engine::ui::RoundCorners(*fill, 9);
    // Progress is shown through the fill amount, running horizontally from an empty bar, while the
    // picture keeps its full 960 width.
    fill->type = engine::ui::ImageType::Filled;
    fill->fillMethod = engine::ui::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    // The component goes on the panel itself and is given the two widgets that change: the fill
    // and the percentage text.
    auto* progress = panel->AddComponent<game::DataDownloadProgress>();
    progress->fill = fill;
    progress->percent = percent;
    // Taken from the handler's own load time, so the wait is set in one place and the panel does
    // not carry a second number that could drift from it.
    progress->finalWait = firstScene_->loadLevelTime;
    return panel;
}

// The reminders get an object of their own, since keeping an object across scene loads also keeps
// the other components on it.
void StartupBuilder::Reminders() {
    Object* reminders = world_.CreateObject("Reminders");
    // Survives the scene loads: the first focus loss may come in any scene.
    world_.DontDestroyOnLoad(reminders);
    reminders->AddComponent<game::SendNotificationScript>()->Data = {
        {"Your street is still dirty", "Grab the washer and finish the job!", {0, 30, 0}},
        {"A new day, new dirt", "Fresh levels are waiting to be washed clean.", {24, 0, 0}},
    };
}

// The first start has no ad to show before the player has seen the consent screen: the
// splash goes on to the start-up scene at once.
class SplashWithoutAd : public engine::Component {
  protected:
    // The load is asked for when the component starts, not while BuildSplashScene is still putting
    // the scene together.
    void OnStart() override { GetObject().GetWorld().LoadSceneAsync(kStartupSceneName); }
};

}  // namespace

void BuildStartupScene(engine::World& world) {
    StartupBuilder(world).Build();
}

// The splash object gets one of two components, never both: SplashWithoutAd, or the app-open ad.
void BuildSplashScene(engine::World& world) {
    KeepMusicPlaying(world);
    TitleCanvas(world);
    Object* splash = world.CreateObject("Splash");
    // An app-open ad only once consent was answered on an earlier start: the consent screen
    // was shown and the consent form answered (or found not needed). A player who quit on
    // either got an ad at the next start before any consent, the form opening over it.
    if (!world.Prefs().HasKey(game::prefkeys::kShownConscent) ||
        !game::UmpManager::ConsentAnsweredBefore(world.DefaultPrefs())) {
        // Either missing answer is enough to skip the ad. If the consent screen was shown but the
        // form was left unanswered, the key exists and the second test still leads here. The two
        // facts are kept in different stores: the shown flag in Prefs, the form's answer in
        // DefaultPrefs.
        splash->AddComponent<SplashWithoutAd>();
        return;
    }
    auto* ad = splash->AddComponent<MaxAndAdmob::Mediation::ShowAppOpenAd>();
    ad->isAppOpenScene = true;
    // The ad unit is looked up through the persistent data folder when the splash is built, so no
    // identifier is fixed here.
    ad->AppOpenID =
        MaxAndAdmob::Mediation::LoadAdUnits(world.GetPlatform().PersistentDataPath()).admob.appOpen;
}

}  // namespace content
