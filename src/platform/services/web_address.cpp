/*
 * Decides whether an address may go to the desktop's opener, and builds the command line for it.
 * checkWebAddress tests the characters, then the scheme, then the host, and returns the first
 * failure. The helpers pass along views into the caller's text, each cutting away a part that the
 * next need not handle.
 */
#include "platform/services/web_address.h"

#include <algorithm>
#include <array>
#include <optional>

namespace velorin {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

// The address after its scheme, or nothing when the scheme is not one a browser should get.
std::optional<std::string_view> afterWebScheme(std::string_view address) {
    constexpr std::array<std::string_view, 2> kSchemes = {"http://", "https://"};
    for (std::string_view scheme : kSchemes)
        if (startsWithNoCase(address, scheme)) return address.substr(scheme.size());
    return std::nullopt;
}

// The host of an authority "user@host:port"; empty when there is none.
std::string_view hostOf(std::string_view rest) {
    // Cuts at the path, query or fragment first, so an '@' or ':' further on is not mistaken for
    // part of the authority. For "a@b@host:80/x" that leaves "a@b@host:80"; the last '@' then
    // gives "host:80", and the colon gives "host".
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // An IPv6 literal holds colons of its own.
    if (authority.starts_with('[')) {
        // "[::1]:80" gives "[::1]", while "[]" and a bracket left open count as no host.
        const auto close = authority.find(']');
        return close == std::string_view::npos || close == 1 ? std::string_view{}
                                                             : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

// Without the cast, bytes from 0x80 up would be negative where char is signed and would be refused
// as control characters.
bool unsafeCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
}

}  // namespace

Status checkWebAddress(std::string_view address) {
    const std::string quoted = "\"" + std::string(address) + "\"";
    if (std::any_of(address.begin(), address.end(), unsafeCharacter))
        return Error{quoted + " holds a space or a control character"};
    const std::optional<std::string_view> rest = afterWebScheme(address);
    if (!rest) return Error{quoted + " is not an absolute http:// or https:// address"};
    if (hostOf(*rest).empty()) return Error{quoted + " names no host"};
    return {};
}

std::vector<std::string> openerArguments(std::string_view address) {
    return {"xdg-open", std::string(address)};
}

}  // namespace velorin
