#include "content/level_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/surface_looks.h"
#include "engine/atomic_file.h"
#include "engine/content_path.h"
#include "engine/data_reader.h"
#include "engine/log.h"
#include "engine/mesh_builders.h"
#include "engine/model.h"

namespace content {

namespace {

using nlohmann::json;

// How far from the world's centre a level may place anything, and how large a shape may be
// (metres): past these a float no longer places a texel, and an area overflows to nothing.
constexpr double kFarthest = 100000;
constexpr double kLargest = 10000;
constexpr double kAnyNumber = std::numeric_limits<float>::max();

// Reads the members of one level file and collects what is wrong with them, each named by
// its path in the file ("surfaces[1].size"), so a designer sees every problem at once and
// a level with any of them is refused whole rather than played half right.
// The level's own rules on top of the engine's data reader, which keeps the problems.
class Reader {
  public:
    Reader(std::string file, engine::DataReader& data) : file_(std::move(file)), data_(data) {}

    // An object of the file whose members are read through Has: whatever else it holds is
    // a member no level has (most likely misspelt) that would do nothing, and is named.
    void Track(const json& o, std::string path) {
        if (!o.is_object()) return;
        Tracked& t = tracked_.emplace_back(Tracked{&o, std::move(path), {}});
        t.read.reserve(o.size() + 8);  // what it holds and what is looked for but absent
    }
    bool Has(const json& o, const char* key) {
        // From the back: the object being read is nearly always the last one tracked.
        for (auto t = tracked_.rbegin(); t != tracked_.rend(); ++t)
            if (t->object == &o) {
                t->read.push_back(key);
                break;
            }
        return o.contains(key);
    }
    void NameUnknownMembers() {
        for (const Tracked& t : tracked_)
            for (const auto& item : t.object->items())
                if (std::find(t.read.begin(), t.read.end(), item.key()) == t.read.end())
                    Problem(engine::DataReader::Member(t.path, item.key()), "unknown member");
    }

    void Problem(const std::string& member, const std::string& what) {
        data_.Problem(member, what);
    }
    // Logs every problem; true when there was none.
    bool Report() const { return data_.Report("content: level file " + file_ + ": "); }

    // A finite number that fits a float, no larger than `limit` either way.
    bool Number(const json& j, float& out, double limit = kAnyNumber) const {
        if (!j.is_number()) return false;
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > limit) return false;
        out = static_cast<float>(d);
        return true;
    }
    // n numbers, each positive when asked.
    bool Numbers(const json& j, float* out, size_t n, bool positive,
                 double limit = kAnyNumber) const {
        if (!j.is_array() || j.size() != n) return false;
        for (size_t i = 0; i < n; ++i)
            if (!Number(j[i], out[i], limit) || (positive && !(out[i] > 0))) return false;
        return true;
    }

    void Vec3(const json& o, const char* key, const std::string& at, engine::Vector3& v) {
        if (!Has(o, key)) return;
        float f[3];
        if (Numbers(o[key], f, 3, false))
            v = {f[0], f[1], f[2]};
        else
            Problem(at + key, "must be three finite numbers");
    }
    // A place: three numbers within kFarthest of the centre.
    void Place(const json& o, const char* key, const std::string& at, engine::Vector3& v) {
        if (!Has(o, key)) return;
        float f[3];
        if (Numbers(o[key], f, 3, false, kFarthest))
            v = {f[0], f[1], f[2]};
        else
            Problem(at + key, engine::Str("must be three finite numbers within ", kFarthest,
                                          " m of the centre"));
    }
    void Percent(const json& o, const char* key, float& v) {
        if (!Has(o, key)) return;
        float f = 0;
        if (Number(o[key], f) && f >= 0 && f <= 100)
            v = f;
        else
            Problem(key, "must be a percentage from 0 to 100");
    }
    void Text(const json& o, const char* key, const std::string& at, std::string& v) {
        if (!Has(o, key)) return;
        if (o[key].is_string())
            v = o[key].get<std::string>();
        else
            Problem(at + key, "must be a text");
    }
    void Flag(const json& o, const char* key, const std::string& at, bool& v) {
        if (!Has(o, key)) return;
        if (o[key].is_boolean())
            v = o[key].get<bool>();
        else
            Problem(at + key, "must be true or false");
    }
    void Names(const json& o, const char* key, std::vector<std::string>& v) {
        if (!Has(o, key)) return;
        const json& list = o[key];
        bool ok = list.is_array();
        for (size_t i = 0; ok && i < list.size(); ++i) ok = list[i].is_string();
        if (ok)
            v = list.get<std::vector<std::string>>();
        else
            Problem(key, "must be a list of object names");
    }

  private:
    struct Tracked {
        const json* object;
        std::string path;
        std::vector<std::string_view> read;  // the members looked for
    };
    std::string file_;
    engine::DataReader& data_;
    std::vector<Tracked> tracked_;
};

// What only some shapes have: a rounded box's radius, an extrusion's outline and depth, a
// model's file and scale.
void ParseShapeDetails(Reader& r, const json& o, ShapeDefinition& s, const std::string& in) {
    if (s.shape == Shape::RoundedBox) {
        if (r.Has(o, "radius") && !(r.Number(o["radius"], s.radius) && s.radius >= 0))
            r.Problem(in + "radius", "must be a finite number from 0");
    } else if (s.shape == Shape::Extrusion) {
        const json* outline = r.Has(o, "outline") ? &o["outline"] : nullptr;
        bool points = outline && outline->is_array();
        for (size_t i = 0; points && i < outline->size(); ++i) {
            float f[2];
            points = r.Numbers((*outline)[i], f, 2, false, kLargest);
            if (points) s.outline.push_back({f[0], f[1]});
        }
        const std::string problem = !points ? "must be a list of [x, y] points"
                                            : engine::MeshBuilders::OutlineProblem(s.outline);
        if (!problem.empty()) r.Problem(in + "outline", "cannot be extruded: " + problem);
        float depth = 1;
        if (r.Has(o, "depth") && !(r.Number(o["depth"], depth, kLargest) && depth > 0))
            r.Problem(in + "depth",
                      engine::Str("must be a positive finite number up to ", kLargest));
        s.size = {1, 1, depth};
    } else if (s.shape == Shape::Model) {
        r.Text(o, "model", in, s.model);
        const std::string problem = engine::ModelNameProblem(s.model);
        if (!problem.empty()) r.Problem(in + "model", problem);
        if (r.Has(o, "scale")) {
            float f[3];
            if (r.Numbers(o["scale"], f, 3, true, kLargest))
                s.size = {f[0], f[1], f[2]};
            else
                r.Problem(in + "scale",
                          engine::Str("must be three positive finite numbers up to ", kLargest));
        }
    }
}

// The material and the dirt kind, each checked against the names the game knows. A surface
// that names neither is the glazed tiles under grime the game always had.
void ParseLook(Reader& r, const json& o, ShapeDefinition& s, bool surface, const std::string& in) {
    const std::string who = (surface ? " (surface \"" : " (\"") + s.name + "\")";
    if (surface) s.material = kDefaultMaterial;
    r.Text(o, "material", in, s.material);
    if (!s.material.empty() && !FindMaterial(s.material))
        r.Problem(in + "material" + who,
                  "unknown material \"" + s.material + "\"; one of " + MaterialNames());
    if (!surface) {
        if (r.Has(o, "dirt"))
            r.Problem(in + "dirt" + who, "only a surface to wash has a dirt kind");
        return;
    }
    s.dirt = kDefaultDirt;
    r.Text(o, "dirt", in, s.dirt);
    if (!FindDirtKind(s.dirt))
        r.Problem(in + "dirt" + who,
                  "unknown dirt kind \"" + s.dirt + "\"; one of " + DirtKindNames());
}

void ParseShape(Reader& r, const json& o, ShapeDefinition& s, bool surface, const std::string& at) {
    if (!o.is_object()) {
        r.Problem(at, "must be an object");
        return;
    }
    r.Track(o, at);
    const std::string in = at + ".";
    r.Text(o, "name", in, s.name);
    std::string shape = surface ? "quad" : "box";
    r.Text(o, "shape", in, shape);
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
    else if (shape == "roundedBox")
        s.shape = Shape::RoundedBox;
    else if (shape == "extrusion")
        s.shape = Shape::Extrusion;
    else if (shape == "model")
        s.shape = Shape::Model;
    else
        r.Problem(in + "shape", "unknown shape \"" + shape + "\"");
    ParseShapeDetails(r, o, s, in);
    r.Place(o, "position", in, s.position);
    r.Vec3(o, "euler", in, s.euler);
    if (r.Has(o, "size") && s.shape != Shape::Extrusion && s.shape != Shape::Model) {
        float f[3] = {1, 1, 1};
        if (r.Numbers(o["size"], f, 2, true, kLargest))
            s.size = {f[0], f[1], 1};
        else if (r.Numbers(o["size"], f, 3, true, kLargest))
            s.size = {f[0], f[1], f[2]};
        else
            r.Problem(in + "size",
                      engine::Str("must be two or three positive finite numbers up to ", kLargest));
    }
    if (r.Has(o, "color")) {
        // A tint: a little over 1 brightens the material, below 0 there is no such colour.
        float f[4];
        if (r.Numbers(o["color"], f, 4, false, 4) && *std::min_element(f, f + 4) >= 0)
            s.color = {f[0], f[1], f[2], f[3]};
        else
            r.Problem(in + "color", "must be four numbers from 0 to 4 (red, green, blue, alpha)");
    }
    r.Flag(o, "collider", in, s.collider);
    r.Flag(o, "active", in, s.active);
    r.Flag(o, "openBottom", in, s.openBottom);
    ParseLook(r, o, s, surface, in);
}

void Shapes(Reader& r, const json& o, const char* key, std::vector<ShapeDefinition>& out,
            bool surface) {
    if (!r.Has(o, key)) return;
    if (!o[key].is_array()) {
        r.Problem(key, "must be a list");
        return;
    }
    for (size_t i = 0; i < o[key].size(); ++i) {
        ShapeDefinition s;
        ParseShape(r, o[key][i], s, surface, std::string(key) + "[" + std::to_string(i) + "]");
        out.push_back(std::move(s));
    }
}

// The levels are read up to the first missing number; a file numbered after the gap would
// otherwise be left out without a word.
void WarnAboutLevelsPastAGap(int missing) {
    std::error_code ec;
    std::filesystem::directory_iterator it(engine::ContentPath("levels"), ec), end;
    std::vector<int> past;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        int n = 0;
        if (std::sscanf(file.c_str(), "level_%d.json", &n) == 1 && n > missing &&
            LevelFileName(n) == "levels/" + file)
            past.push_back(n);
    }
    if (past.empty()) return;
    std::sort(past.begin(), past.end());
    std::string numbers;
    for (int n : past) numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
    engine::Log::Warning("content: " + LevelFileName(missing) + " is missing, so level" +
                         (past.size() == 1 ? " " : "s ") + numbers + " after it cannot be played");
}

// --- sun, sky and fog ----------------------------------------------------------------------

// The members of one of "sun", "sky" and "fog", read into the level's atmosphere.
struct Members {
    Reader& r;
    const json& object;
    const char* group;

    std::string At(const char* key) const { return std::string(group) + "." + key; }
    // A misspelt member would do nothing, so one this group does not have is a problem.
    void OnlyThese(std::initializer_list<const char*> known) const {
        for (const auto& item : object.items()) {
            const std::string& key = item.key();
            if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) ==
                known.end())
                r.Problem(group, "has no member \"" + key + "\"");
        }
    }
    // Three numbers each within [lowest, highest].
    bool Three(const char* key, double lowest, double highest, float out[3]) const {
        if (!r.Numbers(object[key], out, 3, false)) return false;
        for (int i = 0; i < 3; ++i)
            if (!(out[i] >= lowest && out[i] <= highest)) return false;
        return true;
    }
    void Number(const char* key, double lowest, double highest, std::optional<float>& out) const {
        if (!object.contains(key)) return;
        float v = 0;
        if (r.Number(object[key], v) && v >= lowest && v <= highest)
            out = v;
        else
            r.Problem(At(key), engine::Str("must be a number from ", lowest, " to ", highest));
    }
    void Colour(const char* key, std::optional<engine::Color>& out) const {
        if (!object.contains(key)) return;
        float f[3];
        if (Three(key, 0, 1, f))
            out = engine::Color(f[0], f[1], f[2], 1);
        else
            r.Problem(At(key), "must be three numbers from 0 to 1 (red, green, blue)");
    }
};

void Sun(Reader& r, const json& o, LevelAtmosphere& a) {
    if (!o.is_object()) {
        r.Problem("sun", "must be an object with a direction, a color and an intensity");
        return;
    }
    const Members sun{r, o, "sun"};
    sun.OnlyThese({"direction", "color", "intensity", "shadows"});
    // Indoors the walls and the ceiling would shade the whole room: a room's level says so.
    if (o.contains("shadows")) {
        if (o["shadows"].is_boolean())
            a.shadows = o["shadows"].get<bool>();
        else
            r.Problem("sun.shadows", "must be true or false");
    }
    if (o.contains("direction")) {
        float f[3];
        // The way the light travels: it must come down onto the level.
        if (sun.Three("direction", -1e6, 1e6, f) && f[1] < 0)
            a.sunDirection = engine::Vector3{f[0], f[1], f[2]};
        else
            r.Problem("sun.direction",
                      "must be three numbers, the way the light travels, with a negative y "
                      "(downwards)");
    }
    sun.Colour("color", a.sunColor);
    sun.Number("intensity", 0, 8, a.sunIntensity);
}

void Sky(Reader& r, const json& o, LevelAtmosphere& a) {
    if (!o.is_object()) {
        r.Problem("sky", "must be an object with top, horizon and ground colours");
        return;
    }
    const Members sky{r, o, "sky"};
    sky.OnlyThese({"top", "horizon", "ground", "ambient"});
    sky.Colour("top", a.skyTop);
    sky.Colour("horizon", a.skyHorizon);
    sky.Colour("ground", a.ground);
    sky.Number("ambient", 0, 4, a.ambientIntensity);
}

void Fog(Reader& r, const json& o, LevelAtmosphere& a) {
    if (o.is_boolean()) {
        a.fog = o.get<bool>();
        return;
    }
    if (!o.is_object()) {
        r.Problem("fog", "must be false or an object with a start and an end");
        return;
    }
    const Members fog{r, o, "fog"};
    fog.OnlyThese({"start", "end"});
    std::optional<float> start, end;
    fog.Number("start", 0, 10000, start);
    fog.Number("end", 0, 10000, end);
    if (start && end && *end <= *start) r.Problem("fog.end", "must be farther than fog.start");
    a.fog = true;
    a.fogStart = start;
    a.fogEnd = end;
}

void Atmosphere(Reader& r, const json& o, LevelAtmosphere& a) {
    if (r.Has(o, "sun")) Sun(r, o["sun"], a);
    if (r.Has(o, "sky")) Sky(r, o["sky"], a);
    if (r.Has(o, "fog")) Fog(r, o["fog"], a);
}

// A level file is small; a larger one is refused unread.
constexpr size_t kMaxLevelFileBytes = size_t{8} << 20;

}  // namespace

void LevelAtmosphere::ApplyTo(engine::EnvironmentSettings& s) const {
    if (sunDirection) s.sunDirection = *sunDirection;
    if (sunColor) s.sunColor = *sunColor;
    if (sunIntensity) s.sunIntensity = *sunIntensity;
    if (shadows) s.shadows = *shadows;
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
    engine::DataReader data(engine::DataReader::Unknown::Ignored, engine::DataReader::Style::Plain);
    const std::optional<json> parsed = data.Parse(text);
    if (!parsed) {
        engine::Log::Error("content: level file " + what + " is not valid JSON: " + data.Summary());
        return std::nullopt;
    }
    const json& o = *parsed;
    if (!o.is_object()) {
        engine::Log::Error("content: level file " + what + " does not hold an object");
        return std::nullopt;
    }
    Reader r(what, data);
    r.Track(o, "");
    LevelFile level;
    r.Text(o, "name", "", level.name);
    r.Place(o, "origin", "", level.origin);
    if (r.Has(o, "start")) {
        r.Track(o["start"], "start");
        if (o["start"].is_object()) {
            r.Place(o["start"], "position", "start.", level.startPosition);
            r.Vec3(o["start"], "euler", "start.", level.startEuler);
        } else {
            r.Problem("start", "must be an object with a position and an euler");
        }
    }
    r.Place(o, "followObjectPosition", "", level.followObjectPosition);
    r.Percent(o, "levelCompleteOn", level.levelCompleteOn);
    r.Percent(o, "desiredAccuracyAmount", level.desiredAccuracyAmount);
    r.Flag(o, "showText", "", level.showText);
    r.Text(o, "textToShow", "", level.textToShow);
    Shapes(r, o, "surfaces", level.surfaces, true);
    Shapes(r, o, "scenery", level.scenery, false);
    if (level.surfaces.empty()) r.Problem("surfaces", "the level has no surface to wash");
    r.Names(o, "objectToEnable", level.objectToEnable);
    r.Names(o, "objectToDisable", level.objectToDisable);
    if (r.Has(o, "bounds")) {
        const json& b = o["bounds"];
        r.Track(b, "bounds");
        float mn[2], mx[2];
        if (b.is_object() && r.Has(b, "min") && r.Has(b, "max") &&
            r.Numbers(b["min"], mn, 2, false, kFarthest) &&
            r.Numbers(b["max"], mx, 2, false, kFarthest) && mn[0] < mx[0] && mn[1] < mx[1]) {
            level.boundsMin = engine::Vector2{mn[0], mn[1]};
            level.boundsMax = engine::Vector2{mx[0], mx[1]};
        } else {
            r.Problem("bounds", "must be { \"min\": [x, z], \"max\": [x, z] } with min below max");
        }
    }
    Atmosphere(r, o, level.atmosphere);
    r.NameUnknownMembers();
    if (!r.Report()) return std::nullopt;
    return level;
}

std::optional<LevelFile> LoadLevelFile(const std::filesystem::path& file) {
    std::string why;
    const auto text = engine::ReadWholeFile(file, kMaxLevelFileBytes, &why);
    if (!text) {
        engine::Log::Error("content: cannot read the level file " + file.string() + " (" + why +
                           ")");
        return std::nullopt;
    }
    return ParseLevelFile(*text, file.filename().string());
}

std::string LevelFileName(int levelNumber) {
    char buffer[32];
    // The longest int, sign included, takes 11 characters, so the result with its terminator is at
    // most 30 bytes. Level 100 simply widens to level_100.
    std::snprintf(buffer, sizeof buffer, "levels/level_%02d.json", levelNumber);
    return buffer;
}

std::vector<std::optional<LevelFile>> LoadLevelFiles() {
    std::vector<std::optional<LevelFile>> levels;
    for (int n = 1;; ++n) {
        const auto path = engine::ContentPath(LevelFileName(n));
        std::error_code ec;
        // Whatever stands there counts, so a broken file keeps its level's place.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) break;
        levels.push_back(LoadLevelFile(path));
        if (!levels.back())
            engine::Log::Error(
                engine::Str("content: level ", n, " is refused; the other levels still load"));
    }
    WarnAboutLevelsPastAGap(static_cast<int>(levels.size()) + 1);
    return levels;
}

}  // namespace content
