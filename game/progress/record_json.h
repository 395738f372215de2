// The player record as JSON, for the save-file tool and for people reading a save: the same
// members as the file, names as they are, null for missing values.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data_reader.h"
#include "game/progress/data_saved_in_xml.h"

namespace game {

nlohmann::ordered_json RecordToJson(const DataSavedInXML& record);
// Text form: one-space indent, one member per line, a final newline.
std::string RecordToJsonText(const DataSavedInXML& record);

// The record the JSON describes, or nothing with every member that is missing or of the
// wrong type in `reader` (its paths start at "record").
std::optional<DataSavedInXML> ReadRecordJson(engine::DataReader& reader,
                                             const nlohmann::json& json);
// The same for callers that take a bad record as an error: throws std::invalid_argument
// with the first problem and how many more there are.
DataSavedInXML RecordFromJson(const nlohmann::json& json);

}  // namespace game
