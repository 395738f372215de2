// Feeds arbitrary bytes to the save-file reader. Besides crashes, hangs and sanitizer
// reports it checks that whatever the reader accepts survives a write and a second read
// unchanged, and that the JSON form of it can be produced.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/progress/nrbf_reader.h"
#include "game/progress/nrbf_writer.h"
#include "game/progress/record_json.h"
#include "game/progress/save_file_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<game::DataSavedInXML> record;
    try {
        record =
            game::NrbfReader::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const game::SaveFileError&) {
        return 0;
    }
    if (!record) return 0;
    (void)game::RecordToJsonText(*record);
    const std::string again = game::NrbfWriter::Write(*record);
    const auto back = game::NrbfReader::Read(again);
    if (!back || !(*back == *record)) std::abort();
    return 0;
}
