/*
 * Runs short JSON texts through parseJson, which gives back either a JsonNode tree or a
 * JsonSyntaxError, and checks what each of them carries. Nodes are checked for their values and
 * the source line they came from, errors for their line, column and message. The tests share no
 * state; each one builds its own text and unpacks the variant with std::get.
 */
#include "platform/content/json_node.h"

#include <gtest/gtest.h>

#include <string>

namespace velorin {
namespace {

// Returns a reference into result, so the caller has to keep the variant in a variable while it
// uses the node. If parsing failed, std::get throws and the test fails.
const JsonNode& parsed(const std::variant<JsonNode, JsonSyntaxError>& result) {
    return std::get<JsonNode>(result);
}

TEST(JsonNode, KeysAndValuesKeepTheLineTheyWereWrittenOn) {
    const auto result = parseJson(
        "{\n"
        "  // a comment line\n"
        "  \"weight\": 12\n"      // a number ends its line: the lexer reads the newline ahead
        ",\n"
        "  \"list\": [\n"
        "    1.5,\n"
        "    /* a block\n"
        "       comment */ \"two\",\n"
        "    {\"deep\":\n"
        "      null}\n"
        "  ]\n"
        "}\n");
    const JsonNode& root = parsed(result);
    ASSERT_EQ(root.members.size(), 2u);
    EXPECT_EQ(root.line, 1);
    EXPECT_EQ(root.members[0].line, 3);
    EXPECT_EQ(root.members[0].value.line, 3);
    EXPECT_EQ(root.members[0].value.integer, 12);
    EXPECT_EQ(root.members[1].line, 5);
    const JsonNode& list = root.members[1].value;
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].line, 6);
    EXPECT_EQ(list.items[1].line, 8);
    EXPECT_EQ(list.items[1].text, "two");
    EXPECT_EQ(list.items[2].line, 9);
    EXPECT_EQ(list.items[2].members[0].value.line, 10);
    EXPECT_EQ(list.items[2].find("deep")->type, JsonNode::Type::Null);
}

TEST(JsonNode, SyntaxErrorsGiveLineAndColumn) {
    const struct {
        const char* text;
        int line;
        int column;
    } cases[] = {
        {"{\"a\": 1,\n \"b\": tru }", 2, 10},
        {"[1, 2", 1, 5},
        {"{\"a\":\n\n  \"unterminated}", 3, 16},
    };
    for (const auto& c : cases) {
        const auto result = parseJson(c.text);
        ASSERT_TRUE(std::holds_alternative<JsonSyntaxError>(result)) << c.text;
        const JsonSyntaxError& error = std::get<JsonSyntaxError>(result);
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text;
        EXPECT_EQ(error.what.find("parse error"), std::string::npos) << error.what;
    }
}

// A key written twice is an error whether its object holds a few keys or very many, and names
// the line of the first one.
TEST(JsonNode, AKeyWrittenTwiceIsFoundInObjectsOfAnySize) {
    const struct {
        int keys;
        int first;
    } cases[] = {{2, 0}, {5, 3}, {40, 2}, {40, 30}, {300, 299}};
    for (const auto& c : cases) {
        // One key a line, from line 2; the repeat is the last line of the object.
        std::string text = "{\n";
        for (int k = 0; k < c.keys; ++k) text += "\"k" + std::to_string(k) + "\": " + std::to_string(k) + ",\n";
        text += "\"k" + std::to_string(c.first) + "\": true\n}\n";
        const auto result = parseJson(text);
        ASSERT_TRUE(std::holds_alternative<JsonSyntaxError>(result)) << c.keys << " keys";
        const JsonSyntaxError& error = std::get<JsonSyntaxError>(result);
        EXPECT_EQ(error.line, c.keys + 2) << c.keys << " keys";
        EXPECT_EQ(error.what, "the key \"k" + std::to_string(c.first) +
                                  "\" is written twice in one object (first on line " +
                                  std::to_string(c.first + 2) + ")");
    }
    // The same keys in sibling objects are no repeat.
    std::string siblings = "[";
    for (int o = 0; o < 3; ++o) {
        siblings += o ? ",{" : "{";
        for (int k = 0; k < 30; ++k) siblings += (k ? ",\"k" : "\"k") + std::to_string(k) + "\": 0";
        siblings += "}";
    }
    const auto parsedSiblings = parseJson(siblings + "]");
    ASSERT_TRUE(std::holds_alternative<JsonNode>(parsedSiblings));
    EXPECT_EQ(std::get<JsonNode>(parsedSiblings).items[2].members.size(), 30u);
}

TEST(JsonNode, NestingBeyondTheLimitIsAnErrorNotACrash) {
    // The brackets balance, so depth is the only thing wrong with this text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const auto result = parseJson(deep);
    ASSERT_TRUE(std::holds_alternative<JsonSyntaxError>(result));
    EXPECT_EQ(std::get<JsonSyntaxError>(result).what, "nesting deeper than 64 levels");
}

TEST(JsonNode, HugeWholeNumbersSaturate) {
    const JsonNode root = std::get<JsonNode>(parseJson("[18446744073709551615, -5]"));
    // The input is 2^64 - 1, too large for a signed 64-bit integer, so it is held at the maximum
    // instead of wrapping to -1.
    EXPECT_EQ(root.items[0].integer, INT64_MAX);
    EXPECT_EQ(root.items[1].integer, -5);
}

}  // namespace
}  // namespace velorin
