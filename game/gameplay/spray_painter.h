// The screen-centre painter: while the gameplay controller has switched painting on, every
// pointer (each touch, or the key or mouse) paints the brush where the centre ray hits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "paint/paint_sphere.h"
#include "paint/screen_paint.h"

class SprayPainter : public engine::Component {
  public:
    enum class DrawMode { Normal = 0, Fill = 1 };

    // --- settings ---
    engine::Ref<engine::Camera> camera;  // none: the scene's main camera
    float spacing = 5;                   // pixels between stamps along a pointer's path
    int32_t layers = engine::kDefaultRaycastLayers;
    int key = 0;  // mouse button that paints; -1 for none (then the left button)
    // A virtual button that is the key instead of the mouse button (the touch controls'
    // "Fire", which the desktop's Space and left button hold too); empty for none.
    std::string keyButton;
    paint::RotateTo rotateTo = paint::RotateTo::Normal;
    paint::NormalDirection normalDirection = paint::NormalDirection::HitNormal;
    paint::NormalRelativeTo normalRelativeTo = paint::NormalRelativeTo::Camera;
    engine::Ref<engine::Object> customTransform;
    float offset = 0;  // world units along the normal
    // Vertical offset for touches, in screen units scaled by 200 / dpi. This painter places
    // every pointer at the screen centre, so it never moves the paint point here.
    float touchOffset = 0;
    bool storeStates = true;
    bool showPreview = true;
    int priority = 0;
    DrawMode drawMode = DrawMode::Normal;
    float fillSpacing = 5;

    // --- working state ---
    struct Pointer {
        engine::Vector2 position;
        bool down = false;  // went down this frame
        bool touch = false;
    };
    // Stamps joined along a pointer's path. Pointers last one frame here, so every frame
    // starts a new stroke and the list only ever holds this frame's.
    std::vector<engine::Vector2> links;
    std::vector<Pointer> pointers;

    // --- the game's two painting flags ---
    bool canPaint = false;      // set by the controller
    bool isPaintPress = false;  // set by the controller, or by StartPaint

    void StartPaint(bool isStart) { isPaintPress = isStart; }

  protected:
    void OnDisable() override;
    void OnLateUpdate() override;

  private:
    void CollectPointers(engine::Vector2 centre);
    bool PaintAt(engine::Vector2 screenPoint, bool preview, bool newStroke);
    void CollectBrushes(engine::Object& object);

    std::vector<paint::PaintSphere*> brushes_;
};
