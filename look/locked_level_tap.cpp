/*
 * A tap shows the line and starts one sequence that shakes the button, waits and hides the line
 * again. Another tap or a disable can stop that sequence halfway, so both call Settle to undo the
 * offset it left.
 */
#include "look/locked_level_tap.h"

#include <cmath>
#include <string>

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace look {

namespace {
constexpr float kShakeSeconds = 0.4f, kShakeWidth = 14.0f, kShakesPerSecond = 9.0f;
}  // namespace

void LockedLevelTap::OnPointerClick(engine::ui::PointerEventData&) {
    if (answering_) StopSequence(answering_);
    // Must run before restX_ is read: a button caught mid-shake would otherwise have its offset
    // position stored as its rest, and drift a little with each quick tap.
    Settle();
    if (auto* rect = shaken ? shaken->GetComponent<engine::ui::RectTransform>() : nullptr) {
        restX_ = rect->anchoredPosition.x;
        shaking_ = true;
    }
    if (engine::ui::Text* text = line.Get()) {
        text->text = "Wash level " + std::to_string(level - 1) + " first";
        text->GetObject().SetActive(true);
    }
    if (engine::AudioSource* s = speaker.Get(); s && sound) s->PlayOneShot(sound);
    answering_ = StartSequence(Answer());
}

void LockedLevelTap::OnDisable() {
    if (answering_) StopSequence(answering_);
    Settle();
    if (engine::ui::Text* text = line.Get()) text->GetObject().SetActive(false);
}

// On unscaled time: the menus may stand under a paused clock.
engine::Sequence LockedLevelTap::Answer() {
    auto* rect = shaken ? shaken->GetComponent<engine::ui::RectTransform>() : nullptr;
    for (float t = 0; rect && t < kShakeSeconds; t += engine::Time::unscaledDeltaTime()) {
        // Falls evenly from 1 to 0, so the swing is bounded by 14 at the start, 7 at 0.2 s and
        // nothing at the end.
        const float fade = 1 - t / kShakeSeconds;
        rect->anchoredPosition.x =
            restX_ + kShakeWidth * fade * std::sin(t * kShakesPerSecond * 2 * engine::kPi);
        co_await engine::NextFrame();
    }
    Settle();
    // The remaining 1.6 s; with no button to shake, this is the line's whole time.
    co_await engine::WaitUnscaled(kLineSeconds - kShakeSeconds);
    if (engine::ui::Text* text = line.Get()) text->GetObject().SetActive(false);
}

void LockedLevelTap::Settle() {
    // Keeps a disable before any tap from moving the button to restX_'s initial 0.
    if (!shaking_) return;
    shaking_ = false;
    if (auto* rect = shaken ? shaken->GetComponent<engine::ui::RectTransform>() : nullptr)
        rect->anchoredPosition.x = restX_;
}

}  // namespace look
