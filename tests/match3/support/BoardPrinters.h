// Lets failing tests print board values. Boards themselves come from `ParseBoardPicture`.
#pragma once

#include <gmock/gmock.h>

#include "match3/goals/GoalState.h"
#include "match3/model/BoardPicture.h"
#include "match3/model/Match.h"

namespace QFN::Match3 {

inline void PrintTo(Coords coords, std::ostream* out) { *out << coords.ToString(); }
inline void PrintTo(const Match& match, std::ostream* out) { *out << match.ToString(); }
inline void PrintTo(const GoalState& goals, std::ostream* out) { *out << goals.ToString(); }

/// "[0,0][1,0]" for some positions or cells.
inline std::string Listed(const auto& items) {
    std::string text;
    for (const auto& item : items) {
        if constexpr (requires { item.X; }) {
            text += item.ToString();
        } else {
            text += item.Coords.ToString();
        }
    }
    return text;
}

}  // namespace QFN::Match3
