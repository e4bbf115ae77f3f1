#pragma once

#include "base/Math.h"
#include "core/context/Service.h"
#include "currency/Balance.h"
#include "engine/animation/Curve.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class Button;
class CurrencyIconsLoader;
class GenericResourceProvider;
class IContext;
class IGameEventManager;
class IGameEventMilestone;
class IGameEventWithMilestones;
class ILocalizationManager;
class IModalsBuilder;
class IPlayerManager;
class IUIWalletManager;
class Image;
class Text;
class WalletManager;

/// The milestone's prize on the unified widget, and its showcase when the milestone is reached: a single prize flies
/// across the screen, waits for a tap and opens; a gift box opens in the reward pop-up. Each is paid as one
/// transaction.
class CollectGameEventRewardController : public Component {
public:
    static void Describe(TypeBuilder<CollectGameEventRewardController>& type);

    void Init(IContext& context);
    void Refresh(const IGameEventMilestone& milestone);
    void UpdateIconsAndText(const IGameEventMilestone& milestone);
    void UpdateRewardIconVisibility(bool showSpineGiftBox, bool showRibbon);
    void HideReward();
    void PrepareScrimCanvas();
    void PrepareScrimWithGiftBox();
    void ResetScrimCanvas();
    void ResetImageState();
    void SetAnimationActiveFlag(bool active) { _isAnimationActive = active; }
    [[nodiscard]] bool IsAnimationActive() const { return _isAnimationActive; }
    [[nodiscard]] float DelayBeforeStartGiftBoxFly() const { return _delayBeforeStartGiftBoxFly; }
    [[nodiscard]] bool IsWaitingForTap() const { return _waitingForTap; }
    /// The milestone whose reward was credited last since `ForgetCreditedMilestone`, -1 for none.
    [[nodiscard]] int CreditedMilestone() const { return _creditedMilestone; }
    void ForgetCreditedMilestone() { _creditedMilestone = -1; }

    Routine AnimateReachedSingleGoalShowcase(const IGameEventMilestone& milestone);
    Routine WaitBeforeTap();
    Routine GiveReward(std::string eventUid, int iteratedMilestoneIndex);
    Routine LaunchRewardTransaction(std::string eventUid, CurrencyDictionary rewardDict, int milestoneIndex);
    /// Pays a reached milestone's prize into the wallet and counts the milestone paid; the caller saves. False when
    /// nothing went into the wallet.
    bool CreditMilestone(const std::string& eventUid, const CurrencyDictionary& reward, int milestoneIndex);
    Routine ShowcaseNextGoal(std::string eventUid, int iteratedMilestoneIndex);
    Routine PlayDelayedClip(float timer, std::string clipId);
    /// Until the animation event clears the flag, or for at most AnimationEventPatience seconds.
    Routine WaitForAnimationEvent(bool& waiting);
    static constexpr double AnimationEventPatience = 3;

    void OnAnimationEvent(const std::string& name);
    void CollectRewardButtonHandler() { _waitingForTap = false; }

private:
    void OnDestroy() override;
    [[nodiscard]] IGameEventWithMilestones* Milestones(const std::string& eventUid) const;
    [[nodiscard]] std::vector<Vec3> PathPoints(const std::vector<Ref<Node>>& path);
    void SetScrimAlpha(float alpha);

    float _reachedGoalFlyDuration = 1, _delayBeforeStartImpact = 0.75f, _delayBeforeStartGiftBoxFly = 0.75f;
    float _scrimTargetAlpha = 0.3f, _showTextDuration = 0.3f, _scrimDisappearDuration = 0.5f, _maxTimeToTap = 5;
    float _openingDuration = 0.5f, _nextGalFlyDuration = 1;
    std::vector<Ref<Node>> _transformsReachedShowcasePath, _transformsNextShowcasePath;
    Curve _reachedShowcaseCurve = Ease::InOutSine, _nextShowcaseCurve = Ease::InOutSine;

    Ref<Button> _collectRewardButton;
    Ref<Node> _scrimCanvas;
    Ref<Image> _scrimImage, _scoreIcon, _rewardIcon;
    Ref<Text> _rewardAmount;
    Ref<Animator> _rewardAnimator, _textAnimator;
    Ref<Node> _rewardImageHolder, _giftboxImageHolder, _rewardRibbonObject;

    Service<WalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IGameEventManager> _gameEventManager;
    Service<IPlayerManager> _playerManager;
    Service<GenericResourceProvider> _genericResources;
    Service<CurrencyIconsLoader> _iconsLoader;
    Service<ILocalizationManager> _localization;

    std::vector<Vec3> CoordsTempList;
    CurrencyDictionary RewardTempDict;
    bool _waitingForTap = false, _waitingForReachedFlyStart = false, _waitingForBackFlyStart = false;
    bool _waitingForFinalImpact = false, _isAnimationActive = false;
    int _creditedMilestone = -1;
    Vec3 _initialHolderPosition{0};
    Ref<Node> _initialHolderParent;
};

}  // namespace QFN
