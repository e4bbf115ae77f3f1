#include "util/UriBuilderExtensions.h"

#include "base/Log.h"
#include "base/Strings.h"

namespace QFN::inline UriBuilderExtensions {
namespace {

std::string Escape(std::string_view text, std::string_view keptSigns) {
    std::string escaped;
    for (const unsigned char c : text) {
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
    if (query.empty()) return parameters;
    for (const std::string_view part : Split(query.substr(1), '&')) {
        if (part.empty()) continue;
        const auto [key, rest] = Cut(part, '=');
        if (!parameters.try_emplace(key, UnescapeURL(rest.empty() ? rest : rest.substr(1))).second)
            Log::Error("Argument {} exists multiple times in the url", key);
    }
    return parameters;
}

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
