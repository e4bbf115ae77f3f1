#pragma once

#include <string>
#include <string_view>

#include "base/OrderedMap.h"

// The query of an address.
namespace QFN::inline UriBuilderExtensions {

using QueryParameters = OrderedMap<std::string, std::string>;

/// Percent-encodes everything but letters, digits and "-_.~".
[[nodiscard]] std::string EscapeURL(std::string_view text);
/// Decodes percent escapes; a broken one stays as it is.
[[nodiscard]] std::string UnescapeURL(std::string_view text);

/// The address with this query in place of its own. A value cannot add a parameter: its "&", "=" and "#" are escaped.
[[nodiscard]] std::string SetQueryStringFromDictionary(std::string_view url, const QueryParameters& query);

/// A part without "=" has an empty value. Of a repeated key the first counts, and the repeat is logged.
[[nodiscard]] QueryParameters GetDictionaryFromQueryString(std::string_view url);

/// Whether the address is an http or https one, in any case.
[[nodiscard]] bool IsWebAddress(std::string_view url);

/// Whether a web address lies at or below `base`: the same scheme, host and port (a port left out is the scheme's
/// own; scheme and host in any case), and a path that is the base's or goes on below it after a "/". So
/// "https://host/api/x" is below "https://host/api" but "https://host/apix" and "https://host.other/" are not. An
/// address with a user before its host never is.
[[nodiscard]] bool IsAtOrBelow(std::string_view url, std::string_view base);

}  // namespace QFN::inline UriBuilderExtensions
