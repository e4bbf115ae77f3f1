/*
 * Builds the tap-to-continue speech bubbles of the lessons and opens the levels that they lead to.
 * Bubble configures a builder, AddBubble turns its coroutine into a substep, and AbortOffMap ties
 * such a substep to the map screen. The bubble waits on IsTapped, a flag of the whole step that
 * the builder's callback resets. The level routines wait out a running transition, ask for their
 * screen and ask again each frame until it is on its way.
 */
#include "account/level/LevelRemoteData.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "core/analytics/FunnelEvent.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/screens/IScreensManager.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "level/LoadLevelCommands.h"
#include "tutorial/lessons/Lessons.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/cities/LocationManager.h"

namespace QFN {

void BubbleStep::Describe(TypeBuilder<BubbleStep>& type) { type.Extends<BaseStep>(); }

ObjectSwitcherBuilder BubbleStep::Bubble(const Ref<Node>& screen, const Ref<Animator>& animator, std::string_view sound,
                                         std::function<void()> tapAction) {
    ObjectSwitcherBuilder builder;
    builder
        .Init(
            screen.Get(), animator.Get(), [this] { return !IsTapped; }, *CoroutineExecutor, [this] { ResetTap(); },
            std::move(tapAction))
        .AddMinimumDelayBeforeWaitingCondtion(0.5f)
        .SetupAsSkippableDialog();
    // The view is copied into a string here, so the caller's buffer need not outlive this call.
    if (!sound.empty()) builder.AddSound(std::string(sound));
    return builder;
}

Substep& BubbleStep::AddBubble(const Ref<Node>& screen, const Ref<Animator>& animator, std::string_view sound,
                               std::function<void()> tapAction) {
    return AddSubstep(Bubble(screen, animator, sound, std::move(tapAction)).GetCoroutine());
}

void BubbleStep::AbortOffMap(Substep& substep, Ref<Node> screen) {
    substep.SetupAbortCondition([this] { return LastScreenType() != ScreenType::MapScreen; });
    // The Ref is captured by value, since the abort may run long after the caller's own copy is
    // gone.
    substep.SetupAbortAction([screen] {
        if (screen) screen->SetActive(false);
    });
}

Routine BubbleStep::OpenLevel(std::string levelUid) {
    const auto state = LocationManager->GetLevelState(levelUid);
    const FBConfig::LevelConfig config = Config->GetFromDictionary<FBConfig::LevelConfig>(levelUid);
    if (!state) throw std::runtime_error(fmt::format("The level {} has no saved state", levelUid));
    const int stage = state->StagesWon();
    // The size is checked before the index: with stage 0, an empty list or {0} counts as not
    // played, {2} as played.
    const bool played = stage < static_cast<int>(state->NumTimesPlayed.size()) && state->NumTimesPlayed[stage] > 0;
    if (stage < 1 && !played) {
        FunnelEvent::FunnelEventWithLevel(config.Name(), config.Uid()).LogOnce(PlayerManager->Player());
    }
    while (true) {
        co_await WaitFor([this] { return !ScreensManager->IsTransitionInProgress(); });
        ScreensBuilder->ShowScreen(ScreenType::LevelScreen,
                                   std::make_shared<LoadLevelAsyncCommand>(LevelRemoteData(config, state, false)));
        // A transition alone could lead elsewhere and the type alone could be an old one, so both
        // must hold before the request counts as taken.
        if (ScreensManager->IsTransitionInProgress() && ScreensBuilder->CurrenScreenType() == ScreenType::LevelScreen)
            co_return;
        co_await NextFrame();
    }
}

// Unlike OpenLevel this needs no saved state: the stage is fixed, and no funnel event is logged.
Routine BubbleStep::OpenPictureLevel(std::string levelUid) {
    const FBConfig::LevelConfig config = Config->GetFromDictionary<FBConfig::LevelConfig>(levelUid);
    while (true) {
        co_await WaitFor([this] { return !ScreensManager->IsTransitionInProgress(); });
        ScreensBuilder->ShowScreen(ScreenType::HelpingHands,
                                   std::make_shared<LoadLevelAsyncCommand>(LevelRemoteData(config, Stage::Good)));
        if (ScreensManager->IsTransitionInProgress() && ScreensBuilder->CurrenScreenType() == ScreenType::HelpingHands)
            co_return;
        co_await NextFrame();
    }
}

}  // namespace QFN
