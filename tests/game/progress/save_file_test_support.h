// Helpers for the save-file tests: the fixture files, and a small byte builder for streams
// written the way other writers do it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace savetest {

inline std::filesystem::path FixtureDir() {
    return std::filesystem::path(WASHER_SOURCE_DIR) / "tests/game/progress/fixtures/save-files";
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline std::string Fixture(const std::string& name) {
    return ReadBytes(FixtureDir() / name);
}

inline nlohmann::ordered_json FixtureJson(const std::string& name) {
    return nlohmann::ordered_json::parse(Fixture(name));
}

// Little-endian bytes of a stream, built record by record.
class Bytes {
  public:
    Bytes& U8(int v) {
        s_.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& I32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k) s_.push_back(static_cast<char>(u >> (8 * k)));
        return *this;
    }
    Bytes& Str(std::string_view text) {
        auto n = static_cast<uint32_t>(text.size());
        while (n >= 0x80) {
            U8(static_cast<int>((n & 0x7F) | 0x80));
            n >>= 7;
        }
        U8(static_cast<int>(n));
        s_.append(text);
        return *this;
    }
    Bytes& Raw(std::string_view raw) {
        s_.append(raw);
        return *this;
    }

    Bytes& Header(int32_t rootId) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    Bytes& Library(int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
    // The player record's class, with values to follow.
    Bytes& RootClass(int32_t id, int32_t library) {
        U8(5).I32(id).Str("DataSavedInXML").I32(6);
        for (auto m : {"characterName", "coins", "unlockedLevels", "gold", "gunData", "heroData"})
            Str(m);
        U8(1).U8(0).U8(0).U8(0).U8(4).U8(4).U8(8).U8(8).U8(8);
        Str("PlayerGunsHandler+GunsBasicData[]").I32(library);
        Str("HerosHandler+HerosBasicData[]").I32(library);
        return I32(library);
    }
    Bytes& HeroArray(int32_t id, int32_t length, int32_t library) {
        return U8(7)
            .I32(id)
            .U8(0)
            .I32(1)
            .I32(length)
            .U8(4)
            .Str("HerosHandler+HerosBasicData")
            .I32(library);
    }
    // A hero record's class; the values follow: name record, type record, two flags.
    Bytes& HeroClass(int32_t id, int32_t library) {
        U8(5).I32(id).Str("HerosHandler+HerosBasicData").I32(4);
        for (auto m : {"heroName", "heroType", "isPurchased", "isHeroEquipped"}) Str(m);
        return U8(1)
            .U8(4)
            .U8(0)
            .U8(0)
            .Str("HerosHandler+HeroType")
            .I32(library)
            .U8(1)
            .U8(1)
            .I32(library);
    }
    Bytes& HeroTypeClass(int32_t id, int32_t library, int32_t value) {
        return U8(5)
            .I32(id)
            .Str("HerosHandler+HeroType")
            .I32(1)
            .Str("value__")
            .U8(0)
            .U8(8)
            .I32(library)
            .I32(value);
    }
    Bytes& String(int32_t id, std::string_view text) { return U8(6).I32(id).Str(text); }
    Bytes& Ref(int32_t id) { return U8(9).I32(id); }
    Bytes& Null() { return U8(10); }
    Bytes& End() { return U8(11); }

    const std::string& str() const { return s_; }

  private:
    std::string s_;
};

// A player record whose hero array declares `length` items, all missing in one null run,
// padded after its end marker to `size` bytes (a hostile file: a few bytes that would make
// millions of records).
inline std::string NullRunFile(int32_t length, size_t size = 0) {
    Bytes b;
    b.Header(1).Library(2, "L").RootClass(1, 2).Null().I32(0).I32(0).I32(0).Null();
    std::string s = b.HeroArray(5, length, 2).U8(14).I32(length).End().str();
    if (s.size() < size) s.resize(size, '\0');
    return s;
}

}  // namespace savetest
