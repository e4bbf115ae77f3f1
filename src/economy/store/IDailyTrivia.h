#pragma once

#include "ui/framework/ModalsType.h"

namespace QFN {

/// The daily trivia, as the store's entry shows it: whether today's question is answered, the streak, and the way to
/// the question. The trivia implements it, and the app registers it.
class IDailyTrivia {
public:
    virtual ~IDailyTrivia() = default;

    [[nodiscard]] virtual bool IsAnswered() const = 0;
    /// The days answered right in a row, up to MaxStreak.
    [[nodiscard]] virtual int Streak() const = 0;
    [[nodiscard]] virtual int MaxStreak() const = 0;
    virtual void Show(ShowMode showMode) = 0;
};

}  // namespace QFN
