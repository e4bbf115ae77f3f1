/*
 * Rewrites and reads query strings, and compares web addresses by where they lead. For queries,
 * Cut takes the fragment off first, so a '?' behind the '#' is not mistaken for the start of a
 * query; the separator stays with the second half, so an empty half means there was none.
 * IsAtOrBelow runs both addresses through PlaceOf, which normalizes scheme, host and port and
 * gives nothing for an address it refuses, and then compares the paths.
 */
#include "util/UriBuilderExtensions.h"

#include "base/Log.h"
#include "base/Strings.h"

namespace QFN::inline UriBuilderExtensions {
namespace {

std::string Escape(std::string_view text, std::string_view keptSigns) {
    std::string escaped;
    for (const unsigned char c : text) {
        // Works byte by byte, so "é" becomes "%C3%A9". The limit of 128 keeps the locale from
        // letting other bytes pass as letters.
        if ((c < 128 && std::isalnum(c)) || keptSigns.find(c) != keptSigns.npos)
            escaped += static_cast<char>(c);
        else
            escaped += fmt::format("%{:02X}", c);
    }
    return escaped;
}

/// What comes before the separator, and the rest with the separator.
std::pair<std::string_view, std::string_view> Cut(std::string_view text, char separator) {
    const size_t at = std::min(text.find(separator), text.size());
    return {text.substr(0, at), text.substr(at)};
}

}  // namespace

std::string EscapeURL(std::string_view text) { return Escape(text, "-_.~"); }

std::string UnescapeURL(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* digits = text.data() + i + 1;
        uint8_t code = 0;
        // Both digits must parse, or the '%' is copied as it stands: "%41" gives "A", while "%4G"
        // and a final "%4" stay unchanged.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, code, 16).ptr == digits + 2) {
            plain += static_cast<char>(code);
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

std::string SetQueryStringFromDictionary(std::string_view url, const QueryParameters& query) {
    const auto [address, fragment] = Cut(url, '#');
    std::string result(Cut(address, '?').first);
    char separator = '?';
    for (const auto& [key, value] : query)
        result += fmt::format("{}{}={}", std::exchange(separator, '&'), key, Escape(value, "-_.~!*'();:@+$,/?[]"));
    return result.append(fragment);
}

QueryParameters GetDictionaryFromQueryString(std::string_view url) {
    QueryParameters parameters;
    const std::string_view query = Cut(Cut(url, '#').first, '?').second;
    // Without this check, substr(1) would throw for an address that has no '?'.
    if (query.empty()) return parameters;
    for (const std::string_view part : Split(query.substr(1), '&')) {
        if (part.empty()) continue;
        const auto [key, rest] = Cut(part, '=');
        if (!parameters.try_emplace(key, UnescapeURL(rest.empty() ? rest : rest.substr(1))).second)
            Log::Error("Argument {} exists multiple times in the url", key);
    }
    return parameters;
}

namespace {

/// The parts of a web address that tell where it leads.
struct WebPlace {
    std::string scheme, host;
    int port = 0;
    std::string_view path;
};

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// The path is a view into `url`, so the result must not outlive that text; scheme and host are
// copies of their own.
std::optional<WebPlace> PlaceOf(std::string_view url) {
    if (!IsWebAddress(url)) return std::nullopt;
    const size_t colon = url.find(':');
    WebPlace place{.scheme = Lowered(url.substr(0, colon))};
    // IsWebAddress has made sure that "://" follows the scheme, hence the 3.
    const std::string_view rest = url.substr(colon + 3);
    const size_t end = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, end);
    place.path = rest.substr(end);
    if (const size_t cut = place.path.find_first_of("?#"); cut != place.path.npos)
        place.path = place.path.substr(0, cut);
    if (place.path.empty()) place.path = "/";
    // A user's part would let "https://host@elsewhere/" read as the host.
    if (authority.empty() || authority.find('@') != authority.npos) return std::nullopt;
    const size_t bracket = authority.rfind(']');
    const size_t portAt = authority.rfind(':');
    place.port = place.scheme == "https" ? 443 : 80;
    // A colon inside the brackets of an IPv6 host starts no port: "[::1]:8080" has port 8080,
    // while "[::1]" keeps the scheme's default.
    if (portAt != authority.npos && (bracket == authority.npos || portAt > bracket)) {
        const std::string_view digits = authority.substr(portAt + 1);
        if (!digits.empty()) {
            // The limit of five digits keeps std::stoi within the range of int. A bare "host:"
            // does not get here and keeps the default port.
            if (digits.size() > 5 || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
                return std::nullopt;
            place.port = std::stoi(std::string(digits));
        }
        authority = authority.substr(0, portAt);
    }
    if (authority.empty()) return std::nullopt;
    place.host = Lowered(authority);
    return place;
}

}  // namespace

bool IsAtOrBelow(std::string_view url, std::string_view base) {
    const auto place = PlaceOf(url), root = PlaceOf(base);
    if (!place || !root || place->scheme != root->scheme || place->host != root->host || place->port != root->port)
        return false;
    // Dropping the closing slashes makes "/api/" and "/api" the same base, and turns "/" into an
    // empty prefix that every path starts with. What follows the prefix must then be nothing or
    // begin with '/', which keeps "/apix" out.
    std::string_view rootPath = root->path;
    while (rootPath.ends_with('/')) rootPath.remove_suffix(1);
    if (!place->path.starts_with(rootPath)) return false;
    const std::string_view after = place->path.substr(rootPath.size());
    return after.empty() || after.starts_with('/');
}

// Only the text from the address is lowered, so the schemes passed to the helper must be in lower
// case.
bool IsWebAddress(std::string_view url) {
    const auto startsWith = [url](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace QFN::inline UriBuilderExtensions
