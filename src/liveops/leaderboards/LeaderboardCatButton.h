// A tab of the leaderboards: it shows whether its board is the one shown, and can be tapped either way.
#pragma once

#include "account/player/LeaderboardFilter.h"
#include "social/buttons/BaseSocialButtonState.h"

namespace QFN {

template <class T>
class TypeBuilder;

class LeaderboardCatButton : public BaseSocialButtonState<LeaderboardFilter> {
public:
    static void Describe(TypeBuilder<LeaderboardCatButton>& type);

    void SetStatus(bool status) override;
};

}  // namespace QFN
