/*
 * Converts between save files and JSON, with RunSavetool choosing Dump or Write from the
 * arguments. Both load and check their whole input before producing any output, and both report
 * problems through Fail, which gives status 1. Wrong usage is handled apart, with status 2.
 */
#include "tools/savetool/savetool.h"

#include <iostream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/atomic_file.h"
#include "game/progress/nrbf_reader.h"
#include "game/progress/nrbf_writer.h"
#include "game/progress/record_json.h"
#include "game/progress/save_file_error.h"
#include "game/progress/save_load.h"

namespace tools {
namespace {

constexpr const char* kUsage = "usage: savetool dump FILE | savetool write FILE < record.json";

// Line breaks inside the message become spaces to keep the report on one line: "a\nb" prints as
// "savetool: a b". Returns the status so that callers can return the call itself.
int Fail(std::ostream& err, std::string message) {
    for (char& c : message)
        if (c == '\n' || c == '\r') c = ' ';
    err << "savetool: " << message << "\n";
    return 1;
}

int Dump(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string why;
    const auto bytes = engine::ReadWholeFile(file, game::SaveLoad::kMaxFileBytes, &why);
    if (!bytes) return Fail(err, "cannot read " + file + ": " + why);
    std::optional<game::DataSavedInXML> record;
    try {
        // Unusable data shows up in two ways: an exception for bytes the reader rejects, and an
        // empty result when the root is not the expected record.
        record = game::NrbfReader::Read(*bytes);
    } catch (const game::SaveFileError& e) {
        return Fail(err, file + ": " + e.what());
    }
    if (!record) return Fail(err, file + ": the root object is not a DataSavedInXML record");
    out << game::RecordToJsonText(*record);
    // Tests the stream after the insertion, so a failed write does not count as success.
    return out ? 0 : Fail(err, "cannot write the output");
}

int Write(const std::string& file, std::istream& in, std::ostream& err) {
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The record as dump prints it: a member it does not print is a mistake, not a value.
    engine::DataReader reader(engine::DataReader::Unknown::Named, engine::DataReader::Style::Plain);
    // The same reader goes on to ReadRecordJson, and its Summary supplies the reason when either
    // step fails.
    const std::optional<nlohmann::json> json = reader.Parse(text);
    if (!json) return Fail(err, "malformed JSON on stdin: " + reader.Summary());
    const std::optional<game::DataSavedInXML> record = game::ReadRecordJson(reader, *json);
    if (!record) return Fail(err, "not a player record: " + reader.Summary());
    std::string error;
    // Reached only with a complete record, so rejected input leaves an existing file as it was.
    if (!engine::WriteFileAtomically(file, game::NrbfWriter::Write(*record), &error))
        return Fail(err, error);
    return 0;
}

}  // namespace

int RunSavetool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
    // The count must match exactly; a missing or extra argument falls through to the usage text.
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1], out, err);
    if (args.size() == 2 && args[0] == "write") return Write(args[1], in, err);
    err << kUsage << "\n";
    return 2;
}

}  // namespace tools
