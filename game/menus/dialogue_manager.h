// The dialog manager: one for the whole run, it makes dialog boxes and loading screens from
// its templates under the canvas it was given.
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Object;
}

namespace game {

class DialogueBox;
class LoadingScreen;

// A template makes a fresh copy of itself under `parent`, in its own local layout, and
// returns it (null when it cannot).
using ObjectTemplate = std::function<engine::Object*(engine::Object* parent)>;

class DialogueManager : public engine::Component {
  public:
    // The registered manager; when none is, the first one among the active objects.
    static DialogueManager* Instance();

    ObjectTemplate dialogueBoxTemplate;  // its copy carries a DialogueBox
    engine::Ref<engine::Object> CanvasObj;
    ObjectTemplate loadingTemplate;  // its copy carries a LoadingScreen

    void setCanvasParent(engine::Object* go);
    // The new box, or null when the template made none.
    DialogueBox* ShowDialogueBox(const std::string& _title, const std::string& _description,
                                 const std::string& _btnText, const std::string& _btnAction);
    LoadingScreen* showLoading(const std::string& sceneName);

  protected:
    void OnEnable() override;
};

}  // namespace game
