// One player input as a JSON value: `{x0, y0, x1, y1, inputType, itemType, percent, orientation}`.
#pragma once

#include "base/Data.h"
#include "match3/actions/PlayerInput.h"

namespace QFN::Match3::PlayerInputDto {

/// Null for the board set-up and for the wind, which have no record.
[[nodiscard]] Data ToDto(const IPlayerInput& input);
/// Empty for an unknown input type or item. Throws `DataError` for a malformed record.
[[nodiscard]] std::optional<IPlayerInput> FromDto(const Data& dto);

}  // namespace QFN::Match3::PlayerInputDto
