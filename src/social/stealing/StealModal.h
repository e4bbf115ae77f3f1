#pragma once

#include <functional>
#include <optional>

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Routine.h"
#include "social/stealing/StealEvents.h"
#include "social/stealing/StealingManager.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class Animator;
class GenericSpeechBubble;
class ICoroutineExecutor;
class IEventDispatcher;
class LocalizedTextPro;
class Rig;
class SkeletonUiRandomPlayer;
class SocialUserInfoView;
class Text;

/// The coins that the mascot brought back: two bags fly into their places, and a tap on the background ends it.
class StealRewardScreen : public Component {
public:
    static void Describe(TypeBuilder<StealRewardScreen>& type);

    void SetupCoinReward(int number);
    /// `callback` runs once, at the first tap on the background after the entrance.
    void Show(std::function<void()> callback);
    void Hide(std::function<void()> onHideCompletedCallback);

    void PlayIntroSound();
    void OnShowAnimationCompleted();
    void OnHideAnimationCompleted();

private:
    void Fly(Node& reward, Node& destination, float delay);
    void OnBackground();

    std::vector<Ref<Text>> _coinRewardTexts;
    Ref<Node> _root;
    Ref<Node> _firstReward, _secondReward;
    Ref<Node> _firstRewardDestination, _secondRewardDestination;
    Ref<Node> _origin;
    float _delayOfFirstRewardAppearing = 2;
    float _delayBetweenRewards = 0.5f;
    float _flightDuration = 0.6f;
    Ease _easeType = Ease::Linear;
    Ref<Animator> _animator;
    Ref<Button> _bgButton;
    std::function<void()> _callback;
    std::function<void()> _onHideCompletedCallback;
    std::vector<Tween> _flights;
};

/// The steal pop-up's two pages: the victim and the mascot that the player sends, then what the victim lost and what
/// the player got, and the reward screen.
class StealViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<StealViewPresenter>& type);

    /// No uid picks the default victim.
    void Setup(std::optional<std::string> selectedTargetUid, bool fromTargetSelection);

    /// The victim's uid, or none, and whether it is a revenge.
    Signal<const std::optional<std::string>&, bool> StealButtonClicked;
    Signal<> RewardCollected;
    /// The player wants another victim.
    Signal<> ChangeTargetRequested;

    void SendButtonHandler();
    void ChangeTargetButton();
    void InfoButtonHandler();
    void FbButtonHandler() {}
    void ClaimButtonHandler();
    /// From the "Send" animation, as the mascot leaves.
    void VaduDisappearingHandler();
    void SetupClaim();

protected:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

private:
    void StealSuccessHandler(const StealSuccess& event);
    void OnFetchDone(const std::optional<std::string>& selectedTargetUid, bool success,
                     const std::shared_ptr<PreparedStealData>& data);
    void SetChangeTargetInteractable(bool interactable);
    Routine WaitForReturn(float jumpOutSeconds);

    Ref<Node> _stealHolder, _claimHolder;
    Ref<Button> _stealButton, _infoButton, _claimButton, _fbButton;
    std::vector<Ref<Button>> _changeTargetButtons;
    Ref<Animator> _animator;
    std::vector<std::string> _initialIdleAnimations;
    std::vector<float> _initialIdleWeights;
    std::vector<std::string> _jumpOutAnimations;
    std::vector<std::string> _celebrationIdleAnimations;
    std::vector<float> _celebrationIdleWeights;
    std::vector<std::string> _jumpInAnimations;
    Ref<SkeletonUiRandomPlayer> _stealVaduPlayer, _claimVaduPlayer;
    Ref<Rig> _vaduSkeleton, _claimVaduSkeleton;
    Ref<SocialUserInfoView> _autoSelectedSocialUserInfoView;
    Ref<Node> _loadingIndicator, _targetFriendInfoHolder;
    Ref<LocalizedTextPro> _subtitleStolenResult, _subtitleGotResult;
    float _jumpInUnsendDurationOffset = -1;
    float _jarSoundDueTimeAfterClaimButton = 1;
    float _firstSwooshOffsetTime = 0.2f;
    float _secondSwooshOffsetTime = 0.2f;
    Ref<GenericSpeechBubble> _genericSpeechBubble;
    Ref<StealRewardScreen> _rewardScreen;
    Ref<SocialUserInfoView> _victimSocialUserInfoView;
    /// The pop-up's frame, put away while the reward screen fills the screen: with both pages hidden it would shrink to
    /// an empty band with its title under the reward.
    Ref<Node> _frame;

    Service<StealingManager> _stealingManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IEventDispatcher> _eventDispatcher;
    Service<ICoroutineExecutor> _routines;
    std::optional<SocialUserInfo> _selectedTarget;
    bool _selectedTargetStolenFromMe = false;
    std::optional<StealSuccess> _stealSuccessEvent;
    RoutineHandle _returnRoutine;
    std::vector<Tween> _timers;
};

using IStealViewPresenter = StealViewPresenter;

/// The pop-up in which the player sends the mascot to steal the coins of the won level. The stealing manager opens it
/// with its close callback, which fires once: true when the coins were collected, false when the player declined.
class StealModalController : public BaseModalsController<IStealViewPresenter> {
public:
    void SetupTarget(std::optional<std::string> selectedTargetUid, bool fromTargetSelection);
    void SetupCloseCallback(std::function<void(bool vaduSent)> closeCallback) {
        _closeCallback = std::move(closeCallback);
    }
    /// Takes the callback, for the pop-up that stands in while the victim is changed.
    [[nodiscard]] std::function<void(bool)> TakeCloseCallback() { return std::exchange(_closeCallback, {}); }

protected:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnCloseButton() override;

private:
    void TryFireCloseCallback(bool vaduSent);
    void ChangeTargetHandler();
    /// The pop-up again, for the victim that the player chose (none for the default one).
    void ShowAgain(std::optional<std::string> targetUid, std::function<void(bool)> closeCallback);
    void StealButtonClickedHandler(const std::optional<std::string>& targetUid, bool isRevenge);
    void RewardCollectedHandler();

    Service<WalletManager> _walletManager;
    Service<StealingManager> _stealingManager;
    Service<IModalsBuilder> _modalsBuilder;
    std::optional<StealingManager::RewardDictionary> _reward;
    std::function<void(bool)> _closeCallback;
};

}  // namespace QFN
