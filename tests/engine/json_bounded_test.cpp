#include "engine/json_bounded.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// `depth` arrays or objects inside one another around a number.
std::string Nested(int depth, bool objects) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += objects ? "{\"a\":" : "[";
    text += "1";
    for (int i = 0; i < depth; ++i) text += objects ? "}" : "]";
    return text;
}

TEST(JsonBounded, DocumentsUpToTheLimitReadAndDeeperOnesAreRefused) {
    const struct {
        std::string text;
        int limit;
        bool readable;
        const char* error;
    } cases[] = {
        {"1", 0, true, ""},
        {"\"[[[[{{{{\"", 1, true, ""},  // brackets inside a string are text
        {Nested(3, true), 3, true, ""},
        {Nested(3, false), 3, true, ""},
        {R"({"a": [1, {"b": [2]}], "c": {"d": 3}})", 4, true, ""},
        {Nested(4, true), 3, false, "nested deeper than 3 levels"},
        {Nested(4, false), 3, false, "nested deeper than 3 levels"},
        {R"({"a": [{"b": [2]}]})", 3, false, "nested deeper than 3 levels"},
        {Nested(kMaxJsonDepth, true), kMaxJsonDepth, true, ""},
        {Nested(kMaxJsonDepth + 1, false), kMaxJsonDepth, false, "nested deeper than 32 levels"},
        // Deep and broken: the depth is met first, and no more is read.
        {std::string(100000, '['), 16, false, "nested deeper than 16 levels"},
        {"{\"a\": ", 16, false, "not valid JSON"},
        {"[1] [2]", 16, false, "not valid JSON"},
        {"", 16, false, "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string error;
        const auto parsed = ParseJsonBounded(c.text, &error, c.limit);
        EXPECT_EQ(parsed.has_value(), c.readable);
        EXPECT_EQ(error, c.error);
        if (parsed) {
            EXPECT_EQ(*parsed, nlohmann::json::parse(c.text));
        }
    }
}

TEST(JsonBounded, ADocumentNestedAHundredThousandDeepIsRefusedWithoutBuildingIt) {
    // 600 KB under the configuration's size limit; unbounded, this document crashed the game.
    const std::string deep = Nested(100000, true);
    std::string error;
    EXPECT_FALSE(ParseJsonBounded(deep, &error));
    EXPECT_EQ(error, "nested deeper than 32 levels");
}

}  // namespace
}  // namespace engine
