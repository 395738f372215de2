#include "content/store_screen.h"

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
constexpr float kTabStep = 340;
constexpr float kTabY = 268;
// Where a tab's content sits on the card: under the tabs, over the card's bottom.
constexpr Place kContent{.position = {0, -90}, .size = {1440, 600}};

// A washer gun seen from the side, for the gun cards.
std::shared_ptr<Sprite> GunIcon() {
    static const auto icon =
        PolygonSprite(120, 72,
                      {{{0.12f, 0.45f}, {0.68f, 0.45f}, {0.68f, 0.78f}, {0.12f, 0.78f}},
                       {{0.68f, 0.56f}, {1.0f, 0.56f}, {1.0f, 0.66f}, {0.68f, 0.66f}},
                       {{0.24f, 0.45f}, {0.4f, 0.45f}, {0.32f, 0.04f}, {0.16f, 0.04f}},
                       {{0.36f, 0.78f}, {0.56f, 0.78f}, {0.56f, 0.97f}, {0.36f, 0.97f}}});
    return icon;
}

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

    UiBuilder& ui_;
    Object& canvas_;
    game::HerosHandler* heroes_;
    Object* card_ = nullptr;
    game::StoreUiHandler* store_ = nullptr;
};

Object* StoreBuilder::Build() {
    auto [panel, card] = CardPanel(ui_, kStorePanelName, canvas_, kCardSize, "STORE");
    card_ = card;
    // Under the banner's strip and the top bar: the card hangs lower and a little smaller.
    card->GetComponent<RectTransform>()->anchoredPosition = {0, kCardY};
    card->GetTransform().SetLocalScale(engine::Vector3::One() * kCardScale);
    panel->AddComponent<game::AddUiPanel>();
    store_ = panel->AddComponent<game::StoreUiHandler>();
    // A tab that is not open shows a line under its name; the open one is filled.
    store_->normalSprite =
        PolygonSprite(static_cast<int>(kTabSize.x), static_cast<int>(kTabSize.y),
                      {{{0.12f, 0.0f}, {0.88f, 0.0f}, {0.88f, 0.07f}, {0.12f, 0.07f}}});
    store_->pressedSprite = RoundedRectSprite(kTabSize, 28);
    Tab("GUNS", StoreType::Guns, -kTabStep, store_->gunsButton);
    Tab("HEROES", StoreType::Hero, 0, store_->heroButton);
    Tab("GRENADES", StoreType::GrenadePanel, kTabStep, store_->grenadeButton);
    BuildGuns();
    BuildHeroes();
    BuildGrenades();
    // The heroes tab is open the first time; afterwards the store keeps the tab left open.
    store_->gunsPanel->SetActive(false);
    store_->grenadePanel->SetActive(false);
    store_->heroButton->sprite = store_->pressedSprite;
    return panel;
}

void StoreBuilder::Tab(const char* caption, StoreType type, float x, engine::Ref<Image>& picture) {
    Button* tab = ui_.PressButton(std::string("Store ") + caption + " Tab", card_,
                                  {.position = {x, kTabY}, .size = kTabSize}, caption, {},
                                  {.fill = art::kAction, .caption = {.fontSize = 36}});
    Object* o = &tab->GetObject();
    auto* opens = o->AddComponent<game::StoreButtons>();
    opens->storeToOpen = type;
    const engine::Ref<game::StoreUiHandler> store = store_;
    const engine::Ref<game::StoreButtons> button = opens;
    tab->onClick.AddListener([store, button] {
        if (store && button) store->OpenPanel(*button);
    });
    picture = o->GetComponent<Image>();
    picture->sprite = store_->normalSprite;
}

Object* StoreBuilder::Page(const char* name) {
    return &ui_.Widget(name, card_, kContent)->GetObject();
}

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
        const Vector2 at{(static_cast<float>(col) - 1.5f) * step.x,
                         210 - static_cast<float>(row) * step.y};
        const std::string name = guns->allGunsData[i].gunData->gunName.value_or("");
        Object* gun = &ui_.Picture("Store Gun " + name, page, {.position = at, .size = size},
                                   art::kQuiet, RoundedRectSprite({330, 118}, 26))
                           ->GetObject();
        ui_.Picture("Store Gun Icon", gun,
                    {.anchor = {0, 0.5f}, .position = {72, 0}, .size = {100, 60}}, art::kText,
                    GunIcon());
        ui_.Label("Store Gun Name", gun, {.position = {62, 18}, .size = {190, 44}}, name,
                  {.fontSize = 32, .alignment = TextAnchor::MiddleLeft});
        look::GunCatalogueList::GunRow line;
        line.ownedMark =
            &ui_.Label("Store Gun Owned", gun, {.position = {62, -24}, .size = {190, 36}}, "OWNED",
                       {.fontSize = 22, .color = art::kPlay, .alignment = TextAnchor::MiddleLeft})
                 ->GetObject();
        Object* prices =
            &ui_.Widget("Store Gun Prices", gun, {.position = {62, -24}, .size = {190, 36}})
                 ->GetObject();
        line.prices = prices;
        auto price = [&](const char* part, float x, engine::Color color,
                         std::shared_ptr<Sprite> icon) {
            ui_.Picture(std::string(part) + " Icon", prices,
                        {.anchor = {0, 0.5f}, .position = {x + 12, 0}, .size = {24, 24}}, color,
                        std::move(icon));
            return ui_.Label(std::string(part) + " Price", prices,
                             {.anchor = {0, 0.5f}, .position = {x + 70, 0}, .size = {70, 36}}, "",
                             {.fontSize = 22, .alignment = TextAnchor::MiddleLeft});
        };
        line.coinsText = price("Store Gun Coins", 0, art::kCoin, DiscSprite(24));
        line.goldText = price("Store Gun Gold", 100, art::kGold, art::GemIcon(24));
        list->rows.push_back(std::move(line));
    }
}

void StoreBuilder::BuildHeroes() {
    Object* page = Page("Store Heroes Page");
    store_->heroPanel = page;
    auto* panel = page->AddComponent<game::StoreHeroPanelHandler>();
    panel->herosHandler = heroes_;
    if (!heroes_) return;
    constexpr int kColumns = 5;
    const Vector2 step{272, 262};
    const engine::Ref<game::StoreHeroPanelHandler> handler = panel;
    for (size_t i = 0; i < heroes_->herosData.size(); ++i) {
        const game::HeroData& hero = heroes_->herosData[i];
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const Vector2 at{(static_cast<float>(col) - 2) * step.x,
                         150 - static_cast<float>(row) * step.y};
        Object* card = &ui_.Picture("Store Hero " + hero.heroData->heroName.value_or(""), page,
                                    {.position = at, .size = {244, 244}}, art::kQuiet,
                                    RoundedRectSprite({244, 244}, 30))
                            ->GetObject();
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

Object* BuildStoreScreen(UiBuilder& ui, Object& canvas, game::HerosHandler* heroes) {
    return StoreBuilder(ui, canvas, heroes).Build();
}

}  // namespace content
