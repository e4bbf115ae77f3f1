// A snapshot of the goals and the score rules as a JSON value. Readers throw `DataError`.
#pragma once

#include "base/Data.h"
#include "match3/goals/GoalsSystem.h"

namespace QFN::Match3::GoalsSystemDto {

/// The combo, the score and the pending texts are not part of it.
[[nodiscard]] Data ToDto(const GoalsSystem& goals);
void FromDto(GoalsSystem& goals, const Data& dto);
/// Whether two snapshots hold the same goals, in any order. The score's count and the rules take no part.
[[nodiscard]] bool Equals(const Data& dto, const Data& other);

}  // namespace QFN::Match3::GoalsSystemDto
