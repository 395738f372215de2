/*
 * Builds the store panel: a card with three tabs, a page for each, and the widgets on those pages,
 * wired to the game components that run them afterwards. The builder makes the card and its
 * StoreUiHandler first, because the tabs and pages that follow are attached to the one and fill in
 * fields of the other. It lives just for that one call, so the click listeners keep handles to the
 * components and none to the builder. Gun cards take their shown name and picture from the
 * catalogue index, while hero cards take theirs from the hero data.
 */
#include "content/store_screen.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "content/ui_builder.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shape_sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "game/heroes/heros_buy_buttons_type.h"
#include "game/heroes/heros_handler.h"
#include "game/heroes/player_guns_handler.h"
#include "game/heroes/store_buttons.h"
#include "game/heroes/store_hero_panel_handler.h"
#include "game/heroes/store_ui_handler.h"
#include "game/menus/add_ui_panel.h"
#include "look/hero_card_caption.h"

namespace content {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using namespace engine::ui;
namespace art = menu_art;
using StoreType = game::StoreUiHandler::StoreType;

constexpr Vector2 kCardSize{1500, 860};
constexpr float kCardY = -150;
constexpr float kCardScale = 0.88f;
constexpr Vector2 kTabSize{320, 84};
// The tab width plus a gap of 20: the tabs centre on -340, 0 and 340.
constexpr float kTabStep = 340;
// Measured from the card's middle: the tabs reach down to 268 - 42 = 226, and the pages below
// begin at -90 + 300 = 210.
constexpr float kTabY = 268;
// Where a tab's content sits on the card: under the tabs, over the card's bottom.
constexpr Place kContent{.position = {0, -90}, .size = {1440, 600}};

// The gun cards' pictures are drawn at this size, and tinted by the gun's pair in the list.
constexpr int kGunPictureWidth = 150, kGunPictureHeight = 90;
// One tint for each pair of guns. The lookup wraps by the array's size, so guns 16 and 17 (pair 8)
// start again at the first tint.
constexpr std::array<Color, 8> kGunTints{Color(0.55f, 0.8f, 1.0f),   Color(0.95f, 0.95f, 0.95f),
                                         Color(0.78f, 0.62f, 0.95f), Color(0.45f, 0.9f, 0.78f),
                                         Color(1.0f, 0.7f, 0.4f),    Color(0.8f, 0.84f, 0.86f),
                                         Color(0.5f, 0.7f, 1.0f),    Color(1.0f, 0.87f, 0.35f)};

// Neighbours share a pair: 0 and 1 give 0, 2 and 3 give 1, 15 gives 7. A negative index counts as
// 0, which keeps the cast to size_t in the tint lookup from turning into a huge number.
int GunPair(int index) {
    return std::max(0, index) / 2;
}

// Holds what the steps of one build share. card_ and store_ are null until Build sets them, so
// Tab, Page and the page builders can run only after that point.
class StoreBuilder {
  public:
    StoreBuilder(UiBuilder& ui, Object& canvas, game::HerosHandler* heroes)
        : ui_(ui), canvas_(canvas), heroes_(heroes) {}
    Object* Build();

  private:
    void Tab(const char* caption, StoreType type, float x, engine::Ref<Image>& picture);
    Object* Page(const char* name);
    void BuildGuns();
    void BuildHeroes();
    void BuildGrenades();

    // Neither reference is owned; both objects must outlive the build.
    UiBuilder& ui_;
    Object& canvas_;
    // May be null; the heroes page is then made without cards.
    game::HerosHandler* heroes_;
    Object* card_ = nullptr;
    game::StoreUiHandler* store_ = nullptr;
};

Object* StoreBuilder::Build() {
    auto [panel, card] = CardPanel(ui_, kStorePanelName, canvas_, kCardSize, "STORE");
    card_ = card;
    // Under the banner's strip and the top bar: the card hangs lower and a little smaller.
    card->GetComponent<RectTransform>()->anchoredPosition = {0, kCardY};
    // The scale applies to everything on the card, so the positions in this file stay in the
    // unscaled 1500 by 860 space. On the canvas the card measures 1320 by about 757.
    card->GetTransform().SetLocalScale(engine::Vector3::One() * kCardScale);
    panel->AddComponent<game::AddUiPanel>();
    store_ = panel->AddComponent<game::StoreUiHandler>();
    // A tab that is not open shows a line under its name; the open one is filled.
    store_->normalSprite =
        PolygonSprite(static_cast<int>(kTabSize.x), static_cast<int>(kTabSize.y),
                      {{{0.12f, 0.0f}, {0.88f, 0.0f}, {0.88f, 0.07f}, {0.12f, 0.07f}}});
    // normalSprite has to be set before the Tab calls, which give it to each picture;
    // pressedSprite is first read at the end of Build.
    store_->pressedSprite = RoundedRectSprite(kTabSize, 28);
    Tab("GUNS", StoreType::Guns, -kTabStep, store_->gunsButton);
    Tab("HEROES", StoreType::Hero, 0, store_->heroButton);
    Tab("GRENADES", StoreType::GrenadePanel, kTabStep, store_->grenadeButton);
    // Each page builder stores its page in store_ before it can return early, so the SetActive
    // calls below find a page even when there are no guns or heroes to list.
    BuildGuns();
    BuildHeroes();
    BuildGrenades();
    // The heroes tab is open the first time; afterwards the store keeps the tab left open.
    store_->gunsPanel->SetActive(false);
    store_->grenadePanel->SetActive(false);
    // The heroes page is the one left active above, so its tab gets the filled sprite to match.
    store_->heroButton->sprite = store_->pressedSprite;
    return panel;
}

// `picture` is the store's own field for this tab's image, filled here by reference. The
// StoreButtons component carries the type of page to open, and the click hands that component to
// the store.
void StoreBuilder::Tab(const char* caption, StoreType type, float x, engine::Ref<Image>& picture) {
    Button* tab = ui_.PressButton(std::string("Store ") + caption + " Tab", card_,
                                  {.position = {x, kTabY}, .size = kTabSize}, caption, {},
                                  {.fill = art::kAction, .caption = {.fontSize = 36}});
    Object* o = &tab->GetObject();
    auto* opens = o->AddComponent<game::StoreButtons>();
    opens->storeToOpen = type;
    // The listener outlives this builder, so it captures handles by value and not `this`. It tests
    // both, and a click does nothing once either is gone.
    const engine::Ref<game::StoreUiHandler> store = store_;
    const engine::Ref<game::StoreButtons> button = opens;
    tab->onClick.AddListener([store, button] {
        if (store && button) store->OpenPanel(*button);
    });
    picture = o->GetComponent<Image>();
    picture->sprite = store_->normalSprite;
}

// The pages all get the same rectangle and lie over one another; which one is active decides what
// the player sees.
Object* StoreBuilder::Page(const char* name) {
    return &ui_.Widget(name, card_, kContent)->GetObject();
}

// Makes one card per catalogue entry and pushes one row for each, in the same order, so row i
// belongs to allGunsData[i].
void StoreBuilder::BuildGuns() {
    Object* page = Page("Store Guns Page");
    store_->gunsPanel = page;
    auto* list = page->AddComponent<look::GunCatalogueList>();
    game::PlayerGunsHandler* guns = &game::PlayerGunsHandler::Shipped();
    // The player data reports a missing catalogue; the page stays empty.
    if (guns->allGunsData.empty()) return;
    list->guns = guns;
    constexpr int kColumns = 4;
    const Vector2 step{350, 132}, size{330, 118};
    for (size_t i = 0; i < guns->allGunsData.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // The columns centre on -525, -175, 175 and 525. Index 5 is column 1, row 1, at (-175,
        // 78). Four rows (16 guns) fit the page: the fourth ends at 210 - 396 - 59 = -245, while a
        // fifth would pass the page's edge at -300.
        const Vector2 at{(static_cast<float>(col) - 1.5f) * step.x,
                         210 - static_cast<float>(row) * step.y};
        // The card is named by the save's name for the gun; it shows the washer's.
        const std::string saved = guns->allGunsData[i].gunData->gunName.value_or("");
        const int index = static_cast<int>(i);
        Object* gun = &ui_.Picture("Store Gun " + saved, page, {.position = at, .size = size},
                                   art::kQuiet, RoundedRectSprite({330, 118}, 26))
                           ->GetObject();
        ui_.Label("Store Gun Name", gun, {.position = {0, 30}, .size = {300, 44}},
                  WasherGunName(index), {.fontSize = 28});
        // The sprite gives the shape and the tint its colour. 84 by 50 is close to the proportions
        // of the 150 by 90 drawing, so the gun is not visibly stretched.
        ui_.Picture("Store Gun Icon", gun,
                    {.anchor = {0, 0.5f}, .position = {54, -22}, .size = {84, 50}},
                    kGunTints[static_cast<size_t>(GunPair(index)) % kGunTints.size()],
                    WasherGunPicture(index));
        look::GunCatalogueList::GunRow line;
        // Under the name, right of the picture: the owned mark, or each price after its
        // icon with room for four digits before the next icon.
        const Place under{.position = {50, -24}, .size = {220, 36}};
        // The owned mark and the prices take the same place, so a row is readable only with one of
        // them showing.
        line.ownedMark =
            &ui_.Label("Store Gun Owned", gun, under, "OWNED",
                       {.fontSize = 22, .color = art::kPlay, .alignment = TextAnchor::MiddleLeft})
                 ->GetObject();
        // A parent for both prices: switching this one object off hides the icons and texts
        // together.
        Object* prices = &ui_.Widget("Store Gun Prices", gun, under)->GetObject();
        line.prices = prices;
        // `x` is the icon's left edge, and the text begins 30 further on. Coins: icon 0 to 24,
        // text 30 to 114. Gold: icon 116 to 140, text 146 to 220, which uses up the full width of
        // `under`.
        auto price = [&](const char* part, float x, float width, engine::Color color,
                         std::shared_ptr<Sprite> icon) {
            ui_.Picture(std::string(part) + " Icon", prices,
                        {.anchor = {0, 0.5f}, .position = {x + 12, 0}, .size = {24, 24}}, color,
                        std::move(icon));
            return ui_.Label(
                std::string(part) + " Price", prices,
                {.anchor = {0, 0.5f}, .position = {x + 30 + width / 2, 0}, .size = {width, 36}}, "",
                {.fontSize = 22, .alignment = TextAnchor::MiddleLeft});
        };
        line.coinsText = price("Store Gun Coins", 0, 84, art::kCoin, DiscSprite(24));
        line.goldText = price("Store Gun Gold", 116, 74, art::kGold, art::GemIcon(24));
        list->rows.push_back(std::move(line));
    }
}

// playerButtons and usingObjects grow together, one of each per hero in herosData order, so the
// same index in both means the same hero.
void StoreBuilder::BuildHeroes() {
    Object* page = Page("Store Heroes Page");
    store_->heroPanel = page;
    auto* panel = page->AddComponent<game::StoreHeroPanelHandler>();
    panel->herosHandler = heroes_;
    // The page and its handler exist by now, so the tab can still open, with neither cards nor
    // hint.
    if (!heroes_) return;
    constexpr int kColumns = 5;
    const Vector2 step{272, 262};
    const engine::Ref<game::StoreHeroPanelHandler> handler = panel;
    for (size_t i = 0; i < heroes_->herosData.size(); ++i) {
        const game::HeroData& hero = heroes_->herosData[i];
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // The columns centre on -544, -272, 0, 272 and 544; index 7 is column 2, row 1, at (0,
        // -112). Two rows (ten heroes) end at -234, just above the hint, whose top is at -250.
        const Vector2 at{(static_cast<float>(col) - 2) * step.x,
                         150 - static_cast<float>(row) * step.y};
        Object* card = &ui_.Picture("Store Hero " + hero.heroData->heroName.value_or(""), page,
                                    {.position = at, .size = {244, 244}}, art::kQuiet,
                                    RoundedRectSprite({244, 244}, 30))
                            ->GetObject();
        // Unlike the gun pictures, nothing is drawn here: the sprite only names the hero's picture
        // file.
        auto picture = std::make_shared<Sprite>();
        picture->name = hero.heroSprite.file;
        // The picture is the button: a hero not owned shows it dimmed.
        Button* button =
            ui_.PressButton("Store Hero Button", card, {.position = {0, 14}, .size = {156, 156}},
                            "", {}, {.fill = Color::White()});
        button->GetObject().GetComponent<Image>()->sprite = std::move(picture);
        auto* names = button->GetObject().AddComponent<game::HerosBuyButtonsType>();
        names->heroType = hero.heroData->heroType;
        const engine::Ref<game::HerosBuyButtonsType> ref = names;
        // Handles again, for the same reason as in Tab; the component passed on tells the handler
        // which hero was tapped.
        button->onClick.AddListener([handler, ref] {
            if (handler && ref) handler->SelectSelected(*ref);
        });
        ui_.Label("Store Hero Name", card, {.position = {0, -88}, .size = {230, 40}},
                  hero.heroData->heroName.value_or(""), {.fontSize = 28});
        Object* mark =
            &ui_.Picture("Store Hero In Use", card, {.position = {0, 112}, .size = {150, 36}},
                         art::kPlay, RoundedRectSprite({150, 36}, 18))
                 ->GetObject();
        ui_.Label("Store Hero In Use Text", mark, {.stretch = true}, "IN USE", {.fontSize = 22});
        // Hidden for every hero at first; the handler reaches the mark through usingObjects.
        mark->SetActive(false);
        panel->playerButtons.emplace_back(button);
        panel->usingObjects.emplace_back(mark);
    }
    ui_.Label("Store Heroes Hint", page, {.position = {0, -270}, .size = {1200, 40}},
              "Tap a hero of your crew to take them into the levels; unlock more on the hero "
              "screen.",
              {.fontSize = 24, .color = art::kMuted});
}

void StoreBuilder::BuildGrenades() {
    Object* page = Page("Store Grenades Page");
    store_->grenadePanel = page;
    // The pin spans 156 to 196 and the disc below reaches up to 165, so the two overlap and read
    // as one object.
    ui_.Picture("Store Grenade Pin", page, {.position = {0, 176}, .size = {56, 40}}, art::kCoin,
                RoundedRectSprite({56, 40}, 10));
    ui_.Picture("Store Grenade Icon", page, {.position = {0, 90}, .size = {150, 150}}, art::kPlay,
                DiscSprite(150));
    ui_.Picture("Store Grenade Bubble", page, {.position = {-32, 120}, .size = {40, 40}},
                engine::Color(1, 1, 1, 0.7f), DiscSprite(40));
    ui_.Label("Store Grenade Title", page, {.position = {0, -40}, .size = {900, 80}}, "COMING SOON",
              {.fontSize = 56});
    ui_.Label("Store Grenade Text", page, {.position = {0, -110}, .size = {900, 50}},
              "Foam grenades are on their way.", {.fontSize = 32, .color = art::kMuted});
}

}  // namespace

// Counts from 1 for the player: index 0 is "Washer Gun 1".
std::string WasherGunName(int index) {
    return "Washer Gun " + std::to_string(index + 1);
}

// Shapes are given in a unit square with y upwards, and PolygonSprite gets the size to draw them
// at. Whether the index is even or odd picks the body; the pair sets how long the lance and how
// big the tank is.
std::shared_ptr<Sprite> WasherGunPicture(int index) {
    using Shape = std::vector<Vector2>;
    auto box = [](float x0, float y0, float x1, float y1) {
        return Shape{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    };
    const int pair = GunPair(index);
    // Indexes 14 and 15 are pair 7 and give 1. The lance's tip then ends at 0.96, against 0.80 for
    // the first pair. A longer list goes on growing, and from pair 9 the tip would pass the
    // picture's edge at 1.
    const float grow = static_cast<float>(pair) / 7.0f;  // 0 for the first pair, 1 for the last
    const float lanceEnd = 0.74f + 0.16f * grow;
    std::vector<Shape> parts;
    if (index % 2 == 0) {
        // The compact body, the pressure gauge on top and the tank under the front.
        parts.push_back(box(0.14f, 0.42f, 0.56f, 0.74f));
        parts.push_back({{0.22f, 0.74f},
                         {0.26f, 0.7f},
                         {0.34f, 0.7f},
                         {0.38f, 0.74f},
                         {0.38f, 0.86f},
                         {0.34f, 0.92f},
                         {0.26f, 0.92f},
                         {0.22f, 0.86f}});
        // Only the lower edge moves, from 0.30 down to 0.16, so the growing tank stays joined to
        // the body at 0.42.
        parts.push_back(box(0.38f, 0.3f - 0.14f * grow, 0.54f, 0.42f));
        parts.push_back({{0.18f, 0.42f}, {0.32f, 0.42f}, {0.26f, 0.06f}, {0.12f, 0.06f}});
    } else {
        // The long round body with its end cap, the tank on top and the front handle.
        parts.push_back({{0.1f, 0.44f},
                         {0.58f, 0.44f},
                         {0.62f, 0.5f},
                         {0.62f, 0.68f},
                         {0.58f, 0.74f},
                         {0.1f, 0.74f},
                         {0.06f, 0.68f},
                         {0.06f, 0.5f}});
        parts.push_back(box(0.02f, 0.5f, 0.06f, 0.68f));
        // Here the upper edge moves, from 0.80 to 0.92, and the tank keeps resting on the body at
        // 0.74.
        parts.push_back(box(0.28f, 0.74f, 0.46f, 0.8f + 0.12f * grow));
        parts.push_back({{0.16f, 0.44f}, {0.3f, 0.44f}, {0.24f, 0.06f}, {0.1f, 0.06f}});
        parts.push_back(box(0.66f, 0.24f, 0.72f, 0.58f));
    }
    // The lance, longer down the list, and its tip.
    parts.push_back(box(0.56f, 0.54f, lanceEnd, 0.62f));
    parts.push_back(box(lanceEnd, 0.5f, lanceEnd + 0.06f, 0.66f));
    return PolygonSprite(kGunPictureWidth, kGunPictureHeight, parts);
}

Object* BuildStoreScreen(UiBuilder& ui, Object& canvas, game::HerosHandler* heroes) {
    return StoreBuilder(ui, canvas, heroes).Build();
}

}  // namespace content
