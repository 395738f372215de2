// The save file: creates, writes and reads the player record in the data directory. Writes
// are crash-safe (new file beside the old, flushed, renamed over it; one backup kept).
// Errors go to the caller as SaveFileError.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/progress/data_saved_in_xml.h"
#include "game/progress/save_file_error.h"

namespace game {

class XMLData;

class SaveLoad {
  public:
    static constexpr const char* kFileName = "/TavrinGameData.Chull";
    // A real save is a few kilobytes; anything past this is not read at all.
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    // The data directory of the current world followed by the file name; computed on first
    // use. Throws SaveFileError (Io) when there is no world to ask.
    static const std::filesystem::path& path();
    static void SetPath(const std::filesystem::path& file);  // tests and tools
    // The previous good version, kept by every write.
    static std::filesystem::path BackupPath();
    // A save that goes with preference marks, while it is being written (see SaveJournal).
    static std::filesystem::path JournalPath();

    // Creates the file, or empties it when it exists, and writes the record.
    static void CreateAFile(const XMLData& character);
    // Needs an existing file; throws SaveFileError (Io) and writes nothing when there is none.
    // Writes over the file without shortening it: its length never drops.
    static void SaveData(const XMLData& character);
    static std::optional<DataSavedInXML> LoadData(const XMLData& dataToAdd);
    static bool IsFileExist();

    // What SaveData writes for record: the record, then whatever of the current file lies
    // past its length (a save never shortens the file).
    static std::string SaveBytes(const DataSavedInXML& record);
    // Puts bytes in the save file's place, crash-safely, keeping the backup.
    static void WriteSaveBytes(std::string_view bytes);

    // The same on any file, for tools and recovery.
    static void WriteRecord(const std::filesystem::path& file, const DataSavedInXML& record);
    static std::optional<DataSavedInXML> ReadRecord(const std::filesystem::path& file);
};

}  // namespace game
