// The leaderboard block of the race pop-ups: a row and a prize widget for each place of the stage's standings.
#pragma once

#include <functional>

#include "base/Math.h"
#include "base/OrderedMap.h"
#include "core/context/Service.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class AsyncAvatar;
class Button;
class CurrencyIconsLoader;
class IContext;
class IGameEventResourceManager;
class IRacePlayerProgressRenderer;
class RaceProgressBarRenderer;
class Text;
class ISocialManager;
struct PlayerRowViewData;
struct RaceCompetitionViewModel;

using RaceClaimCallback = std::function<void()>;
/// The place index of the prize, and where its bubble points.
using RaceShowRewardCallback = std::function<void(int placeIndex, Vec3 position)>;

/// One participant: name, avatar and the race's progress renderer.
class RaceCompetitionPlayerView : public Component {
public:
    static constexpr auto RaceProgressRenderer = "RaceProgressRenderer";

    static void Describe(TypeBuilder<RaceCompetitionPlayerView>& type);

    virtual void InitWithContext(IContext& context);
    virtual void Refresh(const PlayerRowViewData& row, int index, int scoreGoal, const std::string& raceEventUid,
                         const std::string& raceStageUid, bool displayScores);
    void SetEnabled(bool enabled);
    Tween StartTransitionToActualState(const PlayerRowViewData& row, int index, int scoreGoal,
                                       std::function<void()> action);
    void Hide();

protected:
    /// Null, logged by the resource service, when the race's settings are not loaded.
    IRacePlayerProgressRenderer* GetOrCreateProgressRenderer(const std::string& raceEventUid);

    IRacePlayerProgressRenderer* ProgressRenderer = nullptr;

private:
    Ref<Text> _nameText;
    Ref<AsyncAvatar> _asyncAvatar;
    Ref<Node> _rectProgressRendererHolder, _canvasToShowHide;
    Ref<Node> _ownPlayerAvatarBgCanvas, _otherPlayerAvatarBgCanvas, _friendPlayerAvatarBgCanvas;
    Color _normalNicknameColor = Color::White(), _friendNickNameColor = Color::White();
    OrderedMap<std::string, Ref<RaceProgressBarRenderer>> _progressRenderers;
    Service<IGameEventResourceManager> _resourceManager;
    Service<ISocialManager> _socialManager;
};

class RaceEventPlayerView : public RaceCompetitionPlayerView {};

/// A row whose renderer shows the stage's food.
class FoodCarnivalPlayerView : public RaceCompetitionPlayerView {
public:
    static void Describe(TypeBuilder<FoodCarnivalPlayerView>& type);

    void InitWithContext(IContext& context) override;
    void Refresh(const PlayerRowViewData& row, int index, int scoreGoal, const std::string& raceEventUid,
                 const std::string& raceStageUid, bool displayScores) override;

private:
    Service<CurrencyIconsLoader> _currencyIconsLoader;
};

/// The prize of a place: hidden, claimable by the player, or revealed for another participant. Its animator has the
/// state "HiddenState" and the triggers "Claim" and "Show", whose clips end in the two transition calls.
class RaceCompetitionPrizeWidget : public Component {
public:
    static constexpr auto HiddenHash = "HiddenState";
    static constexpr auto ClaimTrigger = "Claim";
    static constexpr auto ShowTrigger = "Show";

    static void Describe(TypeBuilder<RaceCompetitionPrizeWidget>& type);

    void Refresh(const PlayerRowViewData& row, int index, int scoreGoal, RaceClaimCallback claimCallback,
                 RaceShowRewardCallback showRewardCallback);
    void StartTransitionToActualState(const PlayerRowViewData& row, int scoreGoal, int index);
    void Hide();
    void OnClaimTransitionFinished() { OnClaimStateEnter(); }
    void OnShowTransitionFinished() { OnShowStateEnter(); }

protected:
    /// Whether the prize of this place may be shown once reached.
    [[nodiscard]] virtual bool CanReveal(int index) const { return true; }

private:
    void OnHideStateEnter();
    void OnClaimStateEnter();
    void OnShowStateEnter();
    void OnClaimButton();
    void OnShowRewardButton();

    Ref<Animator> _animator;
    Ref<Button> _claimButton;
    Ref<Node> _claimButtonCanvas, _raceOverStateCanvas, _hideStateCanvas;
    std::vector<Ref<Button>> _showRewardButtons;
    Ref<Node> _rewardInfoTargetForHiddenState, _rewardInfoTargetForRaceOverState;
    Ref<Node> _finishImageGo;
    RaceClaimCallback ClaimButtonCallback;
    RaceShowRewardCallback ShowRewardButtonCallback;
    int Index = 0;
    bool AlreadyShown = false;
};

class RaceEventPrizeWidget : public RaceCompetitionPrizeWidget {};

/// Only the winner's prize is shown.
class FoodCarnivalPrizeWidget : public RaceCompetitionPrizeWidget {
protected:
    [[nodiscard]] bool CanReveal(int index) const override { return index == 0; }
};

/// The block of the world race and the food carnival. Rows stay hidden until filled.
class RaceCompetitionLeaderboardView : public Component {
public:
    static void Describe(TypeBuilder<RaceCompetitionLeaderboardView>& type);

    virtual void InitWithContext(IContext& context);
    virtual void Refresh(const RaceCompetitionViewModel& viewModel, RaceClaimCallback claimCallback,
                         RaceShowRewardCallback showRewardCallback);
    /// All rows that moved, or stand exactly at the goal, animate together.
    virtual void TryStartTransitionToActualState(const RaceCompetitionViewModel& viewModel);
    virtual void Hide();

private:
    std::vector<Ref<RaceCompetitionPlayerView>> _playerViews;
    std::vector<Ref<RaceCompetitionPrizeWidget>> _prizeWidgets;
    Tween _transitionTweener;
};

class RaceEventLeaderboardView : public RaceCompetitionLeaderboardView {};
class FoodCarnivalLeaderboardView : public RaceCompetitionLeaderboardView {};

/// A disco rush participant: a plain score that counts up.
class DiscoRushPlayerView : public Component {
public:
    static void Describe(TypeBuilder<DiscoRushPlayerView>& type);

    void InitWithContext(IContext& context);
    void Refresh(const PlayerRowViewData& row);
    void SetEnabled(bool enabled);
    void StartCounter(const PlayerRowViewData& row, int scoreGoal, bool isFirst);

private:
    Ref<Text> _nameText;
    Ref<AsyncAvatar> _asyncAvatar;
    Ref<Node> _canvasToShowHide;
    std::vector<Ref<Node>> _ownPlayerAvatarBgCanvas;
    Ref<Node> _friendPlayerAvatarBgCanvas;
    Ref<Text> _progressText;
    Service<ISocialManager> _socialManager;
};

/// The first place's reward icon, which opens the prize bubble.
class DiscoRushPrizeWidget : public Component {
public:
    static void Describe(TypeBuilder<DiscoRushPrizeWidget>& type);

    void Refresh(int index, RaceShowRewardCallback showRewardCallback);
    void StartTransitionToActualState(int index);

private:
    Ref<Node> _rewardInfoTarget, _rewardIcon;
    std::vector<Ref<Button>> _showRewardButtons;
};

class DiscoRushLeaderboardView : public Component {
public:
    static void Describe(TypeBuilder<DiscoRushLeaderboardView>& type);

    void InitWithContext(IContext& context);
    void Refresh(const RaceCompetitionViewModel& viewModel, RaceShowRewardCallback showRewardCallback);
    void TryStartTransitionToActualState(const RaceCompetitionViewModel& viewModel);
    void Hide();

private:
    std::vector<Ref<DiscoRushPlayerView>> _discoRushPlayerView;
    std::vector<Ref<DiscoRushPrizeWidget>> _discoRushPrizeWidgets;
};

}  // namespace QFN
