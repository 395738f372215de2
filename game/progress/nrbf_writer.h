// Writes the player record as a .NET binary object-graph stream (MS-NRBF), the format the game's
// save file has always had, with a fixed layout and id numbering so every save is reproducible.
#pragma once

#include <string>
#include <string_view>

#include "game/progress/data_saved_in_xml.h"

namespace game {

class NrbfWriter {
  public:
    // The library every class of the record is filed under. Readers ignore it.
    static constexpr std::string_view kLibraryName =
        "Washer, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    static std::string Write(const DataSavedInXML& record);
    // Appends to out (cleared first), so a caller can reuse its buffer.
    static void WriteTo(std::string& out, const DataSavedInXML& record);
};

}  // namespace game
