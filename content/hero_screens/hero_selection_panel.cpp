// The hero selection: the stage, the camera's poses, the hero card, the arrows, the heroes'
// row and the screen's messages.
#include "content/hero_screens/hero_screens_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "content/hero_models.h"
#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "engine/material.h"
#include "engine/mesh_builders.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shape_sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "engine/world.h"
#include "game/heroes/hero_selection_ui_handler.h"
#include "game/heroes/heros_buy_buttons_type.h"
#include "game/heroes/heros_handler.h"
#include "game/heroes/wrestler_selection_camera.h"
#include "look/hero_card_caption.h"

namespace content::hero_screens {

// Fills the selection panel with its scene and widgets and hands what it makes to the handlers
// behind screen_, rig_ and caption_, which must exist before these methods run. BuildCard goes on
// to BuildStats and BuildActions; the other methods don't call each other. One number, the hero's
// place in the catalogue, ties the side buttons, highlighters, camera poses and hero types
// together, so those lists are filled from 0 upwards without gaps. Presses travel the other way,
// from a button to the selection handler, and from the row to the camera rig as well.
void HeroScreensBuilder::BuildStage(Object& panel) {
    // The screen's own podium and figures: they come and go with the panel, as the main
    // menu's do with its own.
    const engine::Transform& stand = setting_.stand.GetTransform();
    Object* podium = world_.CreateObject("Hero Podium", &panel);
    // Lowered by half its height, 0.15, so that a cylinder centred on its origin has its top level
    // with the stand's position, where the figures are placed.
    podium->GetTransform().SetPosition(stand.Position() - Vector3{0, kPodiumHeight / 2, 0});
    podium->AddComponent<engine::MeshFilter>(
        engine::MeshBuilders::Share(engine::MeshBuilders::Cylinder(kPodiumRadius, kPodiumHeight)));
    auto material = std::make_shared<engine::Material>();
    material->color = kPodiumColor;
    podium->AddComponent<engine::MeshRenderer>()->sharedMaterial = std::move(material);
    // The figures all get the same position and turn, so two active at once would stand inside
    // each other. The handler receives them in the order BuildHeroModels returns them.
    for (Object* hero : BuildHeroModels(world_, heroes_, "Hero Screen Model ", &panel)) {
        hero->GetTransform().SetPosition(stand.Position());
        hero->GetTransform().SetRotation(stand.Rotation());
        screen_->allHeros.emplace_back(hero);
    }
}

// Makes one pose for each of the kPositions places, however many heroes the catalogue holds, so a
// row index below that limit has a pose. The poses are created without the panel as parent, so
// closing the panel does not switch them off.
void HeroScreensBuilder::BuildCameraPoses() {
    const Vector3 stand = setting_.stand.GetTransform().Position();
    const Vector3 chest = stand + Vector3{0, kChestHeight, 0};
    for (int i = 0; i < kPositions; ++i) {
        const float a = kPoseAngles[static_cast<size_t>(i)] * engine::kDeg2Rad;
        // The distance cycles through 3.9, 4.02 and 4.14, so neighbouring poses differ in depth as
        // well as in angle.
        const float d = kCameraDistance + 0.12f * static_cast<float>(i % 3);
        // Angle 0 is straight in front of the stand on its -Z side, and positive angles move the
        // eye towards +X. The first pose, at -8 degrees and 3.9 away, lands at about (-0.54, 1.6,
        // -3.86) from the stand. These are world axes: the stand's own rotation plays no part.
        const Vector3 at = stand + Vector3{std::sin(a) * d, kCameraHeight, -std::cos(a) * d};
        // Aim to the hero's left as the camera sees it, so the figure stands right of centre.
        const Vector3 toHero = (chest - at).Normalized();
        // The order of the cross product matters: looking along +Z with +Y up it gives -X, the
        // viewer's left, and swapping the operands would put the hero behind the card. The result
        // is level, so the aim stays at chest height; it is normalised because the downward look
        // makes the raw product shorter than 1.
        const Vector3 left = Vector3::Cross(toHero, Vector3::Up()).Normalized();
        const Vector3 aim = chest + left * kAimLeftOfHero;
        Object* pose = world_.CreateObject("Hero Camera Pose " + std::to_string(i + 1));
        pose->GetTransform().SetPosition(at);
        pose->GetTransform().SetRotation(Quaternion::LookRotation(aim - at));
        rig_->allPosition.emplace_back(pose);
    }
}

void HeroScreensBuilder::BuildCard(Object& panel) {
    Object* card = &ui_.Picture("Hero Card", &panel,
                                {.anchor = {0, 0.5f}, .position = {390, -80}, .size = {640, 640}},
                                art::kCard, RoundedRectSprite({640, 640}, 48))
                        ->GetObject();
    // Scaling the card shrinks its children with it, so they are laid out in the full 640 by 640
    // space while the card covers 576 by 576.
    card->GetTransform().SetLocalScale(engine::Vector3::One() * kCardScale);
    caption_->nameText = ui_.Label("Hero Name", card, {.position = {0, 260}, .size = {560, 76}}, "",
                                   {.fontSize = 58});
    caption_->stateText = ui_.Label("Hero State", card, {.position = {0, 205}, .size = {560, 40}},
                                    "", {.fontSize = 26, .color = art::kMuted});
    // A padlock in the card's corner while the hero is not the player's.
    Object* lock = &ui_.Picture("Hero Lock", card, {.position = {250, 262}, .size = {70, 70}},
                                Color(0.06f, 0.08f, 0.13f, 0.9f), DiscSprite(70))
                        ->GetObject();
    // The handler is given the disc's image, while the shackle and body are children of the disc
    // object. Deactivating that object hides the whole padlock; disabling just the image would not
    // deactivate the two children.
    screen_->lockImage = lock->GetComponent<Image>();
    // The ring spans y -7 to 25 and the body -22 to 6, so they overlap and the ring's upper part
    // reads as the shackle.
    ui_.Picture("Hero Lock Shackle", lock, {.position = {0, 9}, .size = {32, 32}}, art::kCoin,
                RingSprite(32, 6));
    ui_.Picture("Hero Lock Body", lock, {.position = {0, -8}, .size = {38, 28}}, art::kCoin,
                RoundedRectSprite({38, 28}, 6));
    BuildStats(*card);
    BuildActions(*card);
}

void HeroScreensBuilder::BuildStats(Object& card) {
    // Same order as kStatNames and the colours below: index i picks the name, bar, colour and
    // value text together, so a change of order has to be made in all of them.
    engine::Ref<Image>* fills[] = {&screen_->strengthImage, &screen_->staminaImage,
                                   &screen_->healthImage, &screen_->potentialImage};
    const Color colours[] = {{0.95f, 0.4f, 0.35f, 1},
                             {0.3f, 0.8f, 0.5f, 1},
                             {0.35f, 0.65f, 1, 1},
                             {0.98f, 0.75f, 0.25f, 1}};
    for (size_t i = 0; i < 4; ++i) {
        // The rows run down the card at y 140, 70, 0 and -70.
        const float y = 140 - 70 * static_cast<float>(i);
        const std::string name = kStatNames[i];
        ui_.Label(name + " Label", &card, {.position = {-170, y}, .size = {220, 40}}, name,
                  {.fontSize = 26, .color = art::kMuted, .alignment = TextAnchor::MiddleLeft});
        const Place bar{.position = {80, y}, .size = {260, 22}};
        Image* fill = ProgressBar(ui_, name + " Bar", &card, bar);
        fill->color = colours[i];
        *fills[i] = fill;
        caption_->statTexts[i] =
            ui_.Label(name + " Value", &card, {.position = {255, y}, .size = {70, 40}}, "",
                      {.fontSize = 26, .alignment = TextAnchor::MiddleRight});
    }
}

void HeroScreensBuilder::BuildActions(Object& card) {
    // The buy row, SELECT and PLAY all take this one rectangle, so they are alternatives: with two
    // of them active they would cover each other.
    const Place place{.position = {0, -230}, .size = {560, 110}};
    // Not owned: buy with coins, or open the unlock panel for the other ways.
    Object* buy = &ui_.Widget("Hero Buy Row", &card, place)->GetObject();
    screen_->buyButton = buy;
    // Within the 560 wide row this button spans x -280 to 90 and MORE spans 100 to 280, which
    // leaves a gap of 10 between them.
    screen_->buyCoinsText = PriceButton(
        ui_, kHeroBuyButton, buy, {.position = {-95, 0}, .size = {370, 110}}, art::kPlay,
        art::kCoin, DiscSprite(60), Call(screen_, &game::HeroSelectionUiHandler::BuyFromCoins));
    ui_.Label("Hero Buy Caption", buy, {.position = {-95, 76}, .size = {370, 34}}, "BUY WITH COINS",
              {.fontSize = 22, .color = art::kMuted});
    // The handler holds the shared link, not its present contents, so the parts that
    // BuildUnlockPanel puts into it are found at press time, whichever of the two methods runs
    // first.
    const std::shared_ptr<const UnlockPanelLink> link = link_;
    link_->button =
        MenuButton(ui_, "Hero Unlock Button", buy, {.position = {190, 0}, .size = {180, 110}},
                   art::kAction, "MORE", 34, [link] { link->Open(); })
            ->GetObject()
            .AddComponent<game::HerosBuyButtonsType>();
    ui_.Label("Hero Unlock Caption", buy, {.position = {190, 76}, .size = {180, 34}}, "OR GOLD",
              {.fontSize = 22, .color = art::kMuted});
    // SelectPlayer is overloaded, as the row calls it with an index; the cast picks the form
    // without arguments, which Call needs spelled out.
    screen_->selectButton =
        &MenuButton(ui_, kHeroSelectButton, &card, place, art::kAction, "SELECT", 48,
                    Call(screen_, static_cast<void (game::HeroSelectionUiHandler::*)()>(
                                      &game::HeroSelectionUiHandler::SelectPlayer)))
             ->GetObject();
    screen_->playButton = MenuButton(ui_, kHeroPlayButton, &card, place, art::kPlay, "PLAY", 60,
                                     Call(screen_, &game::HeroSelectionUiHandler::LoadLevel));
}

void HeroScreensBuilder::BuildArrows(Object& panel) {
    // Left and right of the hero, stopping at the row's ends.
    const engine::Ref<game::HeroSelectionUiHandler> screen = screen_;
    // Index of the last hero the arrows may reach: 12 heroes give 9, 4 give 3, and an empty or
    // null catalogue gives -1, so the next button does nothing. It is worked out once, here, and
    // does not follow a catalogue that changes later.
    const int last =
        heroes_ ? std::min<int>(kPositions, static_cast<int>(heroes_->herosData.size())) - 1 : -1;
    MenuButton(ui_, "Hero Previous Button", &panel, {.position = {-70, 20}, .size = {96, 120}},
               art::kQuiet, "<", 60, [screen] {
                   if (screen && screen->currentPlayerIndex > 0) screen->ShowPreviousPlayer();
               });
    MenuButton(ui_, "Hero Next Button", &panel, {.position = {690, 20}, .size = {96, 120}},
               art::kQuiet, ">", 60, [screen, last] {
                   if (screen && screen->currentPlayerIndex < last) screen->ShowNextPlayer();
               });
}

void HeroScreensBuilder::BuildRow(Object& panel) {
    // Capped at kPositions so that no side button asks the rig for a pose beyond those made in
    // BuildCameraPoses. Without heroes the row is built but stays empty.
    const int count =
        heroes_ ? std::min<int>(kPositions, static_cast<int>(heroes_->herosData.size())) : 0;
    Object* row = &ui_.Widget("Hero Row", &panel,
                              {.anchor = {0.5f, 0}, .position = {0, 100}, .size = {1400, 150}})
                       ->GetObject();
    const engine::Ref<game::HeroSelectionUiHandler> screen = screen_;
    const engine::Ref<game::WrestlerSelectionCamera> rig = rig_;
    for (int i = 0; i < count; ++i) {
        // Centres the row on x = 0 for odd and even counts alike: 10 heroes run from -594 to 594,
        // 4 from -198 to 198. The division is done in floats, as an integer one would shift even
        // counts by half a step.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kRowStep;
        screen_->allhighlighters.emplace_back(
            &ui_.Picture("Hero Highlighter " + std::to_string(i + 1), row,
                         {.position = {x, 0}, .size = {150, 150}}, art::kCoin, RingSprite(150, 10))
                 ->GetObject());
        Button* side =
            ui_.PressButton(HeroSideButtonName(i), row,
                            {.position = {x, 0}, .size = {kSideButtonSize, kSideButtonSize}}, "",
                            [screen, rig, i] {
                                if (screen) screen->SelectPlayer(i);
                                if (rig) rig->ChangeCameraPosition(i);
                            },
                            {.fill = Color::White()});
        // The picture goes onto the button's own image, whose white fill leaves its colours
        // untinted.
        side->GetObject().GetComponent<Image>()->sprite = HeroPicture(heroes_, i);
        // The cast relies on HeroType's values running from 0 in catalogue order.
        side->GetObject().AddComponent<game::HerosBuyButtonsType>()->heroType =
            static_cast<game::HeroType>(i);
        screen_->allsideButtons.emplace_back(&side->GetObject());
    }
}

void HeroScreensBuilder::BuildMessages(Object& panel) {
    // Not enough coins: a red note at the hero's feet for a moment, clear of the face.
    Object* note =
        &ui_.Picture("Hero No Cash", &panel, {.position = {400, -250}, .size = {560, 90}},
                     art::kDanger, RoundedRectSprite({560, 90}, 45))
             ->GetObject();
    screen_->noCurrencyText =
        ui_.Label("Hero No Cash Text", note, {.stretch = true}, "", {.fontSize = 38});
    note->SetActive(false);
    screen_->noCurrencyObject = note;

    // Bought or equipped: stars round the hero for a moment.
    Object* effect =
        &ui_.Widget("Hero Buy Effect", &panel, {.position = {400, 40}, .size = {10, 10}})
             ->GetObject();
    for (int i = 0; i < 10; ++i) {
        // Ten stars at 36 degree steps close the circle. The radius alternates between 250 and 290
        // and the height is stretched by 1.3 to suit a standing figure: star 1 sits at about (235,
        // 222).
        const float a = static_cast<float>(i) * 36.0f * engine::kDeg2Rad;
        const float r = 250 + 40 * static_cast<float>(i % 2);
        // Sizes cycle through 40, 62 and 84, in step with the colour test below, so the gold stars
        // are the small ones.
        const float s = 40 + 22 * static_cast<float>((i * 7) % 3);
        ui_.Picture("Hero Buy Star", effect,
                    {.position = {std::cos(a) * r, std::sin(a) * r * 1.3f}, .size = {s, s}},
                    i % 3 == 0 ? art::kGold : art::kCoin, StarSprite(64));
    }
    effect->SetActive(false);
    screen_->buyEffect = effect;

    auto [congrats, card] =
        CardPanel(ui_, kHeroCongratulationsPanel, panel, {820, 420}, "NEW HERO!");
    ui_.Label("Hero Congratulations Text", card, {.position = {0, 40}, .size = {720, 60}},
              "A new hero joins your crew.", {.fontSize = 34, .color = art::kMuted});
    MenuButton(ui_, kHeroCongratulationsButton, card, {.position = {0, -120}, .size = {320, 100}},
               art::kPlay, "GREAT", 40, Close(congrats));
    screen_->congratulationPanel = congrats;
}

}  // namespace content::hero_screens
