// The goals of the level on its screen: one counter for each, the score's text, and the flights of collected pieces.
#pragma once

#include <optional>
#include <vector>

#include "base/OrderedMap.h"
#include "board/render/LevelLinks.h"
#include "core/context/IContext.h"
#include "core/events/Events.h"
#include "core/motion/FlySettings.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"
#include "level/screen/LevelRevealer.h"
#include "level/views/ItemsListPanel.h"

namespace QFN {

class DoFlyAnimator;
class Button;
class GameEventIcon;
class GenericSpeechBubble;
class InfoController;
class GoalIconFlyAnimator;
class WaypointFlyAnimator;
class IEventDispatcher;
class StealingManager;
class IGameEventMatch3Manager;
class Level;
class Image;
class Particles;
class ProgressBar;
class Animator;
class Template;
class Text;
struct Sprite;

namespace Match3 {
class CommonSettings;
class GoalsSystem;
class RendererContainers;
class SharedGoalVisualSettingsAsset;
struct FlightChoice;
class TileController;
class TileResourceSelector;
class TilesResources;
}  // namespace Match3

/// A counter of the panel reached zero. Raised on the next frame.
QFN_EVENT(GoalUiItemFilled, Match3::GoalType);

/// What the panel asks of each goal it shows.
class IGoalUiElement {
public:
    virtual ~IGoalUiElement() = default;
    [[nodiscard]] virtual bool IsCompleted() const = 0;
    virtual void Highlight(const std::vector<Asset<Template>>& templates) = 0;
    virtual void StopHighlight() = 0;
};

/// How one goal looks, made anew for each request.
struct GoalViewData {
    Match3::GoalType Type = Match3::GoalType::None;
    Asset<Sprite> Sprite;
    Color Color{1, 1, 1, 1};
    int TotalCount = 0;
    int LeftCount = 0;

    [[nodiscard]] ItemListPanelViewData ToItemListViewData() const { return {Sprite, TotalCount, LeftCount}; }
};

/// The goals of the level being played, as the panel and the retry form show them. A service of the level's context.
class GoalViewHelper : public IContextInitializable {
public:
    void InitializeByContext(IContext& context) override;
    /// Colours first, from White to Green, then the other goals from the highest value down.
    [[nodiscard]] std::vector<GoalViewData> GetGoalsViewData() const;

private:
    Service<Match3::TilesResources> _tilesResources;
    Service<Match3::TileResourceSelector> _tileResourceSelector;
    Service<Match3::GoalsSystem> _goalsSystem;
};

/// One goal's counter.
class GoalResourceItem : public Component, public IGoalUiElement {
public:
    static void Describe(TypeBuilder<GoalResourceItem>& type);

    void Init(const GoalViewData& viewData);
    void Init(Asset<Sprite> sprite);
    void DisplayAmount();
    /// Never below zero. A number stays in place of the check mark when `keepNumber` is set.
    void ChangeCounter(int delta, bool keepNumber = false);
    void DecreaseCounter(bool keepNumber) { ChangeCounter(-1, keepNumber); }
    void ShowCheckmark();
    /// The count before.
    int SetValueToZero();
    void PlayHit();
    void PlayParticleAnimation();

    [[nodiscard]] bool IsCompleted() const override { return Count < 1; }
    void Highlight(const std::vector<Asset<Template>>& templates) override;
    void StopHighlight() override;
    [[nodiscard]] Image* GetIcon() const;
    [[nodiscard]] Asset<Sprite> GetSprite() const;

    int Count = 0;
    Match3::GoalType GoalType = Match3::GoalType::None;
    /// The number is what was gathered, written "+N", not what is left: the event's item counts up beside goals that
    /// count down.
    bool ShowsGain = false;

private:
    void OnWake() override;
    Routine CollectFeedback();

    Ref<Image> _icon;
    Ref<Text> _amountText;
    Ref<Node> _checkMark;
    Ref<Particles> _hitParticles;
    Ref<Node> _highlightHolder;
    float _shineTime = 0.2f;
    float _collectFeedbackDuration = 0.416f;
    Ref<Node> _animatedAnchor;
    Curve _scaleX = Curve::Constant(1), _scaleY = Curve::Constant(1);

    Vec3 _defaultScale{1};
    std::vector<Ref<Node>> _highlights;
    RoutineHandle _feedback;
};

/// The level's score against its target, when it has one.
class ScoreGoalTextController : public Component, public IGoalUiElement {
public:
    static void Describe(TypeBuilder<ScoreGoalTextController>& type);
    static constexpr float Duration = 1;

    void Init(int targetScore);
    /// Whether this delta completed the goal.
    bool IncrementScore(int delta);
    void RefreshCurrentScore(int score);

    [[nodiscard]] bool IsCompleted() const override { return _current >= _target; }
    void Highlight(const std::vector<Asset<Template>>& templates) override;
    void StopHighlight() override;

private:
    void Refresh(int previous);
    void Finalize();

    Ref<Text> _scoreText, _completedScoreText;
    Ref<Node> _checkMark;
    Ref<ProgressBar> _progressBar;
    Ref<Image> _progressImage;
    Asset<Sprite> _normalProgressSprite;
    Ref<Animator> _progressAnimator;

    int _target = 0, _current = 0;
    Tween _tween;
};

/// The goal panel's counter of the live event's points, while the level carries them.
class GoalResourcesPanelGameEventHandler : public Component {
public:
    static void Describe(TypeBuilder<GoalResourcesPanelGameEventHandler>& type);

    void Init(IContext& context);
    /// Counts the points up and shows their label over the cell.
    void OnGameEventScoreCollected(Match3::Coords cell, int count);
    [[nodiscard]] bool IsActive() const { return _active; }
    /// Whether every tile of the level's event kind counts, so that a match of them is counted as one group; else
    /// only the labelled tiles count, one by one, whatever else the match took.
    [[nodiscard]] bool CountsWholeMatches() const;

    /// A tap on the item: the flame's meaning while it burns, else what the item counts.
    void OnTapped();

protected:
    /// Its animator plays the item's entrance, and is switched off a while later on the entrance's last pose.
    void OnEnable() override;

private:
    void OnSetupEvent();
    Routine SwitchOffAnimator();

    Ref<GoalResourceItem> _eventGoalItem;
    Ref<GameEventIcon> _eventIcon;
    std::vector<Ref<Button>> _aboutButtons;
    Ref<GenericSpeechBubble> _about;
    Ref<Node> _doubledBadge;
    Ref<InfoController> _doubleInfo;
    Ref<Animator> _animator;
    float _animatorSwitchOffDelay = 5;

    Service<IGameEventMatch3Manager> _gameEventMatch3Manager;
    Service<Match3::RendererContainers> _rendererContainers;
    Service<Match3::IGridController> _gridController;
    bool _active = false;
};

/// The goal panel at the top of the level's screen. Registered in the level's context, also as the playback's
/// IGoalDisplay.
class GoalResourcesPanel : public Component,
                           public IContextInitializable,
                           public IContextReleasable,
                           public Match3::IGoalDisplay,
                           public Match3::IBoardRevealObserver,
                           public ILevelRevealObserver {
public:
    static void Describe(TypeBuilder<GoalResourcesPanel>& type);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext&) override {}

    void FillGoals(const Level& level);
    void Clear();

    void VisualizeGoalProgressIfNeeded(const Match3::GoalProgress& progress) override;
    void OnTileCreated(const Match3::Tile& tile) override;
    void OnTileModCreated(Match3::TileState mod) override;
    void OnTileModRemoved(Match3::Coords coords, Match3::TileState mod, Match3::DamageSource damageSource) override;
    void AddGoals(const Match3::Grid& grid, const Match3::GoalsSystem& goals, Match3::GoalType goalType) override;
    void SetAllGoalsFinished() override;
    void OnScoreChanged(int delta) override;
    void OnVaduScoreChanged(int delta, bool shouldAnimateVadu) override;

    void OnLevelRevealStart() override;
    void OnBoardRevealStart() override;

    [[nodiscard]] const std::vector<Ref<GoalResourceItem>>& AllItems() const { return _items; }
    [[nodiscard]] GoalResourceItem* ItemFor(Match3::GoalType goal) const;

private:
    GoalResourceItem& CreateItem(Node& row, const GoalViewData& data);
    void IncreaseItemCount(GoalResourceItem& item, const Match3::GoalProgress& progress);
    void HandleGameEventScoreGoal(Match3::Coords cell, int sameTileCount);
    [[nodiscard]] GoalIconFlySettings GetGoalAnimationFromFx(GoalResourceItem& item, const Match3::FlightChoice& choice,
                                                             std::optional<int> skin, Vec2 start);
    void AchieveAtomicGoalStep(GoalResourceItem& item);
    void HandleGoalFilled();
    void IncrementCounter(GoalResourceItem& item, int n);
    void RefreshRows();
    void Raise(Match3::GoalType goal);
    [[nodiscard]] std::optional<Match3::GoalType> ParentOf(Match3::GoalType child) const;
    Routine RevealItems();

    float _goalRevealDelay = 0.3f;
    float _goalRevealTime = 0.6f;
    Curve _goalRevealEase{Ease::OutBack};
    float _itemScale = 1;
    Asset<Template> _goalItemPrefab;
    Ref<Node> _firstRow, _secondRow;
    Ref<ScoreGoalTextController> _scoreGoalText;
    Ref<GoalResourcesPanelGameEventHandler> _gameEventHandler;
    /// The cells of the event's points that one match brought, until all of them have come.
    std::vector<Match3::Coords> _gameEventScoreBatch;
    std::optional<Match3::Coords> _lastGameEventLabelCell;
    std::vector<Asset<Template>> _highlightTemplates;
    Asset<Match3::SharedGoalVisualSettingsAsset> _sharedGoalVisualSettings;

    std::vector<Ref<GoalResourceItem>> _items;
    std::vector<IGoalUiElement*> _elements;
    OrderedMap<Match3::GoalType, Ref<GoalResourceItem>> _itemsByGoal;
    bool _allGoalsFinished = false;

    Service<IEventDispatcher> _eventDispatcher;
    Service<Match3::TileResourceSelector> _tileResourceSelector;
    Service<Match3::IGridController> _gridController;
    Service<Match3::TileController> _tileController;
    Service<DoFlyAnimator> _doFlyAnimator;
    Service<GoalIconFlyAnimator> _goalIconFlyAnimator;
    Service<WaypointFlyAnimator> _waypointFlyAnimator;
    Service<Match3::RendererContainers> _rendererContainers;
    Service<GoalViewHelper> _goalViewHelper;
    Service<Match3::CommonSettings> _commonSettings;
    Service<Match3::GoalsSystem> _goalsSystem;
    Service<StealingManager> _stealingManager;
};

}  // namespace QFN
