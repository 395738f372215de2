// Reading the shipped catalogue files (JSON): small helpers that name the file and the
// member when something is missing or of the wrong type.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content_path.h"
#include "engine/statics.h"
#include "game/heroes/catalogue_art.h"

namespace game::catalogue {

// The whole file; throws std::runtime_error naming the file on a read or parse failure.
nlohmann::json ReadFile(const std::filesystem::path& file);
// The array member `name` of the file's object.
const nlohmann::json& List(const nlohmann::json& root, const char* name, const std::string& where);

// Reads the file and calls read(entry, index, where) for each element of its array member
// `name`; `where` names the element for error messages. An element that is not an object
// is an error.
template <typename Read>
void ForEachEntry(const std::filesystem::path& file, const char* name, Read&& read) {
    const auto root = ReadFile(file);
    const auto& list = List(root, name, file.string());
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = file.string() + ": " + name + "[" + std::to_string(i) + "]";
        if (!list[i].is_object()) throw std::runtime_error(where + ": not an object");
        read(list[i], i, where);
    }
}

// The shipped catalogue T, loaded once from the content folder by T::Load and dropped when
// the game's statics are reset.
template <typename T>
T& Shipped(const char* contentFile) {
    static std::optional<T> shipped;
    static const bool registered = [] {
        engine::Statics::OnReset([] { shipped.reset(); });
        return true;
    }();
    (void)registered;
    if (!shipped) shipped = T::Load(engine::ContentPath(contentFile));
    return *shipped;
}

// Optional members: the fallback when absent, an error when of the wrong type.
int32_t Int(const nlohmann::json& o, const char* name, int32_t fallback, const std::string& where);
bool Bool(const nlohmann::json& o, const char* name, bool fallback, const std::string& where);
std::string Text(const nlohmann::json& o, const char* name, const std::string& where);
SpriteFile SpriteOf(const nlohmann::json& o, const char* name, const std::string& where);
GunMaterial MaterialOf(const nlohmann::json& o, const char* name, const std::string& where);

}  // namespace game::catalogue
