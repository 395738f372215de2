#include "game/gameplay/spray_painter.h"

#include "engine/input.h"
#include "engine/world.h"
#include "paint/paint_sphere.h"

void SprayPainter::OnDisable() {
    paint::PaintSphere::ClearPreviews();
}

// The brushes on this object and its active children, into a list that keeps its room.
void SprayPainter::CollectBrushes(engine::Object& object) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components())
        if (auto* brush = dynamic_cast<paint::PaintSphere*>(component.get());
            brush && brush->IsAlive())
            brushes_.push_back(brush);
    for (engine::Transform* child : object.GetTransform().Children())
        CollectBrushes(child->GetObject());
}

void SprayPainter::CollectPointers(engine::Vector2 centre) {
    if (engine::Input::TouchCount() > 0) {
        // Every touch the device reports this frame, an ended or cancelled one included,
        // as the key counts in the frame it is released.
        for (const engine::Touch& t : engine::Input::Touches())
            pointers.push_back({centre, t.phase == engine::TouchPhase::Began, true});
        return;
    }
    if (!keyButton.empty()) {
        if (engine::Input::GetButton(keyButton) || engine::Input::GetButtonUp(keyButton))
            pointers.push_back({centre, engine::Input::GetButtonDown(keyButton), false});
        return;
    }
    const int button = key < 0 ? 0 : key;
    if (engine::Input::GetMouseButton(button) || engine::Input::GetMouseButtonUp(button))
        pointers.push_back({centre, engine::Input::GetMouseButtonDown(button), false});
}

bool SprayPainter::PaintAt(engine::Vector2 screenPoint, bool preview, bool newStroke) {
    engine::Camera* cam = camera ? camera.Get() : engine::Camera::Main();
    if (!cam) return false;
    paint::ScreenPaintSettings settings;
    settings.layerMask = layers;
    settings.rotateTo = rotateTo;
    settings.normalDirection = normalDirection;
    settings.normalRelativeTo = normalRelativeTo;
    settings.customTransform = customTransform ? &customTransform->GetTransform() : nullptr;
    settings.offset = offset;
    CollectBrushes(GetObject());
    const bool hit = paint::PaintAtScreenPoint(brushes_, *cam, screenPoint, settings, preview,
                                               newStroke && storeStates);
    brushes_.clear();  // keeps its room for the next frame, not the pointers
    return hit;
}

void SprayPainter::OnLateUpdate() {
    pointers.clear();
    links.clear();
    const engine::Platform& platform = GetObject().GetWorld().GetPlatform();
    const engine::Vector2 centre{static_cast<float>(platform.ScreenWidth() / 2),
                                 static_cast<float>(platform.ScreenHeight() / 2)};
    CollectPointers(centre);

    // The preview is cleared everywhere first, so a surface the centre left keeps none.
    paint::PaintSphere::ClearPreviews();
    if (showPreview && engine::Input::MousePresent() && pointers.empty())
        PaintAt(centre, true, false);

    for (auto it = pointers.rbegin(); it != pointers.rend(); ++it) {
        if (!(isPaintPress && canPaint)) continue;
        // No pointer outlives its frame, so each one begins a stroke (and an undo state).
        links.push_back(it->position);
        PaintAt(it->position, false, true);
    }
}
