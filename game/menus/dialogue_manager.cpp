/*
 * Keeps one registered dialog manager across scene loads and builds boxes and loading screens from
 * its templates. Instance and OnEnable share the reference behind Registered, so whichever runs
 * first decides which manager stays. The two show methods copy a template under CanvasObj through
 * MakeFrom and then start the component found in the copy.
 */
#include "game/menus/dialogue_manager.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/menus/dialogue_box.h"
#include "game/menus/loading_screen.h"

namespace game {
namespace {

engine::Ref<DialogueManager>& Registered() {
    static engine::Ref<DialogueManager> registered;
    // A static initialiser runs once, so the reset hook is added once however often Registered is
    // called.
    static const bool reset = [] {
        engine::Statics::OnReset([] { registered.Reset(); });
        return true;
    }();
    (void)reset;
    return registered;
}

// The copy's component, or null (with a line saying which template failed).
template <typename T>
T* MakeFrom(const ObjectTemplate& make, engine::Object* parent, const char* what) {
    // An unset template is treated like one that returned null, since calling an empty
    // std::function throws.
    engine::Object* copy = make ? make(parent) : nullptr;
    T* component = copy ? copy->GetComponentInChildren<T>(true) : nullptr;
    if (!component) engine::Log::Error(engine::Str("menus: the ", what, " template made nothing"));
    return component;
}

}  // namespace

DialogueManager* DialogueManager::Instance() {
    engine::Ref<DialogueManager>& registered = Registered();
    // Searches only while nothing is registered, and remembers what it finds for later calls.
    if (!registered)
        if (engine::World* world = engine::World::Current())
            registered = world->FindObjectOfType<DialogueManager>();
    return registered.Get();
}

void DialogueManager::OnEnable() {
    engine::Ref<DialogueManager>& registered = Registered();
    // The second test lets the registered manager be disabled and enabled again, or be found by
    // Instance before its own OnEnable, without destroying itself as a duplicate.
    if (!registered || registered.Get() == this) {
        registered = this;
        GetObject().GetWorld().DontDestroyOnLoad(&GetObject());
    } else if (registered.Get() != this) {
        GetObject().GetWorld().Destroy(&GetObject());
    }
}

void DialogueManager::setCanvasParent(engine::Object* go) {
    CanvasObj = go;
}

DialogueBox* DialogueManager::ShowDialogueBox(const std::string& _title,
                                              const std::string& _description,
                                              const std::string& _btnText,
                                              const std::string& _btnAction) {
    auto* box = MakeFrom<DialogueBox>(dialogueBoxTemplate, CanvasObj.Get(), "dialog box");
    if (box) box->ShowDialogueBox(_title, _description, _btnText, _btnAction);
    return box;
}

LoadingScreen* DialogueManager::showLoading(const std::string& sceneName) {
    auto* screen = MakeFrom<LoadingScreen>(loadingTemplate, CanvasObj.Get(), "loading screen");
    if (screen) screen->LoadScene(sceneName);
    return screen;
}

}  // namespace game
