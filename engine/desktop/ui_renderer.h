// Draws the engine's UI over the scene: every canvas (lowest sorting order first) with its
// images (tinted, sprite-textured, partly filled), texts, sliders, scrollbars and text
// fields, in hierarchy order so children cover their parents.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/desktop/font.h"
#include "engine/desktop/ui_batch.h"
#include "engine/math.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace engine::ui {
class Canvas;
class Image;
class InputField;
class Scrollbar;
class Slider;
class Text;
}  // namespace engine::ui

namespace engine::desktop {

class GpuCache;

class UiRenderer {
  public:
    // `font` may be null: texts are then not drawn (and that is logged once).
    UiRenderer(GpuCache& cache, std::unique_ptr<Font> font);
    bool Ready() const { return batch_.Ready(); }

    // Lays the frame's texts out and sends the glyphs they bring, before the scene is drawn
    // (Draw does it itself when not called).
    void Prepare(const World& world);
    void Draw(const World& world, int pixelWidth, int pixelHeight);
    int LastDrawCalls() const { return batch_.LastDrawCalls(); }

  private:
    static std::vector<ui::Canvas*> Roots(const World& world);
    void DrawObject(Object& object, float scale);
    void DrawImage(const ui::Image& image, Color tint);
    void DrawText(const ui::Text& text, float scale);
    // The texts under `object` that are drawn, laid out (again where they changed).
    void LayOutTexts(Object& object, float scale);
    // The text's layout, redone only when its string, size or box changed; null for none.
    const TextLayout* LaidOut(const ui::Text& text, float scale);
    void DrawSlider(const ui::Slider& slider);
    void DrawInputField(const ui::InputField& field);
    void DrawScrollbar(const ui::Scrollbar& bar);
    // A sprite named after a picture file under the content folder, loaded once.
    std::shared_ptr<Texture2D> SpriteTexture(const std::string& name);

    UiBatch batch_;
    GpuCache& cache_;
    bool prepared_ = false;  // Prepare ran for the coming Draw
    std::unique_ptr<Font> font_;
    std::map<std::string, std::shared_ptr<Texture2D>> sprites_;
    // Texts are laid out again only when their string, size or box changes.
    struct CachedText {
        std::string text;
        float pixels = 0;
        TextBox box;
        TextLayout layout;
        int64_t frame = 0;
        bool toldCut = false;  // the log has said this text is too long
    };
    std::map<const ui::Text*, CachedText> texts_;
    int64_t frame_ = 0;
    std::vector<UiVertex> scratch_;
};

}  // namespace engine::desktop
