// The rows of an event's league table: a player, the borders of the promotion, demotion and Fire zones, and a gap.
// Rows are pooled by the list: every set-up rewrites all that a row shows, and a release forgets it.
#pragma once

#include <array>
#include <functional>

#include "account/player/GameEventTypes.h"
#include "core/ui/SmallComponents.h"
#include "currency/Balance.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Template.h"
#include "liveops/events/competition/CompetitionEventLeaderboard.h"
#include "ui/widgets/list/LoopScrollListItem.h"

namespace QFN {

class AsyncAvatar;
class Button;
class IContext;
class IGameEventManager;
class IGameEventResourceManager;
class Image;
class LocalizedTextPro;
class PlayerEventLeaderboardItem;
class RankBadgePosition;
class Text;
struct EventLeaderboardViewModel;
struct Sprite;
struct TextSpriteAsset;
template <class T>
class Service;

namespace PlayerItemTypeExtensions {

/// The line under an own row's name; empty for other rows.
[[nodiscard]] std::string GetAdditionalText(int playerItemType);

}  // namespace PlayerItemTypeExtensions

class EventLeaderboardItemView;

/// The player entry at an index of a table, or null for another kind of entry or an index out of range.
[[nodiscard]] const PlayerEventLeaderboardItem* PlayerRowAt(const EventLeaderboardRows& items, int index);

/// Where a table shows the player: the first own submitted and the first own unsubmitted entry, -1 for none.
struct OwnRowIndices {
    int submitted = -1, unsubmitted = -1;
};
[[nodiscard]] OwnRowIndices GetIndicies(const EventLeaderboardRows& items);

/// Takes the table that a submit answered: no score counts as shown any longer, the own unsubmitted entry starts again
/// from 0, and the own submitted entry's place is the last rank shown.
OwnRowIndices TakeSubmittedTable(IGameEventManager* gameEventManager, const std::string& eventUid,
                                 EventLeaderboardRows& items);

/// Follows which row views show the player's own entries, as a view is set up for an entry of a type.
template <class View>
void TrackOwnRowView(View& view, PlayerItemType type, Ref<View>& submitted, Ref<View>& unsubmitted) {
    if (type == PlayerItemType::OwnSubmitted)
        submitted = &view;
    else if (submitted.Get() == &view)
        submitted = nullptr;
    if (type == PlayerItemType::OwnUnsubmitted)
        unsubmitted = &view;
    else if (unsubmitted.Get() == &view)
        unsubmitted = nullptr;
}

/// Keeps the score of the player's row as seen, as the event's kind reads it: the unsubmitted row's in a regular
/// competition, the submitted row's in a casual or side-map one, none in the weekly tournament. False when the event is
/// no competition or is gone: then no rank is kept either.
bool KeepShownScore(IGameEventManager& gameEventManager, const std::string& eventUid,
                    const EventLeaderboardItemView* submitted, const EventLeaderboardItemView* unsubmitted);

/// What every row of one table draws from: the event's pictures, its prize places and the player's zone.
class EventLeaderboardCommonViewData {
public:
    explicit EventLeaderboardCommonViewData(IContext& context);

    /// Logs an event that is no competition, and then counts ten prize places.
    void Refresh(const EventLeaderboardViewModel& viewModel, float submittableRewardAlpha);
    [[nodiscard]] std::shared_ptr<const Sprite> GetSprite(const std::string& spriteName) const;

    std::shared_ptr<const Sprite> ScoreIcon;
    std::shared_ptr<const TextSpriteAsset> SpriteAsset;
    int PrizeCount = 10;
    bool IsEventEnded = false;
    std::function<bool()> AmIinPromotionZone = [] { return false; };
    std::function<bool()> AmIinDemotionZone = [] { return false; };
    float SubmittableRewardAlpha = 0.5f;
    std::string EventUid;

private:
    IGameEventManager* _gameEventManager = nullptr;
    IGameEventResourceManager* _resourceManager = nullptr;
};

struct EventLeaderboardColorStruct {
    Color BgColor, NameColor, PlaceColor, EdgeColor;
    std::optional<TextMaterial> TextMaterialOverride;
    Color OutlineColorForOverride, MainColorForOverride;
};

/// The colours of a player row in each of its looks, set in its template.
class EventLeaderboardItemSettings : public Component {
public:
    static void Describe(TypeBuilder<EventLeaderboardItemSettings>& type);

    [[nodiscard]] EventLeaderboardColorStruct GetColors(League league, bool enableLeagueColoring) const;
    [[nodiscard]] EventLeaderboardColorStruct ReadyToSubmitColors() const;
    [[nodiscard]] EventLeaderboardColorStruct OwnUnsubmittedColors() const;
    [[nodiscard]] EventLeaderboardColorStruct OwnSubmittedColors() const;
    /// The stripes' colour and their background's.
    [[nodiscard]] std::pair<Color, Color> GetStripeColor(bool readyToSubmit) const;
    [[nodiscard]] const TextMaterial& GetStandardMaterial() const { return _standardMaterial; }

private:
    [[nodiscard]] EventLeaderboardColorStruct Plain(Color name, Color place, Color edge) const;

    TextMaterial _standardMaterial, _outlinedMaterial;
    Color _currentScoreTextColor, _currentScoreTextOutlineColor;
    Color _ownUnsubmittedStripeBgColor, _ownUnsubmittedEdgeColor, _ownUnsubmittedNameColor, _ownUnsubmittedPlaceColor,
        _ownUnsubmittedStripeColor;
    Color _standardBgColor, _standardNameColor, _standardPlaceColor, _standardEdgeColor;
    Color _readyToSubmitStripeBgColor, _readyToSubmitNameColor, _readyToSubmitPlaceColor, _readyToSubmitEdgeColor,
        _readyToSubmitStripeColor;
    Color _bronzeBgColor, _bronzeNameColor, _bronzeEdgeColor;
    Color _silverBgColor, _silverNameColor, _silverEdgeColor;
    Color _goldBgColor, _goldNameColor, _goldEdgeColor;
    Color _fireBgColor, _fireNameColor, _fireEdgeColor;
};

/// A player on the table: picture, name, score, place, the prize of the place and the marks of friends and of the
/// player's own rows, which the list animates.
class EventLeaderboardItemView : public LoopScrollListItem {
public:
    static constexpr std::string_view ReadyToSubmitTextLoc = "READY_TO_SUBMIT_LOC";
    static constexpr std::array<std::string_view, 4> RibbonNames{"ribbon_1st", "ribbon_2nd", "ribbon_3rd",
                                                                 "ribbon_normal"};
    /// The reward of the row and where its button is, in the world.
    using RewardCallback = std::function<void(const CurrencyDictionary&, Vec3)>;

    static void Describe(TypeBuilder<EventLeaderboardItemView>& type);

    void Setup(const PlayerEventLeaderboardItem& item, const EventLeaderboardCommonViewData& commonViewData);
    void ChangeToReadyToSubmitState(const EventLeaderboardCommonViewData& commonViewData);
    void Throb(float scale, float duration, int loops, std::function<void()> onDone);
    void IncrementScoreTo(int target, float duration);
    void DecrementRankTo(int target, float duration);
    void SetPlayRankProgressFx(bool active);
    void SetRewardButtonCallback(RewardCallback callback) { _rewardCallback = std::move(callback); }
    void ApplyColors(const EventLeaderboardColorStruct& colorStruct);
    void SetupRewardView(League league, int place, const EventLeaderboardCommonViewData& commonViewData);
    void SetRewardAlpha(float alpha);
    void OnRelease() override;

    [[nodiscard]] virtual int Score() const { return _score; }
    virtual void SetScore(int score);
    [[nodiscard]] int Rank() const;
    void SetRank(int rank);

    [[nodiscard]] const PlayerEventLeaderboardItem* CachedItem() const { return _cachedItem.get(); }

private:
    void OnDisable() override;
    void ShiftUp(Node* node);
    void RestorePositions();
    void ShowAdditionalText(int type);
    [[nodiscard]] Node& ScaleTarget() const;

    Ref<Image> _background, _scoreIcon, _prizeBox, _placeRibbon, _stripesRoot, _friendMark, _innerOutline;
    Ref<AsyncAvatar> _avatar;
    Ref<Text> _nameText, _scoreText;
    Ref<RankBadgePosition> _rankBadge;
    Ref<Button> _rewardInfoButton;
    Ref<Node> _rewardAnchor, _additionalText, _upArrow, _downArrow;
    std::vector<Ref<Image>> _stripes;
    std::vector<Ref<LocalizedTextPro>> _additionalTexts;
    std::vector<Ref<Image>> _edges;
    std::vector<Ref<Node>> _localBackgrounds;
    Asset<Template> _rankProgressFxTemplate;
    Ref<Node> _rankProgressFx;
    Ref<EventLeaderboardItemSettings> _settings;
    float _yShift = 15;

    int _place = 0;
    League _league = League::Stone;
    int _score = 0;
    std::optional<std::string> _scoreOverride;
    std::shared_ptr<const PlayerEventLeaderboardItem> _cachedItem;
    Tween _throbTween, _scoreTween, _rankTween;
    std::vector<std::pair<Ref<Node>, float>> _shifted;
    float _initialScale = 1;
    RewardCallback _rewardCallback;
};

/// A divider with one text that counts the players of a zone.
class EventLeaderboardBorderItemView : public LoopScrollListItem {
public:
    static void Describe(TypeBuilder<EventLeaderboardBorderItemView>& type);

    virtual void Setup(int numberOfPlayers, const EventLeaderboardCommonViewData& commonViewData) {}
    void OnRelease() override;

protected:
    void ShowCount(std::string_view textId, int numberOfPlayers, const EventLeaderboardCommonViewData& commonViewData);

    Ref<LocalizedTextPro> _text;
};

class EventLeaderboardPromotionItemView : public EventLeaderboardBorderItemView {
public:
    static constexpr std::string_view DefaultLoc = "N_PLACE_TO_PROMOTE_LOC";
    static constexpr std::string_view EventEndedLoc = "EVENT_ENDED_PROMOTION_LOC";
    static void Describe(TypeBuilder<EventLeaderboardPromotionItemView>& type);
    void Setup(int numberOfPlayers, const EventLeaderboardCommonViewData& commonViewData) override;
};

class EventLeaderboardDemotionItemView : public EventLeaderboardBorderItemView {
public:
    static constexpr std::string_view DefaultLoc = "N_PLACE_TO_DEMOTE_LOC";
    static void Describe(TypeBuilder<EventLeaderboardDemotionItemView>& type);
    void Setup(int numberOfPlayers, const EventLeaderboardCommonViewData& commonViewData) override;
};

class EventLeaderboardFireLeagueItemView : public EventLeaderboardBorderItemView {
public:
    static constexpr std::string_view DefaultLoc = "N_PLACE_TO_BEAT_FIRE_LOC";
    static constexpr std::string_view EventEndedLoc = "EVENT_ENDED_PROMOTION_LOC";
    static void Describe(TypeBuilder<EventLeaderboardFireLeagueItemView>& type);
    void Setup(int numberOfPlayers, const EventLeaderboardCommonViewData& commonViewData) override;
};

/// Where the server left rows out.
class EventLeaderboardDotsItemView : public LoopScrollListItem {
public:
    static void Describe(TypeBuilder<EventLeaderboardDotsItemView>& type);
};

}  // namespace QFN
