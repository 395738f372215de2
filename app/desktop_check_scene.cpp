/*
 * Assembles primitive shapes, a particle spray and a canvas of widgets, and leaves the motion to
 * three small components. One scrubs the crate's texture in place, one drives the bar, dial and
 * label from game time, and one plays a generated tone. They are wired up by shared pointers and
 * references while the scene is built: the scrubber holds the same texture as the crate's
 * material, and the volume slider holds the mixer that the beeper's source plays through. The
 * camera and shapes are made first, the UI last.
 */
#include "app/desktop_check_scene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/mesh_builders.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/sequence.h"
#include "engine/texture.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace app {
namespace {

using engine::Color32;

// Texels are stored row by row, and a square's colour follows the parity of its column plus its
// row. The corner square at (0, 0) has an even sum and gets `b`; size 128 with cell 16 gives 8 by
// 8 squares.
std::shared_ptr<engine::Texture2D> Checker(int size, int cell, Color32 a, Color32 b) {
    std::vector<Color32> texels(static_cast<size_t>(size) * static_cast<size_t>(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texels[static_cast<size_t>(y * size + x)] = ((x / cell + y / cell) % 2) ? a : b;
    return std::make_shared<engine::Texture2D>(size, size, std::move(texels));
}

// Cleans a small square of its texture every frame along a zig-zag, the way a spray does.
class Scrubber : public engine::Component {
  public:
    std::shared_ptr<engine::Texture2D> texture;
    float texelsPerSecond = 120;

  protected:
    // The brush position is worked out afresh from the distance travelled. Each full width is one
    // pass: even passes run left to right, odd ones back, and each pass lies one brush height
    // further on. With a 128-texel texture, step 200 is pass 1, so row 10 and column 127 - 72 =
    // 55.
    void OnUpdate() override {
        if (!texture) return;
        travelled_ += texelsPerSecond * engine::Time::deltaTime();
        const int w = texture->Width(), h = texture->Height(), brush = 10;
        const int step = static_cast<int>(travelled_);
        // Wraps past the last row, so the scrubbing never ends: at height 128, pass 12 starts at
        // row 120 and pass 13 at row 130 % 128 = 2, slightly offset from the first round.
        const int row = (step / w) * brush % h;
        const int col = (step / w) % 2 ? w - 1 - step % w : step % w;
        Color32* texels = texture->MutableTexels();
        // The brush hangs over the edges at times, so the writes are clipped: at column 0 it spans
        // -5 to 4, and from row 120 of 128 just 8 of its 10 rows exist.
        for (int y = row; y < row + brush && y < h; ++y)
            for (int x = col - brush / 2; x < col + brush / 2; ++x)
                if (x >= 0 && x < w) texels[static_cast<size_t>(y * w + x)] = {235, 240, 245, 255};
        // The texels were written directly through the pointer, so the texture has to be told
        // which rectangle changed.
        texture->MarkChanged({col - brush / 2, row, brush, brush});
    }

  private:
    // Kept as a fraction: at 240 frames a second a frame adds half a texel, which a whole number
    // would drop, leaving the brush stuck.
    float travelled_ = 0;
};

engine::Object* Shape(engine::World& world, const char* name, engine::Mesh mesh,
                      engine::Vector3 position, engine::Color color,
                      std::shared_ptr<engine::Texture2D> texture = nullptr) {
    engine::Object* o = world.CreateObject(name);
    o->GetTransform().SetPosition(position);
    o->AddComponent<engine::MeshFilter>(engine::MeshBuilders::Share(std::move(mesh)));
    // Each shape gets a material of its own, so its colour can be changed without touching the
    // others.
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    if (texture) material->SetMainTexture(std::move(texture));
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return o;
}

// A widget anchored at `anchor` of the canvas, its pivot there too, offset in canvas units.
engine::Object* Widget(engine::World& world, engine::Object* canvas, const char* name,
                       engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size) {
    engine::Object* o = world.CreateObject(name, canvas);
    auto* rt = o->AddComponent<engine::ui::RectTransform>();
    // With both anchors on one point the widget does not stretch with the canvas, so `sizeDelta`
    // is its actual size. Anchor {0.5, 1} with offset {0, -40} and height 40 fills the strip from
    // 40 to 80 units below the top edge.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;
    return o;
}

// Shows the share of the crate that is clean in a fill bar, a radial timer and a label.
class CleanMeter : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> bar, dial;
    engine::Ref<engine::ui::Text> label;

  protected:
    void OnUpdate() override {
        // The fraction comes from the clock, not from the crate's texels: it climbs from 0 to 1 in
        // 4 s and starts over, so at 5 s it is 0.25. The label truncates, so it tops out at 99%.
        const float t = engine::mathf::Repeat(engine::Time::time() / 4.0f, 1.0f);
        if (bar) bar->SetFillAmount(t);
        if (dial) dial->SetFillAmount(t);
        if (label)
            label->text = engine::Str("Dirty Crate: ", static_cast<int>(t * 100), "% cleaned");
    }
};

// A short tone, so the sound path can be heard (and checked) without any sound files.
std::shared_ptr<engine::AudioClip> Tone(float hz, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "tone";
    clip->sampleRate = 44100;
    const int n = static_cast<int>(seconds * 44100.0f);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / 44100.0f;
        // Falls in a straight line to almost zero by the last sample, so the tone does not end in
        // a click. A quarter of a second is 11025 samples.
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(n);
        clip->samples.push_back(0.3f * fade * std::sin(2 * engine::kPi * hz * t));
    }
    return clip;
}

// Beeps once a second on the mixer's sound group, so the volume slider can be heard.
class Beeper : public engine::Component {
  public:
    std::shared_ptr<engine::AudioClip> clip;

  protected:
    void OnStart() override { StartSequence(Beep()); }

  private:
    engine::Sequence Beep() {
        for (;;) {
            // Looked up on the beeper's own object at every beat, so the source must sit beside
            // this component; a beat without one is silent and the loop carries on.
            if (auto* source = GetObject().GetComponent<engine::AudioSource>())
                source->PlayOneShot(clip);
            co_await engine::Wait(1.0f);
        }
    }
};

void BuildCheckUi(engine::World& world) {
    using namespace engine::ui;
    world.CreateObject("EventSystem")->AddComponent<EventSystem>();
    engine::Object* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();

    auto* crosshair =
        Widget(world, canvas, "Crosshair", {0.5f, 0.5f}, {}, {12, 12})->AddComponent<Image>();
    crosshair->color = {1, 1, 1, 0.9f};
    // It sits in the middle of the screen and must not catch the pointer.
    crosshair->raycastTarget = false;

    auto* back =
        Widget(world, canvas, "Bar Back", {0.5f, 1}, {0, -40}, {800, 40})->AddComponent<Image>();
    back->color = {0, 0, 0, 0.5f};
    // 4 units lower and 8 less tall than the back, and 20 narrower, which leaves an even rim of 4
    // units above and below and 10 at each side.
    auto* bar =
        Widget(world, canvas, "Bar Fill", {0.5f, 1}, {0, -44}, {780, 32})->AddComponent<Image>();
    bar->color = {0.3f, 0.85f, 0.4f, 1};
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;

    auto* label =
        Widget(world, canvas, "Label", {0.5f, 1}, {0, -90}, {900, 50})->AddComponent<Text>();
    label->fontSize = 36;
    label->alignment = TextAnchor::MiddleCenter;
    label->text = "Dirty Crate";

    auto* dial =
        Widget(world, canvas, "Dial", {1, 0}, {-40, 40}, {160, 160})->AddComponent<Image>();
    dial->color = {1, 0.8f, 0.2f, 0.9f};
    dial->type = ImageType::Filled;
    dial->fillMethod = FillMethod::Radial360;
    dial->fillOrigin = 2;

    engine::Object* button = Widget(world, canvas, "Next Button", {0, 0}, {40, 40}, {320, 110});
    button->AddComponent<Image>()->color = {0.95f, 0.55f, 0.15f, 1};
    button->AddComponent<Button>();
    engine::Object* buttonLabel = world.CreateObject("Text", button);
    buttonLabel->AddComponent<RectTransform>()->Stretch();
    auto* buttonText = buttonLabel->AddComponent<Text>("NEXT LEVEL");
    buttonText->fontSize = 40;
    buttonText->alignment = TextAnchor::MiddleCenter;
    // Lets a press on the words land on the button's image behind them.
    buttonText->raycastTarget = false;

    auto* slider =
        Widget(world, canvas, "Volume", {0, 0}, {420, 75}, {400, 40})->AddComponent<Slider>();
    auto mixer = std::make_shared<engine::AudioMixer>("Check Mixer");
    // The name must match the one the slider's listener sets below.
    mixer->ExposeParameter("SoundSFXVolume", 1);
    auto* source = world.CreateObject("Beeper")->AddComponent<engine::AudioSource>();
    source->outputAudioMixerGroup = mixer->AddGroup("SoundSFX");
    source->GetObject().AddComponent<Beeper>()->clip = Tone(660, 0.25f);
    // The listener captures the mixer by shared pointer, which keeps it alive after this function
    // returns.
    slider->onValueChanged.AddListener([mixer](float v) { mixer->SetFloat("SoundSFXVolume", v); });
    // Comes after the listener is attached, so that the starting volume can reach the mixer too.
    slider->SetValue(0.7f);

    auto* note = Widget(world, canvas, "Note", {0, 1}, {30, -30}, {460, 200})->AddComponent<Text>();
    note->fontSize = 24;
    // The accented letters, the ellipsis and the euro sign take several bytes each in UTF-8, so
    // the text path has to decode them as well as wrap the lines.
    note->text =
        "Wrapped text: the spray paints the clean texture over the dirt, a small rectangle "
        "at a time. Ünïcödé ok… 100 €";
    note->color = {1, 1, 0.85f, 1};

    engine::Object* name = Widget(world, canvas, "Player Name", {1, 1}, {-30, -30}, {420, 70});
    name->AddComponent<Image>()->color = {0.95f, 0.95f, 0.92f, 1};
    name->AddComponent<InputField>()->characterLimit = 16;

    auto* scroll =
        Widget(world, canvas, "Scroll", {1, 0.5f}, {-20, 0}, {24, 300})->AddComponent<Scrollbar>();
    scroll->SetSize(0.3f);
    scroll->SetValue(0.75f);

    auto* meter = canvas->AddComponent<CleanMeter>();
    meter->bar = bar;
    meter->dial = dial;
    meter->label = label;
}

}  // namespace

void BuildDesktopCheckScene(engine::World& world) {
    engine::Object* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    // Stands on the negative z side and looks toward positive z, so shapes with a smaller z are
    // nearer to the viewer.
    cameraObject->GetTransform().SetPosition({0, 2.2f, -6});
    cameraObject->GetTransform().LookAt({0, 0.8f, 0});
    cameraObject->AddComponent<engine::Camera>();

    Shape(world, "Floor", engine::MeshBuilders::Plane(12, 12, 4, 4), {0, 0, 0},
          engine::Color::White(), Checker(256, 32, {90, 96, 104, 255}, {150, 156, 164, 255}));
    // One texture with two holders: the crate's material shows it and the scrubber writes to it.
    // Giving either a copy would hide the cleaning.
    auto dirt = Checker(128, 16, {110, 84, 52, 255}, {96, 72, 44, 255});
    engine::Object* crate =
        Shape(world, "Dirty Crate",
              engine::MeshBuilders::Box({2, 2, 2}, {.kind = engine::TextureLayout::Tiled}),
              {-1.6f, 1, 0.5f}, engine::Color::White(), dirt);
    crate->GetTransform().SetEulerAngles({0, 30, 0});
    crate->AddComponent<Scrubber>()->texture = dirt;
    // The centre height equals the radius, so the ball rests on the floor; the crate and the
    // pillar likewise stand at half their height.
    Shape(world, "Ball", engine::MeshBuilders::Sphere(0.8f), {1.6f, 0.8f, 0},
          {0.9f, 0.35f, 0.25f, 1});
    Shape(world, "Pillar", engine::MeshBuilders::Cylinder(0.4f, 2.4f), {0.3f, 1.2f, 2.5f},
          {0.3f, 0.6f, 0.9f, 1});
    // Half-transparent and nearer the camera than the pillar, whose lower part lies behind it.
    Shape(world, "Glass", engine::MeshBuilders::Quad(1.5f, 1.5f), {0.2f, 0.9f, -1.5f},
          {0.4f, 0.9f, 0.5f, 0.5f});
    engine::Object* nozzle = world.CreateObject("Spray");
    nozzle->GetTransform().SetPosition({0.4f, 1.4f, -4.5f});
    nozzle->GetTransform().LookAt({-1.6f, 1.0f, 0.5f});
    auto* spray = nozzle->AddComponent<engine::ParticleSystem>();
    // 120 particles a second living 0.5 s each keep about 60 in the air.
    spray->emissionRate = 120;
    spray->startLifetime = 0.5f;
    BuildCheckUi(world);
}

}  // namespace app
