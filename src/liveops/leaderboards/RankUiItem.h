// The rows of the global leaderboards: a player's and a team's.
#pragma once

#include <array>

#include "core/context/Service.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Template.h"
#include "ui/widgets/list/LoopScrollListItem.h"

namespace QFN {

class AsyncAvatar;
class Button;
class FlagsLoader;
class ILocalizationManager;
class Image;
class LevelsOrderingManager;
class LocalizedTextPro;
class LoopScrollSnappedItemVisibilitySwitcher;
class RankBadgePosition;
class SetTouchableAnchors;
class SharedAtlas;
class Text;
class WeeklyLeaderboardRewardsManager;
struct LeaderboardScore;

/// The tint of the prize boxes and ribbons beyond the third place.
class RankColorPalette : public Component {
public:
    static void Describe(TypeBuilder<RankColorPalette>& type);

    [[nodiscard]] Color GetOutOfThreeTintColor() const { return _outOfThreeTintColor; }

private:
    Color _outOfThreeTintColor{0.62f, 0.72f, 0.86f, 1};
};

/// A player on a global leaderboard: place, picture, name, where he travels or his weekly score, and on the weekly
/// board the prize of his place.
class RankUiItem : public LoopScrollListItem, public IScrollable {
public:
    static constexpr std::string_view STATUS_TEXT_LOC_KEY = "SOCIAL_RANK_ITEM_LAST_LOCATION_AND_LEVEL";
    static constexpr std::string_view STATUS_TEXT_EMPTY_LOC_KEY = "SOCIAL_RANK_ITEM_STATIC_STATUS_LABEL";
    static constexpr std::string_view YOUR_NAME_LOC_KEY = "YOU_STANDART";
    static constexpr std::string_view SCORE_THIS_WEEK_LOC = "SCORE_THIS_WEEK_LOC";
    static constexpr std::array<std::string_view, 4> RibbonNames{"generic_ribbon_yellow", "generic_ribbon_purple",
                                                                 "generic_ribbon_yellow", "generic_ribbon_blue"};
    static constexpr std::array<std::string_view, 4> BoxNames{"generic_box_red", "generic_box_blue",
                                                              "generic_box_bronze", "generic_box_grey"};

    static void Describe(TypeBuilder<RankUiItem>& type);

    void Init(const LeaderboardScore& score, ILocalizationManager& localizationManager,
              LevelsOrderingManager& levelsOrderingManager, const SharedAtlas& spriteAtlas, bool isWeeklyTournament,
              WeeklyLeaderboardRewardsManager* rewardsManager,
              LoopScrollSnappedItemVisibilitySwitcher* loopScrollSnappedItemVisibilitySwitcher);
    void DecrementPositionInstant(int delta);
    void IncrementPositionInstant(int delta);
    void SetPlayRankProgressFx(bool active);

    [[nodiscard]] static std::string_view PositionToBoxSpriteName(int position);
    [[nodiscard]] static std::string_view PositionToRibbonSpriteName(int position);
    [[nodiscard]] Color PositionToBoxAndRibbonTintColor(int position) const;

    void InitItem(int itemId) override {}
    void UninitItem() override;

    /// The player's uid and where the prize marker is, in the world.
    Signal<const std::string&, Vec3> RewardButtonClicked;

private:
    void OnDisable() override;
    void OnRewardButton();
    [[nodiscard]] std::string StatusText(const LeaderboardScore& score, ILocalizationManager& localization,
                                         LevelsOrderingManager& levels) const;

    Ref<Text> _rankText;
    Ref<RankBadgePosition> _badgePosition;
    Ref<Text> _trophiesText;
    Ref<Node> _bgHolder, _localBGHolder;
    Ref<Node> _weeklyIcon, _topPlayersIcon;
    Asset<Template> _progressFx;
    Ref<Node> _rewardPositionProvider;
    Ref<Button> _rewardButton;
    Ref<Node> _rewardHolder;
    Ref<Image> _rewardBoxImage, _rewardRibbonImage;
    Ref<RankColorPalette> _colorPalette;
    /// Keeps the row's touches between the list's pinned copies.
    Ref<SetTouchableAnchors> _setTouchableAnchors;
    Ref<AsyncAvatar> _asyncAvatar;
    /// The avatar's flag, hidden for a player without a country, whom a reused row must not show another's.
    Ref<Node> _flagImage;
    Ref<Text> _nameText;
    int _currentPosition = 0;
    Ref<Node> _ranksAnimationFxRoot;
    std::string _currentUid;
};

/// A team on a global leaderboard: place, logo, name, flag and score.
class TeamLeaderboardItem : public LoopScrollListItem, public IScrollable {
public:
    static void Describe(TypeBuilder<TeamLeaderboardItem>& type);

    void Init(const LeaderboardScore& score, FlagsLoader* flagsLoader);

    void InitItem(int itemId) override {}
    void UninitItem() override {}

private:
    Ref<Text> _teamNameText;
    Ref<Node> _bgHolder, _localBGHolder;
    Ref<Text> _scoreText, _placeText;
    std::vector<Asset<Sprite>> _placeSprites;
    Ref<Image> _placeImage, _flagImage;
    Ref<class TeamLogoView> _teamLogoView;
};

}  // namespace QFN
