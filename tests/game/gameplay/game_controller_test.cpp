// The gameplay controller: nozzle choice and turning, the completion and accuracy
// thresholds, what aiming shows, the gun per hero, the obstacle check with "Fire" held, and
// how it plays without player data or an ad facade.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ads_meta_remote.h"
#include "game/gameplay/clean_progress_fill.h"
#include "game/gameplay/clean_progress_text.h"
#include "game/gameplay/spray_painter.h"
#include "game/heroes/heros_handler.h"
#include "game/progress/constants.h"
#include "game/progress/xml_data.h"
#include "game/startup/firebase_analytics_handler.h"
#include "sdk/service_thread.h"
#include "tests/game/gameplay/gameplay_scene_fixture.h"

using engine::Object;
using engine::Vector3;

namespace {

// Extends the gameplay scene with the displays, crosshair, guns and nozzle effects the controller
// talks to. The pointers are null until Build has run, so each test calls it before touching them.
class GameControllerTest : public testing_support::GameplayTest {
  protected:
    engine::ui::Text* nameText = nullptr;
    engine::ui::Text* percentText = nullptr;
    engine::ui::Image* filler = nullptr;
    CleanProgressText* overall = nullptr;
    CleanProgressFill* overallFill = nullptr;
    SprayPainter* painter = nullptr;
    engine::Animator* crosshair = nullptr;
    engine::Animator* gun = nullptr;
    engine::ParticleSystem* spray = nullptr;
    Object* gun1 = nullptr;
    Object* gun2 = nullptr;

    // Everything is wired to the controller inside the BuildScene callback. The extra step runs
    // last there, so a test can add objects or override any field set above it, such as the level
    // number.
    void Build(int levelCount = 1, const std::function<void()>& extra = {}) {
        BuildScene(levelCount, [this, extra] {
            game::GameController& c = *controller;
            nameText = world().CreateObject("Name")->AddComponent<engine::ui::Text>();
            percentText = world().CreateObject("Percent")->AddComponent<engine::ui::Text>();
            filler = world().CreateObject("Fill")->AddComponent<engine::ui::Image>();
            c.hitObjectNameText = nameText;
            c.hitObjectPercentageText = percentText;
            c.hitObjectFiller = filler;
            overall = world().CreateObject("Overall")->AddComponent<CleanProgressText>();
            overallFill = world().CreateObject("Overall Fill")->AddComponent<CleanProgressFill>();
            c.counterText = overall;
            c.counterFill = overallFill;
            painter = world().CreateObject("Painter")->AddComponent<SprayPainter>();
            c.sprayPainter = painter;
            crosshair = world().CreateObject("Crosshair")->AddComponent<engine::Animator>();
            c.crossHairAnimator = crosshair;
            gun = world().CreateObject("Gun")->AddComponent<engine::Animator>();
            c.mainGunAnimator = gun;
            gun1 = world().CreateObject("Gun 1");
            gun2 = world().CreateObject("Gun 2");
            c.gun1Object = gun1;
            c.gun2Object = gun2;
            c.gun1MeshRenderer = gun1->AddComponent<engine::MeshRenderer>();
            c.gun2MeshRenderer = gun2->AddComponent<engine::MeshRenderer>();
            // Both nozzles get the same parts, so the tests can tell them apart by index rather
            // than by missing pieces. What differs here is the crosshair scale, which is set for
            // nozzle 1 after the loop.
            for (int i = 0; i < 2; ++i) {
                Object* n = c.nozels[static_cast<size_t>(i)].Get();
                n->AddComponent<engine::Animator>();
                Object* effect = world().CreateObject("Spray " + std::to_string(i), n);
                c.nozelData[static_cast<size_t>(i)].normalParticle =
                    effect->AddComponent<engine::ParticleSystem>();
                c.nozelData[static_cast<size_t>(i)].OnHitEffect =
                    world()
                        .CreateObject("Impact " + std::to_string(i), n)
                        ->AddComponent<engine::ParticleSystem>();
                // The two poses differ in position and in roll, so a test can see from either one
                // which pose an effect was moved to: (0, 0, 1) at no roll, or (0, 1, 1) at 90
                // degrees.
                Object* normal = world().CreateObject("Normal Pose", n);
                normal->GetTransform().SetLocalPosition({0, 0, 1});
                Object* turned = world().CreateObject("Turned Pose", n);
                turned->GetTransform().SetLocalPosition({0, 1, 1});
                turned->GetTransform().SetLocalEulerAngles({0, 0, 90});
                c.nozelData[static_cast<size_t>(i)].normalPosRot = normal;
                c.nozelData[static_cast<size_t>(i)].rotatedPosRot = turned;
                // The impact effect shares the pose objects of the spray, so both effects turn to
                // the same places.
                c.nozelData[static_cast<size_t>(i)].normalHitPosRot = normal;
                c.nozelData[static_cast<size_t>(i)].rotatedHitPosRot = turned;
                c.nozelButtons.emplace_back(world()
                                                .CreateObject("Button " + std::to_string(i))
                                                ->AddComponent<engine::ui::RectTransform>());
            }
            c.nozelData[1].crossHairScale = {2, 2, 2};
            if (extra) extra();
        });
        // Nozzle 1 is the one the tests turn, so its spray is the effect they follow.
        spray = controller->nozelData[1].normalParticle.Get();
    }
    // Moves the level's own surface out of the aiming line.
    void ClearTheView() {
        // The aim runs along z, so a shift of 100 units in x is enough to let it pass and reach
        // whatever a test puts there instead.
        levels[0]->GetTransform().Find("Surface 1")->SetLocalPosition({100, 0, 0});
    }
    Vector3 BrushScale() const { return controller->paintObject->scale; }
};

TEST_F(GameControllerTest, CreationSelectsTheFirstNozzleAndLoadsTheCleanTextureIntoTheBrush) {
    Build();
    EXPECT_EQ(controller->currentNozelIndex, 0);
    EXPECT_TRUE(controller->nozels[0]->ActiveSelf());
    EXPECT_FALSE(controller->nozels[1]->ActiveSelf());
    EXPECT_EQ(controller->currentTexture, clean);
    // The brush must already hold the clean texture at creation, and its whole blend mode must
    // match the controller's own, not just the texture.
    EXPECT_EQ(controller->paintObject->blendMode.texture, clean);
    EXPECT_EQ(controller->paintObject->blendMode, controller->mode);
}

TEST_F(GameControllerTest, PressingTheSelectedNozzleAgainChangesNothingNotEvenTheTurn) {
    Build();
    controller->SelectNozel(1);
    controller->RotateNozel();
    ASSERT_TRUE(controller->isNozelRotated);
    // Turning takes this nozzle's brush from (1, 1, 1) to (2, 0.5, 1). Pressing the same nozzle
    // again must neither reset that scale nor drop the turned flag, so both are checked again
    // below.
    EXPECT_EQ(BrushScale(), Vector3(2, 0.5f, 1));

    controller->SelectNozel(1);
    EXPECT_TRUE(controller->isNozelRotated);
    EXPECT_EQ(BrushScale(), Vector3(2, 0.5f, 1));

    controller->SelectNozel(0);
    controller->SelectNozel(1);  // another nozzle always starts un-turned
    EXPECT_FALSE(controller->isNozelRotated);
    EXPECT_EQ(BrushScale(), Vector3(1, 1, 1));
}

TEST_F(GameControllerTest, SelectionShowsTheTurnButtonTheCrosshairScaleAndTheButtonScales) {
    Build();
    EXPECT_FALSE(controller->nozelRotateButton->ActiveSelf());  // nozzle 0 cannot turn
    controller->SelectNozel(1);
    EXPECT_TRUE(controller->nozelRotateButton->ActiveSelf());
    EXPECT_EQ(crosshair->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(controller->nozelButtons[0]->GetTransform().LocalScale(), Vector3::One());
    // The selected button is drawn at 0.2 of its size and the other one goes back to full size, so
    // a selection has to write both.
    EXPECT_EQ(controller->nozelButtons[1]->GetTransform().LocalScale(), Vector3::One() * 0.2f);
    EXPECT_EQ(controller->mainParticleEffect.Get(), spray);
}

TEST_F(GameControllerTest, TurningTwiceReturnsToTheUnturnedBrushTriggerAndEffectPlaces) {
    Build();
    controller->SelectNozel(1);
    // The unturned state is recorded after the selection, because selecting a nozzle is what sets
    // its brush scale. The second turn is compared with these values.
    const Vector3 scale = BrushScale();
    const Vector3 sprayPosition = spray->GetTransform().LocalPosition();

    controller->RotateNozel();
    // Setting one trigger has to clear the other. If both stayed set, the animator would have two
    // opposite turns pending at once.
    EXPECT_TRUE(crosshair->IsTriggerSet("Rotate"));
    EXPECT_FALSE(crosshair->IsTriggerSet("Normal"));
    EXPECT_EQ(spray->GetTransform().LocalPosition(), Vector3(0, 1, 1));
    // Angles are compared with a tolerance, since a rotation that goes through the transform need
    // not read back as exactly 90.
    EXPECT_NEAR(spray->GetTransform().LocalEulerAngles().z, 90, 1e-3f);

    controller->RotateNozel();
    EXPECT_FALSE(controller->isNozelRotated);
    EXPECT_EQ(BrushScale(), scale);
    EXPECT_TRUE(crosshair->IsTriggerSet("Normal"));
    EXPECT_FALSE(crosshair->IsTriggerSet("Rotate"));
    auto* nozzleAnimator = controller->nozels[1]->GetComponent<engine::Animator>();
    EXPECT_TRUE(nozzleAnimator->IsTriggerSet("Normal"));
    EXPECT_EQ(spray->GetTransform().LocalPosition(), sprayPosition);
    EXPECT_NEAR(spray->GetTransform().LocalEulerAngles().z, 0, 1e-3f);
}

TEST_F(GameControllerTest, CompletesAtTheThresholdAndShowsTheIndicatorFromItsOwn) {
    Build();
    levels[0]->levelCompleteOn = 80;
    levels[0]->desiredAccuracyAmount = 70;
    // This step lets the level start first, so the log capture and the percentages set by hand
    // below cover nothing but the threshold checks.
    Step();
    engine::LogCapture log;
    // Both thresholds include their own value: 69.9 shows nothing, 70 shows the indicator, 79.99
    // is not yet complete and 80 is. The rows run in rising order in one scene, since completion
    // is not undone between them.
    struct Frame {
        float percent;
        bool indicator, completed;
    } frames[] = {
        {69.9f, false, false}, {70, true, false}, {79.99f, true, false}, {80, true, true}};
    for (const Frame& f : frames) {
        // The display runs after the controller, so the controller reads what we set here.
        overall->overAllPercentage = f.percent;
        Step();
        EXPECT_EQ(controller->desiredAccuracyObject->ActiveSelf(), f.indicator) << f.percent;
        EXPECT_EQ(controller->isGameCompleted, f.completed) << f.percent;
    }
    // The completion message must come once, however many steps follow, so it is counted again
    // after the next one.
    EXPECT_EQ(log.Count("Level Completed"), 1);
    EXPECT_TRUE(controller->taskCompletePanel->ActiveSelf());
    EXPECT_TRUE(overall->isGameCompleted);
    EXPECT_TRUE(overallFill->isGameCompleted);
    EXPECT_FLOAT_EQ(levels[0]->allChangeCounters[0]->Ratio(), 1);  // every surface clean at once

    Step();  // completed: the indicator goes, nothing else runs
    EXPECT_FALSE(controller->desiredAccuracyObject->ActiveSelf());
    EXPECT_EQ(log.Count("Level Completed"), 1);
}

// The input step runs in the frame that completes the level, then never again: the painter
// keeps whatever "Fire" was in that frame.
class CompletionFrameFireTest : public GameControllerTest,
                                public testing::WithParamInterface<bool> {};

TEST_P(CompletionFrameFireTest, ThePainterKeepsTheFireStateOfTheCompletionFrame) {
    const bool heldWhenCompleting = GetParam();
    Build();
    levels[0]->levelCompleteOn = 50;
    Step();
    // Exactly the threshold, so the next step is the one that completes the level, with "Fire"
    // already set to the state under test.
    overall->overAllPercentage = 50;
    engine::Input::SetButton("Fire", heldWhenCompleting);
    Step();
    ASSERT_TRUE(controller->isGameCompleted);
    // The button is flipped after completion and three more steps are run. If the input were still
    // read, the three flags below would follow the new state.
    engine::Input::SetButton("Fire", !heldWhenCompleting);
    Step(3);
    EXPECT_EQ(painter->isPaintPress, heldWhenCompleting);
    EXPECT_EQ(painter->canPaint, heldWhenCompleting);
    EXPECT_EQ(controller->isPaintButtonPress, heldWhenCompleting);
}

INSTANTIATE_TEST_SUITE_P(HeldOrNot, CompletionFrameFireTest, testing::Bool());

TEST_F(GameControllerTest, AimingAtAPaintableWithoutCounterShowsItsNameAndKeepsTheFill) {
    Object* plain = nullptr;
    Build(1, [&] { plain = Surface("Plain Wall", nullptr, 8, /*counter=*/false); });
    ClearTheView();
    // 0.42 is neither empty nor full, so it would be seen to change if the controller wrote a fill
    // for an object that has no counter to take one from.
    filler->SetFillAmount(0.42f);
    Step();
    EXPECT_EQ(controller->hittingObject.Get(), plain);
    EXPECT_EQ(nameText->text, "Plain Wall");
    EXPECT_FLOAT_EQ(filler->FillAmount(), 0.42f);
}

// The counterpart of the test before it: here something is hit but it cannot be painted, so stale
// texts and fill from the last target must be cleared rather than kept.
TEST_F(GameControllerTest, AimingAtSomethingNotPaintableEmptiesTheTextsAndTheFill) {
    Object* rock = nullptr;
    Build(1, [&] {
        rock = world().CreateObject("Rock");
        rock->GetTransform().SetPosition({0, 0, 8});
        rock->AddComponent<engine::BoxCollider>(Vector3{2, 2, 2});
    });
    ClearTheView();
    nameText->text = "Old";
    percentText->text = "12";
    filler->SetFillAmount(0.42f);
    Step();
    EXPECT_EQ(controller->hittingObject.Get(), rock);
    EXPECT_EQ(nameText->text, "");
    EXPECT_EQ(percentText->text, "");
    EXPECT_FLOAT_EQ(filler->FillAmount(), 0);
}

TEST_F(GameControllerTest, AimingAtADisabledPaintableCountsAsNotPaintable) {
    Build();
    Step();
    // The object and its collider stay in place, so the aim still hits it. What changes is that
    // the paintable no longer counts, and the name is emptied as for a rock.
    levels[0]->paintableTextures[0]->GetObject().GetComponent<paint::Paintable>()->SetEnabled(
        false);
    nameText->text = "Old";
    Step();
    EXPECT_EQ(nameText->text, "");
}

// Missing everything is a different case from hitting something unpaintable. The name and fill
// keep their old values here, while there they are emptied.
TEST_F(GameControllerTest, AimingAtNothingWithinReachKeepsWhatWasShown) {
    Build(1, [&] {
        Object* far = world().CreateObject("Far Wall");
        far->GetTransform().SetPosition({0, 0, 25});  // beyond the 20-unit reach
        far->AddComponent<engine::BoxCollider>(Vector3{4, 4, 1});
    });
    ClearTheView();
    nameText->text = "Old";
    filler->SetFillAmount(0.42f);
    Step();
    EXPECT_FALSE(controller->hittingObject);
    EXPECT_EQ(nameText->text, "Old");
    EXPECT_FLOAT_EQ(filler->FillAmount(), 0.42f);
    // With no hit point there is nowhere to put the impact effect, so its object stays off.
    EXPECT_FALSE(controller->onHitParticleEffect->GetObject().ActiveSelf());
}

TEST_F(GameControllerTest, AlmostCleanShowsTheTruncatedWholePercent) {
    Build();
    Step();
    // 1000 texels, one still dirty: a ratio of 0.999.
    auto almost = std::make_shared<engine::Texture2D>(100, 10, engine::Color32{250, 250, 250, 255});
    almost->SetPixel(3, 3, {0, 0, 0, 255});
    auto& surface = *levels[0]->paintableTextures[0];
    surface.SetTexture(almost);
    ASSERT_FLOAT_EQ(levels[0]->allChangeCounters[0]->Ratio(), 0.999f);
    Step();
    EXPECT_EQ(nameText->text, "Surface 1");
    // 0.999 times 100 is 99.9, which is cut to 99. The bar is set from that whole percent, so it
    // shows 0.99 and not 0.999, and neither display claims a full surface while one texel is
    // dirty.
    EXPECT_EQ(controller->filledAmount, 99);
    EXPECT_FLOAT_EQ(filler->FillAmount(), 0.99f);
}

class HeroGunTest : public GameControllerTest,
                    public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(HeroGunTest, TheEquippedHeroDecidesTheGunAndItsMaterial) {
    const auto [hero, gunShown] = GetParam();
    // This level number counts because the test also loads player data. Without them the
    // controller would play level one.
    game::Constants::currentLevel = 2;
    auto& catalogue = game::HerosHandler::Shipped();
    ASSERT_GT(static_cast<int>(catalogue.herosData.size()), hero);
    // The player data are loaded in a scene of their own before Build, so they already exist when
    // the controller is created and picks its hero.
    LoadScene("Data", [&](engine::World& w) {
        auto* data = w.CreateObject("Player Data")->AddComponent<game::XMLData>();
        // A record is added for each hero up to the wanted one and just the last is equipped. For
        // hero 4 that makes five records, with index 4 the equipped one.
        for (int i = 0; i <= hero; ++i) {
            auto record = std::make_shared<game::HerosBasicData>();
            record->isPurchased = true;
            record->isHeroEquipped = i == hero;
            data->heroBasicData.push_back(record);
        }
    });
    engine::LogCapture log;
    Build(2, [&] { controller->herosHandler = &catalogue; });
    // The level's creation says which gun the hero carries, for runs without a window.
    const auto& name = catalogue.herosData[static_cast<size_t>(hero)].heroData->heroName;
    EXPECT_TRUE(log.Contains(engine::Str("gameplay: hero ", hero, " (", name.value_or(""),
                                         ") carries washer gun ", gunShown, " in ",
                                         catalogue.GetMaterialByIndex(hero).name)));
    EXPECT_EQ(controller->levelNumber, 2);
    EXPECT_EQ(controller->currentHeroIndex, hero);
    EXPECT_EQ(gun1->ActiveSelf(), gunShown == 1);
    EXPECT_EQ(gun2->ActiveSelf(), gunShown == 2);
    // The material is checked on the gun that is shown, since the other one is inactive.
    auto* renderer = (gunShown == 1 ? gun1 : gun2)->GetComponent<engine::MeshRenderer>();
    const auto& want = catalogue.GetMaterialByIndex(hero).color;
    EXPECT_EQ(renderer->GetMaterial().color, engine::Color(want[0], want[1], want[2], want[3]));
    Step();
    // Level numbers start at 1 and the list at 0, so level 2 is the second entry.
    EXPECT_EQ(controller->currentLevelMeta.Get(), levels[1]);
}

// Heroes 0 and 4 carry gun 1 while 5 and 9 carry gun 2, so the values include both sides of the
// change between 4 and 5.
INSTANTIATE_TEST_SUITE_P(Heroes, HeroGunTest,
                         testing::Values(std::pair{4, 1}, std::pair{5, 2}, std::pair{9, 2},
                                         std::pair{0, 1}));

TEST_F(GameControllerTest, WithoutPlayerDataItPlaysLevelOneWithHeroZeroAndReportsNothing) {
    game::Constants::currentLevel = 3;  // ignored: it only counts when the player data exist
    engine::LogCapture log;
    Build(3);
    Step();
    EXPECT_EQ(controller->levelNumber, 1);
    EXPECT_EQ(controller->currentHeroIndex, 0);
    EXPECT_TRUE(gun1->ActiveSelf());
    EXPECT_FALSE(gun2->ActiveSelf());
    EXPECT_EQ(controller->currentLevelMeta.Get(), levels[0]);
    // The levels that are not played must be switched off, or their surfaces would share the scene
    // with the chosen one.
    EXPECT_FALSE(levels[1]->GetObject().ActiveSelf());
    EXPECT_FALSE(log.Contains("Level_Loaded"));
    // The pause report must also be harmless when there is no ad facade to send it through.
    controller->ReportPausePress();
    EXPECT_FALSE(log.Contains("pause_press_"));
}

TEST_F(GameControllerTest, WithAnAdFacadeTheLevelLoadIsReported) {
    game::Constants::currentLevel = 1;
    engine::LogCapture log;
    Build(1,
          [&] { world().CreateObject("Ads")->AddComponent<MaxAndAdmob::Mediation::AdsManager>(); });
    Step();  // reported at the level start, once the level played is settled
    EXPECT_TRUE(log.Contains("Level_Loaded"));
    controller->ReportPausePress();
    EXPECT_TRUE(log.Contains("pause_press_"));
}

// Level 5 of a scene with three, or a level whose file was refused, was played as level 1
// while the current level stayed 5: "Level_Loaded", the reward and the unlock named level 5.
TEST_F(GameControllerTest, ALevelTheSceneLacksIsPlayedAsTheFirstItHoldsAndNamedSo) {
    struct Case {
        int asked;
        int missing;  // a level whose definition is absent (0: none)
        int played;
        const char* said;  // empty: nothing is said
    };
    // The fallback is the first level the scene really holds, not a fixed level 1: when level 1
    // itself is absent, level 2 is played. The last row asks for a level that exists and expects
    // no message at all.
    for (const Case c :
         {Case{5, 0, 1, "gameplay: level 5 is not in this scene (3 levels); playing level 1"},
          Case{2, 2, 1,
               "gameplay: level 2 is not in this scene (its file was refused or is missing); "
               "playing level 1"},
          Case{1, 1, 2,
               "gameplay: level 1 is not in this scene (its file was refused or is missing); "
               "playing level 2"},
          Case{3, 0, 3, ""}}) {
        game::Constants::currentLevel = c.asked;
        // The level comes from the current level only when the player data exist.
        LoadScene("Data", [](engine::World& w) {
            w.CreateObject("Player Data")->AddComponent<game::XMLData>();
            engine::Object* o = w.CreateObject("Ads");
            auto* ads = o->AddComponent<MaxAndAdmob::Mediation::AdsManager>();
            auto* remote = o->AddComponent<game::AdsMetaRemote>();
            // The facade, the remote settings and the analytics handler are all wired up, with
            // Firebase turned on, so that the event is really sent and its level number can be
            // read from the log.
            remote->adsMetaData.UseFirebase = true;
            ads->adsMetaRemote = remote;
            ads->firebaseAnalyticsHandler = o->AddComponent<game::FirebaseAnalyticsHandler>();
        });
        ASSERT_TRUE(sdk::ServiceThread::WaitAllIdle(std::chrono::seconds(5)));  // analytics up
        engine::LogCapture log;
        // The list still holds the levels of the previous pass, whose world has been restarted. It
        // has to be emptied so that the index used below refers to this pass.
        levels.clear();
        Build(3, [&] {
            // The entry is reset but keeps its place, so the other levels keep their numbers. That
            // is how a level can be missing inside the range.
            if (c.missing) controller->allLevelsMeta[static_cast<size_t>(c.missing - 1)].Reset();
        });
        Step();
        EXPECT_EQ(controller->levelNumber, c.played) << c.asked;
        // The current level is corrected too, not just the controller's own number, because the
        // report and later progress are named after it.
        EXPECT_EQ(game::Constants::currentLevel, c.played);
        EXPECT_EQ(controller->currentLevelMeta.Get(), levels[static_cast<size_t>(c.played - 1)]);
        EXPECT_EQ(log.Count("Tavrin firebase event successfully sentLevel_Loaded:" +
                            std::to_string(c.played)),
                  1)
            << c.asked;
        // Checked in both directions, so the row without a message also proves that the controller
        // stays silent.
        EXPECT_EQ(log.Contains("is not in this scene"), *c.said != '\0');
        if (*c.said) {
            EXPECT_EQ(log.Count(c.said), 1) << c.asked;
        }
        // Each row needs a fresh world, otherwise the controller, player data and ad objects of
        // the last one would still be there.
        RestartWorld();
    }
}

TEST_F(GameControllerTest, AnObstacleLowersTheGunButAHeldFireKeepsSpraying) {
    Build(1, [&] {
        Object* wall = world().CreateObject("Near Wall");
        wall->GetTransform().SetPosition({0, 0, 3});  // within the 5-unit obstacle distance
        wall->AddComponent<engine::BoxCollider>(Vector3{4, 4, 0.2f});
    });
    Step();
    engine::Input::SetButton("Fire", true);
    Step();
    // The obstacle state and the held button are independent: the gun animation goes to "GunOff"
    // while the paint flags below stay on.
    EXPECT_TRUE(controller->hittingWithWall);
    EXPECT_TRUE(gun->GetBool("GunOff"));
    EXPECT_FALSE(gun->GetBool("GunOn"));
    // The input comes after the obstacle check, so the spray and the painter stay on.
    EXPECT_TRUE(controller->isPaintButtonPress);
    EXPECT_TRUE(painter->canPaint);
    EXPECT_TRUE(painter->isPaintPress);
    EXPECT_TRUE(controller->mainParticleEffect->GetObject().ActiveSelf());

    // The wall is still there, so it is the release of the button that ends the spray.
    engine::Input::SetButton("Fire", false);
    Step();
    EXPECT_FALSE(painter->canPaint);
    EXPECT_FALSE(controller->mainParticleEffect->GetObject().ActiveSelf());
}

TEST_F(GameControllerTest, WithNothingCloseTheGunIsUp) {
    Build();  // the level's surface is 10 units away
    engine::Input::SetButton("Fire", true);
    Step(2);
    EXPECT_FALSE(controller->hittingWithWall);
    EXPECT_TRUE(gun->GetBool("GunOn"));
    EXPECT_FALSE(gun->GetBool("GunOff"));
    EXPECT_TRUE(controller->onHitParticleEffect->GetObject().ActiveSelf());  // aimed while spraying
}

TEST_F(GameControllerTest, ALevelTheSceneDoesNotHoldFallsBackToTheFirst) {
    // There are no player data here, so the number is put straight into the controller. 7 is out
    // of range for two levels and must be replaced by 1 at the level start.
    Build(2, [&] { controller->levelNumber = 7; });
    Step();
    EXPECT_EQ(controller->levelNumber, 1);
    EXPECT_EQ(controller->currentLevelMeta.Get(), levels[0]);
}

TEST_F(GameControllerTest, DoneObjectsShowTheCleanTextureAndStopTakingPaint) {
    Build();
    Step();
    Object& surface = levels[0]->paintableTextures[0]->GetObject();
    // Two things have to happen together: the surface shows the clean texture, and its paintable
    // is disabled so that further spraying cannot change the finished look.
    controller->IAMDone(&surface);
    EXPECT_EQ(surface.GetComponent<engine::MeshRenderer>()->GetMaterial().MainTexture(), clean);
    EXPECT_FALSE(surface.GetComponent<paint::Paintable>()->Enabled());
    controller->IAMDone(nullptr);  // nothing to do
}

TEST_F(GameControllerTest, TheHintAndTheHighlightButtonReachTheLevel) {
    Object* hint = nullptr;
    engine::ui::Text* hintText = nullptr;
    Build(1, [&] {
        hint = world().CreateObject("Hint");
        hintText = hint->AddComponent<engine::ui::Text>();
        controller->hintObject = hint;
        controller->hintText = hintText;
        levels[0]->showText = true;
        levels[0]->textToShow = "Wash the wall";
    });
    Step(2);
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_EQ(hintText->text, "Wash the wall");
    // Hiding also empties the text, so an old hint cannot flash up when the object is shown next.
    controller->ShowHint(false, "");
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_EQ(hintText->text, "");
    // The hint was hidden by hand just before, so finding it active again shows that the level
    // itself asked for it through the controller.
    levels[0]->TaskDone();
    EXPECT_TRUE(hint->ActiveSelf());

    EXPECT_FALSE(levels[0]->highlight.IsRunning());
    // The controller passes the request on to the level being played, which owns the highlight. It
    // must not be running beforehand, or this would prove nothing.
    controller->HighlightObject();
    EXPECT_TRUE(levels[0]->highlight.IsRunning());
    EXPECT_FLOAT_EQ(controller->GetWinningPercentage(), levels[0]->levelCompleteOn);
    EXPECT_EQ(controller->GetCurrentTexture(), clean);
}

TEST_F(GameControllerTest, ASecondControllerLeavesTheLiveOneInPlaceAndADestroyedOneCountsAsAbsent) {
    Build();
    auto* second = world().CreateObject("Second")->AddComponent<game::GameController>();
    // Creating a second controller does not take over the instance while the first is alive.
    EXPECT_EQ(game::GameController::Instance(), controller);
    EXPECT_TRUE(second->IsAlive());  // it does not remove itself
    world().Destroy(&controller->GetObject());
    // This is checked before any step, so a destroyed controller must count as absent at once. The
    // second one is still alive but does not move up into its place.
    EXPECT_EQ(game::GameController::Instance(), nullptr);
    Step();
    auto* third = world().CreateObject("Third")->AddComponent<game::GameController>();
    // A controller created while there is no live instance becomes the instance, even though an
    // older one is still in the scene.
    EXPECT_EQ(game::GameController::Instance(), third);
}

TEST_F(GameControllerTest, TheLevelStartPlacesPlayerAndCameraAndHandsOverTheCounters) {
    Build(2, [&] {
        controller->levelNumber = 2;
        // The position and turn are unlike those of a default transform, so a player or camera
        // that was left where it stood would be noticed.
        levels[1]->startPosAndRot->GetTransform().SetPosition({3, 1, -2});
        levels[1]->startPosAndRot->GetTransform().SetEulerAngles({10, 40, 0});
    });
    Step();
    // Player and camera are checked alike: both must stand at the start point, face the same way
    // and be active.
    for (Object* o : {&*controller->fpsPlayer, &*controller->mainCameraTransform}) {
        EXPECT_EQ(o->GetTransform().Position(), Vector3(3, 1, -2));
        EXPECT_NEAR(o->GetTransform().EulerAngles().y, 40, 1e-3f);
        EXPECT_TRUE(o->ActiveSelf());
    }
    ASSERT_EQ(overall->counters.size(), 1u);
    // The displays must be given the counters of the level being played, here the second one. With
    // an empty list they would total every live counter in the scene instead.
    EXPECT_EQ(overall->counters[0].Get(), levels[1]->allChangeCounters[0].Get());
    EXPECT_EQ(overallFill->counters.size(), 1u);
    EXPECT_NE(&overall->counters, &levels[1]->allChangeCounters);
}

}  // namespace
