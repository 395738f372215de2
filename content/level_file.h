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

enum class Shape { Plane, Quad, Box, Cylinder, Sphere };

struct ShapeDefinition {
    std::string name;
    Shape shape = Shape::Box;
    engine::Vector3 position;
    engine::Vector3 euler;
    // Plane: width, depth; quad: width, height; box: x, y, z; cylinder and sphere: the
    // diameter in x and z, the height in y.
    engine::Vector3 size = engine::Vector3::One();
    engine::Color color = engine::Color::White();
    bool collider = true;
    bool active = true;
};

// What a level changes of the scene's sun, sky and fog ("sun", "sky", "fog" in the file);
// whatever it leaves out stays as the scene has it.
struct LevelAtmosphere {
    std::optional<engine::Vector3> sunDirection;
    std::optional<engine::Color> sunColor;
    std::optional<float> sunIntensity;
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
    LevelAtmosphere atmosphere;
};

// Parses one level file. A file that cannot be read or parsed gives nullopt and a log line;
// a missing or mistyped field takes its default with a log line.
std::optional<LevelFile> ParseLevelFile(const std::string& json, const std::string& what);
std::optional<LevelFile> LoadLevelFile(const std::filesystem::path& file);
// "levels/level_07.json" for level 7.
std::string LevelFileName(int levelNumber);
// Levels 1, 2, ... in order, as long as their files exist; stops at the first gap.
std::vector<LevelFile> LoadLevelFiles();

}  // namespace content
