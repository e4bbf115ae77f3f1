// The panel at the top of the photo feed: a meter for likes and one for shares, each paying a gift when full and then
// resting for a while.
#pragma once

#include <string>

#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class AsyncLoadableImage;
class Button;
class IConfig;
class ILocalizationManager;
class Image;
class IPlayerManager;
class LocalizedTextPro;
class ParticlesSystem;
class POIRewardsInfo;
class SpeechBubbleActivator;
class Text;
class TimeManager;
class UpdatedConfigs;

/// The nodes of one meter.
struct WanderfeedRewardMeter {
    static void Describe(TypeBuilder<WanderfeedRewardMeter>& type);

    Ref<Node> root;
    // Refresh sets the same alpha on all three: _cooldownImageAlpha while resting, 1 otherwise.
    // finishedImage is also the bar, moved through its fillAmount.
    Ref<Image> inProgressImage, finishedImage, rewardIconImage;
    Ref<AsyncLoadableImage> rewardIcon;
    Ref<Text> statusText;
    Ref<LocalizedTextPro> collectText;
    // Shown in place of statusText when the status is drawn as collectable.
    Ref<Node> collectState;
    Ref<Button> overlayButton;
    Ref<Animator> animator;
    Ref<Node> particles;
    Ref<Node> speechBubble;
};

// Init must be called before refreshes do anything; until then they return without drawing, as no
// player manager is set.
class POIWanderfeedRewardsPanel : public Component {
public:
    static void Describe(TypeBuilder<POIWanderfeedRewardsPanel>& type);

    // Reward names used for the icons when the config gives none; the "icon_" prefix is added
    // later.
    static constexpr std::string_view DEFAULT_LIKES_REWARD = "lightningstrike";
    static constexpr std::string_view DEFAULT_SHARES_REWARD = "shovel";

    void Init(IContext& context);
    void RefreshLikesState();
    void RefreshSharesState();
    void TriggerLikesParticlesEffect() { TriggerParticles(_likes); }
    void TriggerSharesParticlesEffect() { TriggerParticles(_shares); }

    /// Seconds for a fill of `difference` steps on a meter of `limit`.
    [[nodiscard]] float FillDuration(int difference, int limit) const;

    // The count last applied, capped at the limit. It can run ahead of the number on screen while
    // a fill plays.
    [[nodiscard]] int CurrentLikes() const { return _currentLikes; }
    [[nodiscard]] const WanderfeedRewardMeter& LikesMeter() const { return _likes; }
    [[nodiscard]] const WanderfeedRewardMeter& SharesMeter() const { return _shares; }

    // Raised by a tap once the player's counter has reached the limit; the panel itself pays
    // nothing out.
    Signal<> onLikesGiftRedeemClickEvent, onSharesGiftRedeemClickEvent;

private:
    // What one meter must remember between refreshes, kept apart from its scene nodes.
    struct MeterState {
        Tween fill;
        // Set by each refresh that gets past the player check, and read by Update to decide
        // whether to keep polling.
        bool cooldownStarted = false;
        // Seconds in the countdown text now on screen, or -1 when none is shown.
        int64_t lastShownSeconds = -1;
    };

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void SetupConfig(IConfig& config, const UpdatedConfigs& updated);
    void Refresh(WanderfeedRewardMeter& meter, MeterState& state, int& current, int limitCounter, int cooldownEnd,
                 int limit, bool plainStatusDuringFill);
    void ShowStatus(WanderfeedRewardMeter& meter, const std::string& status, bool asCollectState);
    void TriggerParticles(WanderfeedRewardMeter& meter);
    void OnLikesTap();
    void OnSharesTap();
    void ToggleBubble(WanderfeedRewardMeter& meter, WanderfeedRewardMeter& other);
    [[nodiscard]] POIRewardsInfo* Rewards() const;
    [[nodiscard]] int64_t Now() const;

    WanderfeedRewardMeter _likes, _shares;
    float _cooldownImageAlpha = 0.4f;
    std::string _animTriggerStartFill = "StartFill", _animTriggerEndFill = "EndFill", _animFlagCompleted = "completed",
                _animTriggerOnCollectReaction = "triggerCollect";
    // Seconds for a fill of one step and for a fill of the whole meter.
    float _fillAnimDurationMin = 0.5f, _fillAnimDurationMax = 1.8f;
    // In force until the config supplies a positive value.
    int _likesMaxLimit = 5, _sharesMaxLimit = 5;

    MeterState _likesState, _sharesState;
    // Compared with the incoming counter to tell a rise, which is animated, from a fall.
    int _currentLikes = 0, _currentShares = 0;
    bool _isInit = false;
    Service<IPlayerManager> _playerManager;
    Service<TimeManager> _timeManager;
    Service<IConfig> _config;
    Service<ILocalizationManager> _localization;
};

}  // namespace QFN
