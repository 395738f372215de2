// The player record as JSON, for the save-file tool and for people reading a save: the same
// members as the file, names as they are, null for missing values.
#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "game/progress/data_saved_in_xml.h"

namespace game {

nlohmann::ordered_json RecordToJson(const DataSavedInXML& record);
// Text form: one-space indent, one member per line, a final newline.
std::string RecordToJsonText(const DataSavedInXML& record);

// Throws std::invalid_argument naming the first member that is missing or of the wrong type.
DataSavedInXML RecordFromJson(const nlohmann::json& json);

}  // namespace game
