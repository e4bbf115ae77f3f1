/*
 * Answers yes or no about two kinds of text. JSON is trimmed, judged by its outer brackets and
 * then parsed; an email is split in two, and its domain is converted to ASCII before a pattern
 * sees it.
 */
#include "util/Validation.h"

#include <re2/re2.h>
#include <unicode/bytestream.h>
#include <unicode/idna.h>

#include "base/Data.h"
#include "base/Log.h"

namespace QFN {
namespace {

std::optional<std::string> DomainToAscii(std::string_view domain) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::IDNA> idna(icu::IDNA::createUTS46Instance(UIDNA_NONTRANSITIONAL_TO_ASCII, status));
    if (U_FAILURE(status)) return std::nullopt;
    std::string ascii;
    icu::StringByteSink sink(&ascii);
    icu::IDNAInfo info;
    idna->nameToASCII_UTF8(domain, sink, info, status);
    if (U_FAILURE(status) || info.hasErrors()) return std::nullopt;
    return ascii;
}

}  // namespace

bool JsonValidation::IsValidJson(std::string_view text) {
    text = Trim(text);
    // Turns away bare values such as 12 or "a", which are JSON too, before the parser runs.
    if (!(text.starts_with('{') && text.ends_with('}')) && !(text.starts_with('[') && text.ends_with(']')))
        return false;
    if (Data::FromJson(text)) return true;
    Log::Info("The text is not well-formed JSON");
    return false;
}

bool RegexUtilities::IsValidEmail(std::string_view email) {
    // Matching takes linear time, so it needs no time-out.
    static const RE2 name(R"re((?i)".*[^\\]"|[0-9a-z]((\.?[-!#$%&'*+/=?^`{}|~\pL\pN\p{Mn}\p{Pc}])*\.?[0-9a-z])?)re");
    static const RE2 host(R"((?i)\[(\d{1,3}\.){3}\d{1,3}\]|([0-9a-z][-0-9a-z]*\.)+[a-z0-9][-a-z0-9]{0,22}[a-z0-9])");
    // Splits at the last @, since a quoted name may hold one: "a@b"@x.com gives the name "a@b" and
    // the domain x.com.
    const size_t at = email.rfind('@');
    if (at == email.npos || !RE2::FullMatch(email.substr(0, at), name)) return false;
    const auto domain = DomainToAscii(email.substr(at + 1));
    return domain && RE2::FullMatch(*domain, host);
}

}  // namespace QFN
