// The level data files (content/levels/level_NN.json): what each level's scenery, surfaces,
// start pose, thresholds and hint are. Read once when the gameplay scene is built.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/environment.h"
#include "engine/math.h"

namespace content {

inline constexpr const char* kDefaultMaterial = "tiles";
inline constexpr const char* kDefaultDirt = "grime";

enum class Shape { Plane, Quad, Box, Cylinder, Sphere, RoundedBox, Extrusion, Model };

struct ShapeDefinition {
    std::string name;
    Shape shape = Shape::Box;
    engine::Vector3 position;
    engine::Vector3 euler;
    // Plane: width, depth; quad: width, height; box and rounded box: x, y, z; cylinder and
    // sphere: the diameter in x and z, the height in y; extrusion: its depth in z (the
    // outline gives the rest); model: a scale per axis ("scale" in the file).
    engine::Vector3 size = engine::Vector3::One();
    float radius = 0.1f;                           // rounded box: of its edges
    std::vector<engine::Vector2> outline;          // extrusion: in the XY plane, metres
    std::string model;                             // model: a .glb file below content/models/
    engine::Color color = engine::Color::White();  // with a material: its tint
    // What it is made of (a name from surface_looks.h: "brick", "tiles", ...): a surface's
    // is kDefaultMaterial unless it names one; scenery without one is its colour alone.
    std::string material;
    // The dirt kind lying on a surface to wash ("grime", "mud", ...); surfaces only.
    std::string dirt;
    bool collider = true;
    bool active = true;
    // Box, cylinder, rounded box, extrusion: leave out the faces looking straight down, for
    // a solid standing on the ground whose bottom no spray reaches (so it never counts).
    bool openBottom = false;
};

// What a level changes of the scene's sun, sky and fog ("sun", "sky", "fog" in the file);
// whatever it leaves out stays as the scene has it.
struct LevelAtmosphere {
    std::optional<engine::Vector3> sunDirection;
    std::optional<engine::Color> sunColor;
    std::optional<float> sunIntensity;
    std::optional<bool> shadows;  // whether the sun casts shadows
    std::optional<engine::Color> skyTop, skyHorizon, ground;
    std::optional<float> ambientIntensity;
    std::optional<bool> fog;
    std::optional<float> fogStart, fogEnd;

    void ApplyTo(engine::EnvironmentSettings& settings) const;
};

struct LevelFile {
    std::string name;
    engine::Vector3 origin;  // every position below is relative to it
    engine::Vector3 startPosition;
    engine::Vector3 startEuler;
    engine::Vector3 followObjectPosition;
    float levelCompleteOn = 100;
    float desiredAccuracyAmount = 100;
    bool showText = false;
    std::string textToShow = "Window";
    std::vector<ShapeDefinition> surfaces;  // paintable, counted
    std::vector<ShapeDefinition> scenery;   // plain
    std::vector<std::string> objectToEnable;
    std::vector<std::string> objectToDisable;
    // The ground the player may walk, as x and z limits relative to the origin; without it
    // the ground the level's surfaces and scenery cover.
    std::optional<engine::Vector2> boundsMin, boundsMax;
    LevelAtmosphere atmosphere;
};

// Parses one level file; `what` names it in log lines. A missing member takes its default.
// The level is refused (nullopt), with one log line per problem naming the file, the member
// and what is wrong, when the file is not a JSON object or when:
//  - a member has the wrong type (`start` not an object, a name that is not a text, ...);
//  - a position, angle or colour is not made of finite numbers;
//  - a size is not made of positive finite numbers;
//  - a threshold is not a percentage from 0 to 100;
//  - a shape is unknown, or a surface to wash is not a plane or a quad;
//  - a shape names a material or a dirt kind the game does not know (the line names the
//    surface and the value), or scenery names a dirt kind;
//  - the level has no surface to wash;
//  - its sun, sky or fog has a member it does not know, a colour outside 0..1, a sun that
//    does not shine downwards, or a fog ending nearer than it starts.
std::optional<LevelFile> ParseLevelFile(const std::string& json, const std::string& what);
// Reads and parses one file: a regular file of at most a few megabytes, else refused.
std::optional<LevelFile> LoadLevelFile(const std::filesystem::path& file);
// "levels/level_07.json" for level 7.
std::string LevelFileName(int levelNumber);
// Levels 1, 2, ... in order, as long as their files exist. A refused file keeps its place as
// an empty slot, so the levels after it keep their numbers.
std::vector<std::optional<LevelFile>> LoadLevelFiles();

}  // namespace content
