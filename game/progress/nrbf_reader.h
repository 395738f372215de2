// Reads a player record from a .NET binary object-graph stream (MS-NRBF), whichever writer made it:
// any ids, forward references, shared strings, null runs, any library name, trailing bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/progress/data_saved_in_xml.h"

namespace game {

class NrbfReader {
  public:
    // No save holds more than a few dozen records; an array declaring more items than this
    // (a null run of millions, say) makes the stream unreadable.
    static constexpr uint32_t kMaxArrayItems = 65536;

    // The record in the stream, or nullopt when the stream's root is some other object.
    // Throws SaveFileError (Format) when the bytes are not a well-formed stream. Bounded for
    // any input: every length is checked against the bytes left, arrays against
    // kMaxArrayItems, nesting is limited, and what is kept takes at most a value slot of
    // eight bytes per input byte (runs of missing items and unknown members take none), so
    // memory stays within a small multiple of the input size.
    static std::optional<DataSavedInXML> Read(std::string_view bytes);
};

}  // namespace game
