/*
 * Draws the likes and shares meters through one shared Refresh, which picks a countdown, a still
 * bar or an animated fill. Counters and cooldown ends come from the player's POIRewardsInfo,
 * limits and reward icons from GiftsConfig, so Init has to supply those services before a refresh
 * has any effect. OnEnable, outside callers and, while a cooldown runs, Update trigger refreshes.
 * _currentLikes and _currentShares hold the count last applied; outside a cooldown, a target above
 * that count starts a fill. Taps change no counter: they toggle a speech bubble or raise a redeem
 * signal.
 */
#include "world/poi/feed/WanderfeedRewards.h"

#include <cmath>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "assets/loadable/AsyncLoadable.h"
#include "config/IConfig.h"
#include "config_records/SocialRecords.h"
#include "core/localization/ILocalizationManager.h"
#include "core/scene/NodeExtensions.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "net/TimeManager.h"
#include "ui/localization/LocalizedTextPro.h"
#include "util/StringTimeFormat.h"

namespace QFN {

void WanderfeedRewardMeter::Describe(TypeBuilder<WanderfeedRewardMeter>& type) {
    QFN_MEMBERS(root, inProgressImage, finishedImage, rewardIconImage, rewardIcon, statusText, collectText,
                collectState, overlayButton, animator, particles, speechBubble);
    // These three references may be empty, so each use of them below tests for null first.
    type.Optional({"animator", "particles", "speechBubble"});
}

void POIWanderfeedRewardsPanel::Describe(TypeBuilder<POIWanderfeedRewardsPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_likes, _shares, _cooldownImageAlpha, _animTriggerStartFill, _animTriggerEndFill, _animFlagCompleted,
                _animTriggerOnCollectReaction, _fillAnimDurationMin, _fillAnimDurationMax, _likesMaxLimit,
                _sharesMaxLimit);
    type.NeedsTexts({"GENERIC_TIME_HM", "GENERIC_TIME_DH", "LOC_ONE_DAY_NUMBER", "LOC_DAY_NUMBER"});
}

void POIWanderfeedRewardsPanel::OnStart() {
    ReplaceOnClick(_likes.overlayButton.Get(), this, &POIWanderfeedRewardsPanel::OnLikesTap);
    ReplaceOnClick(_shares.overlayButton.Get(), this, &POIWanderfeedRewardsPanel::OnSharesTap);
}

void POIWanderfeedRewardsPanel::Init(IContext& context) {
    _isInit = true;
    context.Inject(_playerManager, _config, _localization, _timeManager);
    FollowConfig(*_config, this, &POIWanderfeedRewardsPanel::SetupConfig);
    ReplaceOnClick(_likes.overlayButton.Get(), this, &POIWanderfeedRewardsPanel::OnLikesTap);
    ReplaceOnClick(_shares.overlayButton.Get(), this, &POIWanderfeedRewardsPanel::OnSharesTap);
    // If the node became active before Init, OnEnable returned early because _isInit was false;
    // calling it here makes up the missed refresh.
    if (GetNode().IsActiveInTree()) OnEnable();
}

void POIWanderfeedRewardsPanel::SetupConfig(IConfig& config, const UpdatedConfigs& updated) {
    // Updates that don't touch GiftsConfig are ignored, so limits and icons stay as they are.
    if (!updated.Overlaps<PBConfig::GiftsConfig>()) return;
    const auto records = config.Get<PBConfig::GiftsConfig>();
    const std::shared_ptr<const PBConfig::GiftsConfig> record = records.empty() ? nullptr : records.Values().front();
    // Only positive values replace a limit. A missing record or a 0 keeps the limit already in
    // force, which Refresh divides by.
    if (record && record->POILikesCountForGift > 0) _likesMaxLimit = record->POILikesCountForGift;
    if (record && record->POISharesCountForGift > 0) _sharesMaxLimit = record->POISharesCountForGift;
    // The icon takes its name from the first key of the reward map: "shovel" gives "icon_shovel".
    // Without a record, or with an empty map, the fallback name is used instead.
    const auto iconOf = [&](const OrderedMap<std::string, std::int64_t>* reward, std::string_view fallback) {
        return "icon_" + (reward && !reward->empty() ? reward->begin()->first : std::string(fallback));
    };
    if (_likes.rewardIcon)
        _likes.rewardIcon->Show(iconOf(record ? &record->POILikesReward : nullptr, DEFAULT_LIKES_REWARD));
    if (_shares.rewardIcon)
        _shares.rewardIcon->Show(iconOf(record ? &record->POISharesReward : nullptr, DEFAULT_SHARES_REWARD));
}

void POIWanderfeedRewardsPanel::OnEnable() {
    if (!_isInit) return;
    RefreshLikesState();
    RefreshSharesState();
}

void POIWanderfeedRewardsPanel::OnDisable() {
    // Refresh stores the new count before its fill starts, so cutting a fill short loses nothing:
    // the next refresh outside a cooldown finds the count up to date and draws the bar at its
    // final place.
    for (MeterState* state : {&_likesState, &_sharesState}) {
        state->fill.Kill();
        state->fill = {};
    }
}

// OnConfigUpdated is a static of IConfig and outlives the panel, so handlers bound to this object
// must be removed before it goes.
void POIWanderfeedRewardsPanel::OnDestroy() { IConfig::OnConfigUpdated.RemoveAll(this); }

// Refreshes a meter each frame only while its countdown runs. The refresh that finds the cooldown
// over clears cooldownStarted itself, so that meter gets one last redraw and the polling stops.
void POIWanderfeedRewardsPanel::Update() {
    if (_likesState.cooldownStarted) RefreshLikesState();
    if (_sharesState.cooldownStarted) RefreshSharesState();
}

// Returns null until Init has run and a player exists; callers treat that as nothing to do.
POIRewardsInfo* POIWanderfeedRewardsPanel::Rewards() const {
    return _playerManager && _playerManager->HasPlayer() ? &_playerManager->Player().POIRewardsInfo() : nullptr;
}

int64_t POIWanderfeedRewardsPanel::Now() const {
    return _timeManager ? static_cast<int64_t>(_timeManager->CurrentTimeStamp()) : 0;
}

void POIWanderfeedRewardsPanel::RefreshLikesState() {
    POIRewardsInfo* rewards = Rewards();
    if (!rewards) return;
    Refresh(_likes, _likesState, _currentLikes, rewards->LikesLimitCounter(), rewards->LikesCooldownEndTimestamp(),
            _likesMaxLimit, true);
}

void POIWanderfeedRewardsPanel::RefreshSharesState() {
    POIRewardsInfo* rewards = Rewards();
    if (!rewards) return;
    Refresh(_shares, _sharesState, _currentShares, rewards->SharesLimitCounter(), rewards->SharesCooldownEndTimestamp(),
            _sharesMaxLimit, false);
}

// Shows either the plain counter or the collect state, switching the other off. In the collect
// state, a text that has a text id receives the status as its format argument, and one without an
// id shows the status as it is.
void POIWanderfeedRewardsPanel::ShowStatus(WanderfeedRewardMeter& meter, const std::string& status,
                                           bool asCollectState) {
    SetActiveSafe(meter.collectState, asCollectState);
    if (meter.statusText) meter.statusText->GetNode().SetActive(!asCollectState);
    if (!asCollectState) {
        if (meter.statusText) meter.statusText->SetText(status);
        return;
    }
    if (!meter.collectText) return;
    if (meter.collectText->GetTextId().empty()) {
        meter.collectText->SetRawText(status);
    } else {
        meter.collectText->FormatSetArgs({status});
    }
}

// Cooldown comes first and overrides the counter. Otherwise the bar is set directly when the count
// hasn't risen, and animated when it has. The current argument is the caller's stored count,
// updated in place; the cooldown branch leaves it alone.
void POIWanderfeedRewardsPanel::Refresh(WanderfeedRewardMeter& meter, MeterState& state, int& current, int limitCounter,
                                        int cooldownEnd, int limit, bool plainStatusDuringFill) {
    const int64_t now = Now();
    const bool inCooldown = now < cooldownEnd;
    const bool finished = inCooldown || limitCounter >= limit;
    state.cooldownStarted = inCooldown;
    const auto setAlpha = [](const Ref<Image>& image, float alpha) {
        if (image && image->color.a != alpha) image->color.a = alpha;
    };
    const auto images = {&meter.inProgressImage, &meter.finishedImage, &meter.rewardIconImage};
    if (inCooldown) {
        if (meter.animator) meter.animator->SetBool(_animFlagCompleted, false);
        const int64_t left = std::max<int64_t>(cooldownEnd - now, 0);
        // This runs every frame during a cooldown, so the text is rebuilt only when the whole
        // number of seconds left changes.
        if (left != state.lastShownSeconds) {
            state.lastShownSeconds = left;
            ShowStatus(meter, ToLocalizedTimeFormat(left, *_localization), false);
        }
        SetActiveSafe(meter.finishedImage ? Ref<Node>(&meter.finishedImage->GetNode()) : nullptr, false);
        for (const Ref<Image>* image : images) setAlpha(*image, _cooldownImageAlpha);
        return;
    }
    // Seconds left are never negative, so -1 matches none of them and the next cooldown is sure to
    // write its first text.
    state.lastShownSeconds = -1;
    if (meter.animator) meter.animator->SetBool(_animFlagCompleted, finished);
    for (const Ref<Image>* image : images) setAlpha(*image, 1);
    // Caps what is shown at the limit: a counter of 7 with a limit of 5 is drawn as 5/5.
    const int target = finished ? limit : limitCounter;
    const auto status = [limit](int count) { return fmt::format("{}/{}", count, limit); };
    Image* fillImage = meter.finishedImage.Get();
    // A count that stayed the same or fell needs no animation. After a gift, a stored 5 meeting a
    // counter of 0 drops straight to 0/5.
    if (current >= target) {
        current = target;
        ShowStatus(meter, status(current), finished);
        if (fillImage) {
            fillImage->GetNode().SetActive(true);
            fillImage->fillAmount = limit > 0 ? static_cast<float>(target) / limit : 0;
        }
        return;
    }
    // A rise during a running fill only updates the stored count. If a fill towards 3 is under way
    // when the counter reaches 4, the tween still ends at 3 and its completion step then shows 4.
    if (state.fill.IsActive()) {
        current = target;
        return;
    }
    if (meter.animator) meter.animator->SetTrigger(_animTriggerStartFill);
    const float from = limit > 0 ? std::clamp(static_cast<float>(current) / limit, 0.f, 1.f) : 0;
    if (fillImage) {
        fillImage->fillAmount = from;
        fillImage->GetNode().SetActive(true);
    }
    const float duration = FillDuration(target - current, limit);
    // Stored before the tween starts, so another refresh with the same counter doesn't begin a
    // second fill.
    current = target;
    // The callbacks run after this call returns. Both pointers lead to members of the panel, which
    // is also the tween's owner, and not to locals.
    WanderfeedRewardMeter* shown = &meter;
    int* count = &current;
    // The number follows the bar and is cut to a whole: at a limit of 5, a fill of 0.5 shows 2/5.
    // Likes pass plainStatusDuringFill as true and keep the plain counter until the end, while
    // shares that reach the limit show the collect state from the start of the fill.
    state.fill = Tweens::Value(this, from, limit > 0 ? static_cast<float>(target) / limit : 0, duration,
                               [this, shown, limit, finished, plainStatusDuringFill](float fill) {
                                   if (shown->finishedImage) shown->finishedImage->fillAmount = fill;
                                   ShowStatus(*shown, fmt::format("{}/{}", static_cast<int>(limit * fill), limit),
                                              !plainStatusDuringFill && finished);
                               })
                     .OnComplete(this, [this, shown, count, limit] {
                         // The count may have grown while it filled.
                         const float fill = limit > 0 ? static_cast<float>(std::min(limit, *count)) / limit : 0;
                         if (shown->finishedImage) shown->finishedImage->fillAmount = fill;
                         ShowStatus(*shown, fmt::format("{}/{}", *count, limit), *count >= limit);
                         if (shown->animator) {
                             shown->animator->SetBool(_animFlagCompleted, fill >= 1);
                             shown->animator->SetTrigger(_animTriggerEndFill);
                         }
                     });
}

// Scales the time linearly from one step to a full meter. With limit 5 and the default times, 1
// step takes 0.5 s, 3 steps take 0.5 + 2/4 * 1.3 = 1.15 s, and 5 steps take 1.8 s. The test for a
// limit of 1 or less also keeps limit - 1 from being a zero divisor.
float POIWanderfeedRewardsPanel::FillDuration(int difference, int limit) const {
    if (difference <= 0) return _fillAnimDurationMin;
    if (difference >= limit || limit <= 1) return _fillAnimDurationMax;
    const float t = std::clamp(static_cast<float>(difference - 1) / static_cast<float>(limit - 1), 0.f, 1.f);
    return _fillAnimDurationMin + t * (_fillAnimDurationMax - _fillAnimDurationMin);
}

void POIWanderfeedRewardsPanel::TriggerParticles(WanderfeedRewardMeter& meter) {
    if (meter.particles) {
        // Switching the node off first makes an effect that is already active go through
        // activation again.
        meter.particles->SetActive(false);
        meter.particles->SetActive(true);
    }
    if (meter.animator) meter.animator->SetTrigger(_animTriggerOnCollectReaction);
}

// Closing the other meter's bubble keeps the two from being open together.
void POIWanderfeedRewardsPanel::ToggleBubble(WanderfeedRewardMeter& meter, WanderfeedRewardMeter& other) {
    if (meter.speechBubble) meter.speechBubble->SetActive(!meter.speechBubble->IsActive());
    SetActiveSafe(other.speechBubble, false);
}

void POIWanderfeedRewardsPanel::OnLikesTap() {
    POIRewardsInfo* rewards = Rewards();
    if (!rewards) return;
    // The test reads the player's live counter, not _currentLikes, which changes only on a
    // refresh.
    if (rewards->LikesLimitCounter() < _likesMaxLimit) return ToggleBubble(_likes, _shares);
    onLikesGiftRedeemClickEvent();
}

void POIWanderfeedRewardsPanel::OnSharesTap() {
    POIRewardsInfo* rewards = Rewards();
    if (!rewards) return;
    if (rewards->SharesLimitCounter() < _sharesMaxLimit) return ToggleBubble(_shares, _likes);
    onSharesGiftRedeemClickEvent();
}

}  // namespace QFN
