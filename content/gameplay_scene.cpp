#include "content/gameplay_scene.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "content/ads_rig.h"
#include "content/gameplay_scene_builder.h"
#include "content/generated_textures.h"
#include "content/level_budget.h"
#include "content/surface_looks.h"
#include "content/surface_texture_size.h"
#include "engine/collider.h"
#include "engine/content_path.h"
#include "engine/environment.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/mesh_builders.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/model.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "game/gameplay/object_behaviour.h"
#include "game/heroes/heros_handler.h"
#include "game/progress/constants.h"
#include "look/level_solids.h"
#include "paint/change_counter.h"
#include "paint/paintable.h"
#include "paint/paintable_texture.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Vector3;

namespace {

// A bevel, a rounded edge of at most this many metres and at most a quarter of the box's
// thinnest side, reads as round in one step; a bigger round needs three, or its facets show.
constexpr float kBevelAtMost = 0.05f;
int RoundingSteps(const ShapeDefinition& s) {
    const float thinnest = std::min({s.size.x, s.size.y, s.size.z});
    return s.radius <= kBevelAtMost && s.radius <= 0.25f * thinnest ? 1 : 3;
}

// Solids are laid out for the smallest texture a surface may get, so the same mesh washes
// at whatever size its area gives it.
engine::Mesh MeshFor(const ShapeDefinition& s) {
    using engine::MeshBuilders;
    switch (s.shape) {
        case Shape::Plane:
            return MeshBuilders::Plane(s.size.x, s.size.y, 4, 4);
        case Shape::Quad:
            return MeshBuilders::Quad(s.size.x, s.size.y);
        case Shape::Box:
            return MeshBuilders::Box(s.size, kWashableLayout);
        case Shape::Cylinder:
            return MeshBuilders::Cylinder(s.size.x * 0.5f, s.size.y, 24, kWashableLayout);
        case Shape::Sphere:
            return MeshBuilders::Sphere(s.size.x * 0.5f, 24, 16, kWashableLayout);
        case Shape::RoundedBox:
            return MeshBuilders::RoundedBox(s.size, s.radius, RoundingSteps(s), kWashableLayout);
        case Shape::Extrusion:
            return MeshBuilders::Extrusion(s.outline, s.size.z, kWashableLayout);
        case Shape::Model:
            break;  // parts of their own: see ModelProp
    }
    return {};
}

// A shape's mesh as the level builds it.
engine::Mesh ShapeMesh(const ShapeDefinition& s) {
    engine::Mesh mesh = MeshFor(s);
    if (s.openBottom) mesh = engine::MeshBuilders::WithoutFacesTowards(mesh, Vector3::Down());
    return mesh;
}

int64_t TexelsOf(engine::Vector2Int size) {
    return int64_t{size.x} * size.y;
}

std::shared_ptr<engine::Material> MaterialWith(Color color,
                                               GameplaySceneBuilder::TexturePtr texture,
                                               float smoothness) {
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    material->smoothness = smoothness;
    if (texture) material->SetMainTexture(std::move(texture));
    return material;
}

}  // namespace

GameplaySceneBuilder::GameplaySceneBuilder(engine::World& world)
    : world_(world),
      ui_(world),
      clean_(MakeCleanTexture()),
      dirt_(MakeDirtTextures()),
      waterTexture_(MakeWaterTexture()) {
    assert(!dirt_.empty() && "surfaces start from the first dirt texture");
}

void GameplaySceneBuilder::Build() {
    // The look until a level brings its own.
    Create("Environment")->AddComponent<engine::Environment>();
    // The controller first, so every level definition finds it when it is created.
    game::GameController& controller = BuildController();
    // The HUD before the player: objects update in creation order, so the touch controls
    // write this frame's input before the look and the walk read it.
    game::DragHandeler* lookArea = BuildHud(controller);
    BuildPlayer(controller, lookArea);
    BuildLevels(controller);
}

Object* GameplaySceneBuilder::Create(const std::string& name, Object* parent) {
    return world_.CreateObject(name, parent);
}

Object* GameplaySceneBuilder::CreateAt(const std::string& name, Object* parent,
                                       Vector3 localPosition, Vector3 localEuler) {
    Object* o = Create(name, parent);
    o->GetTransform().SetLocalPosition(localPosition);
    o->GetTransform().SetLocalEulerAngles(localEuler);
    return o;
}

namespace {

// The parts that wash and are drawn one by one: a model's, else the shape itself.
std::vector<Object*> Parts(const ShapeDefinition& s, Object& o) {
    if (s.shape != Shape::Model) return {&o};
    std::vector<Object*> parts;
    for (engine::Transform* child : o.GetTransform().Children())
        parts.push_back(&child->GetObject());
    return parts;
}

// What the shape is made of and what dirt lies on it, drawn under and over its painted
// mask; the colour it was given becomes the material's tint.
void Dress(const ShapeDefinition& s, Object& o) {
    const MaterialLook* look = FindMaterial(s.material);
    if (!look) return;
    for (Object* part : Parts(s, o)) {
        auto* renderer = part->GetComponent<engine::MeshRenderer>();
        auto* filter = part->GetComponent<engine::MeshFilter>();
        if (!renderer || !renderer->sharedMaterial || !filter || !filter->mesh) continue;
        engine::Material& m = *renderer->sharedMaterial;  // the part's own (MaterialWith)
        m.smoothness = look->smoothness;
        m.layers = MakeSurfaceLayers(
            s.material, s.dirt, {m.color.r, m.color.g, m.color.b, 1},
            SurfaceMetresPerUv(*filter->mesh, part->GetTransform().LocalToWorldMatrix()));
        m.color = {1, 1, 1, m.color.a};
    }
}

}  // namespace

Object* GameplaySceneBuilder::Prop(const ShapeDefinition& s, Object* parent, TexturePtr texture,
                                   float smoothness) {
    // A material is drawn under a dirt mask; scenery's is always clean.
    if (!s.material.empty() && !texture) texture = clean_;
    Object* o = CreateAt(s.name, parent, s.position, s.euler);
    if (s.shape == Shape::Model) {
        ModelProp(s, *o, std::move(texture), smoothness);
    } else {
        o->AddComponent<engine::MeshFilter>(engine::MeshBuilders::Share(ShapeMesh(s)));
        o->AddComponent<engine::MeshRenderer>()->sharedMaterial =
            MaterialWith(s.color, std::move(texture), smoothness);
        if (s.collider) o->AddComponent<engine::MeshCollider>();
    }
    Dress(s, *o);
    if (!s.active) o->SetActive(false);
    return o;
}

// A model's parts, each an object of its own below `root` named after the shape and the part,
// coloured by the model times the shape's colour; the given texture (the dirt or the clean
// look) stands in for the model's own.
void GameplaySceneBuilder::ModelProp(const ShapeDefinition& s, Object& root, TexturePtr texture,
                                     float smoothness) {
    root.GetTransform().SetLocalScale(s.size);
    const engine::Model* model = ModelFor(s);
    if (!model) return;
    for (const engine::ModelPart& part : model->parts) {
        Object* o = Create(s.name + " " + part.name, &root);
        o->AddComponent<engine::MeshFilter>(part.mesh);
        o->AddComponent<engine::MeshRenderer>()->sharedMaterial = MaterialWith(
            part.baseColor * s.color, texture ? texture : part.baseColorTexture, smoothness);
        if (s.collider) o->AddComponent<engine::MeshCollider>();
    }
}

const engine::Model* GameplaySceneBuilder::ModelFor(const ShapeDefinition& s) {
    auto [it, added] = models_.try_emplace(s.model);
    if (added) {
        std::string error;
        it->second = engine::LoadModel(s.model, error);
        if (!it->second)
            engine::Log::Error("content: model content/models/" + s.model + " (" + building_ +
                               ", \"" + s.name + "\") cannot be used: " + error +
                               "; the level plays without it");
    }
    return it->second.get();
}

// Counted from the same meshes and texture sizes the level is built with, before any of it is.
LevelCost GameplaySceneBuilder::CostOf(const LevelFile& level) {
    struct Piece {
        engine::Bounds bounds;  // in the level's space
        int64_t texels = 0;     // a surface's; 0 for scenery
        bool solid = false;
        size_t shape = 0;  // a model's parts share their shape's number
    };
    std::vector<Piece> pieces;
    const auto add = [&](const ShapeDefinition& s, bool surface, size_t shape) {
        const bool model = s.shape == Shape::Model;
        const engine::Matrix4x4 place = engine::Matrix4x4::TRS(
            s.position, engine::Quaternion::Euler(s.euler), model ? s.size : Vector3::One());
        const auto piece = [&](const engine::Mesh& mesh) {
            pieces.push_back({engine::TransformBounds(place, mesh.ComputeBounds()),
                              surface ? TexelsOf(SurfaceTextureSize(mesh, place, model)) : 0,
                              s.collider, shape});
        };
        if (!model) return piece(ShapeMesh(s));
        if (const engine::Model* parts = ModelFor(s))
            for (const engine::ModelPart& part : parts->parts) piece(*part.mesh);
    };
    size_t shape = 0;
    for (const ShapeDefinition& s : level.surfaces) add(s, true, shape++);
    for (const ShapeDefinition& s : level.scenery) add(s, false, shape++);
    LevelCost cost;
    for (const Piece& p : pieces) {
        cost.solids += p.solid ? 1 : 0;
        if (p.texels == 0) continue;
        ++cost.surfaces;
        cost.texels += p.texels;
    }
    // The hidden-texel search tests a surface's texels against every other solid whose bounds
    // meet it (the pieces of one model included): at most this many tests. Counted only
    // within the other budgets, so counting stays cheap too.
    if (cost.texels <= kMaxLevelTexels && cost.surfaces <= kMaxLevelSurfaces &&
        cost.solids <= kMaxLevelSolids)
        for (const Piece& surface : pieces) {
            if (surface.texels == 0) continue;
            for (const Piece& solid : pieces) {
                if (!solid.solid || &solid == &surface) continue;
                engine::Bounds reach = solid.bounds;
                reach.Expand(0.05f);
                if (reach.Intersects(surface.bounds)) cost.hiddenTexelTests += surface.texels;
            }
        }
    return cost;
}

Object* GameplaySceneBuilder::Surface(const ShapeDefinition& s, Object* parent) {
    Object* o = Prop(s, parent, dirt_.front(), kWashableSmoothness);
    // A model washes part by part; every other shape is one surface.
    for (Object* part : Parts(s, *o)) {
        const auto& mesh = part->GetComponent<engine::MeshFilter>()->mesh;
        part->AddComponent<paint::Paintable>()->mesh = mesh;
        // Texels by area, so the percentage follows the area washed: a gnome's hat counts
        // for what it is beside a wall.
        part->AddComponent<paint::PaintableTexture>()->textureSize = SurfaceTextureSize(
            *mesh, part->GetTransform().LocalToWorldMatrix(), s.shape == Shape::Model);
        part->AddComponent<paint::ChangeCounter>();
    }
    return o;
}

game::GameController& GameplaySceneBuilder::BuildController() {
    auto& c = *Create("Game Controller")->AddComponent<game::GameController>();
    c.mainTexture = clean_;
    c.allDirtyTextures = dirt_;
    // The level chosen in the menus (or on the command line); the first when none was.
    c.levelNumber = game::Constants::currentLevel >= 1 ? game::Constants::currentLevel : 1;
    if (game::HerosHandler& heroes = game::HerosHandler::Shipped(); !heroes.herosData.empty())
        c.herosHandler = &heroes;
    else
        engine::Log::Error("content: no hero catalogue, the gun keeps its scene look");
    // A gentle cue rather than a strobe: what is still dirty brightens a little, warmly, for
    // a moment every few seconds.
    c.highlightColor = Color(1.2f, 1.12f, 0.95f, 1.0f);
    c.highlightAfterTime = kHighlightEverySeconds;
    return c;
}

void GameplaySceneBuilder::BuildLevels(game::GameController& c) {
    const std::vector<std::optional<LevelFile>> levels = LoadLevelFiles();
    if (levels.empty())
        engine::Log::Error("content: no level files found under " +
                           engine::ContentDirectory().string());
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i]) {
            // A refused level keeps its place, so the levels after it keep their numbers.
            c.allLevelsMeta.emplace_back();
            c.allDirtyObjects.emplace_back();
            continue;
        }
        const std::string number = std::to_string(i + 1);
        building_ = "level " + number;
        if (const std::string over = OverBudget(CostOf(*levels[i])); !over.empty()) {
            const std::filesystem::path file = LevelFileName(static_cast<int>(i) + 1);
            engine::Log::Error("content: level file " + file.filename().string() + " " + over +
                               "; level " + number + " is refused, the other levels still load");
            c.allLevelsMeta.emplace_back();
            c.allDirtyObjects.emplace_back();
            continue;
        }
        c.allLevelsMeta.emplace_back(&BuildLevel(*levels[i], number));
        c.allDirtyObjects.emplace_back(&BuildDirtyObject(*levels[i], number));
    }
}

// The level itself: kept inactive until the controller starts it.
game::LevelMeta& GameplaySceneBuilder::BuildLevel(const LevelFile& level,
                                                  const std::string& number) {
    Object* root = CreateAt("Level " + number, nullptr, level.origin);
    // The level's own sun, sky and fog, in force while it is the level being played.
    level.atmosphere.ApplyTo(root->AddComponent<engine::Environment>()->settings);
    auto& meta = *root->AddComponent<game::LevelMeta>();
    // After the definition, whose switching of objects it waits for.
    root->AddComponent<look::LevelSolids>()->level = "level " + number + " \"" + level.name + "\"";
    meta.startPosAndRot = CreateAt("Start Point", root, level.startPosition, level.startEuler);
    meta.followObjectPosition = level.followObjectPosition;
    meta.levelCompleteOn = level.levelCompleteOn;
    meta.desiredAccuracyAmount = level.desiredAccuracyAmount;
    meta.showText = level.showText;
    meta.textToShow = level.textToShow;
    Object* surfaces = Create("Surfaces", root);
    Object* scenery = Create("Scenery", root);
    meta.dirtObject = surfaces;
    meta.cleanObject = scenery;
    std::unordered_map<std::string, Object*> byName;
    for (const ShapeDefinition& s : level.surfaces) byName[s.name] = Surface(s, surfaces);
    for (const ShapeDefinition& s : level.scenery) byName[s.name] = Prop(s, scenery, nullptr);
    auto lookUp = [&](const std::vector<std::string>& names,
                      std::vector<engine::Ref<Object>>& out) {
        for (const std::string& n : names) {
            auto it = byName.find(n);
            if (it == byName.end())
                engine::Log::Warning("content: level " + number + " names no object \"" + n + "\"");
            else
                out.emplace_back(it->second);
        }
    };
    lookUp(level.objectToEnable, meta.objectToEnable);
    lookUp(level.objectToDisable, meta.objectToDisable);
    BuildBounds(level, *root);
    root->SetActive(false);
    return meta;
}

// Invisible walls around the ground the player may walk, so the body never walks off into
// the void. They stand on the layer the aim ignores: neither the crosshair, the spray nor the
// gun's obstacle check ever meets them.
void GameplaySceneBuilder::BuildBounds(const LevelFile& level, Object& root) {
    constexpr float kHeight = 60, kThickness = 2;
    Vector3 mn, mx;
    if (level.boundsMin && level.boundsMax) {
        mn = {level.boundsMin->x, 0, level.boundsMin->y};
        mx = {level.boundsMax->x, 0, level.boundsMax->y};
    } else {
        // The ground the level's own objects cover, seen from above.
        engine::Bounds covered(level.startPosition, {});
        for (engine::MeshFilter* filter : root.GetComponentsInChildren<engine::MeshFilter>(true)) {
            if (!filter->mesh) continue;
            const engine::Bounds b = filter->mesh->ComputeBounds();
            const engine::Matrix4x4 toLevel = root.GetTransform().WorldToLocalMatrix() *
                                              filter->GetTransform().LocalToWorldMatrix();
            for (int corner = 0; corner < 8; ++corner)
                covered.Encapsulate(toLevel.MultiplyPoint3x4({corner & 1 ? b.Max().x : b.Min().x,
                                                              corner & 2 ? b.Max().y : b.Min().y,
                                                              corner & 4 ? b.Max().z : b.Min().z}));
        }
        mn = covered.Min();
        mx = covered.Max();
    }
    const Vector3 start = level.startPosition;
    if (start.x < mn.x || start.x > mx.x || start.z < mn.z || start.z > mx.z)
        engine::Log::Warning("content: level \"" + level.name +
                             "\" starts outside its bounds; they are widened to hold the start");
    mn = Vector3::Min(mn, start);
    mx = Vector3::Max(mx, start);
    Object* bounds = Create("Bounds", &root);
    const Vector3 centre = (mn + mx) * 0.5f, size = mx - mn;
    const float half = kThickness * 0.5f;
    const struct {
        const char* name;
        Vector3 position, size;
    } walls[] = {
        {"West", {mn.x - half, 0, centre.z}, {kThickness, kHeight, size.z + 2 * kThickness}},
        {"East", {mx.x + half, 0, centre.z}, {kThickness, kHeight, size.z + 2 * kThickness}},
        {"South", {centre.x, 0, mn.z - half}, {size.x + 2 * kThickness, kHeight, kThickness}},
        {"North", {centre.x, 0, mx.z + half}, {size.x + 2 * kThickness, kHeight, kThickness}},
    };
    for (const auto& w : walls) {
        Object* wall = CreateAt(std::string(w.name) + " Bound", bounds, w.position);
        wall->SetLayer(engine::kIgnoreRaycastLayer);
        wall->AddComponent<engine::BoxCollider>(w.size);
    }
}

// The same surfaces as plain scenery, shown clean or dirty while other levels play.
game::ObjectBehaviour& GameplaySceneBuilder::BuildDirtyObject(const LevelFile& level,
                                                              const std::string& number) {
    Object* root = CreateAt("Level " + number + " Dirty Object", nullptr, level.origin);
    auto& behaviour = *root->AddComponent<game::ObjectBehaviour>();
    Object* cleanVariant = Create("Clean", root);
    Object* dirtyVariant = Create("Dirty", root);
    for (const ShapeDefinition& s : level.surfaces) {
        ShapeDefinition plain = s;
        plain.collider = false;
        Prop(plain, cleanVariant, clean_, kWashableSmoothness);
        Prop(plain, dirtyVariant, dirt_.front(), kWashableSmoothness);
    }
    // Seen from the next level, the stand-in stands on its own ground instead of floating
    // over the open plain: the level's ground planes, in either variant.
    Object* ground = Create("Ground", root);
    for (const ShapeDefinition& s : level.scenery)
        if (s.shape == Shape::Plane && s.position.y <= 0.05f && s.active) {
            ShapeDefinition plain = s;
            plain.collider = false;
            Prop(plain, ground, nullptr);
        }
    behaviour.cleanObject = cleanVariant;
    behaviour.dirtyObject = dirtyVariant;
    return behaviour;
}

void BuildGameplayScene(engine::World& world) {
    GameplaySceneBuilder(world).Build();
    BuildAdsManagerUnlessPresent(world);
}

}  // namespace content
