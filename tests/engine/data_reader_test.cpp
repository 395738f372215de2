/*
 * Checks how JSON is read into plain records and written back. A record lists its members in
 * Fields(), and the reading and writing work from that list. The first tests go through the
 * one-call FromJsonOverwrite and ToJson; the later ones drive a DataReader by hand, Parse first,
 * then Read on the parsed value, then Problems, Summary and Report for what was collected. Whole
 * records are compared with their defaulted ==, so a stray change to a member shows up even where
 * the case is about another one.
 */
#include "engine/data_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

// JSON carries the number, not the name, so the values are spelled out: 1 reads as Max and Max is
// written as 1.
enum class Network { AdMob = 0, Max = 1 };

// Serves both as a nested record and as an array element. An existing slot keeps what the JSON
// leaves out, while a new element starts from these defaults: {"name": "x"} in an array gives {-1,
// "x"}.
struct Slot {
    int id = -1;
    std::string name;
    bool operator==(const Slot&) const = default;
    static constexpr auto Fields() {
        return std::make_tuple(Field("id", &Slot::id), Field("name", &Slot::name));
    }
};

// Defaults such as ids {1, 2} and main {7, "main"} differ from empty values, so a reader that
// cleared absent members would fail the comparison.
struct Config {
    bool banners = true;
    int32_t level = 1;
    int64_t big = 0;
    uint8_t small = 0;
    float volume = 0.5f;
    double ratio = 0.25;
    std::string title = "untitled";
    Network network = Network::AdMob;
    std::vector<int> ids{1, 2};
    Slot main{7, "main"};
    std::vector<Slot> slots;
    int unlisted = 42;  // not in Fields(): JSON never reaches it

    // Covers unlisted as well, so a read that reached it would make the records differ.
    bool operator==(const Config&) const = default;
    // The order here is the order in which problems are reported, whatever the order in the JSON.
    static constexpr auto Fields() {
        return std::make_tuple(Field("banners", &Config::banners), Field("level", &Config::level),
                               Field("big", &Config::big), Field("small", &Config::small),
                               Field("volume", &Config::volume), Field("ratio", &Config::ratio),
                               Field("title", &Config::title), Field("network", &Config::network),
                               Field("ids", &Config::ids), Field("main", &Config::main),
                               Field("slots", &Config::slots));
    }
};

TEST(DataReader, PresentMembersOverwriteAndAbsentOnesKeepTheirValues) {
    const struct {
        const char* json;
        std::function<void(Config&)> expect;  // applied to a default record
    } cases[] = {
        {R"({})", [](Config&) {}},
        {R"({"level": 5})", [](Config& c) { c.level = 5; }},
        {R"({"banners": false, "title": "Wash"})",
         [](Config& c) { c.banners = false, c.title = "Wash"; }},
        {R"({"volume": 1, "ratio": 0.5})", [](Config& c) { c.volume = 1, c.ratio = 0.5; }},
        {R"({"level": 3.0})", [](Config& c) { c.level = 3; }},
        {R"({"network": 1})", [](Config& c) { c.network = Network::Max; }},
        {R"({"ids": []})", [](Config& c) { c.ids.clear(); }},
        {R"({"ids": [4, 5, 6]})",
         [](Config& c) {
             // The array replaces the default {1, 2}; nothing is appended to it.
             c.ids = {4, 5, 6};
         }},
        {R"({"main": {"name": "other"}})", [](Config& c) { c.main.name = "other"; }},
        {R"({"slots": [{"id": 3}, {"name": "x"}]})",
         [](Config& c) {
             c.slots = {{3, ""}, {-1, "x"}};
         }},
        {R"({"big": 9007199254740993, "small": 255})",
         [](Config& c) { c.big = 9007199254740993, c.small = 255; }},
        // Unknown members, and members the record does not list, are ignored.
        {R"({"nonsense": [1, {"a": null}], "unlisted": 1, "level": 2})",
         [](Config& c) { c.level = 2; }},
    };
    // Both records start from the defaults, and the case's function makes the expected change to
    // one of them. The big value 9007199254740993 is 2^53 + 1, which a double cannot hold, so that
    // case passes only if integers are not read through one.
    for (const auto& c : cases) {
        Config got, expected;
        c.expect(expected);
        std::string error;
        EXPECT_TRUE(FromJsonOverwrite(std::string_view(c.json), got, &error))
            << c.json << ": " << error;
        EXPECT_TRUE(got == expected) << c.json;
    }
}

TEST(DataReader, AWrongMemberChangesNothingAndSaysWhatWasWrong) {
    const struct {
        const char* json;
        // Compared whole, so wording and path both count. The limits: 3000000000 is above the
        // int32_t maximum 2147483647, 9223372036854775808 is 2^63, one past int64_t, and 1e300 is
        // beyond a float. 9.3e18 is written as a floating-point number, hence "expected an
        // integer" without "in range".
        const char* message;
    } cases[] = {
        {R"({"level": 5, "title": 3})", "member 'title': expected a string, got an integer"},
        {R"({"title": "new", "level": "5"})", "member 'level': expected an integer, got a string"},
        {R"({"level": 2.5})", "member 'level': expected an integer, got a number"},
        {R"({"level": 3000000000})",
         "member 'level': expected an integer in range, got an integer"},
        {R"({"big": 9223372036854775808})",
         "member 'big': expected an integer in range, got an integer"},
        {R"({"big": 9.3e18})", "member 'big': expected an integer, got a number"},
        {R"({"small": -1})", "member 'small': expected an integer in range, got an integer"},
        {R"({"banners": 1})", "member 'banners': expected a boolean, got an integer"},
        {R"({"volume": "loud"})", "member 'volume': expected a number, got a string"},
        {R"({"volume": 1e300})", "member 'volume': expected a number in range, got a number"},
        {R"({"title": null})", "member 'title': expected a string, got null"},
        {R"({"ids": [1, "2"]})", "member 'ids[1]': expected an integer, got a string"},
        {R"({"ids": {"0": 1}})", "member 'ids': expected an array, got an object"},
        {R"({"main": {"id": "x"}})", "member 'main.id': expected an integer, got a string"},
        {R"({"main": 3})", "member 'main': expected an object, got an integer"},
        {R"({"slots": [{"id": 1}, {"name": false}]})",
         "member 'slots[1].name': expected a string, got a boolean"},
        {R"([1, 2])", "member '(root)': expected an object, got an array"},
        {R"({"level": )", "not valid JSON"},
        {"", "not valid JSON"},
    };
    for (const auto& c : cases) {
        Config record;
        // Neither value is a default, so resetting the record would be noticed too. In the first
        // case level 5 is valid and comes before the bad title: a reader that stored members as it
        // went would leave 5 here instead of 9.
        record.level = 9;
        record.title = "kept";
        const Config before = record;
        std::string error;
        EXPECT_FALSE(FromJsonOverwrite(std::string_view(c.json), record, &error)) << c.json;
        EXPECT_EQ(error, c.message) << c.json;
        EXPECT_TRUE(record == before) << c.json;
    }
}

TEST(DataReader, WrittenJsonReadsBackToTheSameRecord) {
    Config original;
    original.level = 12;
    original.network = Network::Max;
    original.slots = {{1, "a"}, {2, "b"}};
    original.main.name = "Zoë";
    const nlohmann::json j = ToJson(original);
    EXPECT_EQ(j["network"], 1);
    EXPECT_FALSE(j.contains("unlisted"));
    Config back;
    // Differs from both the default and the original's 12, so the value has to come from the JSON.
    back.level = 0;
    back.slots.clear();
    ASSERT_TRUE(FromJsonOverwrite(j, back));
    // The JSON does not carry unlisted, so it is copied by hand to let the whole records be
    // compared.
    back.unlisted = original.unlisted;
    EXPECT_TRUE(back == original);
}

// Past the first problem the reader goes on: every member at fault is named, in the order
// the record lists its fields (unknown members after the known ones), and the record is left
// as it was.
TEST(DataReader, NamesEveryProblemAndLeavesTheRecordAsItWas) {
    // Unknown members count as problems here, though FromJsonOverwrite accepts them above. Those
    // of a nested record follow that record's own fields, so 'main.nam' comes before 'slots[1]'.
    const struct {
        const char* json;
        std::vector<std::string> problems;
    } cases[] = {
        {R"({"title": 3, "level": "5", "colour": 1})",
         {"member 'level': expected an integer, got a string",
          "member 'title': expected a string, got an integer", "unknown member 'colour'"}},
        {R"({"ids": [1, "2", null]})",
         {"member 'ids[1]': expected an integer, got a string",
          "member 'ids[2]': expected an integer, got null"}},
        {R"({"main": {"id": "x", "nam": "y"}, "slots": [{"id": 1}, 7], "unlisted": 1})",
         {"member 'main.id': expected an integer, got a string", "unknown member 'main.nam'",
          "member 'slots[1]': expected an object, got an integer", "unknown member 'unlisted'"}},
    };
    for (const auto& c : cases) {
        DataReader reader;
        Config record;
        record.title = "kept";
        const Config before = record;
        const std::optional<nlohmann::json> j = reader.Parse(c.json);
        ASSERT_TRUE(j) << c.json;
        EXPECT_FALSE(reader.Read(*j, record, "")) << c.json;
        EXPECT_EQ(reader.Problems(), c.problems) << c.json;
        // The first problem in full and a count of the rest: three problems end in "(and 2 more)".
        // Every case has at least two, so the suffix is always expected.
        EXPECT_EQ(reader.Summary(),
                  c.problems.front() + " (and " + std::to_string(c.problems.size() - 1) + " more)");
        EXPECT_TRUE(record == before) << c.json;
        LogCapture log;
        // False because problems were collected; each gets a log line of its own, with the given
        // text in front.
        EXPECT_FALSE(reader.Report("test: a.json: "));
        EXPECT_EQ(log.Lines().size(), c.problems.size()) << c.json;
        EXPECT_TRUE(log.Contains("test: a.json: " + c.problems.back())) << c.json;
    }
}

// Nesting past the bound is refused while the text is parsed, whatever its brackets; a
// document at the bound reads.
TEST(DataReader, RefusesDocumentsNestedPastItsBound) {
    // Builds depth openers, a 1 and depth closers: nested(2, "[", "]") gives [[1]].
    auto nested = [](int depth, const std::string& open, const std::string& close) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        text += "1";
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    // The third document wraps kMaxJsonDepth objects in one more, which puts it a single level
    // past the bound.
    const struct {
        std::string text;
        bool reads;
    } cases[] = {
        {nested(kMaxJsonDepth, "[", "]"), true},
        {nested(kMaxJsonDepth + 1, "[", "]"), false},
        {"{\"main\": " + nested(kMaxJsonDepth, "{\"a\": ", "}") + "}", false},
        {nested(100000, "[", "]"), false},
    };
    for (const auto& c : cases) {
        DataReader reader;
        EXPECT_EQ(reader.Parse(c.text).has_value(), c.reads) << c.text.size();
        if (!c.reads) {
            EXPECT_EQ(reader.Problems(),
                      (std::vector<std::string>{"nested deeper than " +
                                                std::to_string(kMaxJsonDepth) + " levels"}));
        }
        // A fresh reader, since the first may already hold a problem. Even the document that
        // parses is refused here, because its root is an array and a record needs an object.
        DataReader records;
        EXPECT_FALSE(ReadRecord<Config>(records, c.text)) << c.text.size();  // never a Config
    }
}

}  // namespace
}  // namespace engine
