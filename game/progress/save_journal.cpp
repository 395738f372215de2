/*
 * Makes a save and its preference marks one change by writing both to a journal file first and
 * then copying them to their own places. Commit encodes the pair, puts the journal down atomically
 * and calls Apply; FinishInterrupted decodes a journal left behind by a stop and calls the same
 * Apply. Both steps of Apply set whole values rather than adding to them, so applying one journal
 * twice gives the same result as once.
 */
#include "game/progress/save_journal.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <variant>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "game/progress/constants.h"
#include "game/progress/nrbf_reader.h"
#include "game/progress/save_file_error.h"
#include "game/progress/save_load.h"

namespace game {
namespace {

constexpr std::string_view kHeader = "washer save journal v1\n";

// Writes the save and the marks the journal holds, then removes it. Throws SaveFileError.
void Apply(const SaveJournal::Entry& entry, engine::Preferences& prefs) {
    // The save goes first and the journal's removal last: a throw or stop before the unlink leaves
    // the journal in place, so the next start can repeat the steps.
    SaveLoad::WriteSaveBytes(entry.saveBytes);
    std::map<std::string, engine::Preferences::Value> values;
    for (const auto& [key, value] : entry.marks) values[key] = value;
    if (!prefs.SetAll(values))
        throw SaveFileError(SaveFileError::Kind::Io, "the preferences could not be written");
    const auto journal = SaveLoad::JournalPath();
    engine::WriteStep("remove", journal);
    if (::unlink(journal.c_str()) != 0 && errno != ENOENT)
        throw SaveFileError(SaveFileError::Kind::Io,
                            "cannot remove " + journal.string() + ": " + std::strerror(errno));
}

}  // namespace

std::string SaveJournal::Encode(std::string_view saveBytes, const Marks& marks) {
    std::map<std::string, engine::Preferences::Value> values;
    for (const auto& [key, value] : marks) values[key] = value;
    const std::string text = engine::Preferences::Serialize(values, kGameName);
    std::string out(kHeader);
    // The marks need a length because nothing else says where they end; the save needs none, as it
    // runs to the end of the journal.
    out += std::to_string(text.size()) + "\n" + text;
    out.append(saveBytes);
    return out;
}

std::optional<SaveJournal::Entry> SaveJournal::Decode(std::string_view bytes, std::string* why) {
    auto fail = [&](const std::string& what) -> std::optional<Entry> {
        if (why) *why = what;
        return std::nullopt;
    };
    if (!bytes.starts_with(kHeader)) return fail("it does not start as a journal");
    bytes.remove_prefix(kHeader.size());
    const size_t eol = bytes.find('\n');
    size_t length = 0;
    // from_chars must stop exactly at the line's end, so "120x" is refused. With "120" eol is 3,
    // the marks start at offset 4 and the save at 124, and the length may be at most the remaining
    // size minus 4.
    if (eol == std::string_view::npos ||
        std::from_chars(bytes.data(), bytes.data() + eol, length).ptr != bytes.data() + eol ||
        length > bytes.size() - eol - 1)
        return fail("the length of its marks is not a number within the file");
    const auto values =
        engine::Preferences::Parse(std::string(bytes.substr(eol + 1, length)), kGameName);
    if (!values) return fail("its marks are not in the preference file's form");
    Entry entry;
    for (const auto& [key, value] : *values) {
        const int* i = std::get_if<int>(&value);
        if (!i) return fail("its mark " + key + " is not a whole number");
        entry.marks[key] = *i;
    }
    entry.saveBytes = std::string(bytes.substr(eol + 1 + length));
    try {
        // The save is parsed here only as a test and its bytes are kept as they were. Apply
        // replaces the real save without looking at them again.
        if (!NrbfReader::Read(entry.saveBytes)) return fail("its save holds no player record");
    } catch (const SaveFileError& e) {
        return fail(e.what());
    }
    return entry;
}

SaveJournal::Outcome SaveJournal::Commit(const DataSavedInXML& record, const Marks& marks,
                                         engine::Preferences& prefs, std::string* error) {
    Entry entry{SaveLoad::SaveBytes(record), marks};
    std::string why;
    if (!engine::WriteFileAtomically(SaveLoad::JournalPath(), Encode(entry.saveBytes, marks),
                                     &why)) {
        if (error) *error = why;
        return Outcome::NotMade;
    }
    try {
        Apply(entry, prefs);
    } catch (const SaveFileError& e) {
        if (error) *error = e.what();
        // With the journal in place the change stands; the part that failed waits for a later
        // Commit or the next start.
        return Outcome::Made;
    }
    return Outcome::Done;
}

bool SaveJournal::FinishInterrupted(engine::Preferences& prefs) {
    const auto journal = SaveLoad::JournalPath();
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link also counts as a journal to
    // deal with.
    if (!std::filesystem::exists(std::filesystem::symlink_status(journal, ec))) return false;
    std::string why;
    // The extra 4096 bytes leave room beyond the largest save for the header, the length and the
    // marks.
    const auto bytes = engine::ReadWholeFile(journal, SaveLoad::kMaxFileBytes + 4096, &why);
    const auto entry = bytes ? Decode(*bytes, &why) : std::nullopt;
    if (!entry) {
        const auto aside = engine::SetFileAside(journal);
        engine::Log::Error("save: the unfinished change " + journal.string() + " cannot be used (" +
                           why + "); " +
                           (aside.empty() ? std::string("it could not be moved and stays")
                                          : "set aside as " + aside.string()));
        return true;
    }
    try {
        Apply(*entry, prefs);
        engine::Log::Warning("save: finished a change that a stop interrupted (" +
                             journal.filename().string() + ")");
    } catch (const SaveFileError& e) {
        engine::Log::Error(std::string("save: a change that a stop interrupted is still not "
                                       "finished: ") +
                           e.what());
    }
    return true;
}

}  // namespace game
