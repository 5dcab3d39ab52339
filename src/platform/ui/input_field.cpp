#include "platform/ui/input_field.h"

#include <cstddef>
#include <limits>

#include "platform/ui/operation_call.h"

namespace velorin {

namespace {

// The length of the well-formed UTF-8 sequence starting at `at`, or 0 when the byte there
// cannot start one (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

// At most `limit` whole code points of `text`, skipping every byte that starts none.
std::string validPrefix(std::string_view text, std::size_t limit) {
    std::string kept;
    std::size_t codePoints = 0;
    for (std::size_t at = 0; at < text.size() && codePoints < limit;) {
        const std::size_t length = sequenceLength(text, at);
        if (length == 0) {
            ++at;
            continue;
        }
        kept.append(text.substr(at, length));
        at += length;
        ++codePoints;
    }
    return kept;
}

}  // namespace

const ClassInfo& InputField::describe() {
    static const ClassInfo info =
        ClassBuilder<InputField>("inputfield")
            .field<&InputField::text_>("text", FieldKind::String)
            .field<&InputField::characterLimit_>("characterLimit", FieldKind::Int)
            .field<&InputField::target_>("target", FieldKind::Object)
            .field<&InputField::endEdit_>("endEdit", FieldKind::String)
            .check<&InputField::checkBinding>()
            .build();
    return info;
}

void InputField::type(std::string_view text) {
    const std::size_t limit = characterLimit_ > 0 ? static_cast<std::size_t>(characterLimit_)
                                                  : std::numeric_limits<std::size_t>::max();
    text_ = validPrefix(text, limit);
}

// The scene's own text obeys the same limit as typed text.
void InputField::attached() { type(std::string(text_)); }

void InputField::finishEditing() {
    if (endEdit_.empty()) return;
    OperationCall::run(*this, "endEdit", target_, endEdit_, 0);
}

CheckResult InputField::checkBinding() const {
    if (endEdit_.empty()) return {};
    return OperationCall::check("endEdit", target_, endEdit_);
}

}  // namespace velorin
