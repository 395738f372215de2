// Cameras: the view into the scene, the rays through viewport and screen points that aiming
// uses, and the projection the renderer draws with. Main() is the camera tagged
// "MainCamera" (else the first enabled one).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float depth = 0;                // cameras draw in increasing depth
    int cullingMask = ~0;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // Target size in pixels; the screen's size unless set (SetPixelSize; 0 restores).
    int PixelWidth() const;
    int PixelHeight() const;
    void SetPixelSize(int width, int height) { pixelWidth_ = width, pixelHeight_ = height; }
    // Width over height; follows the pixel size unless set (SetAspect; 0 restores).
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }

    // Viewport points run from (0, 0) bottom-left to (1, 1) top-right; z is ignored. Rays
    // start on the near plane.
    Ray ViewportPointToRay(Vector3 viewportPoint) const;
    // Screen points are pixels from the bottom-left corner.
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    // x, y in pixels (or viewport units); z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 WorldToCameraMatrix() const;  // view matrix, camera looking down +Z

    static Camera* Main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

    ~Camera() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int pixelWidth_ = 0, pixelHeight_ = 0;
    float aspect_ = 0;
    bool registered_ = false;
};

}  // namespace engine
