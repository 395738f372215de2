/*
 * Turns look input into a camera rotation and copies its yaw to the body. setPointer only decides
 * whether the finger is moving; the turn itself comes from the look axes or the input component,
 * read in OnUpdate. There the input adds to the yaw and pitch angles, recoil is merged, both are
 * clamped, and the result is eased onto the camera.
 */
#include "game/gameplay/smooth_mouse_look.h"

#include <cmath>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/time.h"
#include "game/gameplay/controls.h"
#include "game/gameplay/input_control.h"

namespace game {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {
// The engine's vector-equality tolerance, as a squared distance.
constexpr float kSameVectorSqr = 9.9999994e-11f;
}  // namespace

void SmoothMouseLook::OnStart() {
    myTransform = &GetObject();
    const Vector3 e = GetTransform().EulerAngles();
    // Yaw and pitch are kept as offsets from this start pose, so the pitch limits count from the
    // starting tilt.
    originalRotation = Quaternion::Euler(e.x, e.y, 0);
    sensitivityAmt = sensitivity;
}

void SmoothMouseLook::setPointer(Vector2 value) {
    UIVector = value / 10.0f;
    if ((UIVector - previousUiVector).SqrMagnitude() < kSameVectorSqr) {
        isDragStopped = true;
    } else {
        // The reference moves only on a real change, so tiny drifts add up until they pass the
        // tolerance.
        previousUiVector = UIVector;
        isDragStopped = false;
    }
}

float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
    const float a = std::fmod(angle, 360.0f);
    return engine::mathf::Clamp(a, min, max);
}

void SmoothMouseLook::OnUpdate() {
    sensitivityAmt = sensitivity;
    const float ts = engine::Time::timeScale();
    const float s = sensitivityAmt;
    // The easing factor below divides by the time scale, so a paused game must leave here.
    if (ts <= 0 || engine::Time::smoothDeltaTime() <= 0) {
        FollowYaw();
        return;
    }
    // A resting finger freezes the view where it is, smoothing unfinished.
    if (isDragStopped) return;

    if (OnUI) {
        MouseX = engine::Input::GetAxis(kLookXAxis) / 10.0f;
        MouseY = engine::Input::GetAxis(kLookYAxis) / 10.0f;
    } else if (InputComponent) {
        MouseX = InputComponent->look.x;
        MouseY = InputComponent->look.y;
    } else {
        MouseX = MouseY = 0;
    }

    const float yawBefore = rotationX;
    horizontalDelta = yawBefore;
    if (!dzAiming) {
        rotationX += MouseX * s * ts;
        if (invertVerticalLook)
            rotationY -= MouseY * s * ts;
        else
            rotationY += MouseY * s * ts;
    }
    if (maximumY - MouseY * s * ts < recoilY) {
        rotationY += recoilY;
        recoilY = 0;
    }
    float yaw = rotationX;
    float rx = recoilX;
    // Recoil folded into the yaw is dropped from rx, or it would be added twice below.
    if (maximumX - MouseX * s * ts < recoilX) {
        yaw = rotationX + recoilX;
        rx = 0;
        recoilX = 0;
    }
    // With limits of ±360 the yaw wraps instead of stopping: 365 becomes 5.
    rotationX = ClampAngle(yaw, minimumX, maximumX);
    // The limits shift by the recoil so the sum stays in range: with recoil 5, rotationY spans -90
    // to 80 and the total -85 to 85.
    rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);
    inputY = rotationY + recoilY;

    xQuaternion = Quaternion::AngleAxis(rotationX + rx, Vector3::Up());
    yQuaternion = Quaternion::AngleAxis(rotationY + recoilY, Vector3(-1, 0, 0));

    float d = rotationX - yawBefore;
    // Undoes the wrap: from 358 to 5 gives -353, then 7; a turn of -3 becomes 357, then -3 again.
    d = d - 360.0f * std::floor(d / 360.0f);
    d = engine::mathf::Clamp(d, 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    horizontalDelta = d;

    if (!thirdPerson) {
        engine::Transform& t = GetTransform();
        const Quaternion target = originalRotation * xQuaternion * yQuaternion;
        Quaternion rotation = target;
        // Until 0.1 s past playerMovedTime the view snaps to the target without easing.
        if (engine::Time::time() > playerMovedTime + 0.1f) {
            // Frame-rate compensated: the same easing per 1/60 s at any frame rate.
            const float factor = smoothSpeed * engine::Time::smoothDeltaTime() * 60.0f / ts;
            rotation = Quaternion::Slerp(t.Rotation(), target, factor);
        }
        t.SetRotation(rotation);
        const Vector3 e = t.EulerAngles();
        // Easing between two orientations can add roll; zeroing z keeps the horizon level.
        t.SetEulerAngles({e.x, e.y, 0});
    }
    FollowYaw();
}

void SmoothMouseLook::FollowYaw() {
    if (!playerBody) return;
    engine::Transform& body = playerBody->GetTransform();
    const Vector3 own = body.EulerAngles();
    body.SetEulerAngles({own.x, GetTransform().EulerAngles().y, own.z});
}

}  // namespace game
