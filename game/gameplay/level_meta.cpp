#include "game/gameplay/level_meta.h"

#include "engine/object.h"
#include "engine/time.h"
#include "game/gameplay/active_children.h"
#include "game/gameplay/game_controller.h"
#include "paint/change_counter.h"
#include "paint/paintable_texture.h"

namespace game {

void LevelMeta::OnCreate() {
    GameController* controller = GameController::Instance();
    if (controller) dirtyTextureToAssign = controller->GetDirtyTexture();
    // Lists filled beforehand are kept; only an empty one is collected from the active children.
    if (paintableTextures.empty())
        for (auto* t : InActiveChildren<paint::PaintableTexture>(GetObject()))
            paintableTextures.emplace_back(t);
    if (allChangeCounters.empty())
        for (auto* c : InActiveChildren<paint::ChangeCounter>(GetObject()))
            allChangeCounters.emplace_back(c);
    currentTime = engine::Time::time();
    if (cleanObject) cleanObject->SetActive(false);
}

void LevelMeta::OnEnable() {
    for (auto& surface : paintableTextures)
        if (surface) surface->SetTexture(dirtyTextureToAssign);
    GameController* controller = GameController::Instance();
    if (controller) {
        for (auto& counter : allChangeCounters) {
            if (!counter) continue;
            counter->SetTexture(controller->currentTexture);
            // A counter is paired with the paintable surface on its own object and compares
            // against the controller's current texture.
            counter->SetPaintableTexture(
                counter->GetObject().GetComponent<paint::PaintableTexture>());
        }
        nextTime = controller->highlightAfterTime;
    }
    for (auto& o : objectToEnable)
        if (o) o->SetActive(true);
    for (auto& o : objectToDisable)
        if (o) o->SetActive(false);
}

void LevelMeta::OnStart() {
    if (dirtObject) dirtObject->SetActive(true);
    if (cleanObject) cleanObject->SetActive(true);
    UpdateTaskText();
}

void LevelMeta::OnUpdate() {
    // A finished level has nothing left to point at: no highlight over "TASK COMPLETE!".
    if (const GameController* controller = GameController::Instance();
        controller && controller->isGameCompleted)
        return;
    const float now = engine::Time::time();
    // Strictly greater: a highlight never starts on the exact boundary of the interval.
    if (now > currentTime + nextTime) {
        currentTime = now;
        if (highlight) StopSequence(highlight);
        MakeHighlight();
    }
}

void LevelMeta::UpdateTaskText() {
    if (GameController* controller = GameController::Instance())
        controller->ShowHint(showText, textToShow);
}

void LevelMeta::GameCompleted() {
    GameController* controller = GameController::Instance();
    if (!controller) return;
    // A highlight under way ends with the level, its tint too.
    if (highlight) StopSequence(highlight);
    TintSurfaces(engine::Color::White());
    for (auto& surface : paintableTextures)
        if (surface) surface->Replace(controller->currentTexture, engine::Color::White());
}

void LevelMeta::MakeHighlight() {
    // A running highlight goes on; the handle names the newest one.
    auto self = std::make_shared<uint64_t>(0);
    // The sequence needs its own id to recognise itself later, but the id exists only once it has
    // started, so it reads it through the shared cell filled in afterwards.
    highlight = StartSequence(Highlight(self));
    *self = highlight.id;
}

void LevelMeta::TintSurfaces(engine::Color color) {
    for (auto& surface : paintableTextures) {
        if (!surface) continue;
        // The highlight points at what is still to wash: a surface washed to the level's
        // threshold keeps its own colours.
        auto* counter = surface->GetObject().GetComponent<paint::ChangeCounter>();
        const bool washed = counter && counter->Ratio() * 100 >= levelCompleteOn;
        surface->SetMaterialColor(washed ? engine::Color::White() : color);
    }
}

engine::Sequence LevelMeta::Highlight(std::shared_ptr<uint64_t> self) {
    const GameController* controller = GameController::Instance();
    // The colour is read once at the start; without a controller the tint is white, so nothing
    // stands out.
    TintSurfaces(controller ? controller->highlightColor : engine::Color::White());
    co_await engine::Wait(1.5f);
    TintSurfaces(engine::Color::White());
    // Ending also stops a newer highlight started over this one; this one simply returns.
    if (highlight.id != *self) StopSequence(highlight);
}

}  // namespace game
