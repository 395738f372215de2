#include "game/heroes/catalogue_file.h"

#include <limits>
#include <stdexcept>

#include "engine/atomic_file.h"
#include "engine/content_path.h"
#include "engine/log.h"

namespace game::catalogue {
namespace {

[[noreturn]] void Bad(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

}  // namespace

nlohmann::json ReadFile(const std::filesystem::path& file) {
    std::string why;
    const auto text = engine::ReadWholeFile(file, kMaxFileBytes, &why);
    if (!text) Bad(file.string(), "cannot read the catalogue file: " + why);
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        Bad(file.string(), e.what());
    }
}

const nlohmann::json& List(const nlohmann::json& root, const char* name, const std::string& where) {
    if (!root.is_object()) Bad(where, "not a JSON object");
    auto it = root.find(name);
    if (it == root.end() || !it->is_array()) Bad(where, std::string("no array \"") + name + "\"");
    return *it;
}

int32_t Int(const nlohmann::json& o, const char* name, int32_t fallback, const std::string& where) {
    auto it = o.find(name);
    if (it == o.end()) return fallback;
    if (!it->is_number_integer()) Bad(where + "." + name, "not an integer");
    const auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        Bad(where + "." + name, "out of the 32-bit range");
    return static_cast<int32_t>(v);
}

bool Bool(const nlohmann::json& o, const char* name, bool fallback, const std::string& where) {
    auto it = o.find(name);
    if (it == o.end()) return fallback;
    if (!it->is_boolean()) Bad(where + "." + name, "not true or false");
    return it->get<bool>();
}

std::string Text(const nlohmann::json& o, const char* name, const std::string& where) {
    auto it = o.find(name);
    if (it == o.end()) return {};
    if (!it->is_string()) Bad(where + "." + name, "not a string");
    return it->get<std::string>();
}

SpriteFile SpriteOf(const nlohmann::json& o, const char* name, const std::string& where) {
    SpriteFile sprite{Text(o, name, where)};
    // A picture that lies outside the content folder is never read: the entry keeps no
    // picture, and says so.
    if (sprite.IsSet() && !engine::IsContentPictureName(sprite.file)) {
        engine::Log::Warning(where + "." + name + ": the picture \"" + sprite.file +
                             "\" is not a .png file below the content folder; none is shown");
        sprite.file.clear();
    }
    return sprite;
}

GunMaterial MaterialOf(const nlohmann::json& o, const char* name, const std::string& where) {
    GunMaterial m;
    auto it = o.find(name);
    if (it == o.end()) return m;
    const std::string w = where + "." + name;
    if (!it->is_object()) Bad(w, "not an object");
    m.name = Text(*it, "name", w);
    if (auto c = it->find("color"); c != it->end()) {
        if (!c->is_array() || c->size() != 4) Bad(w + ".color", "not four numbers");
        for (size_t i = 0; i < 4; ++i) {
            if (!(*c)[i].is_number()) Bad(w + ".color", "not four numbers");
            m.color[i] = (*c)[i].get<float>();
        }
    }
    if (auto v = it->find("metallic"); v != it->end() && v->is_number())
        m.metallic = v->get<float>();
    if (auto v = it->find("smoothness"); v != it->end() && v->is_number())
        m.smoothness = v->get<float>();
    return m;
}

}  // namespace game::catalogue
