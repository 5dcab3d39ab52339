#include "platform/content/json_node.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace velorin {

namespace {

// Deeper nesting than any scene needs; the limit keeps hostile files from exhausting the stack
// when the tree is walked or freed.
constexpr std::size_t kMaxDepth = 64;
// Objects with fewer keys are searched for a key written twice without an index.
constexpr std::size_t kKeysCompared = 16;

// Where the lexer is: the iterator below only moves `reached`; lines are counted when a value
// asks for its line, over the text read since the last ask, which costs far less than looking
// at each character as it goes by.
class LineCounter {
public:
    explicit LineCounter(std::string_view text)
        : reached(text.data()), begin_(text.data()), counted_(text.data()) {}

    // One past the last character the lexer has read.
    const char* reached;

    // The line of the last non-blank character read, which ends the token just read: the
    // lexer reads one character past a number, but that character is a blank or punctuation,
    // so a newline read ahead never counts against the number.
    int tokenLine() {
        countTo(reached);
        return tokenLine_;
    }
    // The line and column the lexer stopped at.
    int line() {
        countTo(reached);
        return line_;
    }
    int column() const {
        const std::string_view read(begin_, static_cast<std::size_t>(reached - begin_));
        const std::size_t newline = read.rfind('\n');
        return static_cast<int>(newline == std::string_view::npos ? read.size()
                                                                   : read.size() - newline - 1);
    }

private:
    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static int newlines(const char* from, const char* to) {
        return static_cast<int>(std::count(from, to, '\n'));
    }

    void countTo(const char* end) {
        const char* last = end;
        while (last != counted_ && blank(last[-1])) --last;
        if (last != counted_) {
            tokenLine_ = line_ + newlines(counted_, last);
            line_ = tokenLine_ + newlines(last, end);
        } else {
            line_ += newlines(counted_, end);
        }
        counted_ = end;
    }

    const char* begin_;
    const char* counted_;
    int line_ = 1;
    int tokenLine_ = 1;
};

// A character iterator that tells the counter how far the lexer has read.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, LineCounter* counter) : at_(at), counter_(counter) {}

    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        counter_->reached = ++at_;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const CountingIterator& a, const CountingIterator& b) {
        return a.at_ == b.at_;
    }

private:
    const char* at_;
    LineCounter* counter_;
};

// The message of a parse error without the library's prefix and its own position.
std::string plainMessage(const std::string& what) {
    const auto column = what.find("column ");
    const auto colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Builds the tree from the parser's events.
class TreeBuilder {
public:
    explicit TreeBuilder(LineCounter& counter) : counter_(counter) {}

    bool null() { return place(JsonNode::Type::Null) != nullptr; }
    bool boolean(bool value) {
        place(JsonNode::Type::Bool)->boolean = value;
        return true;
    }
    bool number_integer(std::int64_t value) {
        place(JsonNode::Type::Integer)->integer = value;
        return true;
    }
    bool number_unsigned(std::uint64_t value) {
        constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        place(JsonNode::Type::Integer)->integer = static_cast<std::int64_t>(std::min(value, kMax));
        return true;
    }
    bool number_float(double value, const std::string&) {
        place(JsonNode::Type::Float)->number = value;
        return true;
    }
    bool string(std::string& value) {
        place(JsonNode::Type::String)->text = std::move(value);
        return true;
    }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(JsonNode::Type::Object); }
    bool start_array(std::size_t) { return open(JsonNode::Type::Array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    // Two values under one key would leave the reader silently picking one of them.
    bool key(std::string& key) {
        if (const int earlier = earlierLine(key)) {
            fail("the key \"" + key + "\" is written twice in one object (first on line " +
                 std::to_string(earlier) + ")");
            return false;
        }
        open_.back()->members.push_back(JsonMember{std::move(key), counter_.tokenLine(), {}});
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
        fail(plainMessage(e.what()));
        return false;
    }

    JsonSyntaxError& error() { return error_; }
    JsonNode& root() { return root_; }

private:
    JsonNode* place(JsonNode::Type type) {
        JsonNode* node = &root_;
        if (!open_.empty()) {
            JsonNode& container = *open_.back();
            node = container.type == JsonNode::Type::Array ? &container.items.emplace_back()
                                                           : &container.members.back().value;
        }
        node->type = type;
        node->line = counter_.tokenLine();
        return node;
    }
    bool open(JsonNode::Type type) {
        if (open_.size() == kMaxDepth) {
            fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
            return false;
        }
        open_.push_back(place(type));
        keyLines_.emplace_back();
        return true;
    }
    // The line `key` was first written on in the object being filled, or 0 when it is new.
    // The few keys of an ordinary object are compared one by one; a large one is indexed.
    int earlierLine(const std::string& key) {
        const std::vector<JsonMember>& members = open_.back()->members;
        if (members.size() < kKeysCompared) {
            const auto same = std::find_if(members.begin(), members.end(),
                                           [&](const JsonMember& m) { return m.key == key; });
            return same == members.end() ? 0 : same->line;
        }
        auto& index = keyLines_.back();
        if (index.empty())
            for (const JsonMember& member : members) index.emplace(member.key, member.line);
        const auto [earlier, added] = index.try_emplace(key, counter_.tokenLine());
        return added ? 0 : earlier->second;
    }
    bool close() {
        open_.pop_back();
        keyLines_.pop_back();
        return true;
    }
    void fail(std::string what) {
        error_ = JsonSyntaxError{counter_.line(), counter_.column(), std::move(what)};
    }

    LineCounter& counter_;
    JsonNode root_;
    // The containers being filled, outermost first; each is the last entry of the one before,
    // which does not grow while it is open, so the pointers stay valid.
    std::vector<JsonNode*> open_;
    // The keys written so far in each open object with many keys, and their lines.
    std::vector<std::unordered_map<std::string, int>> keyLines_;
    JsonSyntaxError error_;
};

}  // namespace

const JsonNode* JsonNode::find(std::string_view key) const {
    const auto it = std::find_if(members.begin(), members.end(),
                                 [&](const JsonMember& m) { return m.key == key; });
    return it == members.end() ? nullptr : &it->value;
}

std::string_view JsonNode::typeName() const {
    switch (type) {
        case Type::Null: return "null";
        case Type::Bool: return "true or false";
        case Type::Integer: return "a whole number";
        case Type::Float: return "a number with a fraction";
        case Type::String: return "a string";
        case Type::Array: return "a list";
        case Type::Object: return "an object";
    }
    return "a value";
}

std::variant<JsonNode, JsonSyntaxError> parseJson(std::string_view text) {
    LineCounter counter(text);
    TreeBuilder builder(counter);
    const CountingIterator first(text.data(), &counter);
    const CountingIterator last(text.data() + text.size(), &counter);
    const bool parsed = nlohmann::json::sax_parse(first, last, &builder,
                                                  nlohmann::json::input_format_t::json,
                                                  /*strict=*/true, /*ignore_comments=*/true);
    if (!parsed) return std::move(builder.error());
    return std::move(builder.root());
}

}  // namespace velorin
