#include "app/json_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace velorin {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendHex4(std::string& out, unsigned value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

void appendEscapedCodePoint(std::string& out, char32_t cp) {
    if (cp < 0x10000) {
        appendHex4(out, static_cast<unsigned>(cp));
        return;
    }
    const char32_t v = cp - 0x10000;
    appendHex4(out, static_cast<unsigned>(0xD800 + (v >> 10)));
    appendHex4(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
}

// Decodes one UTF-8 sequence starting at text[i]; moves i past it. Overlong forms, surrogates
// and values beyond U+10FFFF come back as the replacement character, one byte consumed.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t cp = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall to the last branch along with
    // stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    // The sequence is cut off by the end of the text; checking here keeps the loop below within
    // bounds.
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so 0xC3 followed by 'A' yields a replacement and then
            // the 'A' itself.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Indexed by sequence length: 0xE0 0x80 0x80 decodes to 0, below the 0x800 that three bytes
    // must reach, and is refused.
    static constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // The decoder moves i on by at least one byte, so the loop always ends.
            appendEscapedCodePoint(out, decodeUtf8(text, i));
            continue;
        }
        ++i;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                // DEL is escaped as well, though JSON does not demand it.
                if (c < 0x20 || c == 0x7F)
                    appendHex4(out, c);
                else
                    out += static_cast<char>(c);
        }
    }
    out += '"';
}

namespace {

template <class Number>
std::string shortest(Number value) {
    std::array<char, 32> buffer{};
    // Without a precision, to_chars gives the shortest text that reads back as the same value; 32
    // characters hold the longest double.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string shortestDecimal(double value) { return shortest(value); }

// Kept apart from the double overload because widening 0.1f first would print 0.10000000149011612
// instead of 0.1.
std::string shortestDecimal(float value) { return shortest(value); }

void appendJsonNumber(std::string& out, double value) {
    // JSON has no spelling for infinity or NaN.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    out += shortestDecimal(value);
}

void appendJsonNumber(std::string& out, std::int64_t value) {
    // The longest 64-bit value, the minimum, takes 20 characters with its sign.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

}  // namespace velorin
