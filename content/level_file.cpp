#include "content/level_file.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/atomic_file.h"
#include "engine/content_path.h"
#include "engine/log.h"

namespace content {

namespace {

using nlohmann::json;

void Warn(const std::string& what, const std::string& text) {
    engine::Log::Warning("content: level file " + what + ": " + text);
}

bool ReadFloats(const json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

void Vec3(const json& o, const char* key, engine::Vector3& v, const std::string& what) {
    if (!o.contains(key)) return;
    float f[3];
    if (ReadFloats(o[key], f, 3))
        v = {f[0], f[1], f[2]};
    else
        Warn(what, std::string("\"") + key + "\" is not three numbers; keeping the default");
}

template <typename T>
void Value(const json& o, const char* key, T& v, const std::string& what) {
    if (!o.contains(key)) return;
    try {
        v = o[key].get<T>();
    } catch (const json::exception&) {
        Warn(what, std::string("\"") + key + "\" has the wrong type; keeping the default");
    }
}

bool ParseShape(const json& o, ShapeDefinition& s, bool surface, const std::string& what) {
    if (!o.is_object()) {
        Warn(what, "an entry is not an object; skipped");
        return false;
    }
    Value(o, "name", s.name, what);
    std::string shape = surface ? "quad" : "box";
    Value(o, "shape", shape, what);
    if (shape == "plane")
        s.shape = Shape::Plane;
    else if (shape == "quad")
        s.shape = Shape::Quad;
    else if (shape == "box")
        s.shape = Shape::Box;
    else if (shape == "cylinder")
        s.shape = Shape::Cylinder;
    else if (shape == "sphere")
        s.shape = Shape::Sphere;
    else {
        Warn(what, "unknown shape \"" + shape + "\" for \"" + s.name + "\"; skipped");
        return false;
    }
    if (surface && s.shape != Shape::Plane && s.shape != Shape::Quad) {
        // Only shapes whose texture covers each point once can be washed and counted.
        Warn(what, "surface \"" + s.name + "\" must be a plane or a quad; skipped");
        return false;
    }
    Vec3(o, "position", s.position, what);
    Vec3(o, "euler", s.euler, what);
    if (o.contains("size")) {
        float f[3] = {1, 1, 1};
        if (ReadFloats(o["size"], f, 2))
            s.size = {f[0], f[1], 1};
        else if (ReadFloats(o["size"], f, 3))
            s.size = {f[0], f[1], f[2]};
        else
            Warn(what, "\"size\" of \"" + s.name + "\" is not two or three numbers");
    }
    if (o.contains("color")) {
        float f[4];
        if (ReadFloats(o["color"], f, 4))
            s.color = {f[0], f[1], f[2], f[3]};
        else
            Warn(what, "\"color\" of \"" + s.name + "\" is not four numbers");
    }
    Value(o, "collider", s.collider, what);
    Value(o, "active", s.active, what);
    return true;
}

void Shapes(const json& o, const char* key, std::vector<ShapeDefinition>& out, bool surface,
            const std::string& what) {
    if (!o.contains(key)) return;
    if (!o[key].is_array()) {
        Warn(what, std::string("\"") + key + "\" is not a list");
        return;
    }
    for (const json& e : o[key]) {
        ShapeDefinition s;
        if (ParseShape(e, s, surface, what)) out.push_back(std::move(s));
    }
}

}  // namespace

std::optional<LevelFile> ParseLevelFile(const std::string& text, const std::string& what) {
    json o;
    try {
        o = json::parse(text);
    } catch (const json::exception& e) {
        engine::Log::Error("content: level file " + what + " is not valid JSON: " + e.what());
        return std::nullopt;
    }
    if (!o.is_object()) {
        engine::Log::Error("content: level file " + what + " does not hold an object");
        return std::nullopt;
    }
    LevelFile level;
    Value(o, "name", level.name, what);
    Vec3(o, "origin", level.origin, what);
    if (o.contains("start") && o["start"].is_object()) {
        Vec3(o["start"], "position", level.startPosition, what);
        Vec3(o["start"], "euler", level.startEuler, what);
    }
    Vec3(o, "followObjectPosition", level.followObjectPosition, what);
    Value(o, "levelCompleteOn", level.levelCompleteOn, what);
    Value(o, "desiredAccuracyAmount", level.desiredAccuracyAmount, what);
    Value(o, "showText", level.showText, what);
    Value(o, "textToShow", level.textToShow, what);
    Shapes(o, "surfaces", level.surfaces, true, what);
    Shapes(o, "scenery", level.scenery, false, what);
    Value(o, "objectToEnable", level.objectToEnable, what);
    Value(o, "objectToDisable", level.objectToDisable, what);
    if (o.contains("bounds")) {
        float mn[2], mx[2];
        const json& b = o["bounds"];
        if (b.is_object() && b.contains("min") && b.contains("max") &&
            ReadFloats(b["min"], mn, 2) && ReadFloats(b["max"], mx, 2) && std::isfinite(mn[0]) &&
            std::isfinite(mn[1]) && std::isfinite(mx[0]) && std::isfinite(mx[1]) && mn[0] < mx[0] &&
            mn[1] < mx[1]) {
            level.boundsMin = engine::Vector2{mn[0], mn[1]};
            level.boundsMax = engine::Vector2{mx[0], mx[1]};
        } else {
            Warn(what,
                 "\"bounds\" is not { \"min\": [x, z], \"max\": [x, z] } with min below max; "
                 "the ground the level covers is used");
        }
    }
    return level;
}

std::optional<LevelFile> LoadLevelFile(const std::filesystem::path& file) {
    const auto text = engine::ReadWholeFile(file);
    if (!text) return std::nullopt;
    return ParseLevelFile(*text, file.filename().string());
}

std::string LevelFileName(int levelNumber) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "levels/level_%02d.json", levelNumber);
    return buffer;
}

std::vector<LevelFile> LoadLevelFiles() {
    std::vector<LevelFile> levels;
    for (int n = 1;; ++n) {
        const auto path = engine::ContentPath(LevelFileName(n));
        if (!std::filesystem::exists(path)) break;
        auto level = LoadLevelFile(path);
        if (!level) {
            engine::Log::Error(engine::Str("content: level ", n,
                                           " could not be read; the scene stops at level ", n - 1));
            break;
        }
        levels.push_back(std::move(*level));
    }
    return levels;
}

}  // namespace content
