#pragma once

#include <string>
#include <string_view>
#include <vector>

// Small operations on UTF-8 text.
namespace QFN::inline StringExtensions {

/// All the digits read as one number, other characters skipped: 123 for "level12b3".
[[nodiscard]] int GetIntNumber(std::string_view text);
[[nodiscard]] std::string RemoveDigits(std::string_view text);
[[nodiscard]] std::string RemoveSpaces(std::string_view text);
/// What comes before the first underscore.
[[nodiscard]] std::string RemoveVersion(std::string_view text);

/// As a text literal of a condition expression.
[[nodiscard]] std::string ToLuaString(std::string_view value);

/// The first and the second word.
[[nodiscard]] std::string GetFirstName(std::string_view fullname);
[[nodiscard]] std::string GetLastName(std::string_view fullname);

/// The distinct characters in lower case, in order of first appearance.
[[nodiscard]] std::vector<std::string> GetUniqueCharacters(std::string_view value);
/// The characters outside markup tags.
[[nodiscard]] int GetLettersCount(std::string_view text);
/// Throws for the empty text.
[[nodiscard]] std::string FirstCharToUpper(std::string_view input);
/// In any script that has cases: "Украдено" reads on as "украдено". The empty text stays empty.
[[nodiscard]] std::string FirstCharToLower(std::string_view input);
/// At most `maxLength` UTF-16 units, which is how outside services count; a character is never cut in two.
[[nodiscard]] std::string Truncate(std::string_view value, int maxLength);

/// A hash of the UTF-16 units. File names and saved games hold it, so it must never change.
[[nodiscard]] int GetStableHashCode(std::string_view text);

}  // namespace QFN::inline StringExtensions
