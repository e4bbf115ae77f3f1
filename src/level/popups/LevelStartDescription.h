#pragma once

#include <array>
#include <functional>
#include <vector>

#include "board/render/TileRevealer.h"
#include "core/context/Service.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"
#include "match3/model/TileTypes.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class Animator;
class GoalViewHelper;
class IConfig;
class Image;
class Level;
class POIManager;
class LevelNarrativeController;
class LocalizedTextPro;
class LockManager;
class IEventDispatcher;
class ItemsListPanel;
class Text;
struct Sprite;

namespace Match3 {
class Grid;
class TilesResources;
}  // namespace Match3

/// The ribbon that announces a ticking bomb, with the moves on its counter.
class LevelStartTickingBombRibbonView : public Component {
public:
    static void Describe(TypeBuilder<LevelStartTickingBombRibbonView>& type);

    /// Without the board's tiles, a normal ticking tile keeps the ribbon's own colours.
    void Setup(bool isNormalAndTicking, Match3::TileKinds kind, int count, const Match3::TilesResources* tiles);

private:
    Ref<Node> _tickingState;
    Ref<Text> _tickingCount;
    Ref<Node> _normalAndTickingState;
    Ref<Text> _normalAndTickingCount;
    std::vector<Ref<Image>> _mainImages;
    std::vector<Ref<Image>> _secondaryImages;
};

/// What a level's board says of its ticking tile: defaults, unless one is found.
struct TickingBombOnLevel {
    bool Found = false;
    bool IsNormalAndTicking = false;
    Match3::TileKinds Kind = Match3::TileKinds::Blue;
    int Moves = 5;
};
[[nodiscard]] TickingBombOnLevel TryFindTickingBombOnLevel(const Match3::Grid& grid);

/// The card over the level screen at a level's start: its title, stage, target score, goals, and the ribbon of a
/// ticking bomb or of hidden animals. It closes by itself after its opening, or when the level's start dialog ends.
/// Owned by the root of the template "LevelStartDescriptionPanel".
class LevelStartDescriptionViewPresenter : public ModalsViewPresenter {
public:
    static constexpr auto VIP_LEVEL_TITLE_FORMAT = "VIP_LEVEL_TITLE_FORMAT";

    static void Describe(TypeBuilder<LevelStartDescriptionViewPresenter>& type);

    void Setup(IContext& levelContext, const Level& level, const GoalViewHelper& goalViewHelper);
    void SetupNarrative(bool waitForNarrative) { _pausedByNarrative = waitForNarrative; }
    void PlayCloseAnimation();

    Signal<> OnOutroStartedEvent;
    /// The start dialog must be shown now.
    Signal<> DialogCalled;

protected:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnCloseButton() override;

private:
    void OnOpeningFinished();
    void OnOutroStarted();
    [[nodiscard]] std::string TitleOf(const Level& level) const;

    Ref<LocalizedTextPro> _levelTitle;
    Ref<Text> _scoreText;
    Ref<Node> _scoreRow;
    std::vector<Ref<LocalizedTextPro>> _modeTexts;
    Ref<ItemsListPanel> _goalList;
    Ref<Animator> _animator;
    float _revealSoundOffset = 0.28f;
    float _pauseBeforeClosing = 0.5f;
    std::vector<Ref<Node>> _ribbons;
    Ref<Node> _hideAndSeekRibbon;
    Ref<LevelStartTickingBombRibbonView> _tickingBombRibbon;
    Ref<Node> _whiteBackground;
    float _heightWithoutRibbon = 300, _heightWithRibbon = 370;
    Ref<Node> _goldenBandOfCoins;
    Ref<Node> _betterMascotIcon;
    Ref<Node> _bestMascotIcon;
    Ref<Node> _silverStar;
    Ref<Node> _goldStar;
    Ref<Image> _topBarHead, _topBarBody, _topBarTail;
    std::array<Asset<Sprite>, 3> _heads, _bodies, _tails;

    bool _pausedByNarrative = false;
    Tween _closeDelay;
    Tween _soundDelay;
    Service<LockManager> _lockManager;
    Service<IConfig> _config;
    Service<POIManager> _poiManager;
};

/// Opens the card at a level's start, and the level's start dialog when the board has been revealed.
class LevelStartDescriptionController : public BaseModalsController<LevelStartDescriptionViewPresenter> {
public:
    using IModalsController::Setup;
    /// `levelContext` holds the level's narrative, goals and tiles.
    void Setup(IContext& levelContext, std::shared_ptr<const Level> level, std::function<void()> onHidden);
    [[nodiscard]] bool CanBypassTransition() const override { return true; }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnTileRevealFinished(const Match3::TileRevealFinishedEvent& event);
    void ShowDialog();
    void Closed();

    Ref<IContext> _levelContext;
    std::shared_ptr<const Level> _level;
    std::function<void()> _onHidden;
    Service<IEventDispatcher> _eventDispatcher;
};

}  // namespace QFN
