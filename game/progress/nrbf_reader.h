// Reads a player record from a .NET binary object-graph stream (MS-NRBF), whichever writer made it:
// any ids, forward references, shared strings, null runs, any library name, trailing bytes.
#pragma once

#include <optional>
#include <string_view>

#include "game/progress/data_saved_in_xml.h"

namespace game {

class NrbfReader {
  public:
    // The record in the stream, or nullopt when the stream's root is some other object.
    // Throws SaveFileError (Format) when the bytes are not a well-formed stream. Bounded for
    // any input: every length is checked against the bytes left, nesting is limited and the
    // memory used stays within a small multiple of the input size.
    static std::optional<DataSavedInXML> Read(std::string_view bytes);
};

}  // namespace game
