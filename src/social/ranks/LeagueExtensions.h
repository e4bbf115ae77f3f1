// What each league of a competition is called, looks like and leads to.
#pragma once

#include <string>

#include "account/player/Leagues.h"
#include "base/OrderedMap.h"
#include "core/events/Events.h"
#include "engine/scene/Component.h"

namespace QFN {

class Rig;
class Text;

/// The competition leaderboard moved the player to the start league, up or down; the game is saved at once.
QFN_EVENT(LeagueChangeDone);

namespace LeagueUtils {

/// The value under the league's name ("Golden" for Golden), or 0.
[[nodiscard]] int GetEndScoreForLeague(League league, const OrderedMap<std::string, int>& limitDict);

}  // namespace LeagueUtils

/// Dresses a league character in the league's skin.
class ILeagueViewApplier {
public:
    virtual ~ILeagueViewApplier() = default;
    virtual void Apply(League league) = 0;
};

/// Puts the skin of the league on a rig: "Stone", "Bronze", "Silver", "Gold" or "Fire".
class SpineLeagueViewApplier : public Component, public ILeagueViewApplier {
public:
    static void Describe(TypeBuilder<SpineLeagueViewApplier>& type);

    void Apply(League league) override;

private:
    Ref<Rig> _skeletonGraphic;
};

/// The passport's badges of the years of travel: one for each full year since the game was installed.
class YearBadgesView : public Component {
public:
    static void Describe(TypeBuilder<YearBadgesView>& type);

    void Refresh(int daysNumber);

private:
    std::vector<Ref<Text>> _daysTexts;
    std::vector<Ref<Node>> _perYearHolder;
    Ref<Node> _noYearsHolder;
};

}  // namespace QFN
