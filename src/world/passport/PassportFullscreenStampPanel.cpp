/*
 * Fills the full-screen stamp of one event and runs its progress bar from the count the player
 * last saw to the present one. Init must come first, since Setup asks the passport manager for
 * goals and stars. Setup ends in SetupProgress, which either settles the buttons at once or starts
 * WaitUntilShown, and that in turn starts AnimateProgress when the panel is on screen. Show and
 * Hide switch the node and raise the events, while Cleanup also stops both routines and drops the
 * callbacks.
 */
#include "world/passport/PassportFullscreenStampPanel.h"

#include "assets/loadable/AsyncLoadable.h"
#include "core/audio/AudioProxy.h"
#include "core/localization/LanguageHelper.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "social/ranks/LeagueExtensions.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "util/DateTime.h"
#include "world/passport/PassportPageTools.h"

namespace QFN {

void BgStateData::Describe(TypeBuilder<BgStateData>& type) {
    QFN_MEMBERS(BgState, ObjectsToActivate);
    type.Optional({"ObjectsToActivate"});
}

void PassportFullscreenStampPanel::Describe(TypeBuilder<PassportFullscreenStampPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(CloseButton, Bg, WanderfeedButton, CollectRewardButton, FullscreenImage, FullscreenAnimatedForeground,
                AnimatorRef, TitleText, HandwritingSubtitleText, HandwritingAuthorText, ProgressText,
                StarCompletedDateTexts, StarsActivationStates, AllStates, _speechBubbleTriggers, ProgressFill,
                CompleteProgressState, ProgressBarAnimationDuration, ProgressBarAnimationStartDelay, _showSfxUid);
    type.Optional({"HandwritingSubtitleText", "HandwritingAuthorText", "FullscreenImage",
                   "FullscreenAnimatedForeground", "_speechBubbleTriggers"});
    // This is the default of CompleteProgressState, which AnimateProgress plays when the bar
    // reaches the goal.
    type.NeedsStates("AnimatorRef", {"CompleteProgress"});
}

// Setup calls this as well, so the buttons are wired before the panel's first showing. The
// handlers look up the two stored callbacks at the time of the tap: a later Setup changes what a
// tap does, and after Cleanup it does nothing.
void PassportFullscreenStampPanel::OnStart() {
    PassportPage::Replace(CloseButton, this, [this] { Hide(); });
    PassportPage::Replace(Bg, this, [this] { Hide(); });
    PassportPage::Replace(WanderfeedButton, this, [this] {
        if (_onWanderfeedClick) _onWanderfeedClick();
    });
    PassportPage::Replace(CollectRewardButton, this, [this] {
        if (_onCollectClick) _onCollectClick();
    });
}

void PassportFullscreenStampPanel::Init(PassportManager& passportManager, ICoroutineExecutor* coroutineExecutor,
                                        SpeechBubbleActivator* speechBubble) {
    _passportManager = &passportManager;
    _coroutineExecutor = coroutineExecutor;
    for (const auto& trigger : _speechBubbleTriggers) {
        // A trigger that already has a target keeps it; the shared bubble only fills the gaps.
        if (trigger && !trigger->Target) trigger->Target = speechBubble;
    }
}

std::string PassportFullscreenStampPanel::FormatStarDate(int unixSeconds, std::string_view languageCode) {
    // The seconds are read as UTC, so near midnight the day can differ from the player's local
    // one.
    return FormatDateAsUsual(FromUnixTimeSecondsUtc(unixSeconds), "yMMMd", languageCode);
}

void PassportFullscreenStampPanel::Setup(const std::string& gameEventUid, const std::string& pictureName,
                                         const std::string& compositionName, std::optional<League> bestLeague,
                                         const std::string& title, const std::string& subtitle,
                                         const std::string& author, bool allowWanderfeedButton,
                                         const std::vector<int>& timeStamps, std::function<void()> onWanderfeedClick,
                                         std::function<void()> onCollectClick) {
    OnStart();
    _gameEventUid = gameEventUid;
    if (FullscreenImage) FullscreenImage->Show(pictureName);
    // An event without a moving picture shows its still one alone.
    if (FullscreenAnimatedForeground && FindAsset<Template>(compositionName)) {
        FullscreenAnimatedForeground->Show(compositionName, [bestLeague](Node& composition) {
            // Without a best league the composition keeps the look it was made with.
            if (!bestLeague) return;
            if (auto* look = composition.GetInChildren<ILeagueViewApplier>(true)) look->Apply(*bestLeague);
        });
    }
    _allowWanderfeedButton = allowWanderfeedButton;
    _onWanderfeedClick = std::move(onWanderfeedClick);
    _onCollectClick = std::move(onCollectClick);
    if (TitleText) TitleText->SetText(title);
    if (HandwritingSubtitleText) HandwritingSubtitleText->SetText(subtitle);
    if (HandwritingAuthorText) HandwritingAuthorText->SetText(author);
    const int count = static_cast<int>(timeStamps.size());
    const int stars = static_cast<int>(_passportManager->CompletedCountToStarIndex(count, gameEventUid));
    for (int star = static_cast<int>(StarCompletedDateTexts.size()); star >= 1; --star) {
        const Ref<Text>& text = StarCompletedDateTexts[star - 1];
        if (!text) continue;
        // The goal is at least 1, so the index goal - 1 below can't be negative.
        const int goal = std::max(1, _passportManager->GoalToAchieve(gameEventUid, PassportStarIndex(star)));
        // The star index alone is not enough: count >= goal also keeps the index within
        // timeStamps. With a goal of 5 and 7 stamps, the date is timeStamps[4], the fifth entry.
        const bool reached = stars >= star && count >= goal;
        text->GetNode().SetActive(reached);
        if (!reached) continue;
        const std::string date = FormatStarDate(timeStamps[goal - 1], LanguageHelper::GetISOCodeFromSystemLanguageEx());
        // A text of the template's own takes the date as its argument.
        auto* localized = text->GetNode().Get<LocalizedTextPro>();
        if (localized && !localized->GetTextId().empty()) {
            localized->FormatSetArgs({date});
        } else {
            text->SetText(date);
        }
    }
    // Everything is switched off before the chosen state is switched on. In the other order, a
    // node listed in both places would end up hidden.
    for (const auto& node : AllStates) PassportPage::Toggle(node, false);
    if (stars >= 0 && stars < std::ssize(StarsActivationStates)) {
        const BgStateData& state = StarsActivationStates[stars];
        PassportPage::Toggle(state.BgState, true);
        for (const auto& node : state.ObjectsToActivate) PassportPage::Toggle(node, true);
    }
    SetupProgress(gameEventUid, count, true);
}

void PassportFullscreenStampPanel::SetupProgress(const std::string& gameEventUid, int count, bool animate) {
    const int goal = _passportManager->GoalToAchieve(gameEventUid, PassportStarIndex::Star3);
    // Capped at the goal, so a seen count of 14 with a goal of 10 starts the bar full, at "10/10".
    const int last = std::min(_passportManager->GetGameEventLastSeenCompletedCount(gameEventUid), goal);
    // Must follow the reading of the last seen count, or the old value would be lost and there
    // would be no growth to animate.
    _passportManager->MarkGameEventCurrentCompletedCountSeen(gameEventUid);
    if (ProgressFill) ProgressFill->fillAmount = goal > 0 ? static_cast<float>(last) / goal : 0;
    if (ProgressText) ProgressText->SetText(fmt::format("{}/{}", last, goal));
    // Both routines of an earlier Setup are stopped, or they would go on writing to the same bar
    // and text.
    _progress.Stop();
    _waiting.Stop();
    // Nothing to animate when the bar was already full or the count has not grown. Seen 3 and now
    // 3 goes straight to the buttons; seen 3 and now 6 runs the bar.
    if (!animate || last >= goal || last >= count) return ShowButtons(gameEventUid, count, goal);
    // The bar runs once the panel is on screen, which it may not be yet.
    if (_coroutineExecutor) {
        _waiting = _coroutineExecutor->StartCoroutine(this, WaitUntilShown(last, count, goal));
    } else {
        _waiting = StartRoutine(WaitUntilShown(last, count, goal));
    }
}

Routine PassportFullscreenStampPanel::WaitUntilShown(int last, int count, int goal) {
    for (float waited = 0; !GetNode().IsActiveInTree(); waited += Time::Delta()) {
        // Gives up after about three seconds off screen, leaving the bar at the last seen count.
        if (waited > 3) co_return;
        co_await NextFrame();
    }
    _progress = StartRoutine(AnimateProgress(last, count, goal));
}

// With a goal of 10, a count of 7 shows the bar and neither button. A count of 10 hides the bar
// and offers the reward, and once that is collected the Wanderfeed button takes its place if Setup
// allowed it.
void PassportFullscreenStampPanel::ShowButtons(const std::string& gameEventUid, int count, int goal) {
    const bool full = count >= goal;
    const bool collected = _passportManager->IsFullProgressRewardCollected(gameEventUid);
    if (CollectRewardButton) CollectRewardButton->GetNode().SetActive(full && !collected);
    if (WanderfeedButton) WanderfeedButton->GetNode().SetActive(full && collected && _allowWanderfeedButton);
    if (ProgressFill) ProgressFill->GetNode().Parent()->SetActive(!full);
}

// SetupProgress starts this only when last is below both count and goal. The buttons are hidden
// for the run and the bar is shown.
Routine PassportFullscreenStampPanel::AnimateProgress(int last, int count, int goal) {
    PassportPage::Toggle(WanderfeedButton ? Ref<Node>(&WanderfeedButton->GetNode()) : nullptr, false);
    PassportPage::Toggle(CollectRewardButton ? Ref<Node>(&CollectRewardButton->GetNode()) : nullptr, false);
    if (ProgressFill) ProgressFill->GetNode().Parent()->SetActive(true);
    co_await Seconds(ProgressBarAnimationStartDelay);
    const int end = std::min(count, goal);
    for (float elapsed = 0; elapsed < ProgressBarAnimationDuration; elapsed += Time::Delta()) {
        const float share = std::clamp(elapsed / ProgressBarAnimationDuration, 0.f, 1.f);
        // From 2 to 6 with a goal of 10, half the time gives a fill of 0.4 and the text "4/10".
        if (ProgressFill) ProgressFill->fillAmount = std::min(1.f, (last + share * (count - last)) / goal);
        if (ProgressText) ProgressText->SetText(fmt::format("{}/{}", std::lrint(last + share * (end - last)), goal));
        co_await NextFrame();
    }
    // The loop stops before its share is sure to reach 1, so the exact end is written here. A
    // duration of 0 skips the loop and comes straight to this.
    if (ProgressFill) ProgressFill->fillAmount = static_cast<float>(end) / goal;
    if (ProgressText) ProgressText->SetText(fmt::format("{}/{}", end, goal));
    if (count >= goal && AnimatorRef) AnimatorRef->Play(CompleteProgressState);
}

void PassportFullscreenStampPanel::Show() {
    GetNode().SetActive(true);
    onShowEvent();
    AudioProxy::PlaySound(_showSfxUid);
}

void PassportFullscreenStampPanel::Hide() {
    // A panel that is not on screen raises no hide event, so a repeated Hide is not announced
    // twice.
    if (!GetNode().IsActiveInTree()) return;
    onHideEvent();
    GetNode().SetActive(false);
}

void PassportFullscreenStampPanel::OnDisable() {
    if (FullscreenAnimatedForeground) FullscreenAnimatedForeground->Hide();
}

void PassportFullscreenStampPanel::Cleanup() {
    _progress.Stop();
    _waiting.Stop();
    // Hide runs while the callbacks are still set, so listeners of onHideEvent are told before the
    // panel is emptied.
    Hide();
    if (FullscreenImage) FullscreenImage->Hide();
    if (FullscreenAnimatedForeground) FullscreenAnimatedForeground->Clear();
    _onWanderfeedClick = _onCollectClick = nullptr;
    // Needed after Hide, which returns early when a parent is inactive and would leave this node's
    // own switch on.
    GetNode().SetActive(false);
}

}  // namespace QFN
