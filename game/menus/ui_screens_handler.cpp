/*
 * Keeps the open panels in a stack and switches their visibility as it grows and shrinks.
 * Activating a panel leads to AddMe, which hides the old top and pushes the new one; BackPress
 * reverses this and reactivates the panel below. That reactivation leads to AddMe again, so a
 * panel already on the stack must be ignored there.
 */
#include "game/menus/ui_screens_handler.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/statics.h"
#include "engine/ui/image.h"
#include "game/ads/screen_ads.h"

namespace game {
namespace {
const engine::StaticReset kStaticsReset([] { UIScreensHandler::instance.Reset(); });
}  // namespace

void UIScreensHandler::OnCreate() {
    if (!instance) instance = this;
}

void UIScreensHandler::OnStart() {
    // The first panel pushes itself (through its AddUiPanel) and stays at the bottom.
    if (engine::Object* panel = mainMenuPanel.Get()) panel->SetActive(true);
}

void UIScreensHandler::OnEnable() {
    screen_ads::ShowInterstitial(adType);
    screen_ads::ShowOrHideBanner();
}

bool UIScreensHandler::OnStack(const engine::Object* panel) const {
    return std::any_of(screensStack.begin(), screensStack.end(),
                       [&](const engine::Ref<engine::Object>& entry) { return entry == panel; });
}

void UIScreensHandler::AddMe(engine::Object* objectToAdd) {
    objectToClose.Reset();
    // Without the duplicate test, a panel reopened by back would hide itself as the current top
    // and be pushed a second time.
    if (objectToAdd && !OnStack(objectToAdd)) {
        if (!screensStack.empty()) {
            objectToClose = screensStack.back();
            if (engine::Object* top = objectToClose.Get()) top->SetActive(false);
        }
        screensStack.emplace_back(objectToAdd);
    }
    UpdateBackImage();
}

void UIScreensHandler::BackPress() {
    engine::Log::Info("backPress");
    objectToClose.Reset();
    // The bottom panel is not popped: from two panels back leaves one, and from one it opens the
    // exit screen instead.
    if (screensStack.size() > 1) {
        // This is a copy, not a reference into the vector, because pop_back destroys the entry.
        const engine::Ref<engine::Object> top = screensStack.back();
        screensStack.pop_back();
        if (engine::Object* closing = top.Get()) closing->SetActive(false);
        // The new top is on the stack already: its AddUiPanel finds it there.
        if (engine::Object* below = screensStack.back().Get()) below->SetActive(true);
    } else if (engine::Object* exit = exitScreen.Get()) {
        exit->SetActive(true);
    }
    UpdateBackImage();
}

void UIScreensHandler::UpdateBackImage() {
    // Exactly one panel gives the exit picture; an empty stack gets the back picture, like a stack
    // of two or more.
    if (engine::ui::Image* image = backImage.Get())
        image->sprite = screensStack.size() == 1 ? exitSprite : backSprite;
}

}  // namespace game
