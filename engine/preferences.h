// The key-value preference store: int, float and string values by key, kept in one file in
// the data directory and rewritten crash-safely on every change.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Preferences {
  public:
    using Value = std::variant<int, float, std::string>;

    // An empty path keeps the store in memory only. The file's first line names the game
    // (`gameName`, as the app passes it), so another program's file is not taken for ours.
    explicit Preferences(std::filesystem::path file = {}, std::string gameName = {});

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Stores every value and writes the file once, so they reach the disk together; false
    // when the write failed (the values are kept in memory all the same).
    bool SetAll(const std::map<std::string, Value>& values);
    std::optional<Value> Get(const std::string& key) const;
    const std::map<std::string, Value>& All() const { return values_; }
    const std::filesystem::path& File() const { return file_; }

    // Writes the file now (changes are written as they happen; this is for callers that ask).
    bool Save();

    // The text form of the file, and its reader; Parse returns nullopt on a first line that is
    // not the named game's, and on any malformed line unless `leftOut` is given: then such a
    // line is left out and said there ("line 4 holds ..."). Lines may end in "\r\n".
    static std::string Serialize(const std::map<std::string, Value>& values,
                                 std::string_view gameName = {});
    static std::optional<std::map<std::string, Value>> Parse(
        const std::string& text, std::string_view gameName = {},
        std::vector<std::string>* leftOut = nullptr);

  private:
    void Load();
    void Changed();
    template <typename T>
    T GetAs(const std::string& key, const T& fallback) const;

    std::filesystem::path file_;
    std::string gameName_;
    std::map<std::string, Value> values_;
    bool saveBlocked_ = false;  // an unreadable file could not be moved aside: never write over it
};

}  // namespace engine
