/*
 * Keeps typed values in a map and mirrors the whole map to a text file: a header naming the game,
 * then one escaped line per value. The constructor reads the file once through Load; after that
 * the map answers reads, and changes to it are written out through Save. Serialize and Parse are
 * two halves of one format, so a change to either needs its match in the other. A file that does
 * not read in full is moved aside before its name is written to again.
 */
#include "engine/preferences.h"

#include <cstdlib>
#include <sstream>

#include "engine/atomic_file.h"
#include "engine/log.h"

namespace engine {
namespace {

// "# <game> preferences v1"; a store without a game's name writes "# preferences v1".
std::string Header(std::string_view gameName) {
    return Str("# ", gameName, gameName.empty() ? "" : " ", "preferences v1");
}

// Tabs part the fields and newlines end the lines, so neither may stand raw in a key or a text. A
// tab becomes a backslash and a "t"; a backslash itself is doubled so that Unescape can tell it
// from the start of an escape.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<std::string> Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // A backslash as the last character has no letter to go with it, so the text was cut short
        // or edited by hand.
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, std::string gameName)
    : file_(std::move(file)), gameName_(std::move(gameName)) {
    if (!file_.empty()) Load();
}

// The map is ordered by key, so equal contents give the same text whatever order they were set in.
std::string Preferences::Serialize(const std::map<std::string, Value>& values,
                                   std::string_view gameName) {
    std::ostringstream out;
    out << Header(gameName) << '\n';
    for (const auto& [key, value] : values) {
        if (auto* i = std::get_if<int>(&value)) {
            out << "i\t" << Escape(key) << '\t' << *i << '\n';
        } else if (auto* f = std::get_if<float>(&value)) {
            std::ostringstream num;
            num.precision(9);  // round-trips every float
            num << *f;
            out << "f\t" << Escape(key) << '\t' << num.str() << '\n';
        } else {
            out << "s\t" << Escape(key) << '\t' << Escape(std::get<std::string>(value)) << '\n';
        }
    }
    return out.str();
}

namespace {

// A line as written on a system that ends lines with "\r\n": the writer escapes every "\r" of
// a value, so one at the end of a line is only ever the line's end.
std::string_view Chomp(std::string_view line) {
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

// Reads one "<type>\t<key>\t<value>" line into values: empty, or what is wrong with it.
std::string ReadLine(std::string_view text, std::map<std::string, Preferences::Value>& values) {
    const std::string line(text);
    // With "i\tvolume\t7" the tabs are at a = 1 and b = 8, which gives the key "volume" and the
    // raw value "7". Requiring a == 1 means exactly one type letter, so line[0] below is there to
    // read.
    const size_t a = line.find('\t');
    const size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos || a != 1)
        return "is not a type letter, a key and a value apart by tabs";
    auto key = Unescape(line.substr(a + 1, b - a - 1));
    const std::string raw = line.substr(b + 1);
    if (!key) return "has a key with a broken escape";
    char* end = nullptr;
    switch (line[0]) {
        case 'i': {
            const long v = std::strtol(raw.c_str(), &end, 10);
            // The end pointer stops at the first character that is not part of the number, so
            // "12x" is refused. An empty value would leave it at the terminator and pass, hence
            // the separate test. Where long has 64 bits, 3000000000 parses but is refused by the
            // range check instead of being cut down to an int.
            if (raw.empty() || *end || v < INT32_MIN || v > INT32_MAX)
                return "holds \"" + raw + "\" for " + *key + ", not a whole number";
            values[*key] = static_cast<int>(v);
            return "";
        }
        case 'f': {
            const float v = std::strtof(raw.c_str(), &end);
            if (raw.empty() || *end) return "holds \"" + raw + "\" for " + *key + ", not a number";
            values[*key] = v;
            return "";
        }
        case 's': {
            auto v = Unescape(raw);
            if (!v) return "holds a text with a broken escape for " + *key;
            values[*key] = *v;
            return "";
        }
        default:
            return Str("has the type '", line.substr(0, 1), "', not i, f or s");
    }
}

}  // namespace

std::optional<std::map<std::string, Preferences::Value>> Preferences::Parse(
    const std::string& text, std::string_view gameName, std::vector<std::string>* leftOut) {
    std::map<std::string, Value> values;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || Chomp(line) != Header(gameName)) return std::nullopt;
    for (int number = 2; std::getline(in, line); ++number) {
        const std::string_view content = Chomp(line);
        if (content.empty()) continue;
        const std::string problem = ReadLine(content, values);
        if (problem.empty()) continue;
        if (!leftOut) return std::nullopt;
        leftOut->push_back(Str("line ", number, " ", problem));
    }
    return values;
}

// A missing file is the normal first start: the store stays empty and nothing is written until the
// first change.
void Preferences::Load() {
    if (!std::filesystem::exists(file_)) return;
    std::string why;
    auto text = ReadWholeFile(file_, kMaxReadBytes, &why);
    std::vector<std::string> leftOut;
    auto parsed = text ? Parse(*text, gameName_, &leftOut) : std::nullopt;
    // Moving the map out leaves the optional engaged, so the tests of parsed below still tell
    // whether the header matched.
    if (parsed) values_ = std::move(*parsed);
    if (parsed && leftOut.empty()) return;
    // The bytes are kept beside the store, whatever was wrong with them.
    const auto aside = SetFileAside(file_);
    // The move has to come before the Save at the end, which would otherwise replace the bytes
    // meant to be kept. If it failed, saving stays blocked for the life of this object.
    saveBlocked_ = aside.empty();
    const std::string kept =
        aside.empty() ? std::string("(could not move it: changes are kept in memory only)")
                      : aside.string();
    if (!parsed) {
        Log::Warning(Str("engine: preferences file ", file_.string(), " is unreadable (",
                         text ? "not this game's preferences" : why, "); set aside as ", kept,
                         " and starting with defaults"));
        return;
    }
    Log::Warning(Str("engine: preferences file ", file_.string(), " ", leftOut.front(),
                     leftOut.size() > 1 ? Str(" (and ", leftOut.size() - 1, " more lines)") : "",
                     "; left out, the other settings kept, the file set aside as ", kept));
    // What was read stands on disk at once, not only from the next change on.
    Save();
}

bool Preferences::Save() {
    // A store in memory only has nothing to write, which counts as success; a blocked store
    // reports failure instead.
    if (file_.empty()) return true;
    if (saveBlocked_) return false;
    std::string error;
    if (!WriteFileAtomically(file_, Serialize(values_, gameName_), &error)) {
        Log::Error(Str("engine: cannot save preferences: ", error));
        return false;
    }
    return true;
}

// Drops the result of Save, so a setter's caller learns of a failed write only from the log. The
// value stays in memory, and since Save writes the whole map, the next change tries it again.
void Preferences::Changed() {
    Save();
}

// The stored type must be exactly T, with no conversion: after SetInt("x", 3), GetFloat("x", 1.0f)
// returns 1.0f.
template <typename T>
T Preferences::GetAs(const std::string& key, const T& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    return GetAs(key, fallback);
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    return GetAs(key, fallback);
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    return GetAs(key, fallback);
}

// Replaces the type as well as the value, so a key that held a text holds an int from here on.
void Preferences::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Changed();
}
void Preferences::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    Changed();
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Changed();
}
bool Preferences::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}
void Preferences::DeleteKey(const std::string& key) {
    // Erasing a key that is not there changes nothing, so the file is not rewritten.
    if (values_.erase(key)) Changed();
}
void Preferences::DeleteAll() {
    values_.clear();
    Changed();
}
// Merges into the store: keys missing from the argument keep their values. Calling Save directly,
// not Changed, lets the result reach the caller.
bool Preferences::SetAll(const std::map<std::string, Value>& values) {
    for (const auto& [key, value] : values) values_[key] = value;
    return Save();
}
std::optional<Preferences::Value> Preferences::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
