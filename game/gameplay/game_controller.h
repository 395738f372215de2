// The gameplay controller: sets a level up from its definition, drives the nozzle, spray and
// centre-screen aiming every frame, and completes the level at its cleaned-share threshold.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "paint/blend_mode.h"

namespace engine {
class Animator;
class Camera;
class MeshRenderer;
class Object;
class ParticleSystem;
class Texture2D;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace paint {
class PaintSphere;
}

// The painter and the progress displays sit beside the kit, outside the game's namespace.
class CleanProgressFill;
class CleanProgressText;
class SprayPainter;

namespace game {

class HerosHandler;
class LevelMeta;
class ObjectBehaviour;

// One nozzle: brush shape and effect placement, plain and turned.
struct NozelData {
    // Brush scale while the nozzle is unturned; onRotationScale takes its place while it is
    // turned.
    engine::Vector3 scale;
    engine::Ref<engine::ParticleSystem> normalParticle;
    // Decides only whether the rotate button is shown.
    bool canRotate = false;
    engine::Vector3 onRotationScale;
    engine::Ref<engine::ParticleSystem> OnHitEffect;
    // Markers whose local transforms are copied to the effects, plain or turned, for the spray and
    // for the hit effect. An empty one leaves the effect where it was.
    engine::Ref<engine::Object> normalPosRot;
    engine::Ref<engine::Object> rotatedPosRot;
    engine::Ref<engine::Object> normalHitPosRot;
    engine::Ref<engine::Object> rotatedHitPosRot;
    engine::Vector3 crossHairScale = engine::Vector3::One();
};

class GameController : public engine::Component {
  public:
    using TexturePtr = std::shared_ptr<engine::Texture2D>;

    // The level and its definitions.
    TexturePtr mainTexture;
    int levelNumber = 1;
    std::vector<engine::Ref<ObjectBehaviour>> allDirtyObjects;
    std::vector<engine::Ref<LevelMeta>> allLevelsMeta;

    // The brush and the texture it paints.
    engine::Ref<paint::PaintSphere> paintObject;
    engine::Ref<SprayPainter> sprayPainter;
    paint::BlendMode mode;
    TexturePtr currentTexture;

    // The single live controller; read it through Instance().
    static engine::Ref<GameController> instance;

    // The gun the equipped hero carries.
    engine::Ref<engine::Object> gun1Object;
    engine::Ref<engine::Object> gun2Object;
    engine::Ref<engine::MeshRenderer> gun1MeshRenderer;
    engine::Ref<engine::MeshRenderer> gun2MeshRenderer;
    int currentHeroIndex = 0;
    engine::Ref<engine::ui::Image> gunSprite;
    // The shipped catalogue lives for the whole run; null when the scene has none.
    HerosHandler* herosHandler = nullptr;

    // Where the level starts and how its progress is shown.
    engine::Ref<LevelMeta> currentLevelMeta;
    engine::Ref<engine::Object> fpsPlayer;
    engine::Ref<engine::Object> mainCameraTransform;
    engine::Ref<engine::Object> followObject;
    engine::Ref<CleanProgressFill> counterFill;
    engine::Ref<CleanProgressText> counterText;

    // Nozzles, spray and the crosshair.
    std::vector<engine::Ref<engine::Object>> nozels;
    std::vector<NozelData> nozelData;
    engine::Ref<engine::ParticleSystem> mainParticleEffect;
    engine::Ref<engine::ParticleSystem> onHitParticleEffect;
    int currentNozelIndex = -1;
    bool isPaintButtonPress = false;
    bool isNozelRotated = false;
    engine::Ref<engine::Object> nozelRotateButton;
    engine::Ref<engine::Animator> crossHairAnimator;
    std::vector<engine::Ref<engine::ui::RectTransform>> nozelButtons;
    float nozelScaleOnPress = 0.2f;

    // Completion.
    bool isGameCompleted = false;
    engine::Ref<engine::Object> taskCompletePanel;
    engine::Ref<engine::Object> desiredAccuracyObject;

    // Aiming and the obstacle check (the rays and hits of this frame are private below).
    engine::Ref<engine::Camera> mainCamera;
    float washMaxDistance = 20;
    engine::Ref<engine::ui::Text> hitObjectNameText;
    engine::Ref<engine::ui::Text> hitObjectPercentageText;
    engine::Ref<engine::ui::Image> hitObjectFiller;
    float detectWallDistance = 5;
    int filledAmount = 0;
    engine::Ref<engine::Animator> mainGunAnimator;
    bool hittingWithWall = false;
    engine::Ref<engine::Object> hittingObject;

    // Dirt, highlight and hint.
    std::vector<TexturePtr> allDirtyTextures;
    engine::Color highlightColor = engine::Color::White();
    float highlightAfterTime = 2;
    engine::Ref<engine::Object> hintObject;
    engine::Ref<engine::ui::Text> hintText;

    // The live controller, or null (a destroyed one counts as absent).
    static GameController* Instance() { return instance.Get(); }
    // Where this frame's aim met hittingObject (meaningless while that is none).
    const engine::RaycastHit& AimHit() const { return hit; }

    void SelectNozel(int id);
    void RotateNozel();
    void PaintButtonInput(bool isPress);
    void HighlightObject();
    void ShowHint(bool isShow, const std::string& textTo);
    TexturePtr GetDirtyTexture() const;
    TexturePtr GetCurrentTexture() const { return currentTexture; }
    // The percentage that completes the level, or 100 while no level is active.
    float GetWinningPercentage() const;
    void MakeLevelComplete();
    void CheckForWall();
    void IAMDone(engine::Object* doneObject);
    void ReportPausePress();

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    void SetNozelData();
    void DoRayCast();
    void ShowGunForHero();
    // Picks the level definition to play (see OnStart).
    void SettleLevel();
    void ReportEvent(const std::string& name) const;

    // This frame's aiming and obstacle rays and what they hit.
    engine::Ray wallRay;
    engine::RaycastHit wallHit;
    engine::Ray ray;
    engine::RaycastHit hit;
};

}  // namespace game
