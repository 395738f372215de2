/*
 * Keeps a list of enabled cameras and converts points between world, viewport and screen space.
 * Viewport coordinates run from 0 to 1 across the view, with z as depth along the camera's forward
 * axis. The screen versions only scale by the pixel size and rely on the viewport ones. Aspect
 * uses the same pixel size unless a positive override is set, so both stay consistent.
 */
#include "engine/camera.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

namespace {

// These pointers do not own the cameras; OnDisable and the destructor remove them before they can
// dangle.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

constexpr int kFallbackWidth = 1920, kFallbackHeight = 1080;

}  // namespace

Camera::~Camera() {
    if (registered_) {
        auto& r = Registry();
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }
}

void Camera::OnEnable() {
    // The flag prevents a second entry if enabling is repeated.
    if (!registered_) Registry().push_back(this);
    registered_ = true;
}

void Camera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    registered_ = false;
}

const std::vector<Camera*>& Camera::AllCameras() {
    return Registry();
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
        // A tagged camera wins at once; otherwise the camera enabled earliest is used, or null if
        // none is active.
        if (c->GetObject().Tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::PixelWidth() const {
    if (pixelWidth_ > 0) return pixelWidth_;
    // At least 1, so that a platform reporting zero size causes no division by zero in Aspect or
    // the screen conversions.
    if (World* w = World::Current()) return std::max(1, w->GetPlatform().ScreenWidth());
    return kFallbackWidth;
}

int Camera::PixelHeight() const {
    if (pixelHeight_ > 0) return pixelHeight_;
    if (World* w = World::Current()) return std::max(1, w->GetPlatform().ScreenHeight());
    return kFallbackHeight;
}

float Camera::Aspect() const {
    if (aspect_ > 0) return aspect_;
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    const Transform& t = GetTransform();
    // Maps 0..1 to -1..1 with the centre at 0, so 0.75 becomes 0.5.
    const float x = vp.x * 2.0f - 1.0f, y = vp.y * 2.0f - 1.0f;
    if (orthographic) {
        // Orthographic rays share one direction and differ in origin. orthographicSize is half the
        // view's height: 5 spans -5 to 5.
        const Vector3 local{x * orthographicSize * Aspect(), y * orthographicSize, nearClipPlane};
        return Ray(t.Position() + t.Rotation() * local, t.Forward());
    }
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // With local z at 1, multiplying by nearClipPlane puts the origin on the near plane for every
    // pixel. The field of view is vertical; Aspect widens x.
    const Vector3 dirLocal{x * tanHalf * Aspect(), y * tanHalf, 1.0f};
    const Vector3 dir = t.Rotation() * dirLocal;
    return Ray(t.Position() + dir * nearClipPlane, dir);
}

Ray Camera::ScreenPointToRay(Vector3 sp) const {
    return ViewportPointToRay(
        {sp.x / static_cast<float>(PixelWidth()), sp.y / static_cast<float>(PixelHeight()), sp.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    const Vector3 local = t.Rotation().Inverse() * (world - t.Position());
    if (orthographic) {
        return {local.x / (orthographicSize * Aspect()) * 0.5f + 0.5f,
                local.y / orthographicSize * 0.5f + 0.5f, local.z};
    }
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // A point level with the camera has no projection, so this returns the centre at depth 0
    // instead of dividing by almost zero. Behind the camera z is negative and x and y come out
    // mirrored, so check z first.
    if (std::fabs(local.z) < 1e-12f) return {0.5f, 0.5f, 0.0f};
    return {local.x / (local.z * tanHalf * Aspect()) * 0.5f + 0.5f,
            local.y / (local.z * tanHalf) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    const Transform& t = GetTransform();
    const float x = vp.x * 2.0f - 1.0f, y = vp.y * 2.0f - 1.0f;
    Vector3 local;
    if (orthographic) {
        local = {x * orthographicSize * Aspect(), y * orthographicSize, vp.z};
    } else {
        const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
        // Undoes the perspective divide of WorldToViewportPoint. With a 90 degree field of view,
        // aspect 1 and depth 10, viewport x 0.75 gives local x 0.5 * 1 * 10 = 5.
        local = {x * tanHalf * Aspect() * vp.z, y * tanHalf * vp.z, vp.z};
    }
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 sp) const {
    return ViewportToWorldPoint(
        {sp.x / static_cast<float>(PixelWidth()), sp.y / static_cast<float>(PixelHeight()), sp.z});
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * Aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // The translation applies first, then the inverse rotation, as in WorldToViewportPoint. The
    // transform's scale plays no part.
    return Matrix4x4::Rotate(t.Rotation().Inverse()) * Matrix4x4::Translate(-t.Position());
}

}  // namespace engine
