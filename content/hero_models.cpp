/*
 * Assembles each hero from scaled boxes, cylinders and spheres hung directly under one root
 * object. A catalogue position picks a look (hat, skin, height) from a fixed table, and the hero's
 * material colour paints both the overalls and the washer. Body, washer and hat are then added by
 * separate functions that share nothing but the figure's coordinates: feet at y = 0, front towards
 * +Z, x = 0 down the middle. Because the parts are not nested, moving one, such as the head, means
 * moving by hand the parts that touch it. Meshes are shared between figures, materials are not.
 */
#include "content/hero_models.h"

#include <memory>
#include <utility>

#include "engine/material.h"
#include "engine/mesh_builders.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/heroes/heros_handler.h"

namespace content {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector3;

// Each value selects one branch of BuildHat. Some bring gear beyond the head: Hood adds goggles,
// Headband a back tank and TopHat a squeegee.
enum class Hat { Cap, Foam, Bubble, Bucket, HardHat, Hood, Headband, RainHat, Beanie, TopHat };

// What sets each hero apart besides the colour of the catalogue: the hat, the skin and how
// tall the hero stands.
struct HeroLook {
    Hat hat;
    Color skin;
    float height;  // times kHeroHeight
};

// Has to stand before kLooks, whose constant entries copy their skin from here.
constexpr Color kSkins[] = {{0.96f, 0.8f, 0.66f, 1},
                            {0.82f, 0.6f, 0.45f, 1},
                            {0.6f, 0.42f, 0.3f, 1},
                            {0.99f, 0.86f, 0.75f, 1},
                            {0.45f, 0.3f, 0.22f, 1}};

// Indexed by catalogue position, so reordering the rows gives heroes other hats, skins and
// heights. A new row is picked up through kLookCount without further changes.
constexpr HeroLook kLooks[] = {
    {Hat::Cap, kSkins[0], 1.0f},       {Hat::Foam, kSkins[3], 0.96f},
    {Hat::Bubble, kSkins[1], 0.98f},   {Hat::Bucket, kSkins[2], 1.02f},
    {Hat::HardHat, kSkins[0], 1.05f},  {Hat::Hood, kSkins[4], 1.0f},
    {Hat::Headband, kSkins[1], 1.07f}, {Hat::RainHat, kSkins[3], 0.97f},
    {Hat::Beanie, kSkins[2], 1.03f},   {Hat::TopHat, kSkins[0], 1.04f},
};
constexpr int kLookCount = static_cast<int>(sizeof(kLooks) / sizeof(kLooks[0]));

constexpr Color kRubber{0.13f, 0.14f, 0.17f, 1};
constexpr Color kSteel{0.7f, 0.73f, 0.78f, 1};
constexpr Color kEyes{0.08f, 0.09f, 0.12f, 1};
// The low alpha is for the bubble helmet, which encloses the whole head.
constexpr Color kGlass{0.72f, 0.9f, 1.0f, 0.3f};
constexpr Color kRainYellow{0.98f, 0.8f, 0.18f, 1};

// Darkens by scaling red, green and blue and leaves alpha alone: 0.62 turns a channel of 0.5 into
// 0.31.
Color Shade(Color c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}
// Moves the colour towards white by the given share, so 0 keeps it and 1 makes it white.
Color Tint(Color c, float towardWhite) {
    return Color::Lerp(c, Color::White(), towardWhite);
}

// Names the meshes UnitMesh can hand out; a new value needs a mesh and a case there, or it would
// come out as the sphere.
enum class Shape { Box, Cylinder, Sphere };

// The three unit shapes (a box of side 1, a cylinder and a sphere of diameter 1) every part
// is scaled from, made once and shared by all heroes.
std::shared_ptr<engine::Mesh> UnitMesh(Shape shape) {
    // Function statics are built on the first call and kept, so later parts reuse the same meshes.
    // Being one unit across, they make a part's scale equal to its size in figure units.
    static const auto box = engine::MeshBuilders::Share(engine::MeshBuilders::Box());
    static const auto cylinder =
        engine::MeshBuilders::Share(engine::MeshBuilders::Cylinder(0.5f, 1.0f, 20));
    static const auto sphere =
        engine::MeshBuilders::Share(engine::MeshBuilders::Sphere(0.5f, 20, 14));
    switch (shape) {
        case Shape::Box:
            return box;
        case Shape::Cylinder:
            return cylinder;
        case Shape::Sphere:
            // The sphere leaves the switch for the return below, so the function returns a mesh on
            // every path.
            break;
    }
    return sphere;
}

// Puts the parts of one figure under its root, each a leaf so a part's own stretch never
// skews another.
class FigureBuilder {
  public:
    // Keeps references only, so the world and the root must outlive the builder.
    FigureBuilder(engine::World& world, Object& root) : world_(world), root_(root) {}

    // A part centred at `at`, `size` across on each axis, turned by `euler` degrees.
    void Part(const char* name, Shape shape, Vector3 at, Vector3 size, Color color,
              Vector3 euler = {}) {
        // Parents the part to the root itself, never to another part. Names may repeat, as with
        // pairs and foam blobs, so a name does not identify a single part.
        Object* o = world_.CreateObject(name, &root_);
        o->GetTransform().SetLocalPosition(at);
        o->GetTransform().SetLocalEulerAngles(euler);
        o->GetTransform().SetLocalScale(size);
        o->AddComponent<engine::MeshFilter>(UnitMesh(shape));
        // A material of its own per part lets one part be recoloured without touching the others,
        // though they share meshes.
        auto material = std::make_shared<engine::Material>();
        material->name = name;
        material->color = color;
        o->AddComponent<engine::MeshRenderer>()->sharedMaterial = std::move(material);
    }
    // Adds the part and its mirror image across x = 0. A mirror in that plane keeps the turn about
    // x but reverses those about y and z, hence the two changed signs. An `at` with x = 0 would
    // put both copies in the same place.
    void Pair(const char* name, Shape shape, Vector3 at, Vector3 size, Color color,
              Vector3 euler = {}) {
        Part(name, shape, at, size, color, euler);
        Part(name, shape, {-at.x, at.y, at.z}, size, color, {euler.x, -euler.y, -euler.z});
    }

  private:
    engine::World& world_;
    Object& root_;
};

// Parts overlap slightly so that no gaps show: the legs reach from 0.11 to 0.85, just into boots
// that end at 0.12, and the torso starts at 0.85 inside the hips. The head tops out at 1.86, about
// kHeroHeight.
void BuildBody(FigureBuilder& f, Color suit, Color skin) {
    const Color trousers = Shade(suit, 0.62f);
    f.Pair("Boot", Shape::Box, {0.12f, 0.06f, 0.05f}, {0.17f, 0.12f, 0.3f}, kRubber);
    f.Pair("Leg", Shape::Cylinder, {0.12f, 0.48f, 0}, {0.18f, 0.74f, 0.18f}, trousers);
    f.Part("Hips", Shape::Sphere, {0, 0.88f, 0}, {0.48f, 0.3f, 0.36f}, trousers);
    f.Part("Torso", Shape::Cylinder, {0, 1.15f, 0}, {0.52f, 0.6f, 0.38f}, suit);
    f.Part("Belt", Shape::Cylinder, {0, 0.88f, 0}, {0.5f, 0.06f, 0.38f}, kRubber);
    f.Part("Bib", Shape::Box, {0, 1.2f, 0.175f}, {0.3f, 0.22f, 0.04f}, Tint(suit, 0.35f));
    // A cylinder's axis is y, so its thin side is the middle size; the 90 degree turn about x
    // points the flat face forward. The disc spans z 0.194 to 0.206, just proud of the bib's front
    // at 0.195.
    f.Part("Badge", Shape::Cylinder, {0.08f, 1.24f, 0.2f}, {0.08f, 0.012f, 0.08f}, Color::White(),
           {90, 0, 0});
    f.Pair("Shoulder", Shape::Sphere, {0.27f, 1.41f, 0}, {0.17f, 0.17f, 0.17f}, suit);
    f.Part("Neck", Shape::Cylinder, {0, 1.5f, 0}, {0.14f, 0.1f, 0.14f}, skin);
    f.Part("Head", Shape::Sphere, {0, 1.66f, 0}, {0.38f, 0.4f, 0.37f}, skin);
    f.Pair("Ear", Shape::Sphere, {0.19f, 1.66f, 0}, {0.06f, 0.1f, 0.05f}, Shade(skin, 0.92f));
    f.Pair("Eye", Shape::Sphere, {0.07f, 1.69f, 0.165f}, {0.05f, 0.06f, 0.04f}, kEyes);
    f.Part("Nose", Shape::Sphere, {0, 1.64f, 0.185f}, {0.06f, 0.06f, 0.05f}, Shade(skin, 0.9f));
    f.Part("Smile", Shape::Box, {0, 1.575f, 0.168f}, {0.09f, 0.014f, 0.02f}, Shade(skin, 0.55f));
    // The left arm hangs; the right holds the washer out in front.
    f.Part("Left Arm", Shape::Cylinder, {-0.31f, 1.14f, 0}, {0.13f, 0.55f, 0.13f}, suit,
           {0, 0, -8});
    // Sits at the arm's lower end: the 8 degree tilt carries that end to about x = -0.35, y =
    // 0.87.
    f.Part("Left Glove", Shape::Sphere, {-0.35f, 0.86f, 0}, {0.13f, 0.13f, 0.13f}, kRubber);
    f.Part("Right Upper Arm", Shape::Cylinder, {0.3f, 1.27f, 0.03f}, {0.13f, 0.3f, 0.13f}, suit,
           {-20, 0, 0});
    // Turned to lie along z, it reaches from 0.02 to 0.32, where the right glove takes over.
    f.Part("Right Forearm", Shape::Cylinder, {0.3f, 1.13f, 0.17f}, {0.12f, 0.3f, 0.12f}, suit,
           {90, 0, 0});
    f.Part("Right Glove", Shape::Sphere, {0.3f, 1.12f, 0.33f}, {0.13f, 0.13f, 0.13f}, kRubber);
}

// The washer in the hero's own gun colour: the colour the level gives the gun.
void BuildWasher(FigureBuilder& f, Color gun) {
    f.Part("Washer Body", Shape::Box, {0.3f, 1.13f, 0.44f}, {0.12f, 0.16f, 0.36f}, gun);
    f.Part("Washer Grip", Shape::Box, {0.3f, 1.0f, 0.36f}, {0.07f, 0.16f, 0.08f}, kRubber,
           {-12, 0, 0});
    // Runs along z from 0.61 to 1.07, so it starts just inside the washer body, which ends at
    // 0.62, and ends inside the nozzle.
    f.Part("Washer Lance", Shape::Cylinder, {0.3f, 1.15f, 0.84f}, {0.045f, 0.46f, 0.045f}, kSteel,
           {90, 0, 0});
    f.Part("Washer Nozzle", Shape::Cylinder, {0.3f, 1.15f, 1.08f}, {0.08f, 0.07f, 0.08f}, kRubber,
           {90, 0, 0});
    f.Part("Washer Tank", Shape::Cylinder, {0.3f, 1.25f, 0.4f}, {0.1f, 0.16f, 0.1f},
           Tint(gun, 0.45f));
}

// Positions are set against the head, a ball centred at y = 1.66 with its top at 1.86; changing
// the head means checking each branch here.
void BuildHat(FigureBuilder& f, Hat hat, Color suit) {
    const Color dark = Shade(suit, 0.7f);
    switch (hat) {
        case Hat::Cap:
            f.Part("Cap", Shape::Sphere, {0, 1.77f, -0.01f}, {0.4f, 0.24f, 0.4f}, suit);
            f.Part("Cap Peak", Shape::Box, {0, 1.78f, 0.22f}, {0.3f, 0.025f, 0.2f}, dark,
                   {-6, 0, 0});
            break;
        case Hat::Foam:
            // Five overlapping balls, each given by centre and width and flattened to nine tenths
            // in height, form one heap.
            for (const auto& [at, size] : {std::pair{Vector3{0, 1.86f, 0}, 0.3f},
                                           std::pair{Vector3{-0.11f, 1.84f, 0.05f}, 0.2f},
                                           std::pair{Vector3{0.12f, 1.85f, -0.04f}, 0.21f},
                                           std::pair{Vector3{0.03f, 1.98f, 0.02f}, 0.2f},
                                           std::pair{Vector3{-0.04f, 1.9f, -0.13f}, 0.18f}})
                f.Part("Foam", Shape::Sphere, at, {size, size * 0.9f, size}, {0.97f, 0.98f, 1, 1});
            break;
        case Hat::Bubble:
            f.Part("Bubble Collar", Shape::Cylinder, {0, 1.47f, 0}, {0.42f, 0.06f, 0.42f}, dark);
            // Spans y 1.42 to 1.98, so the head, from 1.46 to 1.86, fits inside with its ears.
            f.Part("Bubble Helmet", Shape::Sphere, {0, 1.7f, 0}, {0.56f, 0.56f, 0.56f}, kGlass);
            break;
        case Hat::Bucket:
            f.Part("Bucket Crown", Shape::Cylinder, {0, 1.85f, 0}, {0.36f, 0.16f, 0.36f}, suit);
            f.Part("Bucket Brim", Shape::Cylinder, {0, 1.78f, 0}, {0.56f, 0.025f, 0.56f}, dark,
                   {-5, 0, 0});
            break;
        case Hat::HardHat:
            f.Part("Hard Hat", Shape::Sphere, {0, 1.79f, 0}, {0.42f, 0.3f, 0.44f}, suit);
            f.Part("Hard Hat Brim", Shape::Cylinder, {0, 1.77f, 0.02f}, {0.5f, 0.03f, 0.54f}, suit);
            f.Part("Hard Hat Ridge", Shape::Box, {0, 1.92f, 0}, {0.05f, 0.05f, 0.36f}, dark);
            f.Part("Hard Hat Lamp", Shape::Cylinder, {0, 1.82f, 0.2f}, {0.08f, 0.04f, 0.08f},
                   {1, 0.95f, 0.7f, 1}, {90, 0, 0});
            break;
        case Hat::Hood:
            // Set back by 0.06 so the face stays clear: the hood's front is at z = 0.16, the
            // head's at 0.185.
            f.Part("Hood", Shape::Sphere, {0, 1.7f, -0.06f}, {0.46f, 0.48f, 0.44f}, suit);
            f.Pair("Goggle", Shape::Cylinder, {0.075f, 1.71f, 0.19f}, {0.1f, 0.03f, 0.1f},
                   {0.2f, 0.3f, 0.38f, 1}, {90, 0, 0});
            f.Part("Goggle Strap", Shape::Box, {0, 1.71f, 0.19f}, {0.36f, 0.035f, 0.02f}, kRubber);
            break;
        case Hat::Headband:
            f.Part("Headband", Shape::Cylinder, {0, 1.75f, 0}, {0.4f, 0.06f, 0.39f}, suit);
            // Stands behind the torso: its front, at z = -0.18, just meets the torso's back at
            // -0.19.
            f.Part("Tank", Shape::Cylinder, {0, 1.2f, -0.31f}, {0.26f, 0.5f, 0.26f}, kSteel);
            f.Part("Tank Cap", Shape::Sphere, {0, 1.46f, -0.31f}, {0.26f, 0.12f, 0.26f}, suit);
            f.Pair("Tank Strap", Shape::Box, {0.12f, 1.25f, -0.19f}, {0.05f, 0.4f, 0.04f}, kRubber);
            break;
        case Hat::RainHat:
            // The rain hat keeps its own yellow whatever the suit's colour is.
            f.Part("Rain Hat", Shape::Sphere, {0, 1.78f, -0.01f}, {0.4f, 0.26f, 0.4f}, kRainYellow);
            f.Part("Rain Hat Brim", Shape::Cylinder, {0, 1.77f, -0.04f}, {0.6f, 0.025f, 0.62f},
                   Shade(kRainYellow, 0.85f), {-12, 0, 0});
            break;
        case Hat::Beanie:
            f.Part("Beanie Fold", Shape::Cylinder, {0, 1.77f, 0}, {0.4f, 0.08f, 0.39f}, dark);
            f.Part("Beanie", Shape::Sphere, {0, 1.81f, -0.01f}, {0.39f, 0.3f, 0.38f}, suit);
            f.Part("Beanie Pom", Shape::Sphere, {0, 1.98f, -0.01f}, {0.12f, 0.12f, 0.12f},
                   Tint(suit, 0.6f));
            break;
        case Hat::TopHat:
            f.Part("Top Hat Brim", Shape::Cylinder, {0, 1.8f, 0}, {0.5f, 0.025f, 0.5f}, kRubber);
            f.Part("Top Hat", Shape::Cylinder, {0, 1.97f, 0}, {0.32f, 0.34f, 0.32f}, kRubber);
            // A hundredth wider than the hat, or it would be hidden in the hat's surface.
            f.Part("Top Hat Band", Shape::Cylinder, {0, 1.86f, 0}, {0.33f, 0.06f, 0.33f}, suit);
            f.Part("Squeegee Handle", Shape::Cylinder, {-0.12f, 1.25f, -0.22f},
                   {0.05f, 0.9f, 0.05f}, kSteel, {0, 0, 25});
            // Placed at the handle's upper end: half of 0.9, tilted by 25 degrees, leads from
            // (-0.12, 1.25) to about (-0.31, 1.66). Changing the handle's tilt or length moves
            // that point.
            f.Part("Squeegee Blade", Shape::Box, {-0.31f, 1.66f, -0.22f}, {0.42f, 0.06f, 0.05f},
                   suit, {0, 0, 25});
            break;
    }
}

}  // namespace

Object* BuildHeroModel(engine::World& world, const std::string& name, const game::HeroData& hero,
                       int index, Object* parent) {
    // Wraps the position into the table from either side: 12 gives row 2, and -1, whose remainder
    // stays negative in C++, becomes row 9. More heroes than rows therefore repeat looks.
    const HeroLook& look = kLooks[((index % kLookCount) + kLookCount) % kLookCount];
    const auto& c = hero.heroMaterial.color;
    // Takes only the first three channels; alpha is fixed at 1 whatever the catalogue holds.
    const Color suit{c[0], c[1], c[2], 1};
    Object* root = world.CreateObject(name, parent);
    // The figure is modelled kHeroHeight tall; the root's even scale keeps parts unskewed.
    root->GetTransform().SetLocalScale(Vector3::One() * look.height);
    FigureBuilder figure(world, *root);
    BuildBody(figure, suit, look.skin);
    BuildWasher(figure, suit);
    BuildHat(figure, look.hat, suit);
    return root;
}

std::vector<Object*> BuildHeroModels(engine::World& world, const game::HerosHandler* heroes,
                                     const std::string& prefix, Object* parent) {
    std::vector<Object*> models;
    // Without a catalogue, one figure is built from a default HeroData. An empty catalogue gives
    // an empty list.
    const size_t count = heroes ? heroes->herosData.size() : 1;
    for (size_t i = 0; i < count; ++i) {
        const game::HeroData hero = heroes ? heroes->herosData[i] : game::HeroData{};
        Object* model = BuildHeroModel(world, prefix + std::to_string(i + 1), hero,
                                       static_cast<int>(i), parent);
        // Figures start closed, since they all stand on the same spot; the caller opens the one to
        // show. Entry i of the result matches catalogue entry i, though its name ends in i + 1.
        model->SetActive(false);
        models.push_back(model);
    }
    return models;
}

}  // namespace content
