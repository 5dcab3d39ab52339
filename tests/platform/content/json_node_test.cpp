/*
 * Feeds text to parseJson and checks both outcomes of the variant it returns: a JsonNode tree, or
 * a JsonSyntaxError with line, column and reason. The accepting tests read types, values and
 * source lines out of the tree. The refusing tests compare the exact position and, for the most
 * part, the exact wording, so rewording a message in the parser breaks them. Lines and columns
 * count from 1, and an error at the end of the text takes the column of the last character, which
 * gives 0 for empty text.
 */
#include "platform/content/json_node.h"

#include <gtest/gtest.h>

#include <string>

namespace velorin {
namespace {

// The reference points into the caller's variant, so it lives no longer than that variant does. If
// the parse failed, std::get throws and the test fails there.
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
    // Three objects with the same thirty keys each: what the parser remembers of seen keys must
    // belong to one object and not leak into the next.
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
    // The brackets balance, so depth is the only ground for refusal. The parser has to stop at its
    // limit instead of following all 100000 levels.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const auto result = parseJson(deep);
    ASSERT_TRUE(std::holds_alternative<JsonSyntaxError>(result));
    EXPECT_EQ(std::get<JsonSyntaxError>(result).what, "nesting deeper than 64 levels");
}

// Every kind of value a scene may write, read back as written.
TEST(JsonNode, ValuesReadAsWritten) {
    // The node is copied out because the variant is a temporary that dies at the end of this
    // statement; a reference would dangle. The text begins with a UTF-8 byte order mark, which
    // must be skipped.
    const JsonNode root = parsed(parseJson(
        "\xEF\xBB\xBF[0, -0, 42, -9223372036854775808, 1.5, -2.5e3, 1E-2, 1e+2,"
        " 99999999999999999999999, true, false, null, \"\", \"a\\\"b\\\\c\\/\","
        " \"\\b\\f\\n\\r\\t\", \"\\u00e9\\u20AC\\ud83d\\ude97\", \"caf\xC3\xA9\","
        " {}, [], {\"k\": [{}]}]"));
    ASSERT_EQ(root.items.size(), 20u);
    const auto& v = root.items;
    EXPECT_EQ(v[0].integer, 0);
    EXPECT_EQ(v[1].integer, 0);
    EXPECT_EQ(v[2].integer, 42);
    EXPECT_EQ(v[3].integer, INT64_MIN);
    // A whole number without fraction or exponent is an Integer, and -0 is simply 0.
    for (int i : {0, 1, 2, 3}) EXPECT_EQ(v[i].type, JsonNode::Type::Integer) << i;
    EXPECT_EQ(v[4].number, 1.5);
    EXPECT_EQ(v[5].number, -2500);
    EXPECT_EQ(v[6].number, 0.01);
    EXPECT_EQ(v[7].number, 100);
    EXPECT_EQ(v[8].type, JsonNode::Type::Float);  // past 64 bits a whole number keeps its size
    // Twenty-three nines and 1e23 round to the same double, so exact comparison holds.
    EXPECT_EQ(v[8].number, 1e23);
    // A fraction or an exponent makes a Float even when the value is whole, as with 1e+2.
    for (int i : {4, 5, 6, 7}) EXPECT_EQ(v[i].type, JsonNode::Type::Float) << i;
    EXPECT_TRUE(v[9].boolean);
    EXPECT_EQ(v[10].type, JsonNode::Type::Bool);
    EXPECT_FALSE(v[10].boolean);
    EXPECT_EQ(v[11].type, JsonNode::Type::Null);
    EXPECT_EQ(v[12].text, "");
    EXPECT_EQ(v[13].text, "a\"b\\c/");
    EXPECT_EQ(v[14].text, "\b\f\n\r\t");
    // Escapes come out as UTF-8. The pair d83d de97 joins into the single code point U+1F697, four
    // bytes, not two separate surrogates.
    EXPECT_EQ(v[15].text, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x97");
    EXPECT_EQ(v[16].text, "caf\xC3\xA9");
    EXPECT_EQ(v[17].type, JsonNode::Type::Object);
    EXPECT_EQ(v[18].type, JsonNode::Type::Array);
    EXPECT_EQ(v[19].find("k")->items[0].type, JsonNode::Type::Object);
}

// Text that is not JSON is refused, with the place and a reason, never read as something else.
TEST(JsonNode, TextThatIsNotJsonIsRefused) {
    const struct {
        const char* text;
        int column;
        const char* what;
    } cases[] = {
        {"", 0, "the text ends where a value should be"},
        {"[1] 2", 5, "more text after the end of the document"},
        {"[1,]", 4, "true, false, null, a number, a string, a list or an object should be here"},
        {"{\"a\" 1}", 6, "a ':' should follow the key"},
        {"{\"a\": 1 \"b\": 2}", 9, "a ',' or '}' should be here"},
        {"[01]", 3, "a ',' or ']' should be here"},
        {"[1.]", 4, "a digit should follow the decimal point"},
        {"[1e]", 4, "a digit should follow the exponent"},
        {"[-]", 3, "true, false, null, a number, a string, a list or an object should be here"},
        {"[1e999]", 6, "the number 1e999 is out of range"},
        {"[nul]", 5, "true, false, null, a number, a string, a list or an object should be here"},
        {"[\"a\nb\"]", 4, "a control character inside a string should be written as an escape"},
        {"[\"\\x\"]", 4, "an unknown escape in a string"},
        {"[\"\\u12g4\"]", 7, "a \\u escape needs four hexadecimal digits"},
        {"[\"\\udc00\"]", 8, "a \\u escape of a lone low surrogate"},
        {"[\"\\ud800x\"]", 9, "a high surrogate should be followed by a \\u escape of a low one"},
        {"[\"\xC3(\"]", 3, "a string holds bytes that are not UTF-8"},
        {"[\"\xED\xA0\x80\"]", 3, "a string holds bytes that are not UTF-8"},
        {"[1 /x]", 4, "a comment starts with // or /*"},
        {"[1 /* open", 10, "the text ends inside a comment"},
    };
    for (const auto& c : cases) {
        const auto result = parseJson(c.text);
        ASSERT_TRUE(std::holds_alternative<JsonSyntaxError>(result)) << c.text;
        const JsonSyntaxError& error = std::get<JsonSyntaxError>(result);
        EXPECT_EQ(error.line, 1) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text;
        EXPECT_EQ(error.what, c.what) << c.text;
    }
}

TEST(JsonNode, HugeWholeNumbersSaturate) {
    const JsonNode root = std::get<JsonNode>(parseJson("[18446744073709551615, -5]"));
    // 18446744073709551615 is the largest unsigned 64-bit value. It is clamped to INT64_MAX,
    // unlike the twenty-three nines above, which become a Float.
    EXPECT_EQ(root.items[0].integer, INT64_MAX);
    EXPECT_EQ(root.items[1].integer, -5);
}

}  // namespace
}  // namespace velorin
