/*
 * Turns a league into a skin for a rig or into a number looked up by the league's name, and turns
 * a count of days into year badges. Both league functions pass the value through
 * LeagueExtensions::ToSkinName first.
 */
#include "social/ranks/LeagueExtensions.h"
#include "engine/animation/Rig.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"

namespace QFN {

void SpineLeagueViewApplier::Describe(TypeBuilder<SpineLeagueViewApplier>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_skeletonGraphic);
}

void SpineLeagueViewApplier::Apply(League league) {
    if (_skeletonGraphic) _skeletonGraphic->SetSkin(LeagueExtensions::ToSkinName(league));
}

void YearBadgesView::Describe(TypeBuilder<YearBadgesView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_daysTexts, _perYearHolder, _noYearsHolder);
}

void YearBadgesView::Refresh(int daysNumber) {
    for (Text* text : _daysTexts) text->SetText(std::to_string(daysNumber));
    // Less than a full year either way counts as none: 364 shows the no-years holder, 365 the
    // first badge.
    const bool noYears = daysNumber < 365 && daysNumber > -365;
    _noYearsHolder->SetActive(noYears);
    if (noYears) {
        for (Node* badge : _perYearHolder) badge->SetActive(false);
        return;
    }
    // Integer division drops the unfinished year, so 800 days light 2 badges. The cap keeps the
    // index inside the list when the player has more years than there are badges.
    const int shown = std::min(daysNumber / 365, static_cast<int>(_perYearHolder.size()));
    for (int index = 0; index < shown; ++index) _perYearHolder[index]->SetActive(true);
}

int LeagueUtils::GetEndScoreForLeague(League league, const OrderedMap<std::string, int>& limitDict) {
    static_cast<void>(LeagueExtensions::ToSkinName(league));  // refuses a value outside the leagues, as the tables do
    return limitDict.GetOr(ToString(league));
}

}  // namespace QFN
