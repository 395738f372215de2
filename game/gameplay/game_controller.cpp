/*
 * Runs one level from set-up to completion. OnCreate claims the shared instance, picks the first
 * nozzle, points the brush at the clean texture and dresses the hero's gun; OnStart then settles
 * which level is played, places the player and camera and hands the level's counters to the
 * progress displays. Each update casts a ray from the screen centre, reuses it for the
 * near-obstacle check, compares the cleaned percentage with the level's thresholds and finally
 * passes on the fire button. Nozzle changes go through SetNozelData, which reads the current index
 * and the turned flag, so both must be set before it runs.
 */
#include "game/gameplay/game_controller.h"

#include <cassert>
#include <cmath>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/statics.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/gameplay/clean_progress_fill.h"
#include "game/gameplay/clean_progress_text.h"
#include "game/gameplay/controls.h"
#include "game/gameplay/gun_for_hero.h"
#include "game/gameplay/level_meta.h"
#include "game/gameplay/object_behaviour.h"
#include "game/gameplay/spray_painter.h"
#include "game/heroes/heros_handler.h"
#include "game/progress/constants.h"
#include "game/progress/xml_data.h"
#include "paint/change_counter.h"
#include "paint/paint_sphere.h"
#include "paint/paintable.h"

namespace game {

using engine::Vector3;

engine::Ref<GameController> GameController::instance;

namespace {
// A new world starts without a controller.
const bool kResetRegistered = [] {
    // Registered during static initialisation; the callback touches the instance only when a reset
    // runs, so the definition order of the two statics does not matter.
    engine::Statics::OnReset([] { GameController::instance.Reset(); });
    return true;
}();

// The scene may leave references unset; going through these helpers lets callers switch optional
// parts without a check of their own.
void SetActive(const engine::Ref<engine::Object>& o, bool active) {
    if (o) o->SetActive(active);
}
void SetEffectActive(const engine::Ref<engine::ParticleSystem>& effect, bool active) {
    if (effect) effect->GetObject().SetActive(active);
}
}  // namespace

void GameController::OnCreate() {
    (void)kResetRegistered;
    // The first controller keeps the place: a second one created while it lives does not take over
    // the instance.
    if (!instance) instance = this;

    // A bare controller (a test scene, a scene still being laid out) has no nozzle to pick.
    if (nozelData.empty())
        engine::Log::Warning("gameplay: the controller has no nozzles; the spray keeps its shape");
    else
        SelectNozel(0);

    // From here on the brush paints the clean texture.
    if (paintObject) mode = paintObject->blendMode;
    // The brush's whole blend mode is copied, only its texture is replaced, and the result is
    // written back, so the other blend settings survive. Without a brush, mode still receives the
    // texture.
    currentTexture = mainTexture;
    mode.texture = currentTexture;
    if (paintObject) paintObject->blendMode = mode;

    // Without save data the hero index and level number keep the values the scene or the defaults
    // gave them.
    if (XMLData* data = XMLData::instance.Get()) {
        currentHeroIndex = data->GetSelectedHeroIndex();
        levelNumber = Constants::currentLevel;
    }
    ShowGunForHero();
    // "Level_Loaded" waits for the level start, which settles the level played.
}

// Shows one of the two washer guns and, for a hero the catalogue holds, sets the picture and the
// gun's material name and colour. Needs currentHeroIndex to be settled first.
void GameController::ShowGunForHero() {
    // A hero index the catalogue does not hold (an old or damaged save) keeps the scene's
    // picture and material instead of failing the level.
    const bool known = herosHandler && currentHeroIndex >= 0 &&
                       currentHeroIndex < static_cast<int>(herosHandler->herosData.size());
    if (herosHandler && !known)
        engine::Log::Warning(
            engine::Str("gameplay: hero ", currentHeroIndex, " is not in the catalogue"));
    // A new sprite replaces the image's old one instead of being renamed in place, so anything
    // else holding the old sprite is unaffected.
    if (known && gunSprite) {
        auto sprite = std::make_shared<engine::ui::Sprite>();
        sprite->name = herosHandler->GetImageByIndex(currentHeroIndex).file;
        gunSprite->sprite = std::move(sprite);
    }
    // Any result other than 1 selects the second gun. This runs for unknown heroes too, so one gun
    // is shown even when the picture and material are left alone.
    const bool first = GunForHero(currentHeroIndex) == 1;
    SetActive(first ? gun1Object : gun2Object, true);
    SetActive(first ? gun2Object : gun1Object, false);
    // Also taken when the scene has no catalogue at all, so the lookups below can rely on
    // herosHandler and on the index being in range.
    if (!known) {
        engine::Log::Info(engine::Str("gameplay: hero ", currentHeroIndex, " carries washer gun ",
                                      first ? 1 : 2, " as the scene left it"));
        return;
    }
    const GunMaterial& hero = herosHandler->GetMaterialByIndex(currentHeroIndex);
    if (const auto& renderer = first ? gun1MeshRenderer : gun2MeshRenderer) {
        engine::Material& material = renderer->GetMaterial();
        material.name = hero.name;
        material.color = {hero.color[0], hero.color[1], hero.color[2], hero.color[3]};
    }
    const HerosBasicData& record =
        *herosHandler->herosData[static_cast<size_t>(currentHeroIndex)].heroData;
    engine::Log::Info(engine::Str("gameplay: hero ", currentHeroIndex, " (",
                                  record.heroName.value_or(""), ") carries washer gun ",
                                  first ? 1 : 2, " in ", hero.name));
}

// Turns levelNumber into currentLevelMeta. Level numbers start at 1 and the list at 0, so level 3
// is allLevelsMeta[2]; an unset entry counts as a level the scene does not hold.
void GameController::SettleLevel() {
    const int count = static_cast<int>(allLevelsMeta.size());
    auto holds = [&](int n) {
        return n >= 1 && n <= count && allLevelsMeta[static_cast<size_t>(n - 1)];
    };
    if (!holds(levelNumber)) {
        // A level the scene does not hold (or whose file was refused): play the first it
        // holds, and make that the current level, so the level's events, its reward and the
        // level it unlocks all name the level played.
        int first = 1;
        while (first <= count && !holds(first)) ++first;
        // The search ran past the end, so the list is empty or has only unset entries.
        // currentLevelMeta is left as it was, and the caller has to check it.
        if (first > count) {
            engine::Log::Error(engine::Str("gameplay: level ", levelNumber,
                                           " is not in this scene, and no other level is"));
            return;
        }
        // Within the scene's count the level's place is empty: "16 levels" would mislead.
        const std::string why = levelNumber >= 1 && levelNumber <= count
                                    ? std::string("its file was refused or is missing")
                                    : engine::Str(count, " levels");
        engine::Log::Error(engine::Str("gameplay: level ", levelNumber, " is not in this scene (",
                                       why, "); playing level ", first));
        // Both numbers must change together: levelNumber drives the set-up in OnStart, while
        // ReportEvent reads Constants::currentLevel.
        levelNumber = first;
        Constants::currentLevel = first;
    }
    currentLevelMeta = allLevelsMeta[static_cast<size_t>(levelNumber - 1)];
}

void GameController::OnStart() {
    // Every level object is switched off first, so that only the settled one is active after the
    // line further down turns it on.
    for (auto& meta : allLevelsMeta)
        if (meta) meta->GetObject().SetActive(false);
    SettleLevel();
    // Sent after SettleLevel so that it carries the corrected level number, and before the check
    // below, so it goes out even when no level could be found.
    ReportEvent("Level_Loaded");
    if (!currentLevelMeta) return;
    currentLevelMeta->GetObject().SetActive(true);

    if (currentLevelMeta->startPosAndRot) {
        const engine::Transform& start = currentLevelMeta->startPosAndRot->GetTransform();
        // Position and angles are copied before anything is moved, so the player and the camera
        // get the same start pose even if moving one of them were to shift the marker.
        const Vector3 position = start.Position();
        const Vector3 euler = start.EulerAngles();
        if (fpsPlayer) fpsPlayer->GetTransform().SetPosition(position);
        if (mainCameraTransform) mainCameraTransform->GetTransform().SetPosition(position);
        if (fpsPlayer) fpsPlayer->GetTransform().SetEulerAngles(euler);
        if (mainCameraTransform) mainCameraTransform->GetTransform().SetEulerAngles(euler);
    }
    // Activated only after being placed, so neither becomes active at its old position.
    SetActive(fpsPlayer, true);
    SetActive(mainCameraTransform, true);

    // Takes the settled level number, so it has to come after SettleLevel.
    SetUpDirtyObjects(allDirtyObjects, levelNumber);

    if (followObject)
        followObject->GetTransform().SetLocalPosition(currentLevelMeta->followObjectPosition);

    // An empty counter list makes the display total every live counter in the scene, so a level
    // that lists none is measured by the whole scene.
    if (counterText)
        counterText->counters = {currentLevelMeta->allChangeCounters.begin(),
                                 currentLevelMeta->allChangeCounters.end()};
    if (counterFill)
        counterFill->counters = {currentLevelMeta->allChangeCounters.begin(),
                                 currentLevelMeta->allChangeCounters.end()};
}

// The order matters: DoRayCast sets the ray that CheckForWall reuses, and the button is read last,
// so both casts work with the press state of the frame before.
void GameController::OnUpdate() {
    if (isGameCompleted) {
        SetActive(desiredAccuracyObject, false);
        return;
    }
    DoRayCast();
    CheckForWall();
    // This is the percentage from the text's latest computation. Without a text it stays 0, so a
    // level with a threshold above 0 does not complete here.
    const float overall = counterText ? counterText->overAllPercentage : 0.0f;
    if (currentLevelMeta) {
        // Completion sets isGameCompleted, so this call runs at most once from here: the rest of
        // this frame still executes, and the next update leaves at the top.
        if (overall >= currentLevelMeta->levelCompleteOn) MakeLevelComplete();
        if (overall >= currentLevelMeta->desiredAccuracyAmount)
            SetActive(desiredAccuracyObject, true);
    }
    PaintButtonInput(engine::Input::GetButton(kFireAction));
}

// Aims through the middle of the view and fills the readout for the object hit. Without a camera
// it returns at once, leaving the ray, hit and hittingObject of earlier frames.
void GameController::DoRayCast() {
    if (!mainCamera) return;
    ray = mainCamera->ViewportPointToRay({0.5f, 0.5f, 0});
    if (!engine::Physics::Raycast(ray, hit, washMaxDistance)) {
        hittingObject.Reset();
        SetEffectActive(onHitParticleEffect, false);
        return;
    }
    engine::Object* target = hit.object;
    hittingObject = target;
    const auto* paintable = target ? target->GetComponent<paint::Paintable>() : nullptr;
    // IAMDone disables the paintable of a finished object, so such an object falls to the else
    // branch and its readout is cleared.
    if (paintable && paintable->Enabled()) {
        if (hitObjectNameText) hitObjectNameText->text = target->Name();
        auto* counter = target->GetComponent<paint::ChangeCounter>();
        if (counter && counter->Enabled()) {
            // Whole percent, truncated: 0.999 shows as 99.
            filledAmount = static_cast<int>(counter->Ratio() * 100.0f);
            if (hitObjectFiller)
                hitObjectFiller->SetFillAmount(static_cast<float>(filledAmount) / 100.0f);
            // The line under the name says in words what the bar shows.
            if (hitObjectPercentageText)
                hitObjectPercentageText->text = engine::Str(filledAmount, "% clean");
        }
    } else {
        if (hitObjectNameText) hitObjectNameText->text.clear();
        if (hitObjectPercentageText) hitObjectPercentageText->text.clear();
        if (hitObjectFiller) hitObjectFiller->SetFillAmount(0);
    }
    // isPaintButtonPress was last written in the previous update, so the hit effect follows the
    // button one frame late.
    SetEffectActive(onHitParticleEffect, isPaintButtonPress);
}

// Repeats the aiming cast over the shorter detectWallDistance, by default 5 against 20 for
// washing. Whatever the ray meets in that range counts, with no test for the kind of object.
void GameController::CheckForWall() {
    wallRay = ray;
    if (engine::Physics::Raycast(ray, wallHit, detectWallDistance)) {
        if (mainGunAnimator) {
            // GunOff and GunOn are written as a pair with opposite values in both branches; keep
            // them so, or the animator sees both states at once.
            mainGunAnimator->SetBool("GunOff", true);
            mainGunAnimator->SetBool("GunOn", false);
        }
        hittingWithWall = true;
        if (isPaintButtonPress) {
            isPaintButtonPress = false;
            SetEffectActive(mainParticleEffect, false);
            if (sprayPainter) sprayPainter->canPaint = false;
        }
    } else {
        hittingWithWall = false;
        if (mainGunAnimator) {
            mainGunAnimator->SetBool("GunOff", false);
            mainGunAnimator->SetBool("GunOn", true);
        }
    }
}

// Runs every frame with the held state, not just on a change, so it must stay harmless when
// repeated with the same value.
void GameController::PaintButtonInput(bool isPress) {
    isPaintButtonPress = isPress;
    SetEffectActive(mainParticleEffect, isPress);
    if (sprayPainter) {
        sprayPainter->isPaintPress = isPress;
        sprayPainter->canPaint = isPaintButtonPress;
    }
}

void GameController::SelectNozel(int id) {
    // Picking the current nozzle again changes nothing, so its turn is kept. The initial index of
    // -1 is what lets SelectNozel(0) through in OnCreate.
    if (id == currentNozelIndex) return;
    // Only the scene's own nozzle buttons pick a nozzle: one it does not hold is a bug.
    const bool known = id >= 0 && id < static_cast<int>(nozelData.size());
    assert(known && "a nozzle the scene does not hold");
    // Where asserts are compiled out, an unknown id still ends here and the current nozzle stays
    // selected.
    if (!known) return;
    currentNozelIndex = id;
    for (auto& n : nozels) SetActive(n, false);
    if (id < static_cast<int>(nozels.size())) SetActive(nozels[static_cast<size_t>(id)], true);
    const NozelData& d = nozelData[static_cast<size_t>(id)];
    mainParticleEffect = d.normalParticle;
    onHitParticleEffect = d.OnHitEffect;
    // A newly picked nozzle starts unturned; this must precede SetNozelData, which chooses scale,
    // poses and triggers by the flag.
    isNozelRotated = false;
    SetNozelData();
}

// Flips between the plain and turned set-up, so two calls restore the first. canRotate is not
// checked here; it only decides whether the rotate button is shown.
void GameController::RotateNozel() {
    if (currentNozelIndex < 0) return;
    isNozelRotated = !isNozelRotated;
    SetNozelData();
}

// Applies the current nozzle's record to the brush, effects, crosshair and buttons. It can be
// repeated safely because it writes absolute values rather than adding to the present ones.
void GameController::SetNozelData() {
    assert(currentNozelIndex >= 0 && currentNozelIndex < static_cast<int>(nozelData.size()));
    const NozelData& d = nozelData[static_cast<size_t>(currentNozelIndex)];
    const bool r = isNozelRotated;
    if (paintObject) paintObject->scale = r ? d.onRotationScale : d.scale;
    SetActive(nozelRotateButton, d.canRotate);

    // Both triggers are cleared before one is set, so quick turning cannot leave the opposite
    // trigger pending beside the new one.
    auto trigger = [r](engine::Animator* animator) {
        if (!animator) return;
        animator->ResetTrigger("Normal");
        animator->ResetTrigger("Rotate");
        animator->SetTrigger(r ? "Rotate" : "Normal");
    };
    trigger(crossHairAnimator.Get());
    // nozels may be shorter than nozelData, so the index is checked against this list separately;
    // a nozzle without an object still gets its brush and effects.
    if (currentNozelIndex < static_cast<int>(nozels.size()))
        if (auto& nozzle = nozels[static_cast<size_t>(currentNozelIndex)])
            trigger(nozzle->GetComponent<engine::Animator>());

    if (mainParticleEffect) {
        // A nozzle without a pose for this state leaves the effect where it is.
        if (const auto& pose = r ? d.rotatedPosRot : d.normalPosRot) {
            engine::Transform& t = mainParticleEffect->GetTransform();
            t.SetLocalPosition(pose->GetTransform().LocalPosition());
            t.SetLocalRotation(pose->GetTransform().LocalRotation());
        }
    }
    // Only the position is taken from the hit pose; the effect's rotation is not touched here.
    if (onHitParticleEffect) {
        if (const auto& pose = r ? d.rotatedHitPosRot : d.normalHitPosRot)
            onHitParticleEffect->GetTransform().SetLocalPosition(
                pose->GetTransform().LocalPosition());
    }
    if (crossHairAnimator) crossHairAnimator->GetTransform().SetLocalScale(d.crossHairScale);

    // Each button returns to full size before the picked one is scaled, which undoes the previous
    // pick. With the default factor of 0.2 the picked button is drawn at a fifth of its size.
    for (auto& button : nozelButtons)
        if (button) button->GetTransform().SetLocalScale(Vector3::One());
    if (currentNozelIndex < static_cast<int>(nozelButtons.size()))
        if (auto& pressed = nozelButtons[static_cast<size_t>(currentNozelIndex)])
            pressed->GetTransform().SetLocalScale(Vector3::One() * nozelScaleOnPress);
}

void GameController::HighlightObject() {
    if (currentLevelMeta) currentLevelMeta->MakeHighlight();
}

// The text is replaced even when the hint is being hidden.
void GameController::ShowHint(bool isShow, const std::string& textTo) {
    SetActive(hintObject, isShow);
    if (hintText) hintText->text = textTo;
}

// Draws one dirt texture at random, or returns null in builds without asserts when there are none.
GameController::TexturePtr GameController::GetDirtyTexture() const {
    assert(!allDirtyTextures.empty() && "the scene gives the controller no dirt textures");
    if (allDirtyTextures.empty()) return nullptr;
    // The result is used as an index unchecked, so this relies on Range leaving out its upper
    // bound: with 3 textures it must give 0, 1 or 2.
    const int i = engine::Random::Range(0, static_cast<int>(allDirtyTextures.size()));
    return allDirtyTextures[static_cast<size_t>(i)];
}

// Falls back to 100 percent while no level is settled.
float GameController::GetWinningPercentage() const {
    return currentLevelMeta ? currentLevelMeta->levelCompleteOn : 100.0f;
}

void GameController::MakeLevelComplete() {
    engine::Log::Info("Level Completed");
    isGameCompleted = true;
    // With this flag the text reads \"100% CLEANED\" whatever was measured, so a level that
    // completes at a lower threshold still ends on a full display.
    if (counterText) counterText->isGameCompleted = true;
    if (counterFill) counterFill->isGameCompleted = true;
    if (currentLevelMeta) currentLevelMeta->GameCompleted();
    SetActive(taskCompletePanel, true);
}

// Finishes an object at once: it gets the clean texture as its main texture, and its paintable is
// disabled, which also makes DoRayCast treat it as not paintable.
void GameController::IAMDone(engine::Object* doneObject) {
    if (!doneObject) return;
    if (auto* renderer = doneObject->GetComponent<engine::MeshRenderer>())
        renderer->GetMaterial().SetMainTexture(currentTexture);
    if (auto* paintable = doneObject->GetComponent<paint::Paintable>())
        paintable->SetEnabled(false);
}

void GameController::ReportPausePress() {
    ReportEvent("pause_press_");
}

// The level sent is Constants::currentLevel rather than levelNumber, which is why SettleLevel
// keeps the two equal when it falls back. Without an ads manager the event is dropped.
void GameController::ReportEvent(const std::string& name) const {
    using MaxAndAdmob::Mediation::AdsManager;
    if (AdsManager* ads = AdsManager::Instance())
        ads->UpdateAnalytics(name, name, std::to_string(Constants::currentLevel));
}

}  // namespace game
