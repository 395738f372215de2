#include "content/level_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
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

// --- sun, sky and fog ----------------------------------------------------------------------
// A wrong value is named with its member and left out, so the level keeps the scene's look.

struct Members {
    const json& object;
    const char* group;
    const std::string& what;

    // Warns about the members this group does not have: a misspelt one would do nothing.
    void OnlyThese(std::initializer_list<const char*> known) const {
        for (const auto& [key, value] : object.items())
            if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) ==
                known.end())
                Warn(what, std::string("\"") + group + "\" has no member \"" + key + "\"; ignored");
    }
    void Reject(const char* key, const std::string& rule) const {
        Warn(what, std::string("\"") + group + "." + key + "\" " + rule + "; keeping the scene's");
    }
    // Three numbers each within [lowest, highest]; read as doubles, so a number beyond a
    // float's range is refused rather than converted.
    bool Three(const char* key, double lowest, double highest, float out[3]) const {
        const json& j = object[key];
        if (!j.is_array() || j.size() != 3) return false;
        for (size_t i = 0; i < 3; ++i) {
            const double v = j[i].is_number() ? j[i].get<double>() : std::nan("");
            if (!(v >= lowest && v <= highest)) return false;
            out[i] = static_cast<float>(v);
        }
        return true;
    }
    void Number(const char* key, double lowest, double highest, std::optional<float>& out) const {
        if (!object.contains(key)) return;
        const json& j = object[key];
        const double v = j.is_number() ? j.get<double>() : std::nan("");
        if (v >= lowest && v <= highest)
            out = static_cast<float>(v);
        else
            Reject(key, engine::Str("must be a number from ", lowest, " to ", highest));
    }
    void Colour(const char* key, std::optional<engine::Color>& out) const {
        if (!object.contains(key)) return;
        float f[3];
        if (Three(key, 0, 1, f))
            out = engine::Color(f[0], f[1], f[2], 1);
        else
            Reject(key, "must be three numbers from 0 to 1 (red, green, blue)");
    }
};

void Atmosphere(const json& o, LevelAtmosphere& a, const std::string& what) {
    if (o.contains("sun")) {
        if (!o["sun"].is_object()) {
            Warn(what, "\"sun\" is not an object; keeping the scene's");
        } else {
            const Members sun{o["sun"], "sun", what};
            sun.OnlyThese({"direction", "color", "intensity"});
            if (sun.object.contains("direction")) {
                float f[3];
                // The way the light travels: it must come down onto the level.
                if (sun.Three("direction", -1e6, 1e6, f) && f[1] < 0)
                    a.sunDirection = engine::Vector3{f[0], f[1], f[2]};
                else
                    sun.Reject("direction",
                               "must be three numbers, the way the light travels, with a negative "
                               "y (downwards)");
            }
            sun.Colour("color", a.sunColor);
            sun.Number("intensity", 0, 8, a.sunIntensity);
        }
    }
    if (o.contains("sky")) {
        if (!o["sky"].is_object()) {
            Warn(what, "\"sky\" is not an object; keeping the scene's");
        } else {
            const Members sky{o["sky"], "sky", what};
            sky.OnlyThese({"top", "horizon", "ground", "ambient"});
            sky.Colour("top", a.skyTop);
            sky.Colour("horizon", a.skyHorizon);
            sky.Colour("ground", a.ground);
            sky.Number("ambient", 0, 4, a.ambientIntensity);
        }
    }
    if (o.contains("fog")) {
        const json& fog = o["fog"];
        if (fog.is_boolean()) {
            a.fog = fog.get<bool>();
        } else if (!fog.is_object()) {
            Warn(what, "\"fog\" is neither false nor an object; keeping the scene's");
        } else {
            const Members f{fog, "fog", what};
            f.OnlyThese({"start", "end"});
            std::optional<float> start, end;
            f.Number("start", 0, 10000, start);
            f.Number("end", 0, 10000, end);
            if (start && end && *end <= *start) {
                Warn(what, "\"fog.end\" must be farther than \"fog.start\"; keeping the scene's");
            } else {
                a.fog = true;
                a.fogStart = start;
                a.fogEnd = end;
            }
        }
    }
}

}  // namespace

void LevelAtmosphere::ApplyTo(engine::EnvironmentSettings& s) const {
    if (sunDirection) s.sunDirection = *sunDirection;
    if (sunColor) s.sunColor = *sunColor;
    if (sunIntensity) s.sunIntensity = *sunIntensity;
    if (skyTop) s.skyTop = *skyTop;
    if (skyHorizon) s.skyHorizon = *skyHorizon;
    if (ground) s.ground = *ground;
    if (ambientIntensity) s.ambientIntensity = *ambientIntensity;
    if (fog) s.fog = *fog;
    if (fogStart) s.fogStart = *fogStart;
    if (fogEnd) s.fogEnd = *fogEnd;
    // One end given alone must still leave the fog thickening outwards.
    if (s.fogEnd <= s.fogStart) {
        if (fogEnd)
            s.fogStart = *fogEnd * 0.2f;
        else
            s.fogEnd = s.fogStart * 5.0f + 1.0f;
    }
}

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
    Atmosphere(o, level.atmosphere, what);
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
