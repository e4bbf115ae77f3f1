/*
 * Fills one row of a leaderboard, a player's or a team's, from a LeaderboardScore. Rows are
 * reused, so Init sets again what an earlier score may have left on them, such as texts and
 * backgrounds. For a player it also keeps the uid and the place, which the prize button's signal
 * and the position shifts read later, so Init has to run before them. On the weekly board the
 * place picks the look of the prize through the PositionTo methods; on other boards the row tells
 * where the player last travelled.
 */
#include "liveops/leaderboards/RankUiItem.h"

#include "account/level/LevelsOrderingManager.h"
#include "assets/resources/GenericResourceProvider.h"
#include "base/Strings.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/leaderboards/LeaderboardScores.h"
#include "liveops/leaderboards/WeeklyLeaderboardRewardsManager.h"
#include "social/ranks/RankBadgePosition.h"
#include "social/teams/ui/TeamLogos.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "ui/widgets/behaviours/Placement.h"
#include "ui/widgets/list/LoopScrollSnappedItemVisibilitySwitcher.h"
#include "util/Countries.h"
#include "util/NumberFormatExtension.h"

namespace QFN {

void RankColorPalette::Describe(TypeBuilder<RankColorPalette>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_outOfThreeTintColor);
}

void RankUiItem::Describe(TypeBuilder<RankUiItem>& type) {
    type.Extends<LoopScrollListItem>();
    QFN_MEMBERS(_rankText, _badgePosition, _trophiesText, _bgHolder, _localBGHolder, _weeklyIcon, _topPlayersIcon,
                _progressFx, _rewardPositionProvider, _rewardButton, _rewardHolder, _rewardBoxImage, _rewardRibbonImage,
                _colorPalette, _setTouchableAnchors, _asyncAvatar, _flagImage, _nameText);
    // The methods below test each of these for null before use, so a layout may leave them out. A
    // member that is used unchecked, such as _nameText, must not join the list.
    type.Optional(
        {"_asyncAvatar", "_flagImage", "_progressFx", "_weeklyIcon", "_topPlayersIcon", "_setTouchableAnchors"});
}

// Both pointers may be null: without rewardsManager no prize is shown, and without the switcher
// the row takes touches everywhere.
void RankUiItem::Init(const LeaderboardScore& score, ILocalizationManager& localization, LevelsOrderingManager& levels,
                      const SharedAtlas& spriteAtlas, bool isWeeklyTournament,
                      WeeklyLeaderboardRewardsManager* rewardsManager,
                      LoopScrollSnappedItemVisibilitySwitcher* loopScrollSnappedItemVisibilitySwitcher) {
    _nameText->SetText(score.IsOwnPlayer ? localization.getLocalizedText(YOUR_NAME_LOC_KEY) : score.Name);
    if (_asyncAvatar) _asyncAvatar->Setup(AvatarInfo(score.Avatar, score.Country));
    if (_flagImage) _flagImage->SetActive(!score.Country.empty());
    if (_weeklyIcon) _weeklyIcon->SetActive(isWeeklyTournament);
    if (_topPlayersIcon) _topPlayersIcon->SetActive(!isWeeklyTournament);
    _localBGHolder->SetActive(score.IsOwnPlayer);
    _bgHolder->SetActive(!score.IsOwnPlayer);

    // The prize is hidden and its click listeners removed first, because a reused row may still
    // carry another player's. The weekly branch brings them back only for a place that wins
    // something.
    _rewardHolder->SetActive(false);
    RemoveOnClickListeners(_rewardButton.Get());
    if (isWeeklyTournament) {
        _rankText->SetText(localization.getLocalizedText(SCORE_THIS_WEEK_LOC));
        // Only the presence of a reward matters here. The box, ribbon and tint come from the place
        // alone, not from what the reward holds.
        if (rewardsManager && rewardsManager->GetRewardFor(score.Position)) {
            _rewardHolder->SetActive(true);
            ReplaceOnClick(_rewardButton.Get(), this, &RankUiItem::OnRewardButton);
            const Color tint = PositionToBoxAndRibbonTintColor(score.Position);
            _rewardBoxImage->sprite = spriteAtlas.GetSprite(PositionToBoxSpriteName(score.Position));
            _rewardRibbonImage->sprite = spriteAtlas.GetSprite(PositionToRibbonSpriteName(score.Position));
            _rewardBoxImage->color = tint;
            _rewardRibbonImage->color = tint;
        }
    } else {
        _rankText->SetText(StatusText(score, localization, levels));
    }

    // OnRewardButton sends this uid, and the two position shifts count from this place.
    _currentUid = score.Uid;
    _currentPosition = score.Position;
    _badgePosition->SetPosition(score.Position);
    // A negative score is shown as 0.
    _trophiesText->SetText(ToCurrency(std::max(score.Trophies, 0)));
    // A row of the list takes no touch beyond the pinned copies. A copy is set up without the list's switcher, and a
    // row from the pool may have been a list's row before: it takes touches all over again.
    if (!_setTouchableAnchors) return;
    // A row without _setTouchableAnchors has already returned, so a step meant for each row
    // belongs above that check.
    if (loopScrollSnappedItemVisibilitySwitcher)
        _setTouchableAnchors->SetAnchors(loopScrollSnappedItemVisibilitySwitcher->GetTopAnchor(),
                                         loopScrollSnappedItemVisibilitySwitcher->GetBottomAnchor());
    else
        _setTouchableAnchors->SetAnchors(INFINITY, -INFINITY);
}

std::string RankUiItem::StatusText(const LeaderboardScore& score, ILocalizationManager& localization,
                                   LevelsOrderingManager& levels) const {
    // LastLocation only decides whether there is a journey to tell of; the city itself is found
    // from LastLevel. "None" in any letter case counts as no location.
    if (score.LastLocation.empty() || score.LastLevel.empty() || ToLower(score.LastLocation) == "none")
        return localization.getLocalizedText(STATUS_TEXT_EMPTY_LOC_KEY);
    std::string location = levels.GetLevelLocation(score.LastLevel);
    // When the levels know no location, LastLevel is cut at its first digit: "rome12" gives
    // "rome", and the city's name is looked up as "ROME_NAME". Without a digit the whole of
    // LastLevel is used.
    if (location.empty()) {
        const auto digit = std::ranges::find_if(score.LastLevel, [](char c) { return std::isdigit(c); });
        location.assign(score.LastLevel.begin(), digit);
    }
    const std::string cityName = localization.getLocalizedText(ToUpper(location) + "_NAME");
    return localization.getLocalizedTextWithArgs(STATUS_TEXT_LOC_KEY, {cityName, levels.GetLevelName(score.LastLevel)});
}

void RankUiItem::OnRewardButton() {
    // Without a marker for the prize, the row's own position is sent.
    const Vec3 at = _rewardPositionProvider ? _rewardPositionProvider->WorldPosition() : GetNode().WorldPosition();
    RewardButtonClicked(_currentUid, at);
}

// Changes the badge only; _currentPosition stays as Init left it. Repeated calls therefore don't
// add up: from place 10, a delta of 1 shows 9 and a following delta of 2 shows 8, not 7.
void RankUiItem::DecrementPositionInstant(int delta) { _badgePosition->SetPosition(_currentPosition - delta); }

void RankUiItem::IncrementPositionInstant(int delta) { _badgePosition->SetPosition(_currentPosition + delta); }

// The effect lies under the row's face, so that it lights the row's rim and never covers its name, score or place.
void RankUiItem::SetPlayRankProgressFx(bool active) {
    // The effect is created on the first request to show it and then kept, so hiding it on a row
    // that never had it creates nothing.
    if (active && !_ranksAnimationFxRoot && _progressFx) {
        _ranksAnimationFxRoot = &_progressFx->Instantiate(&GetNode());
        _ranksAnimationFxRoot->SetAsFirstSibling();
    }
    if (_ranksAnimationFxRoot) _ranksAnimationFxRoot->SetActive(active);
}

void RankUiItem::UninitItem() {
    if (_asyncAvatar) _asyncAvatar->ManualStop();
}

// The effect is switched off but not destroyed: the next SetPlayRankProgressFx(true) turns the
// same instance on again.
void RankUiItem::OnDisable() {
    ResetScale();
    if (_ranksAnimationFxRoot) _ranksAnimationFxRoot->SetActive(false);
}

std::string_view RankUiItem::PositionToBoxSpriteName(int position) {
    const int index = position - 1;
    // Places 1 to 3 take the first three names and the last name serves the rest. Place 3 gives
    // index 2, "generic_box_bronze"; place 4 gives index 3, which fails the test and falls to
    // "generic_box_grey", as does place 0 with index -1.
    return index >= 0 && index < static_cast<int>(BoxNames.size()) - 1 ? BoxNames[index] : BoxNames.back();
}

std::string_view RankUiItem::PositionToRibbonSpriteName(int position) {
    const int index = position - 1;
    return index >= 0 && index < static_cast<int>(RibbonNames.size()) - 1 ? RibbonNames[index] : RibbonNames.back();
}

// White for the first three places, and also for the others when there is no palette.
Color RankUiItem::PositionToBoxAndRibbonTintColor(int position) const {
    if (position >= 1 && position <= 3) return Color{1, 1, 1, 1};
    return _colorPalette ? _colorPalette->GetOutOfThreeTintColor() : Color{1, 1, 1, 1};
}

void TeamLeaderboardItem::Describe(TypeBuilder<TeamLeaderboardItem>& type) {
    type.Extends<LoopScrollListItem>();
    QFN_MEMBERS(_teamNameText, _bgHolder, _localBGHolder, _scoreText, _placeText, _placeSprites, _placeImage,
                _flagImage, _teamLogoView);
    type.Optional({"_flagImage", "_teamLogoView"});
}

void TeamLeaderboardItem::Init(const LeaderboardScore& score, FlagsLoader* flagsLoader) {
    _teamNameText->SetText(score.Name);
    // A team's score carries its logo's uid as its picture.
    if (_teamLogoView) _teamLogoView->Setup(score.Avatar);
    _scoreText->SetText(ToCurrency(score.Trophies));
    _placeText->SetText(std::to_string(score.Position));
    if (!_placeSprites.empty()) {
        // Places past the last sprite share it, and a place below 1 takes the first. With five
        // sprites, place 3 takes index 2, place 9 index 4 and place 0 index 0.
        const int last = static_cast<int>(_placeSprites.size()) - 1;
        _placeImage->sprite = _placeSprites[std::clamp(score.Position - 1, 0, last)];
    }
    if (flagsLoader && _flagImage)
        _flagImage->sprite = flagsLoader->GetSmallCountryFlag(Util::ConvertCountryNameToCountryCode(score.Country));
    _localBGHolder->SetActive(score.IsOwnPlayer);
    _bgHolder->SetActive(!score.IsOwnPlayer);
}

}  // namespace QFN
