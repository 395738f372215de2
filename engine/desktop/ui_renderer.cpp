/*
 * Turns the world's canvases into quads, triangles and text in one batch. A frame takes two walks
 * over the same objects: Prepare lays the texts out into a cache and sends new glyphs, then Draw
 * records the shapes and drops the cached texts that this frame did not use. A frame counter links
 * the two by marking which cache entries are current. Pictures are loaded when first drawn and
 * kept as long as the renderer. Rectangles and texture coordinates both have y pointing up.
 */
#include "engine/desktop/ui_renderer.h"

#include "engine/desktop/content_picture.h"
#include "engine/desktop/gpu_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/atomic_file.h"
#include "engine/content_path.h"
#include "engine/image_decoder.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace engine::desktop {
namespace {

// Sprites are small pictures; a larger file is refused unread.
constexpr size_t kMaxPictureBytes = size_t{16} << 20;
// Larger than any sprite the game ships; a bigger picture would take gigabytes to decode.
constexpr int kMaxSpriteSide = 4096;

// Looks only at the mouse pointer and compares the pressed object by identity, so a press recorded
// for a child does not dim its parent. Without a current event system nothing counts as pressed.
bool IsSelectablePressed(const Object& o) {
    ui::EventSystem* events = ui::EventSystem::Current();
    if (!events) return false;
    auto pointer = events->Pointer(ui::kMousePointerId);
    return pointer && pointer->pressed && pointer->pointerPress.Get() == &o;
}

}  // namespace

UiRenderer::UiRenderer(GpuCache& cache, std::unique_ptr<Font> font)
    : batch_(cache), cache_(cache), font_(std::move(font)) {
    // A null font is accepted: LaidOut then returns null and DrawInputField stops early, while
    // images, sliders and scrollbars are still drawn.
    if (!font_) Log::Warning("desktop: no font, texts are not drawn");
}

std::vector<ui::Canvas*> UiRenderer::Roots(const World& world) {
    // Root canvases, lowest sorting order first; nested canvases draw with their parents.
    std::vector<ui::Canvas*> roots;
    for (ui::Canvas* canvas : world.FindObjectsOfType<ui::Canvas>()) {
        bool nested = false;
        // Climbs from the parent and stops at the first enabled canvas. A canvas that has only
        // disabled canvases above it counts as a root.
        for (Transform* t = canvas->GetTransform().Parent(); t && !nested; t = t->Parent())
            if (ui::Canvas* c = t->GetObject().GetComponent<ui::Canvas>(); c && c->Enabled())
                nested = true;
        if (!nested) roots.push_back(canvas);
    }
    // Stable, so canvases of equal sorting order keep the order in which the world listed them.
    std::stable_sort(roots.begin(), roots.end(), [](const ui::Canvas* a, const ui::Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

void UiRenderer::Prepare(const World& world) {
    // Comes first because LaidOut stamps this number into the entries it touches, and both the
    // upload loop below and the clean-up in Draw go by it. Counting from 1 leaves 0 to mean an
    // entry never laid out.
    ++frame_;
    prepared_ = true;
    for (ui::Canvas* canvas : Roots(world)) LayOutTexts(canvas->GetObject(), canvas->ScaleFactor());
    // The glyphs the texts brought go up now, before the frame's first draw: an atlas that
    // the last frame drew from and that a draw of this one uses is sent only after the driver
    // has finished all drawn so far.
    for (const auto& [text, cached] : texts_)
        if (cached.frame == frame_ && cached.layout.atlas &&
            cached.layout.atlas->HasPendingUpload())
            cache_.Texture(cached.layout.atlas);
}

void UiRenderer::Draw(const World& world, int w, int h) {
    const std::vector<ui::Canvas*> roots = Roots(world);
    // Lays out here when the caller has not. The flag is cleared right after, so one Prepare
    // serves one Draw.
    if (!prepared_) Prepare(world);
    prepared_ = false;
    batch_.Begin(w, h);
    for (ui::Canvas* canvas : roots) DrawObject(canvas->GetObject(), canvas->ScaleFactor());
    batch_.End();
    // DrawText has stamped the texts it drew by now, so an older number belongs to a text that was
    // hidden, emptied or destroyed. Entries are keyed by address and would otherwise pile up.
    std::erase_if(texts_, [&](const auto& entry) { return entry.second.frame != frame_; });
}

// An inactive object ends the walk for its whole subtree. `scale` comes from the nearest enabled
// canvas at or above the object and matters only to texts.
void UiRenderer::DrawObject(Object& object, float scale) {
    if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
    if (ui::Canvas* nested = object.GetComponent<ui::Canvas>(); nested && nested->Enabled())
        scale = nested->ScaleFactor();
    // A widget the player can operate shows it is held down or switched off, as on the phone.
    Color tint = Color::White();
    // The tint reaches only images on this same object. Its texts and children keep their own
    // colours, and sliders, fields and scrollbars fade by their own rule.
    if (const auto* s = object.GetComponent<ui::Selectable>()) {
        if (!s->IsInteractable())
            tint = {0.78f, 0.78f, 0.78f, 0.5f};
        else if (IsSelectablePressed(object))
            tint = {0.78f, 0.78f, 0.78f, 1};
    }
    for (const auto& c : object.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* image = dynamic_cast<const ui::Image*>(c.get()))
            DrawImage(*image, tint);
        else if (auto* text = dynamic_cast<const ui::Text*>(c.get()))
            DrawText(*text, scale);
        else if (auto* slider = dynamic_cast<const ui::Slider*>(c.get()))
            DrawSlider(*slider);
        else if (auto* field = dynamic_cast<const ui::InputField*>(c.get()))
            DrawInputField(*field);
        else if (auto* bar = dynamic_cast<const ui::Scrollbar*>(c.get()))
            DrawScrollbar(*bar);
    }
    for (Transform* child : object.GetTransform().Children()) DrawObject(child->GetObject(), scale);
}

std::shared_ptr<Texture2D> UiRenderer::SpriteTexture(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    // The reference stays valid because std::map elements do not move. It is null until the
    // picture is complete, so a failure below leaves a null entry and later frames neither read
    // the disk nor log again.
    std::shared_ptr<Texture2D>& slot = sprites_[name];  // a miss is remembered too
    // Only picture files inside the content folder: a name never reaches elsewhere.
    if (!IsContentPictureName(name)) {
        Log::Warning(Str("desktop: sprite \"", name,
                         "\" is not a .png file below the content folder; not shown"));
        return nullptr;
    }
    std::string why;
    const auto bytes = ReadWholeFile(ContentPath(name), kMaxPictureBytes, &why);
    if (!bytes) {
        Log::Warning(Str("desktop: sprite ", name, " cannot be read (", why, ")"));
        return nullptr;
    }
    const auto picture =
        DecodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()),
                    kMaxSpriteSide, why);
    if (!picture) {
        Log::Warning(Str("desktop: sprite ", name, " is not a readable picture (", why, ")"));
        return nullptr;
    }
    // Picture rows run top to bottom; texture row 0 is the bottom (v = 0).
    const int w = picture->Width(), h = picture->Height();
    std::vector<Color32> texels(static_cast<size_t>(w) * static_cast<size_t>(h));
    // For a height of 3, texture row 0 copies picture row 2, row 1 copies row 1 and row 2 copies
    // row 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(picture->Texels() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w), w,
                    texels.begin() + static_cast<ptrdiff_t>(y) * w);
    slot = std::make_shared<Texture2D>(w, h, std::move(texels));
    slot->name = name;
    return slot;
}

void UiRenderer::DrawImage(const ui::Image& image, Color tint) {
    Rect r = image.ScreenRect();
    if (r.width <= 0 || r.height <= 0) return;
    const Color color = image.color * tint;
    if (color.a <= 0) return;  // an invisible touch area costs a full-screen fill otherwise
    // A sprite cut from a texture in memory, else one named after a picture file.
    std::shared_ptr<Texture2D> texture;
    if (image.sprite)
        texture =
            image.sprite->Texture() ? image.sprite->texture : SpriteTexture(image.sprite->name);
    Rect uv{0, 0, 1, 1};
    if (texture && image.sprite->rect.width > 0 && image.sprite->rect.height > 0) {
        const float tw = static_cast<float>(texture->Width()),
                    th = static_cast<float>(texture->Height());
        // The sprite's rectangle is in texels: x 32 and width 16 in a texture 64 wide give u 0.5
        // and a u width of 0.25.
        const Rect& s = image.sprite->rect;
        uv = {s.x / tw, s.y / th, s.width / tw, s.height / th};
    }
    // Fits the largest centred rectangle of the sprite's proportions: a 64 by 64 sprite in a 200
    // by 100 box has aspect 1, so w and h become 100 and x moves in by 50. The fills below work on
    // this fitted rectangle.
    if (image.preserveAspect && texture) {
        const float aspect = (uv.width * static_cast<float>(texture->Width())) /
                             std::max(1e-6f, uv.height * static_cast<float>(texture->Height()));
        const float w = std::min(r.width, r.height * aspect), h = w / aspect;
        r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    }
    if (image.type != ui::ImageType::Filled || image.FillAmount() >= 1.0f) {
        batch_.Quad(r, color, texture, uv);
        return;
    }
    const float amount = image.FillAmount();
    if (amount <= 0) return;
    const int origin = image.fillOrigin;
    switch (image.fillMethod) {
        case ui::FillMethod::Horizontal: {
            // Rectangle and texture are cut by the same share, so the picture is uncovered, not
            // squeezed. With amount 0.25, width 200 and the full texture, filling from the right
            // draws 50 units at x + 150 with u from 0.75 to 1.
            const float w = r.width * amount;
            const float u = uv.width * amount;
            if (origin == 1)  // from the right
                batch_.Quad({r.xMax() - w, r.y, w, r.height}, color, texture,
                            {uv.xMax() - u, uv.y, u, uv.height});
            else
                batch_.Quad({r.x, r.y, w, r.height}, color, texture, {uv.x, uv.y, u, uv.height});
            return;
        }
        case ui::FillMethod::Vertical: {
            const float h = r.height * amount;
            const float v = uv.height * amount;
            if (origin == 1)  // from the top
                batch_.Quad({r.x, r.yMax() - h, r.width, h}, color, texture,
                            {uv.x, uv.yMax() - v, uv.width, v});
            else
                batch_.Quad({r.x, r.y, r.width, h}, color, texture, {uv.x, uv.y, uv.width, v});
            return;
        }
        default:
            break;
    }
    // Radial fills: the centre, the start angle for a clockwise fill, and the full sweep.
    Vector2 center = r.Center();
    // Angles are in degrees, counter-clockwise from the right, so -90 points down.
    float start = -90, span = 360;
    const bool cw = image.fillClockwise;
    if (image.fillMethod == ui::FillMethod::Radial360) {
        const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        start = starts[origin & 3];
    } else if (image.fillMethod == ui::FillMethod::Radial180) {
        span = 180;
        // The centre is the middle of one edge and the half turn sweeps the inside. From the
        // bottom edge a full clockwise fill starts at 180 (left), passes 90 (up) and ends at 0
        // (right).
        const Vector2 centers[4] = {{r.Center().x, r.y},
                                    {r.x, r.Center().y},
                                    {r.Center().x, r.yMax()},
                                    {r.xMax(), r.Center().y}};  // bottom, left, top, right
        const float starts[4] = {180, 90, 0, -90};
        center = centers[origin & 3];
        start = starts[origin & 3];
    } else {  // Radial90
        span = 90;
        const Vector2 centers[4] = {r.Min(), {r.x, r.yMax()}, r.Max(), {r.xMax(), r.y}};
        const float starts[4] = {90, 0, -90,
                                 180};  // bottom-left, top-left, top-right, bottom-right
        center = centers[origin & 3];
        start = starts[origin & 3];
    }
    scratch_.clear();
    // A clockwise sweep is negative. The other direction starts at the clockwise fill's far end
    // and turns back: for a quarter fill at the bottom left with amount 0.5, clockwise covers 90
    // down to 45, counter-clockwise 0 up to 45.
    if (cw)
        RadialFill(r, center, start, -span * amount, uv, color, scratch_);
    else
        RadialFill(r, center, start - span, span * amount, uv, color, scratch_);
    batch_.Triangles(scratch_, texture);
}

// Must skip objects and choose the scale just as DrawObject does. A text met there with another
// scale would be laid out a second time, after the glyph upload.
void UiRenderer::LayOutTexts(Object& object, float scale) {
    if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
    if (ui::Canvas* nested = object.GetComponent<ui::Canvas>(); nested && nested->Enabled())
        scale = nested->ScaleFactor();
    for (const auto& c : object.Components())
        if (auto* text = dynamic_cast<const ui::Text*>(c.get()); text && text->IsActiveAndEnabled())
            LaidOut(*text, scale);
    for (Transform* child : object.GetTransform().Children())
        LayOutTexts(child->GetObject(), scale);
}

// The returned pointer leads into texts_ and holds until its entry is erased at the end of Draw.
const TextLayout* UiRenderer::LaidOut(const ui::Text& text, float scale) {
    if (!font_ || text.text.empty()) return nullptr;
    const Rect r = text.ScreenRect();
    TextBox box{r.x, r.y, r.width, r.height};
    // Alignments are numbered in rows of three: 5 gives 5 % 3 = 2, right, and 5 / 3 = 1, middle.
    const int a = static_cast<int>(text.alignment);
    box.alignH = a % 3 == 0   ? TextAlignH::Left
                 : a % 3 == 1 ? TextAlignH::Center
                              : TextAlignH::Right;
    box.alignV = a / 3 == 0   ? TextAlignV::Top
                 : a / 3 == 1 ? TextAlignV::Middle
                              : TextAlignV::Bottom;
    const float pixels = static_cast<float>(std::max(1, text.fontSize)) * scale;
    CachedText& c = texts_[&text];
    // A new entry still has frame 0 and is laid out whatever else it holds; an unchanged one only
    // gets its stamp renewed.
    if (c.frame == 0 || c.text != text.text || c.pixels != pixels || c.box != box) {
        c.text = text.text;
        c.pixels = pixels;
        c.box = box;
        c.layout = text.resizeTextForBestFit
                       ? font_->LayoutToFit(
                             text.text, pixels,
                             static_cast<float>(std::max(1, text.resizeTextMinSize)) * scale, box)
                       : font_->Layout(text.text, pixels, box);
        if (c.layout.truncated && !c.toldCut) {
            c.toldCut = true;
            Log::Warning(Str("desktop: the text of '", text.GetObject().Name(), "' has more than ",
                             kMaxLaidOutCharacters, " characters; only those are shown"));
        }
    }
    c.frame = frame_;
    return &c.layout;
}

// The colour is read at draw time and is no part of the cached layout, so fading a text needs no
// new layout.
void UiRenderer::DrawText(const ui::Text& text, float scale) {
    if (const TextLayout* layout = LaidOut(text, scale)) batch_.Text(*layout, text.color);
}

void UiRenderer::DrawInputField(const ui::InputField& field) {
    // A field whose scene gives it a text of its own shows the typing there.
    const Object& o = field.GetObject();
    if (o.GetComponent<ui::Text>()) return;
    for (const Transform* child : o.GetTransform().Children())
        if (child->GetObject().GetComponent<ui::Text>()) return;
    if (!font_) return;
    const Rect r = ui::ScreenRectOf(o);
    if (r.width <= 0 || r.height <= 0) return;
    const float pad = r.height * 0.2f;
    const float pixels = r.height * 0.5f;
    const Color ink{0.2f, 0.2f, 0.2f, field.IsInteractable() ? 1.0f : 0.5f};
    TextBox box{r.x + pad,          r.y,  r.width - 2 * pad, r.height, TextAlignH::Left,
                TextAlignV::Middle, false};
    if (field.Text().empty() && !field.placeholder.empty())
        batch_.Text(font_->Layout(field.placeholder, pixels, box),
                    {ink.r, ink.g, ink.b, ink.a * 0.45f});
    else
        batch_.Text(font_->Layout(field.Text(), pixels, box), ink);
    if (field.IsFocused()) {
        // The caret stands one unit after the typed text, but no further right than the padding,
        // so long typing cannot push it out of the field. The placeholder's width plays no part.
        const float x =
            std::min(box.x + font_->LineWidth(field.Text(), pixels) + 1, r.xMax() - pad);
        batch_.Quad({x, r.y + r.height * 0.2f, std::max(1.0f, r.height * 0.04f), r.height * 0.6f},
                    ink);
    }
}

void UiRenderer::DrawScrollbar(const ui::Scrollbar& bar) {
    // The handle covers Size() of the track, placed by Value(): left to right when the bar
    // is wide, bottom to top when it is tall.
    const Rect r = ui::ScreenRectOf(bar.GetObject());
    if (r.width <= 0 || r.height <= 0) return;
    const float alpha = bar.IsInteractable() ? 1.0f : 0.5f;
    batch_.Quad(r, {0.15f, 0.17f, 0.2f, 0.6f * alpha});
    const float size = std::max(bar.Size(), 0.05f), value = bar.Value();
    if (r.width >= r.height) {
        // The handle travels over the free part of the track only, so value 1 ends flush with the
        // edge: width 200, size 0.25 and value 0.5 give a handle of 50 at x + 75. A square bar
        // counts as wide.
        const float w = r.width * size;
        batch_.Quad({r.x + (r.width - w) * value, r.y, w, r.height}, {0.85f, 0.87f, 0.9f, alpha});
    } else {
        const float h = r.height * size;
        batch_.Quad({r.x, r.y + (r.height - h) * value, r.width, h}, {0.85f, 0.87f, 0.9f, alpha});
    }
}

void UiRenderer::DrawSlider(const ui::Slider& slider) {
    // Sliders carry no fill or handle objects of their own: draw a track, the filled part
    // and a round handle across the slider's rectangle.
    const Rect r = ui::ScreenRectOf(slider.GetObject());
    if (r.width <= 0 || r.height <= 0) return;
    const bool horizontal = slider.direction == ui::SliderDirection::LeftToRight ||
                            slider.direction == ui::SliderDirection::RightToLeft;
    const bool reversed = slider.direction == ui::SliderDirection::RightToLeft ||
                          slider.direction == ui::SliderDirection::TopToBottom;
    const float t = slider.NormalizedValue();
    const float alpha = slider.IsInteractable() ? 1.0f : 0.5f;
    const Color track{0.15f, 0.17f, 0.2f, 0.85f * alpha}, fill{0.3f, 0.75f, 1.0f, alpha},
        knob{1, 1, 1, alpha};
    Rect bar = r, filled = r;
    Vector2 handle;
    if (horizontal) {
        const float thick = r.height * 0.35f;
        bar = {r.x, r.Center().y - thick * 0.5f, r.width, thick};
        const float w = r.width * t;
        // A reversed slider grows from the far end: width 200 at 0.25 fills the last 50 and puts
        // the handle at x + 150.
        filled = reversed ? Rect{bar.xMax() - w, bar.y, w, thick} : Rect{bar.x, bar.y, w, thick};
        handle = {reversed ? r.xMax() - w : r.x + w, r.Center().y};
    } else {
        const float thick = r.width * 0.35f;
        bar = {r.Center().x - thick * 0.5f, r.y, thick, r.height};
        const float h = r.height * t;
        filled = reversed ? Rect{bar.x, bar.yMax() - h, thick, h} : Rect{bar.x, bar.y, thick, h};
        handle = {r.Center().x, reversed ? r.yMax() - h : r.y + h};
    }
    // The order matters: the fill covers the track, and the handle, added last, covers both.
    batch_.Quad(bar, track);
    batch_.Quad(filled, fill);
    const float radius = (horizontal ? r.height : r.width) * 0.5f;
    scratch_.clear();
    // The handle is a 24-sided disc.
    const int sides = 24;
    // Each side is a triangle spanning 15 degrees from the centre; the last one ends at 360 and
    // closes the disc.
    for (int i = 0; i < sides; ++i) {
        const float a0 = static_cast<float>(i) * 360.0f / sides * kDeg2Rad;
        const float a1 = static_cast<float>(i + 1) * 360.0f / sides * kDeg2Rad;
        scratch_.push_back({handle, {0, 0}, knob});
        scratch_.push_back(
            {{handle.x + std::cos(a0) * radius, handle.y + std::sin(a0) * radius}, {0, 0}, knob});
        scratch_.push_back(
            {{handle.x + std::cos(a1) * radius, handle.y + std::sin(a1) * radius}, {0, 0}, knob});
    }
    batch_.Triangles(scratch_, nullptr);
}

}  // namespace engine::desktop
