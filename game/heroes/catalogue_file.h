// Reading the shipped catalogue files (JSON): small helpers that name the file and the
// member when something is missing or of the wrong type.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game/heroes/catalogue_art.h"

namespace game::catalogue {

// The whole file; throws std::runtime_error naming the file on a read or parse failure.
nlohmann::json ReadFile(const std::filesystem::path& file);
// The array member `name` of the file's object.
const nlohmann::json& List(const nlohmann::json& root, const char* name, const std::string& where);

// Optional members: the fallback when absent, an error when of the wrong type.
int32_t Int(const nlohmann::json& o, const char* name, int32_t fallback, const std::string& where);
bool Bool(const nlohmann::json& o, const char* name, bool fallback, const std::string& where);
std::string Text(const nlohmann::json& o, const char* name, const std::string& where);
Sprite SpriteOf(const nlohmann::json& o, const char* name, const std::string& where);
Material MaterialOf(const nlohmann::json& o, const char* name, const std::string& where);

}  // namespace game::catalogue
