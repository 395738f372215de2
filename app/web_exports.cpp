// What the page asks of the game in the browser build: whether a save file the player hands
// it is one ("Load save" replaces the progress only when the game's own reader takes it), and
// where a button stands on screen (the browser test taps it there with a finger).
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <cstdio>

#include <exception>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/progress/nrbf_reader.h"
#include "game/progress/save_file_error.h"
#include "game/progress/save_load.h"

// Empty when `bytes` is a save the game reads; else why not, in a few words.
extern "C" EMSCRIPTEN_KEEPALIVE const char* washer_check_save(const char* bytes, int size) {
    static std::string answer;
    answer.clear();
    if (size <= 0) {
        answer = "the file is empty";
    } else if (static_cast<size_t>(size) > game::SaveLoad::kMaxFileBytes) {
        answer = "the file is far larger than any save";
    } else {
        try {
            if (!game::NrbfReader::Read(std::string_view(bytes, static_cast<size_t>(size))))
                answer = "it holds no player record";
        } catch (const std::exception& e) {
            answer = e.what();
        }
    }
    return answer.c_str();
}

// "x y width height" of the named button in drawable pixels from the top-left corner, when
// it is on screen and can be pressed; empty otherwise.
extern "C" EMSCRIPTEN_KEEPALIVE const char* washer_button_rect(const char* name) {
    static char answer[96];
    answer[0] = 0;
    engine::Object* o = engine::World::Get().Find(name);
    auto* button = o ? o->GetComponent<engine::ui::Button>() : nullptr;
    if (!button || !button->IsInteractable() || !o->ActiveInHierarchy()) return answer;
    const engine::Rect r = engine::ui::ScreenRectOf(*o);
    const float screenHeight =
        static_cast<float>(engine::World::Get().GetPlatform().ScreenHeight());
    std::snprintf(answer, sizeof answer, "%.1f %.1f %.1f %.1f", static_cast<double>(r.x),
                  static_cast<double>(screenHeight - r.yMax()), static_cast<double>(r.width),
                  static_cast<double>(r.height));
    return answer;
}
#endif
