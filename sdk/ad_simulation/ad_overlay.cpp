/*
 * Shows the simulated ads as UI objects over the game and turns presses on them into calls on the
 * shared AdSimulation. On each update the overlay passes in the screen size and the time, handles
 * the back key, then makes its objects match the banners and the full-screen ad that the
 * simulation's screen reports. The two Sync methods hold this matching: they build what is
 * missing, refresh what exists and destroy what is no longer reported. The simulation therefore
 * owns the ad state, while the overlay keeps references to the objects it built. An overlay has to
 * be made through Open, because the update relies on the simulation pointer and layers set there.
 */
#include "sdk/ad_simulation/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "engine/world.h"

namespace sdk::ad_simulation {
namespace {

using engine::Color;
using engine::Object;
using engine::Rect;
using engine::Vector2;
using engine::ui::TextAnchor;

constexpr Color kInk{0.12f, 0.13f, 0.16f, 1};
constexpr Color kBadge{0.98f, 0.77f, 0.18f, 1};
// Full alpha, so the full-screen ad hides the game instead of dimming it.
constexpr Color kShade{0.02f, 0.03f, 0.05f, 1};
constexpr Color kCloseFill{0.1f, 0.1f, 0.12f, 0.85f};

// The creative's colours by format: every full-screen ad looks like the kind it is.
Color CreativeColour(AdFormat format) {
    // Interstitial has no case of its own and takes the default colour; BuildBanner also asks for
    // it to fill the picture of a rectangle.
    switch (format) {
        case AdFormat::AppOpen:
            return {0.11f, 0.47f, 0.85f, 1};
        case AdFormat::Rewarded:
            return {0.49f, 0.25f, 0.83f, 1};
        default:
            return {0.07f, 0.6f, 0.53f, 1};
    }
}

std::string Title(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner ad";
        case AdFormat::Rectangle:
            return "Medium rectangle";
        case AdFormat::Interstitial:
            return "Interstitial ad";
        case AdFormat::AppOpen:
            return "App open ad";
        case AdFormat::Rewarded:
            return "Rewarded video";
    }
    // Reached only by a value outside the listed formats. With no default case, a compiler that
    // checks enum switches can report a format added without a title.
    return "Ad";
}

// A picture placed in its parent: `anchor` and `pivot` as fractions, offset and size in
// pixels; it takes presses only when told.
engine::ui::Image* Picture(engine::World& world, const std::string& name, Object& parent,
                           Vector2 anchor, Vector2 pivot, Vector2 offset, Vector2 size, Color color,
                           bool takesPresses = false) {
    auto* image = engine::ui::AddPicture(world,
                                         {.name = name,
                                          .parent = &parent,
                                          .anchor = anchor,
                                          .position = offset,
                                          .size = size,
                                          .pivot = pivot},
                                         color);
    // Set in both cases, so a decoration such as a badge or a card does not become a press target
    // through a default.
    image->raycastTarget = takesPresses;
    return image;
}

// The anchor doubles as the pivot, so the offset runs between matching points: with {0.5, 0} it is
// the distance from the parent's bottom edge to the label's bottom edge, with {1, 1} from corner
// to corner. Font sizes are rounded and never fall below 8: a rectangle 100 pixels high asks for
// 0.04 * 100 = 4 and gets 8.
engine::ui::Text* Label(engine::World& world, const std::string& name, Object& parent,
                        Vector2 anchor, Vector2 offset, Vector2 size, const std::string& text,
                        float fontSize, Color color,
                        TextAnchor alignment = TextAnchor::MiddleCenter) {
    return engine::ui::AddLabel(world,
                                {.name = name,
                                 .parent = &parent,
                                 .anchor = anchor,
                                 .position = offset,
                                 .size = size,
                                 .pivot = anchor},
                                text,
                                {.fontSize = std::max(8, static_cast<int>(std::lround(fontSize))),
                                 .color = color,
                                 .alignment = alignment});
}

// Where the screen holds a banner, as the overlay's pixel layout.
void Place(Object& o, const Rect& rect) {
    // With anchors and pivot all at the parent's bottom-left corner, the rectangle's minimum and
    // size can be used unchanged. The object must already have a RectTransform.
    auto* t = o.GetComponent<engine::ui::RectTransform>();
    t->anchorMin = t->anchorMax = t->pivot = {0, 0};
    t->anchoredPosition = rect.Min();
    t->sizeDelta = rect.Size();
}

}  // namespace

// The simulation is assigned after AddComponent returns, so code that runs while the component is
// being added must not use it. The overlay then shares ownership of the simulation.
AdOverlay* AdOverlay::Open(engine::World& world, std::shared_ptr<AdSimulation> simulation) {
    Object* root = world.CreateObject("Ad Overlay");
    world.DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    // One canvas unit is one pixel: the networks size their ads in pixels.
    canvas->scaleMode = engine::ui::ScaleMode::ConstantPixelSize;
    canvas->sortingOrder = kSortingOrder;
    root->AddComponent<engine::ui::RectTransform>();
    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->simulation_ = std::move(simulation);
    // Each layer stretches over the whole canvas, so a pixel position measured from a layer's
    // corner is also a screen position.
    auto layer = [&](const char* name) {
        Object* o = world.CreateObject(name, root);
        o->AddComponent<engine::ui::RectTransform>()->Stretch();
        return o;
    };
    // Banners below, the full-screen ad above them, whichever came first.
    overlay->bannerLayer_ = layer("Ad Banners");
    overlay->fullScreenLayer_ = layer("Full-Screen Ads");
    return overlay;
}

// Passes on both directions: true on pause and false on resume.
void AdOverlay::OnApplicationPause(bool paused) {
    simulation_->applicationPaused.Invoke(paused);
}

void AdOverlay::OnUpdate() {
    engine::World& world = GetObject().GetWorld();
    simulation_->Screen().SetScreenSize(world.GetPlatform().ScreenWidth(),
                                        world.GetPlatform().ScreenHeight());
    // Unscaled time keeps count-downs running while the game has its time scale at zero.
    simulation_->Tick(world.GetTime().unscaledTime);
    // The back key closes a full-screen ad once its close button shows, and leaves the
    // game alone otherwise.
    if (const auto ad = simulation_->Screen().FullScreen(); ad && ad->closable)
        if (engine::Input::TakeButtonDown(engine::kBackButton))
            simulation_->Screen().CloseFullScreen();
    // Both run after the back key is handled, so an ad closed by it disappears in the same update.
    SyncBanners();
    SyncFullScreen();
}

// --- banners and rectangles ------------------------------------------------------------------

void AdOverlay::SyncBanners() {
    // Collects the banners still reported, to replace the old map at the end. If banners_ holds 1
    // and 2 and the screen reports 2 and 3, then 2 is reused, 3 is built and 1 is destroyed.
    std::map<uint64_t, engine::Ref<Object>> kept;
    for (const ShownBanner& banner : simulation_->Screen().Banners()) {
        auto it = banners_.find(banner.id);
        // A known id whose object no longer exists also gives null, and the banner is built again.
        Object* o = it != banners_.end() ? it->second.Get() : nullptr;
        if (!o) o = BuildBanner(banner);
        // A hidden banner that is still reported stays in the map as an inactive object, so
        // showing it again needs no rebuild.
        if (o->ActiveSelf() != banner.Visible()) o->SetActive(banner.Visible());
        Place(*o, banner.rect);
        o->GetComponent<engine::ui::Image>()->color = banner.details.background;
        kept[banner.id] = o;
    }
    // Runs after the loop because only then is it known which ids are gone. Objects that have
    // already disappeared are skipped.
    for (auto& [id, object] : banners_)
        if (!kept.count(id) && object) GetObject().GetWorld().Destroy(object.Get());
    banners_ = std::move(kept);
}

// The background picture is the banner's root and takes the presses; everything else hangs below
// it, with text and offsets scaled from the banner's height. SyncBanners calls this when an id has
// no live object.
Object* AdOverlay::BuildBanner(const ShownBanner& banner) {
    engine::World& world = GetObject().GetWorld();
    const bool rectangle = banner.details.format == AdFormat::Rectangle;
    Object& o =
        Picture(world, (rectangle ? "Ad Rectangle " : "Ad Banner ") + banner.details.adUnitId,
                *bannerLayer_, {0, 0}, {0, 0}, banner.rect.Min(), banner.rect.Size(),
                banner.details.background, true)
            ->GetObject();
    // A tap on the ad goes to the advertiser, not to the game below.
    o.AddComponent<engine::ui::Button>()->onClick.AddListener([unit = banner.details.adUnitId] {
        // The listener holds its own copy of the unit id, since the banner reference is not kept
        // beyond this build.
        engine::Log::Info("ads: the player tapped the ad of " + unit);
    });
    const Color background = banner.details.background;
    // The threshold is half of the largest possible sum, 3. A background of (0.2, 0.3, 0.4) sums
    // to 0.9 and gets white text; a white one sums to 3 and gets dark ink.
    const Color ink = background.r + background.g + background.b < 1.5f ? Color::White() : kInk;
    const float h = banner.rect.height, w = banner.rect.width;
    if (rectangle) {
        // A picture on top, the words below it, as a display ad is laid out.
        Object& picture = Picture(world, "Ad Picture", o, {0.5f, 1}, {0.5f, 1}, {}, {w, h * 0.58f},
                                  CreativeColour(AdFormat::Interstitial))
                              ->GetObject();
        Label(world, "Ad Title", picture, {0.5f, 0.5f}, {}, {w * 0.9f, h * 0.2f},
              Title(banner.details.format), h * 0.075f, Color::White());
        Label(world, "Ad Unit", o, {0.5f, 0}, {0, h * 0.27f}, {w * 0.94f, h * 0.12f},
              banner.details.adUnitId, h * 0.042f, ink);
        Label(world, "Ad Network", o, {0.5f, 0}, {0, h * 0.13f}, {w * 0.9f, h * 0.1f},
              "Test ad \u00b7 " + banner.details.network, h * 0.04f, {ink.r, ink.g, ink.b, 0.7f});
    } else {
        // Offsets run from the strip's centre: at 100 pixels high the unit sits 12 above it in
        // size 24, the network 24 below it in size 17.
        Label(world, "Ad Unit", o, {0.5f, 0.5f}, {0, h * 0.12f}, {w * 0.8f, h * 0.44f},
              banner.details.adUnitId, h * 0.24f, ink);
        Label(world, "Ad Network", o, {0.5f, 0.5f}, {0, -h * 0.24f}, {w * 0.9f, h * 0.3f},
              "Test ad \u00b7 " + banner.details.network, h * 0.17f, ink);
        // A hairline on the side that faces the game sets the strip off from the scene.
        if (const int row = static_cast<int>(banner.details.anchor) / 3; row != 1) {
            // Dividing by 3 reads the anchor values as rows of three, so the enum's order matters.
            // Row 0 gets its line along the ad's bottom edge, row 1 gets none, and later rows get
            // it along the top: value 7 gives row 2.
            const Vector2 side{0.5f, row == 0 ? 0.0f : 1.0f};
            Picture(world, "Ad Edge", o, side, side, {}, {w, 2}, {0, 0, 0, 0.25f});
        }
    }
    // The "Ad" badge every served ad carries, in its top-left corner, over the rest.
    const float badge = std::max(14.0f, std::min(h, w) * (rectangle ? 0.1f : 0.36f));
    auto* mark =
        Picture(world, "Ad Badge", o, {0, 1}, {0, 1}, {4, -4}, {badge * 1.5f, badge}, kBadge);
    engine::ui::RoundCorners(*mark, badge * 0.2f);
    Label(world, "Ad Badge Text", mark->GetObject(), {0.5f, 0.5f}, {}, {badge * 1.5f, badge}, "Ad",
          badge * 0.7f, kInk);
    return &o;
}

// --- the full-screen ad ----------------------------------------------------------------------

void AdOverlay::SyncFullScreen() {
    const std::optional<ShownFullScreenAd> ad = simulation_->Screen().FullScreen();
    engine::World& world = GetObject().GetWorld();
    // Clears up both when no ad is left and when another id has taken over. In the second case the
    // emptied reference lets the next block build the replacement in the same call.
    if (!ad || ad->id != fullScreenId_) {
        if (fullScreen_) world.Destroy(fullScreen_.Get());
        fullScreen_ = nullptr;
        fullScreenId_ = 0;
    }
    if (ad && !fullScreen_) {
        fullScreen_ = BuildFullScreen(*ad);
        fullScreenId_ = ad->id;
    }
    // Has to come before the early return, because the call with false is what removes the
    // overlay's own event system after an ad ends.
    KeepEventSystem(ad.has_value());
    if (!ad) return;
    if (engine::ui::Text* text = countdown_.Get()) {
        // Rounding up keeps the number above zero while any time is left: 2.1 seconds shows as 3.
        const int seconds = static_cast<int>(std::ceil(ad->secondsLeft));
        text->text = ad->closable ? ""
                     : ad->format == AdFormat::Rewarded
                         ? "Reward in " + std::to_string(seconds) + " s"
                         : "Close in " + std::to_string(seconds);
    }
    if (engine::ui::Image* bar = progress_.Get()) {
        // With a total of 10 seconds and 4 left the bar is filled to 0.6. A format without a
        // count-down shows a full bar, which also avoids dividing by zero.
        const double total = simulation_->Settings().Countdown(ad->format);
        bar->SetFillAmount(total > 0 ? static_cast<float>(1 - ad->secondsLeft / total) : 1.0f);
    }
    if (Object* close = closeButton_.Get(); close && close->ActiveSelf() != ad->closable)
        close->SetActive(ad->closable);
}

// Besides returning the panel, this sets countdown_ and closeButton_, and progress_ through
// BuildCreative; SyncFullScreen updates the ad through these three. Sizes come from the screen as
// it is at build time.
Object* AdOverlay::BuildFullScreen(const ShownFullScreenAd& ad) {
    engine::World& world = GetObject().GetWorld();
    const float h = static_cast<float>(simulation_->Screen().Height());
    const float w = static_cast<float>(simulation_->Screen().Width());
    // The shade takes every press: the game below stays untouched while the ad is up, and a
    // tap on the ad goes to the advertiser.
    Object* panel = &Picture(world, "Full-Screen Ad", *fullScreenLayer_, {0, 0}, {0, 0}, {}, {w, h},
                             kShade, true)
                         ->GetObject();
    // Replaces the fixed size given above, so the shade keeps covering its layer if the screen
    // size changes.
    panel->GetComponent<engine::ui::RectTransform>()->Stretch();
    // The listeners hold the simulation weakly: they do not prolong its life, and a press after it
    // has gone does nothing.
    auto screen = std::weak_ptr<AdSimulation>(simulation_);
    panel->AddComponent<engine::ui::Button>()->onClick.AddListener([screen] {
        if (auto simulation = screen.lock()) simulation->Screen().ClickFullScreen();
    });
    // The width is limited by both screen sides. At 1920 x 1080 the height decides, giving 1188 x
    // 712.8; at 1080 x 1920 the width does, giving 669.6 x 1267.2.
    BuildCreative(*panel, ad, {std::min(w * 0.62f, h * 1.1f), h * 0.66f});

    // Top right: the count-down, then the close button in its place.
    const float button = std::max(40.0f, h * 0.085f);
    // A margin of 3% of the height plus half a button. At height 1080 the button is 91.8 and both
    // offsets are -78.3.
    const Vector2 corner{-h * 0.03f - button / 2, -h * 0.03f - button / 2};
    // Starts empty and is filled by SyncFullScreen right after the build. Right alignment in a box
    // four buttons wide lets longer text grow to the left, away from the close button.
    countdown_ =
        Label(world, "Ad Countdown", *panel, {1, 1}, {corner.x - button, corner.y},
              {button * 4, button}, "", button * 0.42f, {1, 1, 1, 0.85f}, TextAnchor::MiddleRight);
    Object& close = engine::ui::AddButton(world,
                                          {.name = "Ad Close Button",
                                           .parent = panel,
                                           .anchor = {1, 1},
                                           .position = corner,
                                           .size = {button, button}},
                                          "X",
                                          [screen] {
                                              if (auto simulation = screen.lock())
                                                  simulation->Screen().CloseFullScreen();
                                          },
                                          {.fill = kCloseFill,
                                           .caption = {.fontSize = static_cast<int>(button * 0.5f)},
                                           .cornerRadius = button / 2})
                        ->GetObject();
    // An ad that is closable from the start shows its button at once; otherwise SyncFullScreen
    // activates it later.
    close.SetActive(ad.closable);
    closeButton_ = &close;
    return panel;
}

// The ad itself: a card in the format's colour saying what it is, who served it, for which
// unit, and how far it has played.
void AdOverlay::BuildCreative(Object& panel, const ShownFullScreenAd& ad, Vector2 size) {
    engine::World& world = GetObject().GetWorld();
    auto* face = Picture(world, "Ad Creative", panel, {0.5f, 0.5f}, {0.5f, 0.5f},
                         {0, -size.y * 0.03f}, size, CreativeColour(ad.format));
    const float c = size.y;
    engine::ui::RoundCorners(*face, c * 0.04f);
    Object& card = face->GetObject();
    Label(world, "Ad Title", card, {0.5f, 0.5f}, {0, c * 0.28f}, {size.x * 0.9f, c * 0.16f},
          Title(ad.format), c * 0.11f, Color::White());
    Label(world, "Ad Served By", card, {0.5f, 0.5f}, {0, c * 0.1f}, {size.x * 0.9f, c * 0.1f},
          ad.servedBy == "Google " + ad.network ? ad.servedBy : ad.servedBy + " via " + ad.network,
          c * 0.055f, {1, 1, 1, 0.9f});
    Label(world, "Ad Unit", card, {0.5f, 0.5f}, {0, -c * 0.08f}, {size.x * 0.92f, c * 0.14f},
          ad.adUnitId, c * 0.045f, {1, 1, 1, 0.85f});
    Label(world, "Ad Test Note", card, {0.5f, 0.5f}, {0, -c * 0.3f}, {size.x * 0.9f, c * 0.1f},
          "Test ad \u2014 nothing is bought", c * 0.045f, {1, 1, 1, 0.75f});
    // How far the ad has played, just above the card's foot.
    const Vector2 track{size.x * 0.86f, std::max(3.0f, c * 0.014f)};
    // The track and the bar inside it have the same size, so the fill amount alone shows the
    // progress.
    Object& line = Picture(world, "Ad Progress Track", card, {0.5f, 0}, {0.5f, 0}, {0, c * 0.06f},
                           track, {1, 1, 1, 0.25f})
                       ->GetObject();
    auto* bar =
        Picture(world, "Ad Progress", line, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, track, Color::White());
    bar->type = engine::ui::ImageType::Filled;
    bar->SetFillAmount(0);
    progress_ = bar;
    auto* badge = Picture(world, "Ad Badge", card, {0, 1}, {0, 1}, {c * 0.03f, -c * 0.03f},
                          {c * 0.1f, c * 0.065f}, kBadge);
    engine::ui::RoundCorners(*badge, c * 0.012f);
    Label(world, "Ad Badge Text", badge->GetObject(), {0.5f, 0.5f}, {}, {c * 0.1f, c * 0.065f},
          "Ad", c * 0.045f, kInk);
}

// Presses need an event system, but the overlay's own one must give way to the game's.
// SyncFullScreen calls this on every update, so one that appears or vanishes during an ad is
// noticed.
void AdOverlay::KeepEventSystem(bool needed) {
    Object* own = eventSystemObject_.Get();
    // Skips the search through the world's objects while no ad is up and nothing is left to
    // remove.
    if (!needed && !own) return;
    engine::World& world = GetObject().GetWorld();
    const size_t systems = world.FindObjectsOfType<engine::ui::EventSystem>().size();
    // The overlay's own system is among those found, so it is discounted: one found while owning
    // one means no other, two means the game has brought its own.
    const bool another = systems > (own ? 1u : 0u);
    if (own && (!needed || another)) {
        world.Destroy(own);
        eventSystemObject_ = nullptr;
    } else if (needed && !own && !another) {
        // Made a child of the overlay, so it shares the overlay's lifetime if it is not removed
        // earlier.
        Object* o = world.CreateObject("Ad Overlay Event System", &GetObject());
        o->AddComponent<engine::ui::EventSystem>();
        eventSystemObject_ = o;
    }
}

}  // namespace sdk::ad_simulation
