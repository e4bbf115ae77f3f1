#pragma once

#include "content/Build.h"

namespace QFN::Content {

/// The texts of one language by id, sorted.
using TextTable = std::map<std::string, std::string, std::less<>>;

inline constexpr std::array<std::string_view, 12> Languages = {"EN", "FR", "ES", "DE", "PT", "ZHS",
                                                               "IT", "RU", "UA", "JA", "KO", "PL"};

/// Reads texts/EN/.
[[nodiscard]] TextTable LoadEnglish(Build& build);

/// Reads texts/<language>/; what it lacks stays English. An id that English lacks, or an argument that the English
/// text does not have, is a fault.
[[nodiscard]] TextTable LoadTexts(Build& build, std::string_view language, const TextTable& english);

/// The step that checks every language and ships English as the data asset that the engine falls back on.
void CompileTexts(Build& build);

}  // namespace QFN::Content
