/*
 * Keeps the player record in one file and turns it into bytes and back through NrbfWriter and
 * NrbfReader. Writes end in WriteBytes, which replaces a file atomically and turns a failure into
 * SaveFileError. The file's location is kept in Cached, and the backup and journal names are built
 * from it, so SetPath moves all three.
 */
#include "game/progress/save_load.h"

#include <string>
#include <string_view>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/progress/nrbf_reader.h"
#include "game/progress/nrbf_writer.h"
#include "game/progress/xml_data.h"

namespace game {
namespace {

std::filesystem::path& Cached() {
    static std::filesystem::path path;
    // The reset empties the path, and an empty path makes path() ask the current world again.
    static const engine::StaticReset staticsReset([] { Cached().clear(); });
    return path;
}

bool Exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::string error;
    if (!engine::WriteFileAtomically(file, bytes, &error, true))
        throw SaveFileError(SaveFileError::Kind::Io, error);
}

}  // namespace

const std::filesystem::path& SaveLoad::path() {
    auto& cached = Cached();
    if (cached.empty()) {
        engine::World* world = engine::World::Current();
        if (!world)
            throw SaveFileError(SaveFileError::Kind::Io,
                                "no data directory to keep the save file in");
        // Joined as strings because kFileName starts with a slash; the path operator / would take
        // it as absolute and drop the directory.
        cached = world->GetPlatform().PersistentDataPath().string() + kFileName;
    }
    return cached;
}

void SaveLoad::SetPath(const std::filesystem::path& file) {
    Cached() = file;
}

std::filesystem::path SaveLoad::BackupPath() {
    return path().string() + ".bak";
}

std::filesystem::path SaveLoad::JournalPath() {
    return path().string() + ".journal";
}

void SaveLoad::WriteRecord(const std::filesystem::path& file, const DataSavedInXML& record) {
    WriteBytes(file, NrbfWriter::Write(record));
}

std::optional<DataSavedInXML> SaveLoad::ReadRecord(const std::filesystem::path& file) {
    std::string why;
    auto bytes = engine::ReadWholeFile(file, kMaxFileBytes, &why);
    if (!bytes)
        throw SaveFileError(SaveFileError::Kind::Io, "cannot read " + file.string() + ": " + why);
    // An unreadable file throws, while a file that was read but has no player record gives
    // nullopt, so callers must handle both.
    return NrbfReader::Read(*bytes);
}

void SaveLoad::CreateAFile(const XMLData& character) {
    WriteRecord(path(), DataSavedInXML(character));
}

void SaveLoad::SaveData(const XMLData& character) {
    if (!IsFileExist())
        throw SaveFileError(SaveFileError::Kind::Io,
                            "cannot save: no save file at " + path().string());
    WriteSaveBytes(SaveBytes(DataSavedInXML(character)));
}

std::string SaveLoad::SaveBytes(const DataSavedInXML& record) {
    // A save writes over the file from its first byte and never shortens it, as the game
    // always has: a shorter record leaves the old tail behind its end marker, where every
    // reader stops. The new version still replaces the old one in one rename.
    std::string bytes = NrbfWriter::Write(record);
    // With an old file of 1000 bytes and a record of 900, bytes 900 to 999 of the old file are
    // appended. An old file that cannot be read adds nothing.
    if (const auto old = engine::ReadWholeFile(path(), kMaxFileBytes);
        old && old->size() > bytes.size())
        bytes.append(*old, bytes.size());
    return bytes;
}

void SaveLoad::WriteSaveBytes(std::string_view bytes) {
    WriteBytes(path(), bytes);
}

std::optional<DataSavedInXML> SaveLoad::LoadData(const XMLData& dataToAdd) {
    // A missing file is first created from dataToAdd, so the read below gives back the caller's
    // own values.
    if (!IsFileExist()) {
        engine::Log::Error("Error: Save file not found in " + path().string());
        CreateAFile(dataToAdd);
        if (!IsFileExist()) return std::nullopt;
    }
    return ReadRecord(path());
}

bool SaveLoad::IsFileExist() {
    return Exists(path());
}

}  // namespace game
