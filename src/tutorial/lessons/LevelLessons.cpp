// The first levels of the first city: one move shown again and again until the player makes a move.
#include "account/level/LevelPlayEvents.h"
#include "board/render/HintSystem.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "level/LevelController.h"
#include "match3/engine/PossibleMove.h"
#include "tutorial/SceneSearch.h"
#include "tutorial/lessons/Lessons.h"

namespace QFN {
namespace {

// Used twice in a row: HintingAnimationEnabler waits it out once and HintingAnimation again before
// each showing, so the move first appears about 3 + 3 = 6 seconds after the enabler starts.
constexpr double HintPeriod = 3;
constexpr double HideSeconds = 1.5;

}  // namespace

void FirstLevel::Describe(TypeBuilder<FirstLevel>& type) {
    type.Extends<BaseStep>();
    QFN_MEMBERS(_intro1Screen, _intro1Animator);
    type.Optional({"_intro1Animator"});
    type.NeedsSounds({CaptainSound});
}
void SecondLevel::Describe(TypeBuilder<SecondLevel>& type) { type.Extends<FirstLevel>(); }
void Level4::Describe(TypeBuilder<Level4>& type) {
    type.Extends<FirstLevel>();
    type.NeedsTriggers("_intro1Animator", {"Show", "Hide"});
}

// The cells are two x, y pairs and the match is a start cell with a length: here the move goes
// from (1, 3) to (2, 3), and the match covers four cells eastward from (1, 3).
FirstLevel::Lesson FirstLevel::Values() const {
    return {.cells = {1, 3, 2, 3}, .match = {1, 3, 4}, .sound = CaptainSound};
}
FirstLevel::Lesson SecondLevel::Values() const { return {.cells = {3, 5, 3, 4}, .match = {1, 4, 5}}; }
// A match length of 0 makes HintingAnimation pass an empty match set, so just the move from (3, 4)
// to (4, 4) is given to the hint system.
FirstLevel::Lesson Level4::Values() const {
    return {.cells = {3, 4, 4, 4}, .match = {0, 0, 0}, .waitsForStartPopup = true, .hidesByAnimation = true};
}

void FirstLevel::Setup() {
    BaseStep::Setup();
    const Lesson lesson = Values();
    if (lesson.waitsForStartPopup) AddSubstep([this] { return WaitForLevelStartPopupClosing(); });
    // This substep ends once it has started the replay, which then runs on its own beside the
    // dialog until HintingAnimationDisabler stops it.
    AddSubstep([this] { return HintingAnimationEnabler(); });
    Substep& dialog = AddSubstep([this] { return IntroDialog(); });
    dialog.SetupAbortCondition([this] { return LastScreenType() != ScreenType::LevelScreen; });
    // Leaving before the first move also ends the replayed hint, and gives the board its own hints back.
    dialog.SetupAbortAction([this] {
        if (_intro1Screen) _intro1Screen->SetActive(false);
        HintingAnimationDisabler();
    });
    // IntroDialog leaves the replay running when it hides by animation, so this closing substep
    // has to stop it and turn the board's hints back on.
    if (lesson.hidesByAnimation) {
        AddSubstep([this]() -> Routine {
            // The object goes in as a parameter because a coroutine keeps its parameters in its
            // own frame, while captures live in the lambda object, which may be gone when the
            // routine resumes.
            return [](FirstLevel* self) -> Routine {
                self->HintingAnimationDisabler();
                co_await NextFrame();
            }(this);
        });
    }
}

Routine FirstLevel::HintingAnimationEnabler() {
    LevelController* level = TutorialScene::Find<LevelController>();
    if (!level) co_return;
    // The level can go away during the wait below, so it is checked again through this reference
    // before the hints are touched.
    const Ref<LevelController> held = level;
    _hintSystem = level->Context().TryResolve<Match3::HintSystem>();
    co_await Seconds(HintPeriod);
    if (!held || !_hintSystem) co_return;
    _hintSystem->SetHintsActiveAndEnabled(false);
    _hintingAnimationCoroutine = CoroutineExecutor->StartCoroutine(this, HintingAnimation());
}

Routine FirstLevel::IntroDialog() {
    const Lesson lesson = Values();
    // Removing first keeps a repeated run from registering the same listener twice.
    EventDispatcher->RemoveListener<RemainingMovesChanged>(this, &BaseStep::IntSubscriber);
    EventDispatcher->AddListener<RemainingMovesChanged>(this, &BaseStep::IntSubscriber);
    if (_intro1Screen) _intro1Screen->SetActive(true);
    if (!lesson.sound.empty()) AudioProxy::PlaySound(lesson.sound);
    co_await Until([this] { return _intSubscribtionInvoked; });
    // Cleared so that a later wait on this flag does not pass at once.
    _intSubscribtionInvoked = false;
    EventDispatcher->RemoveListener<RemainingMovesChanged>(this, &BaseStep::IntSubscriber);
    if (!lesson.hidesByAnimation) {
        HintingAnimationDisabler();
    } else if (_intro1Animator) {
        _intro1Animator->ResetTrigger("Show");
        _intro1Animator->SetTrigger("Hide");
        co_await Seconds(HideSeconds);
    }
    if (_intro1Screen) _intro1Screen->SetActive(false);
}

Routine FirstLevel::HintingAnimation() {
    const Lesson lesson = Values();
    using Match3::Coords;
    Match3::PossibleMove::MatchSet matches;
    if (lesson.match[2] > 0) {
        matches.push_back(Match3::Match{.Start = Coords{lesson.match[0], lesson.match[1]},
                                        .Length = lesson.match[2],
                                        .Direction = Match3::CardinalDirections::E});
    }
    const Match3::PossibleMove move(Coords{lesson.cells[0], lesson.cells[1]}, Coords{lesson.cells[2], lesson.cells[3]},
                                    matches);
    // The loop has no exit of its own; it ends when the coroutine handle is stopped.
    for (;;) {
        co_await Seconds(HintPeriod);
        if (_hintSystem) _hintSystem->ShowPossibleMove(move, true, 1.1f, 2);
    }
}

// Reached from the normal end and from the abort action, also when the enabler returned early and
// left no hint system. The replay stops before the board's own hints return, so the two do not
// overlap.
void FirstLevel::HintingAnimationDisabler() {
    _hintingAnimationCoroutine.Stop();
    if (_hintSystem) _hintSystem->SetHintsActiveAndEnabled(true);
}

}  // namespace QFN
