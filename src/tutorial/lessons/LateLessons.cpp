// Lessons of the helping hands, replays, wonders' blueprints, baskets, the social and art buttons, points of interest,
// the settings, VIP coins and the weekend levels.
#include "account/level/ILocation.h"
#include "account/level/LevelsOrderingManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "board/render/GridController.h"
#include "board/render/cells/CellView.h"
#include "config/IConfig.h"
#include "config_records/TravelRecords.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "economy/promotions/PromotionManager.h"
#include "economy/store/offers/BasketViews.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "level/GameController.h"
#include "level/HelpingHandsLevelController.h"
#include "level/LevelController.h"
#include "level/LevelControllerReferenceProxy.h"
#include "level/popups/LevelSuccessViewPresenter.h"
#include "liveops/quests/ChangeNameModal.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "social/settings/SettingsBar.h"
#include "social/teams/ISocialManager.h"
#include "social/teams/SocialModalController.h"
#include "tutorial/RaycastTargetBasedOnRaycastMasks.h"
#include "tutorial/SceneSearch.h"
#include "tutorial/TutorialElementsHighlighter.h"
#include "tutorial/lessons/Lessons.h"
#include "ui/framework/ModalsType.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/cities/LocationManager.h"
#include "world/poi/POIScreen.h"
#include "world/poi/screens/POIScreensSystem.h"
#include "world/poi/screens/POIWanderfeedScreen.h"
#include "world/poi/ui/LikesWidget.h"

namespace QFN {
namespace {

// Decides when tutorial lessons start and end, and plays them as queues of coroutines over the
// running game. A lesson is split in two: a setup, whose Init installs an EnterCondition and an
// ExitCondition over screens, pop-ups and progress, and a step, whose Setup queues substeps that
// run in the order they are added. The halves meet through lasting marks on the player, such as
// "Wanderfeed" or DailyEventPopupVisited, which a step writes and its setup reads. Input locks,
// highlights and borrowed nodes outlast a single coroutine, so later substeps or abort actions
// give them back.
bool IsOnAnyLevel(ScreenType screen) { return screen == ScreenType::HelpingHands || screen == ScreenType::LevelScreen; }

/// The level's picture beside the board of a wide window makes way for the captain while he speaks, and comes back.
void LetThePictureMakeWay(bool makeWay) {
    // The controller is looked up anew on each call, so a scene without one is simply left as it
    // is, and a call with false needs no earlier call with true.
    if (auto* level = TutorialScene::Find<HelpingHandsLevelController>()) level->MakeWayForSpeaker(makeWay);
}

}  // namespace

// The helping hands

void HelpingHandsLessonSetup::Describe(TypeBuilder<HelpingHandsLessonSetup>& type) {
    type.Extends<BaseTutorialStepSetup>();
}
void SpecialLevelIntroSetup::Describe(TypeBuilder<SpecialLevelIntroSetup>& type) {
    type.Extends<HelpingHandsLessonSetup>();
}
void SpecialLevelItemHighlightingSetup::Describe(TypeBuilder<SpecialLevelItemHighlightingSetup>& type) {
    type.Extends<SpecialLevelIntroSetup>();
}
void TCLevelSetup::Describe(TypeBuilder<TCLevelSetup>& type) {
    type.Extends<HelpingHandsLessonSetup>();
    QFN_MEMBERS(EntityUid);
}

// Both halves must hold: the same level uid met on the plain level screen does not count as
// helping hands.
bool HelpingHandsLessonSetup::IsOnHelpingHands(std::string_view levelUid) const {
    return LastScreenType == ScreenType::HelpingHands && CurrentLevelUid() == levelUid;
}

// The conditions capture this and run long after Init returns, so the setup has to outlive whoever
// holds them.
void SpecialLevelIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    EnterCondition = [this] { return IsOnHelpingHands("special0"); };
    ExitCondition = [this] {
        const auto city = LocationManager->GetLocationByUid("paris");
        // One win anywhere in the city is enough. When the city is not found the first half is
        // false, and IsWon alone decides.
        return (city && city->GetTotalWins() >= 1) || IsWon("paris1");
    };
}

void TCLevelSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    EnterCondition = [this] { return IsOnHelpingHands("paris_tc101"); };
    ExitCondition = [this] {
        // The comparison is strict: a card state of 1 keeps the lesson open and 2 closes it. The
        // city is asked for first, so while it is not found the card is not looked up and the
        // lesson stays open.
        return LocationManager->GetLocationByUid("paris") && LocationManager->GetCardState("paris", EntityUid) > 1;
    };
}

void SpecialLevelIntro::Describe(TypeBuilder<SpecialLevelIntro>& type) { type.Extends<BaseStep>(); }

// Queues five substeps in a fixed order: the menu goes off, the board gets ready, input is locked,
// the level's content gets ready, input is unlocked. The lock has to come after the wait for the
// board, because LockMatch3Input looks for the GameController once and gives up if there is none.
void SpecialLevelIntro::Setup() {
    BaseStep::Setup();
    const auto offHelpingHands = [this] { return LastScreenType() != ScreenType::HelpingHands; };
    // The elements of an initializer_list are const, so the loop takes a copy of each function,
    // and it is that copy which is moved into the substep.
    for (auto work : std::initializer_list<std::function<Routine()>>{
             [this] { return DisableMenuButton(); }, [this] { return WaitForTheBoardReady(); },
             [this] { return LockMatch3Input(); }, [this] { return WaitForHelpingHandsContentReady(); },
             [this] { return UnlockMatch3Input(); }}) {
        // Whichever way the step ends, the board is given back and the relock stops.
        AddSubstep(std::move(work)).SetupAbortCondition(offHelpingHands).SetupAbortAction([this] { ReleaseLock(); });
    }
}

// Takes the lock and then guards it: the listener locks again whenever an InputLockedEvent
// arrives, until ReleaseLock removes it. Without a controller it leaves before registering
// anything, and the following substeps still run.
Routine SpecialLevelIntro::LockMatch3Input() {
    _gameController = TutorialScene::Find<GameController>();
    if (!_gameController) co_return;
    _gameController->LockInput(true);
    // Removing first keeps a single registration if this routine runs a second time on the same
    // step.
    EventDispatcher->RemoveListener<InputLockedEvent>(this, &SpecialLevelIntro::InputLockedEventHandler);
    EventDispatcher->AddListener<InputLockedEvent>(this, &SpecialLevelIntro::InputLockedEventHandler);
    co_await NextFrame();
}

void SpecialLevelIntro::InputLockedEventHandler() {
    if (_gameController) _gameController->LockInput(true);
}

// Serves both as the normal release and as the abort action, so it may run before any lock was
// taken; the controller is then null and the call does no more than drop a listener. The listener
// has to go before the unlock, since an InputLockedEvent arriving in between would lock the board
// again.
void SpecialLevelIntro::ReleaseLock() {
    EventDispatcher->RemoveListener<InputLockedEvent>(this, &SpecialLevelIntro::InputLockedEventHandler);
    if (_gameController) _gameController->LockInput(false);
}

// When LockMatch3Input found no controller it added no listener either, so there is nothing to
// undo here.
Routine SpecialLevelIntro::UnlockMatch3Input() {
    if (!_gameController) co_return;
    ReleaseLock();
    co_await NextFrame();
}

void SpecialLevelItemHighlighting::Describe(TypeBuilder<SpecialLevelItemHighlighting>& type) {
    type.Extends<BubbleStep>();
    QFN_MEMBERS(_intro1Screen, _intro1Animator, _maskHolder);
}

// Places the mask once and records whether that worked, which is what switches on the following in
// LateUpdate. Callers read the answer as "there is an item to point at" and abort the lesson on
// false.
bool SpecialLevelItemHighlighting::PlaceMask() {
    _maskFollowsDropItem = PlaceMaskOverDropItem();
    return _maskFollowsDropItem;
}

// Keeps the mask on the item while the board moves. The first failed placement clears the flag, so
// the mask then stays where it was last put until PlaceMask is called again.
void SpecialLevelItemHighlighting::LateUpdate() {
    if (_maskFollowsDropItem) _maskFollowsDropItem = PlaceMaskOverDropItem();
}

// Uses the first view the grid reports, so with several drop items on the board the mask covers
// one of them.
bool SpecialLevelItemHighlighting::PlaceMaskOverDropItem() {
    const auto* grid = TutorialScene::Find<Match3::GridController>();
    const auto drops =
        grid ? grid->GetAllCellViewsByTileAsset(Match3::TileAsset::DropItem) : std::vector<Match3::CellView*>{};
    // A missing grid gives an empty list above, so passing this check also proves that grid is not
    // null for the line below.
    if (drops.empty() || !_maskHolder) return false;
    TutorialScene::PlaceOverPoint(*_maskHolder, grid->GetNode(), drops.front()->GetPosition());
    return true;
}

// Waits for the board to be free, places the mask and then takes the lock itself. Failure is
// reported through _shouldBeAborted, which the abort condition in Setup reads for this substep and
// for the bubble after it.
Routine SpecialLevelItemHighlighting::MaskSetup() {
    const Ref<GameController> game = TutorialScene::Find<GameController>();
    if (!game) {
        _shouldBeAborted = true;
        co_return;
    }
    // The wait may span many frames, so the controller is tested on each pass; if it goes away the
    // wait ends, and the next check aborts the lesson.
    co_await While([game] { return game && game->IsInputLocked(); });
    if (!game || !PlaceMask()) {
        _shouldBeAborted = true;
        co_return;
    }
    // The lock comes after a successful placement, so a board without a drop item is not locked by
    // this routine.
    game->LockInput(true);
    LetThePictureMakeWay(true);
    co_await NextFrame();
}

void SpecialLevelItemHighlighting::Setup() {
    BaseStep::Setup();
    // Two different events end the lesson early: the player leaving the helping hands, and
    // MaskSetup finding nothing to point at.
    const auto off = [this] { return LastScreenType() != ScreenType::HelpingHands || _shouldBeAborted; };
    // Captures nothing and finds the controller at the moment of the call, so it can be copied
    // freely into the abort actions and the last substep.
    const auto unlock = [] {
        if (auto* game = TutorialScene::Find<GameController>()) game->LockInput(false);
    };
    AddSubstep([this] { return MaskSetup(); })
        .SetupAbortCondition(off)
        .SetupAbortAction(unlock)
        .isBlockingNonImmediatePopups = true;
    Substep& bubble = AddBubble(_intro1Screen, _intro1Animator, CaptainSound);
    // By the time the bubble runs, MaskSetup has locked the board and moved the picture aside, so
    // an abort here has to undo both as well as hide the bubble.
    bubble.SetupAbortCondition(off).SetupAbortAction([this, unlock] {
        if (_intro1Screen) _intro1Screen->SetActive(false);
        LetThePictureMakeWay(false);
        unlock();
    });
    bubble.isBlockingNonImmediatePopups = true;
    AddSubstep([unlock]() -> Routine {
        // The callback is passed as a parameter because a coroutine copies its parameters into its
        // own frame, while the captures of a lambda stay in the lambda object, which may be gone
        // when the body runs.
        return [](std::function<void()> release) -> Routine {
            LetThePictureMakeWay(false);
            release();
            co_return;
        }(unlock);
    }).isBlockingNonImmediatePopups = true;
}

void TCLevel::Describe(TypeBuilder<TCLevel>& type) {
    type.Extends<SpecialLevelItemHighlighting>();
    QFN_MEMBERS(EntityUid);
}

// The order is menu off, input locked, board ready, content ready, bubble, input unlocked, menu
// on. The lock is taken before the board is ready here, the reverse of SpecialLevelIntro, so each
// substep up to the bubble carries unlock in its abort action.
void TCLevel::Setup() {
    // Its own steps in place of those of the lesson it extends, which lend it only their fields.
    BaseStep::Setup();  // NOLINT(bugprone-parent-virtual-call)
    // Wider than offHelpingHands: the substeps that switch the menu button go on when the player
    // moves from the helping hands to the level screen, while those that touch the board's lock
    // stop there.
    const auto offLevel = [this] { return !IsOnAnyLevel(LastScreenType()); };
    const auto offHelpingHands = [this] { return LastScreenType() != ScreenType::HelpingHands; };
    const auto unlock = [this] { ReleaseLock(); };
    AddSubstep([this] { return DisableMenuButton(); }).SetupAbortCondition(offLevel);
    // This lambda is not a coroutine: its body runs as soon as it is called, and the WaitFor on a
    // condition that is true from the start merely supplies the Routine it has to return.
    AddSubstep([this]() -> Routine {
        _gameController = TutorialScene::Find<GameController>();
        if (_gameController) {
            _gameController->LockInput(true);
            EventDispatcher->RemoveListener<InputLockedEvent>(this, &TCLevel::InputLockedEventHandler);
            EventDispatcher->AddListener<InputLockedEvent>(this, &TCLevel::InputLockedEventHandler);
        }
        return WaitFor([] { return true; });
    })
        .SetupAbortCondition(offHelpingHands)
        .SetupAbortAction(unlock);
    AddSubstep([this] { return WaitForTheBoardReady(); })
        .SetupAbortCondition(offHelpingHands)
        .SetupAbortAction([this, unlock] {
            // Leaving while the board is still getting ready raises this flag; the aborts of the
            // other substeps leave it alone.
            _needToRestart = true;
            unlock();
        });
    AddSubstep([this] { return WaitForHelpingHandsContentReady(); })
        .SetupAbortCondition(offHelpingHands)
        .SetupAbortAction(unlock);
    const auto makeWay = LetThePictureMakeWay;
    AddSubstep([this, makeWay]() -> Routine {
        // A failed placement ends this substep normally. The flag takes effect in the next one,
        // whose abort condition reads it; this substep's own condition looks at the screen alone.
        if (!_gameController || !PlaceMask()) {
            _shouldBeAborted = true;
            return WaitFor([] { return true; });
        }
        makeWay(true);
        // The bubble is built by hand rather than through AddBubble, because it may be shown only
        // once PlaceMask has succeeded. GetCoroutine gives a function, and the second pair of
        // brackets calls it to make the routine.
        return Bubble(_intro1Screen, _intro1Animator, CaptainSound).GetCoroutine()();
    })
        .SetupAbortCondition(offHelpingHands)
        .SetupAbortAction([this, unlock, makeWay] {
            if (_intro1Screen) _intro1Screen->SetActive(false);
            makeWay(false);
            unlock();
        });
    AddSubstep([this, unlock, makeWay]() -> Routine {
        makeWay(false);
        unlock();
        return WaitFor([] { return true; });
    }).SetupAbortCondition([this, offHelpingHands] {
          return offHelpingHands() || _shouldBeAborted;
      }).SetupAbortAction([this] {
        // Without a drop item to point at, the lesson ends here and never reaches its last step; the level's menu
        // is the player's only way out of the attempt, so it is given back all the same.
        if (!_shouldBeAborted) return;
        if (LevelController* level = ShownLevelController()) level->SetMenuButtonInteractable(true);
    });
    AddSubstep([this] { return EnableMenuButton(); }).SetupAbortCondition(offLevel);
}

// TCLevel does not extend SpecialLevelIntro, so it carries its own copy of the relock handler and
// of ReleaseLock; a change in how the lock is held has to be made in both classes.
void TCLevel::InputLockedEventHandler() {
    if (_gameController) _gameController->LockInput(true);
}

// The order matters as in SpecialLevelIntro: listener first, then the unlock. It is reached from
// several abort actions as well as from the normal end, so it has to work when the lock was not
// taken.
void TCLevel::ReleaseLock() {
    EventDispatcher->RemoveListener<InputLockedEvent>(this, &TCLevel::InputLockedEventHandler);
    if (_gameController) _gameController->LockInput(false);
}

// Replays

void ReplayIntroSetup::Describe(TypeBuilder<ReplayIntroSetup>& type) { type.Extends<BaseTutorialStepSetup>(); }

// The lesson starts while the success pop-up of a level stands in the state WasReplayRequested;
// any other state of that pop-up keeps it waiting.
void ReplayIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    _modalsManager = context.Link<IModalsManager>();
    EnterCondition = [this] {
        if (!IsTransitionFree() || LastScreenType != ScreenType::LevelScreen) return false;
        if (!_modalsManager->IsShowingAModal(false) || !_modalsManager->IsShowingModal(ModalsType::LevelSuccess))
            return false;
        // The scene is searched only when no presenter is held, and only after the cheaper checks
        // on screen and pop-up have passed, since this condition may be asked again and again.
        if (!_levelSuccessViewPresenter) _levelSuccessViewPresenter = TutorialScene::Find<LevelSuccessViewPresenter>();
        return _levelSuccessViewPresenter &&
               _levelSuccessViewPresenter->ViewStateField() == LevelSuccessViewState::WasReplayRequested;
    };
    ExitCondition = [this] { return PlayerManager->Player().HasCompletedTutorialStep(Name); };
}

void ReplayIntro::Describe(TypeBuilder<ReplayIntro>& type) {
    type.Extends<BaseStep>();
    QFN_MEMBERS(_dialogHolder, _tapHolder, _tapOffset, _tapCatcher, _goHole);
    // DialogCoroutine copes without either: with no catcher the wait ends by IsTapped or by the
    // pop-up going away, and with no hole KeepOver is not started.
    type.Optional({"_tapCatcher", "_goHole"});
}

void ReplayIntro::Setup() {
    BaseStep::Setup();
    AddSubstep([this] { return DialogCoroutine(); });
    if (_dialogHolder) _dialogHolder->SetActive(false);
}

// Runs in three stages: a pause with the screen locked, a wait until the go button stands still,
// and then the captain's dialog with a hand following the button. The exits before the highlight
// is switched on leave nothing to undo, since the screen lock has been lifted by then.
Routine ReplayIntro::DialogCoroutine() {
    if (_screenLocker) _screenLocker->SetActive(true);
    co_await Seconds(4.5);
    if (_screenLocker) _screenLocker->SetActive(false);
    const Ref<LevelSuccessViewPresenter> success = TutorialScene::Find<LevelSuccessViewPresenter>();
    // Asked in the wait for the button, after it and during the dialog, so the lesson ends by
    // itself as soon as the pop-up closes or its state moves on.
    const auto stillAsked = [this, success] {
        return ModalsManager->IsShowingModal(ModalsType::LevelSuccess) && success &&
               success->ViewStateField() == LevelSuccessViewState::WasReplayRequested;
    };
    // The go button shows once the level's leaderboard has answered and the preview is made, which may take longer
    // than the pause; a player who went on meanwhile has left nothing to point at. It pops in, and the rewards above
    // it grow as it does: the captain speaks once it stands still where it stays, so that he stands once, for the
    // pop-up as the player will see it.
    const auto shownGo = []() -> Node* {
        for (TutorialElementsHighlighter* element : TutorialElementsHighlighter::GetElementsOfType("level_success_go"))
            if (element->GetNode().IsActiveInTree()) return &element->GetNode();
        return nullptr;
    };
    // Turns 0.3 seconds into a number of frames, and the cast drops the fraction: a step of 1/64
    // second would give 19.2, hence 19 frames.
    constexpr int FramesStill = static_cast<int>(0.3 / Runtime::FixedStep);
    int still = 0;
    std::optional<Rect> was;
    // Counts frames in a row in which both corners of the button stay within half a unit of the
    // frame before. A left edge going from 100 to 100.4 counts, one going to 100.6 sets the count
    // back to 0, and so does a button that is hidden or has no width. The first frame in which it
    // is seen does not count, as there is nothing to compare it with.
    while (stillAsked() && still < FramesStill) {
        const Node* go = shownGo();
        const std::optional<Rect> now = go ? std::optional(Screen::BoundsOf(*go)) : std::nullopt;
        const bool same = now && was && now->width > 0 &&
                          glm::all(glm::lessThan(glm::abs(now->Min() - was->Min()), Vec2(0.5f))) &&
                          glm::all(glm::lessThan(glm::abs(now->Max() - was->Max()), Vec2(0.5f)));
        still = same ? still + 1 : 0;
        was = now;
        co_await NextFrame();
    }
    // The loop also ends when the replay is no longer asked for, and the button may have changed
    // since the last look, so both are checked again before anything is shown.
    Node* go = shownGo();
    if (!stillAsked() || !go) co_return;
    TutorialElementsHighlighter::EnableHighlightElementsOfType("level_success_go", true);
    RoutineHandle following = StartRoutine(FollowTransform(_tapHolder, go, _tapOffset.x, _tapOffset.y));
    // The tap on the button that the hand points at goes through to it, and plays the film as it ends the lesson.
    RoutineHandle holding = _goHole ? StartRoutine(KeepOver(_goHole, go)) : RoutineHandle{};
    // The cast makes the owner the class that declares GenericSubscriber; the Remove after the
    // wait has to name the same owner and method to take this subscription off.
    if (_tapCatcher) _tapCatcher->onClick.Add(static_cast<BaseStep*>(this), &BaseStep::GenericSubscriber);
    _subscribtionInvoked = false;
    if (_dialogHolder) _dialogHolder->SetActive(true);
    // Forgets taps made during the pause and the wait for the button, which would otherwise close
    // the dialog at once.
    ResetTap();
    // Three things end the dialog: a tap, a click on the catcher, and the pop-up leaving the state
    // that asked for the lesson.
    co_await While([this, stillAsked] { return !IsTapped && !_subscribtionInvoked && stillAsked(); });
    if (_tapCatcher) _tapCatcher->onClick.Remove(static_cast<BaseStep*>(this), &BaseStep::GenericSubscriber);
    _subscribtionInvoked = false;
    // The followers are stopped before the dialog is hidden, as neither ends by this routine's own
    // waits. Without a hole, holding is an empty handle, and Stop is called on it all the same.
    following.Stop();
    holding.Stop();
    if (_dialogHolder) _dialogHolder->SetActive(false);
    TutorialElementsHighlighter::EnableHighlightElementsOfType("level_success_go", false);
}

// Keeps one node exactly over another, frame by frame, although they may hang under different
// parents. It has no end of its own: whoever starts it must keep the handle and stop it.
Routine ReplayIntro::KeepOver(Ref<Node> hole, Ref<Node> target) {
    for (;;) {
        const Node* parent = hole ? hole->Parent() : nullptr;
        const bool shown = target && target->IsActiveInTree();
        const Rect area = shown ? Screen::BoundsOf(*target) : Rect{};
        // The target's screen corners are turned into the space of the hole's parent. Corners that
        // come out as (10, 20) and (110, 60) give a size of 100 by 40 and a middle of (60, 40);
        // abs keeps the size positive if an axis runs the other way.
        const std::optional<Vec2> a = shown && parent ? Screen::ToLocal(*parent, area.Min()) : std::nullopt;
        const std::optional<Vec2> b = shown && parent ? Screen::ToLocal(*parent, area.Max()) : std::nullopt;
        if (a && b) {
            hole->SetSize(glm::abs(*b - *a));
            hole->SetLocalPosition((*a + *b) / 2.0f);
        }
        // The hole is hidden while the target is hidden or a corner cannot be converted, rather
        // than left open at its old place.
        if (hole) hole->SetActive(a && b);
        co_await NextFrame();
    }
}

// The daily baskets

void BasketIntroSetup::Describe(TypeBuilder<BasketIntroSetup>& type) {
    type.Extends<HudIntroSetup>();
    QFN_MEMBERS(_levelUid);
}

void BasketIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    // Worked out once at Init; the ExitCondition then compares against this uid on each call.
    _nextLevelUid = context.Resolve<LevelsOrderingManager>().GetNextLevelUid(_levelUid, false, false);
    _network = context.Link<INetworkStatusObserver>();
    _promotionManager = context.Link<PromotionManager>();
    // The lesson points at the basket's entry in the HUD: it waits until a basket's promotion runs, which the map that
    // the won level returns to may not have found yet. Entered before, it would end without a word and count as seen.
    EnterCondition = [this] {
        return IsTransitionFree() && IsOnMap() && LocationManager->GetLevelStage(_levelUid) > 0 && _network &&
               _network->IsNetworkReachable() && !_promotionManager->ActivePromotions().empty() &&
               BasketIntro::ActiveBasket(*_promotionManager);
    };
    // A player who has already passed the next level is taken out of the lesson too, without
    // having been shown it.
    ExitCondition = [this] {
        return LocationManager->GetLevelStage(_nextLevelUid) > 0 ||
               PlayerManager->Player().HasCompletedTutorialStep(Name);
    };
}

void BasketIntro::Describe(TypeBuilder<BasketIntro>& type) {
    type.Extends<BaseStep>();
    QFN_MEMBERS(_dialogHolder, _arrowHolder, _arrowOffset);
}

// The HUD is forced into view from the bottom bar's substep on, because the dialog points at an
// entry in it. Pop-ups are held back from the first substep, map scrolling from the second.
void BasketIntro::Setup() {
    BaseStep::Setup();
    AddSubstep([this] { return WaitForTheLevelFXSequenceCompleted(); }).isBlockingNonImmediatePopups = true;
    Substep& bar = AddSubstep([this] { return WaitForBottomBarReady(); });
    bar.isBlockingNonImmediatePopups = bar.isBlockingMapScroll = bar.isForceShowingHUD = true;
    Substep& dialog = AddSubstep([this] { return DialogCoroutine(); });
    dialog.isBlockingNonImmediatePopups = dialog.isBlockingMapScroll = dialog.isForceShowingHUD = true;
    AddSubstep();
    if (_dialogHolder) _dialogHolder->SetActive(false);
}

// Shared by the setup, which will not enter without a basket, and by the dialog, which needs the
// promotion itself. The order of the uids decides when both are active: the nonpayer basket is
// found first and returned.
std::shared_ptr<Promotion> BasketIntro::ActiveBasket(const QFN::PromotionManager& promotions) {
    const auto& active = promotions.ActivePromotions();
    for (const char* uid : {"promo_baskets_nonpayer", "promo_baskets_payer"})
        if (const auto found = active.find(uid); found != active.end()) return found->second;
    return nullptr;
}

// An element may be registered while its node, or a parent of it, is hidden, so being in the list
// is not enough.
bool BasketIntro::EntryInSight() {
    return std::ranges::any_of(
        TutorialElementsHighlighter::GetElementsOfType(EntryType),
        [](const TutorialElementsHighlighter* entry) { return entry->GetNode().IsActiveInTree(); });
}

Routine BasketIntro::DialogCoroutine() {
    // The shared pointer is held through the waits below, so the promotion is still there for the
    // last line even if it has dropped out of the active ones meanwhile.
    const std::shared_ptr<Promotion> basket = ActiveBasket(*PromotionManager);
    if (!basket) {
        BDebug::LogWarning(LogCat::Tutorial, "No basket active promotion, not supported by basket tutorial");
        co_return;
    }
    // The HUD makes the entry as it shows, which the lesson has just asked of it, or once the entry's picture has come.
    const double since = Time::Now();
    // Gives up after EntryPatience rather than waiting for ever. The result does not tell which of
    // the two happened, so the lookup that follows decides whether there is an entry to point at.
    co_await WaitFor([since] { return EntryInSight() || Time::Now() - since >= EntryPatience; });
    TutorialElementsHighlighter::EnableHighlightElementsOfType("hud_promo_basket", true);
    const auto* element = TutorialElementsHighlighter::GetElementOfType("hud_promo_basket");
    if (!element) {
        BDebug::LogWarning(LogCat::Tutorial, "The basket's entry never showed; the basket tutorial ends without it");
        co_return;
    }
    // The arrow is placed once and does not follow the entry, unlike the hand in ReplayIntro.
    if (_arrowHolder) TutorialScene::PlaceOver(*_arrowHolder, element->GetNode(), _arrowOffset);
    if (_dialogHolder) _dialogHolder->SetActive(true);
    ResetTap();
    // The player may tap anywhere or open the basket itself, and either one moves the lesson on.
    co_await Until([this] { return IsTapped || ModalsManager->IsShowingModal(typeid(BasketController), true); });
    if (_dialogHolder) _dialogHolder->SetActive(false);
    TutorialElementsHighlighter::EnableHighlightElementsOfType("hud_promo_basket", false);
    // Pop-ups are cleared first, including a basket the player has just opened, and then the
    // promotion's HUD actions run, so both ways out of the wait come to the same end.
    ModalsManager->HideAllModals();
    PromotionManager->InvokeHudActions(*basket);
}

// The social and art buttons, points of interest and the selfie

void ArtHudButtonIntroSetup::Describe(TypeBuilder<ArtHudButtonIntroSetup>& type) { type.Extends<HudIntroSetup>(); }

// An empty config counts as enabled: only a first record that is switched off makes this true.
bool ArtHudButtonIntroSetup::IsSelfieDisabled() const {
    // The selfie's switch is its config's first record, whatever its uid, as the menu and the camera read it.
    const auto selfies = _config->Get<PBConfig::ArtSelfieConfig>();
    return !selfies.empty() && !selfies.begin()->second->IsEnabled;
}

void ArtHudButtonIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    _config = context.Link<IConfig>();
    EnterCondition = [this] {
        const auto city = LocationManager->GetLocationByUid("paris");
        const auto card = city ? city->GetCardState("paris_henri") : nullptr;
        // The card state is shifted by one, with -1 for a card that is not found. States 2 and 3
        // become 3 and 4 and let the lesson in; state 1 becomes 2 and does not.
        const auto type = card ? LocationManager->GetCardState("paris", "paris_henri") + 1 : -1;
        return !IsSelfieDisabled() && OnMapAfter("paris_tc102") && (type == 3 || type == 4);
    };
    // A selfie that is switched off closes the lesson here as well as keeping it from starting.
    ExitCondition = [this] { return StageIn("paris", "paris16") >= 1 || IsSelfieDisabled(); };
}

void SocialHudButtonIntro::Describe(TypeBuilder<SocialHudButtonIntro>& type) {
    type.Extends<BaseStep>();
    QFN_MEMBERS(_dialogHolder, _dialogCharacter, _speechBubble1, _speechBubble2, _arrow);
}

// Leads the player through the captain's bubble, then the name pop-up, then the social one. Each
// pop-up has a substep after it that waits until it is gone, so the two do not overlap and the
// step does not end over an open one.
void SocialHudButtonIntro::Setup() {
    BaseStep::Setup();
    AddSubstep([this] { return WaitForTheLevelFXSequenceCompleted(); }).isBlockingNonImmediatePopups = true;
    Substep& bar = AddSubstep([this] { return WaitForBottomBarReady(); });
    bar.isBlockingNonImmediatePopups = bar.isBlockingMapScroll = bar.isForceShowingHUD = true;
    // The bubble's veil takes every tap: holding the map keeps it where it made room for the captain.
    Substep& dialog = AddSubstep([this] { return Dialog2Coroutine(); });
    dialog.isBlockingNonImmediatePopups = dialog.isBlockingMapScroll = true;
    // The lesson's own two pop-ups open at once; the others wait until these are closed, rather than open under the
    // captain's bubble and then be covered by them.
    AddSubstep([this] { return ShowDisplayName(); }).isBlockingNonImmediatePopups = true;
    AddSubstep([this] { return WaitForNoChangeNameModal(); }).isBlockingNonImmediatePopups = true;
    AddSubstep([this] { return ShowSocialModal(); }).isBlockingNonImmediatePopups = true;
    AddSubstep().isBlockingNonImmediatePopups = true;
    AddSubstep([this] { return WaitForNoSocialModal(); }).isBlockingNonImmediatePopups = true;
    for (const Ref<Node>& node : {_dialogHolder, _dialogCharacter, _speechBubble1, _speechBubble2, _arrow})
        if (node) node->SetActive(false);
}

// Closes whatever pop-ups are open, then locks the screen for 0.2 seconds before the captain
// appears, so that a tap meant for something else does not dismiss him.
Routine SocialHudButtonIntro::Dialog2Coroutine() {
    ModalsManager->HideAllModals();
    if (_screenLocker) _screenLocker->SetActive(true);
    co_await Seconds(0.2);
    if (_screenLocker) _screenLocker->SetActive(false);
    for (const Ref<Node>& node : {_dialogHolder, _dialogCharacter, _speechBubble2})
        if (node) node->SetActive(true);
    ResetTap();
    co_await Until([this] { return IsTapped || ModalsManager->IsShowingModal(ModalsType::ChangeName); });
    if (_dialogHolder) _dialogHolder->SetActive(false);
}

// Opens the name pop-up and holds the substep until it is closed. If the view cannot be made the
// routine just ends, and the lesson goes on to the social pop-up.
Routine SocialHudButtonIntro::ShowDisplayName() {
    const auto dialog = ModalsBuilder->CreateModalView<ChangeNameModalController>(ModalsType::ChangeName);
    if (!dialog) co_return;
    // The flag is shared between the callback and the coroutine, so the callback still has
    // something valid to write to if the coroutine is dropped while the pop-up is open.
    const auto closed = std::make_shared<bool>(false);
    // Clears a handler that an earlier run of this step may have left on the same dialog, so that
    // one callback is registered.
    dialog->OnClose.RemoveAll(this);
    dialog->OnClose.Add(this, [closed] { *closed = true; });
    dialog->ShowModal(ShowMode::Immediate, "Tutorial");
    co_await Until([closed] { return *closed; });
    // The dialog may be gone once it has closed, hence the second test before touching it.
    if (dialog) dialog->OnClose.RemoveAll(this);
}

Routine SocialHudButtonIntro::WaitForNoChangeNameModal() {
    co_await Until([this] { return !ModalsManager->IsShowingModal(typeid(ChangeNameModalController), true); });
}

// The frame waited here, and the empty substep queued after it, stand between asking for the
// pop-up and WaitForNoSocialModal, which would pass at once if it looked before the pop-up was up.
Routine SocialHudButtonIntro::ShowSocialModal() {
    SocialManager->ShowSocialModal({});
    co_await NextFrame();
}

Routine SocialHudButtonIntro::WaitForNoSocialModal() {
    co_await Until([this] { return !ModalsManager->IsShowingModal(typeid(SocialModalController), true); });
}

void POIIntroSetup::Describe(TypeBuilder<POIIntroSetup>& type) { type.Extends<BaseTutorialStepSetup>(); }
void POILikeIntroducingSetup::Describe(TypeBuilder<POILikeIntroducingSetup>& type) {
    type.Extends<BaseTutorialStepSetup>();
}

void POIIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    EnterCondition = [this] { return LastScreenType == ScreenType::POIScreen; };
    ExitCondition = [this] {
        const auto city = LocationManager->GetLocationByUid("paris");
        // Two wins in the city are needed, where SpecialLevelIntroSetup is content with one.
        // Reaching the map also ends the lesson, so it belongs to the stay on this screen.
        return (city && city->GetTotalWins() > 1) || IsWon("paris2") || LastScreenType == ScreenType::MapScreen;
    };
}

void POILikeIntroducingSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    EnterCondition = [this] { return LastScreenType == ScreenType::POIScreen && IsWon("paris_tc102"); };
    // The "Wanderfeed" mark is written by HighlightingLike, so the lesson closes itself once it
    // has got that far.
    ExitCondition = [this] {
        return StageIn("paris", "paris16") >= 1 || PlayerManager->Player().IsVisited("Wanderfeed");
    };
}

namespace {

/// Waits until the point-of-interest screen shows its photo feed, and answers its presenter.
Routine WaitForTheFeedTab(POIScreenViewPresenter*& presenter) {
    // The presenter is searched for again each frame, as it may not exist yet when the screen has
    // just changed. It is answered through a reference to a variable of the calling coroutine,
    // which stays alive because the caller awaits this routine; on return it is not null.
    while (true) {
        presenter = TutorialScene::Find<POIScreenViewPresenter>();
        if (presenter && presenter->ScreensSystem().GetCurrentTabType() == POIScreenType::Wanderfeed) co_return;
        co_await NextFrame();
    }
}

}  // namespace

void POIIntro2::Describe(TypeBuilder<POIIntro2>& type) {
    type.Extends<BubbleStep>();
    QFN_MEMBERS(_captainTravel1Screen, _captainTravel1Animator, _fennecScreen, _fennecAnimator);
    type.Optional({"_fennecScreen", "_fennecAnimator"});
}

void POIIntro2::Setup() {
    BaseStep::Setup();
    Substep& intro = AddSubstep([this] { return Intro1(); });
    intro.isBlockingNonImmediatePopups = true;
    intro.SetupAbortCondition([this] { return LastScreenType() != ScreenType::POIScreen; });
    // The abort action keeps its own copy of the reference to the bubble's node, and so does not
    // need the step.
    intro.SetupAbortAction([screen = _captainTravel1Screen] {
        if (screen) screen->SetActive(false);
    });
    AddSubstep([]() -> Routine { co_return; }).isBlockingNonImmediatePopups = true;
    for (const Ref<Node>& node : {_captainTravel1Screen, _fennecScreen})
        if (node) node->SetActive(false);
}

// Two waits come before the captain speaks: one for the feed's tab to be the current one, one for
// at least one item in it, so that he does not talk over an empty feed.
Routine POIIntro2::Intro1() {
    POIScreenViewPresenter* presenter = nullptr;
    co_await WaitForTheFeedTab(presenter);
    co_await WaitFor([presenter] { return presenter->WanderfeedScreen().SpawnedItemsCount() > 0; });
    co_await Bubble(_captainTravel1Screen, _captainTravel1Animator, CaptainSound).GetCoroutine()();
}

void POILikeIntroducing::Describe(TypeBuilder<POILikeIntroducing>& type) {
    type.Extends<BaseStep>();
    QFN_MEMBERS(_poi1Screen, _poi1ScreenAnimator, _poi1BgCatcher, _maskHolder, _arrowHolder, SetupLikeMaskInvoker);
    type.NeedsTriggers("_poi1ScreenAnimator", {"Show", "Hide"});
}

void POILikeIntroducing::Setup() {
    BaseStep::Setup();
    Substep& like = AddSubstep([this] { return HighlightingLike(); });
    like.SetupAbortCondition([this] { return LastScreenType() != ScreenType::POIScreen; });
    like.SetupAbortAction([screen = _poi1Screen] {
        if (screen) screen->SetActive(false);
    });
    if (_poi1Screen) _poi1Screen->SetActive(false);
}

// Scrolls the feed to an item, puts a ring and a hand on its likes, and waits for a click there.
// The screen is switched on after the mask has been placed, so the player does not see it jump.
Routine POILikeIntroducing::HighlightingLike() {
    POIScreenViewPresenter* presenter = nullptr;
    co_await WaitForTheFeedTab(presenter);
    co_await SetupLikeMask(*presenter);
    // Marked before the check for failure, so a feed in which the likes could not be found also
    // counts as visited, and the lesson is not offered again.
    PlayerManager->Player().MarkAsVisited("Wanderfeed");
    if (_breakRoutine) co_return;
    if (_poi1Screen) _poi1Screen->SetActive(true);
    // The feed may still be gliding to the item when the mask is placed: the ring and the hand stay on the likes.
    RoutineHandle followingMask = StartRoutine(FollowTransform(_maskHolder, _likesTarget, 0, 0));
    RoutineHandle followingArrow = StartRoutine(FollowTransform(_arrowHolder, _likesTarget, 0, 0));
    AudioProxy::PlaySound(CaptainSound);
    // Clicks are not listened for during this pause, which leaves the bubble time to appear before
    // it can be dismissed.
    co_await Seconds(0.7);
    if (_poi1BgCatcher) co_await MaskClickWaiter(_poi1BgCatcher->onClick);
    followingMask.Stop();
    followingArrow.Stop();
    // A "Show" still pending in the animator is withdrawn first, as it could otherwise fire after
    // "Hide" and bring the bubble back. The pause that follows lets the hiding play before the
    // node is switched off.
    if (_poi1ScreenAnimator) {
        _poi1ScreenAnimator->ResetTrigger("Show");
        _poi1ScreenAnimator->SetTrigger("Hide");
    }
    co_await Seconds(0.7);
    if (_poi1Screen) _poi1Screen->SetActive(false);
}

// The presenter comes by reference and is used again after the waits, so it has to outlive this
// routine.
Routine POILikeIntroducing::SetupLikeMask(POIScreenViewPresenter& presenter) {
    POIWanderfeedScreen& feed = presenter.WanderfeedScreen();
    co_await WaitFor([&feed] { return feed.SpawnedItemsCount() > 0; });
    // Index 1 is the second item, the same one that InitMask points at; the two have to be changed
    // together. The second's pause gives the scrolling time before the mask is placed.
    feed.ScrollToItem(1);
    co_await Seconds(1);
    InitMask(presenter);
}

// Errors are caught here instead of passing into the coroutine: a missing second item, or an
// exception from the lookups, is logged and sets _breakRoutine, which makes HighlightingLike stop
// before it shows anything.
void POILikeIntroducing::InitMask(POIScreenViewPresenter& presenter) {
    try {
        const auto& items = presenter.WanderfeedScreen().SpawnedItems();
        if (items.size() < 2 || !items[1]) throw std::runtime_error("the feed has no second item");
        Node& likes = items[1]->LikesWidgetRef().GetNode();
        // The widget stands from its left edge; the ring goes on its heart, where a tap likes the item.
        Node* heart = likes.Find("heart");
        Node& target = heart ? *heart : likes;
        for (const Ref<Node>& holder : {_maskHolder, _arrowHolder})
            if (holder) TutorialScene::PlaceOver(*holder, target);
        // Read by the two followers in HighlightingLike, which start only after _breakRoutine has
        // been checked, so they do not run without a target set here.
        _likesTarget = &target;
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::Poi, "Failed to setup mask for 'like' tutorial. Exception: {}", error.what());
        _breakRoutine = true;
    }
}

// Runs the placing of the mask by itself, without the bubble, the sound or the "Wanderfeed" mark.
// It is listed in Describe next to the fields.
void POILikeIntroducing::SetupLikeMaskInvoker() {
    if (auto* presenter = TutorialScene::Find<POIScreenViewPresenter>()) StartRoutine(SetupLikeMask(*presenter));
}

void SelfieModalIntroSetup::Describe(TypeBuilder<SelfieModalIntroSetup>& type) {
    type.Extends<ArtHudButtonIntroSetup>();
    QFN_MEMBERS(_levelUid);
}

void SelfieModalIntroSetup::Init(IContext& context) {
    // The parent's Init is needed for the config that IsSelfieDisabled reads. The two conditions
    // it installs are replaced below, so its own rules about the card do not apply here.
    ArtHudButtonIntroSetup::Init(context);
    _nextLevelUid = context.Resolve<LevelsOrderingManager>().GetNextLevelUid(_levelUid, false, false);
    EnterCondition = [this] {
        return !IsSelfieDisabled() && IsTransitionFree() && IsOnMap() && IsInCity("paris") &&
               LocationManager->GetLevelStage(_levelUid) > 0;
    };
    // The lesson closes when the next level is reached, when the step is recorded as completed, or
    // when the selfie is switched off, whichever comes first.
    ExitCondition = [this] {
        return LocationManager->GetLevelStage(_nextLevelUid) >= 1 ||
               PlayerManager->Player().HasCompletedTutorialStep(Name) || IsSelfieDisabled();
    };
}

// The settings of a level's menu

void SettingsIntroSetup::Describe(TypeBuilder<SettingsIntroSetup>& type) {
    type.Extends<BaseTutorialStepSetup>();
    QFN_MEMBERS(_levelToStart);
}

void SettingsIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    // The lesson belongs to one level, named by _levelToStart, and to the level screen; winning
    // that level closes it for good.
    EnterCondition = [this] { return LastScreenType == ScreenType::LevelScreen && CurrentLevelUid() == _levelToStart; };
    ExitCondition = [this] { return IsWon(_levelToStart); };
}

void SettingsIntroTutorial::Describe(TypeBuilder<SettingsIntroTutorial>& type) {
    type.Extends<BubbleStep>();
    QFN_MEMBERS(_intro1Screen, _intro1Animator, _intro2Screen, _intro2Animator, _arrowHolder, _initialArrowRoot);
}

// Teaches in two bubbles: the first points at the menu button, then the menu is opened for the
// player, and the second points at a toggle inside it. The menu button is off until the board is
// ready, so the player cannot open the menu ahead of the lesson.
void SettingsIntroTutorial::Setup() {
    BaseStep::Setup();
    const auto offLevels = [this] { return !IsOnAnyLevel(LastScreenType()); };
    const auto offLevel = [this] { return LastScreenType() != ScreenType::LevelScreen; };
    AddSubstep([this] { return DisableMenuButton(); }).SetupAbortCondition(offLevels);
    AddSubstep([this] { return WaitForTheBoardReady(); }).SetupAbortCondition(offLevel);
    AddSubstep([this] { return EnableMenuButton(); }).SetupAbortCondition(offLevels);
    // The first bubble speaks of the menu beside the board: the arrow shows which of the level's buttons it is.
    AddSubstep([this] { return PointAtTheMenu(); }).SetupAbortCondition(offLevel).SetupAbortAction([this] {
        PutTheArrowAway();
    });
    AddSubstep(Bubble(_intro1Screen, _intro1Animator, CaptainSound).TemporaryEnableUICampatibility().GetCoroutine())
        .SetupAbortCondition(offLevel)
        .SetupAbortAction([this] {
            if (_intro1Screen) _intro1Screen->SetActive(false);
            PutTheArrowAway();
        });
    // The arrow is taken off the menu button before the menu is opened, and has no abort condition
    // of its own: going back to its root is right wherever the player is.
    AddSubstep([this] { return ArrowDesetup(); });
    AddSubstep([this] { return InvokeMenuButton(); }).SetupAbortCondition(offLevel);
    AddSubstep([this] { return ArrowSetup(); });
    AddSubstep(Bubble(_intro2Screen, _intro2Animator, CaptainSound).TemporaryEnableUICampatibility().GetCoroutine())
        .SetupAbortCondition(offLevel)
        .SetupAbortAction([this] {
            if (_intro2Screen) _intro2Screen->SetActive(false);
        });
    AddSubstep([this] { return ArrowDesetup(); });
}

// With no button or no arrow the routine just ends, and the bubble after it still speaks, without
// anything pointing.
Routine SettingsIntroTutorial::PointAtTheMenu() {
    co_await WaitFor([] { return ShownLevelController() != nullptr; });
    const auto* links = TutorialScene::Find<LevelControllerReferenceProxy>();
    Button* menu = links ? links->MenuButton.Get() : nullptr;
    if (!menu || !_arrowHolder) co_return;
    // On the button's middle, which its pivot, at its side, is not.
    _arrowHolder->SetParent(&menu->GetNode());
    // The arrow is now a child of the button, so the position is in the button's own space: a
    // rectangle running from -80 to 0 across puts the arrow at -40.
    _arrowHolder->SetLocalPosition(Vec3(menu->GetNode().LocalRect().Center(), 0));
    _arrowHolder->SetScale(1.0f);
    _arrowHolder->SetActive(true);
    co_await NextFrame();
}

// The pause gives the menu that InvokeMenuButton has just opened time to come up before its toggle
// is looked for.
Routine SettingsIntroTutorial::ArrowSetup() {
    co_await Seconds(0.7);
    const auto* bar = TutorialScene::Find<SettingsBar>();
    Toggle* vibration = bar ? bar->VibrationToggle() : nullptr;
    if (!vibration || !_arrowHolder) co_return;
    _arrowHolder->SetParent(&vibration->GetNode());
    // Here the arrow sits on the toggle's origin, with no correction to the middle as on the menu
    // button.
    _arrowHolder->SetLocalPosition(Vec3(0));
    _arrowHolder->SetScale(1.0f);
    _arrowHolder->SetActive(true);
    co_await NextFrame();
}

Routine SettingsIntroTutorial::ArrowDesetup() {
    PutTheArrowAway();
    co_await NextFrame();
}

// Called from abort actions and from ArrowDesetup, possibly more than once; a repeat sets the same
// values again. The arrow has to leave the level's button, since a child node goes when its parent
// is destroyed and the second bubble needs the arrow too. Its position is set after the parent has
// changed, so that it is not altered by the move.
void SettingsIntroTutorial::PutTheArrowAway() {
    if (!_arrowHolder) return;
    _arrowHolder->SetActive(false);
    _arrowHolder->SetParent(_initialArrowRoot.Get());
    _arrowHolder->SetPosition({0, 0});
    _arrowHolder->SetScale(1.0f);
}

// VIP coins and the weekend levels

void VIPCoinsTutorialSetup::Describe(TypeBuilder<VIPCoinsTutorialSetup>& type) {
    type.Extends<BaseTutorialStepSetup>();
}

void VIPCoinsTutorialSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    _modalsManager = context.Link<IModalsManager>();
    _promotionManager = context.Link<PromotionManager>();
    EnterCondition = [this] { return EnterConditionImpl(); };
    // This mark is written by the last line of StoryModalHighlight. It differs in case from the
    // promotion's uid "vip_intro", and the two are not interchangeable.
    ExitCondition = [this] { return PlayerManager->Player().IsVisited("VIP_Intro"); };
}

// Without a promotion manager shown is null and the answer is false. The uid is checked as well as
// the pop-up's type, because the type alone does not tell which promotion is being shown.
bool VIPCoinsTutorialSetup::EnterConditionImpl() const {
    const auto shown = _promotionManager ? _promotionManager->CurrentlyShownPromotion : nullptr;
    return shown && shown->Uid() == "vip_intro" && IsTransitionFree() && IsOnMap() &&
           _modalsManager->IsShowingAModal(false) && _modalsManager->IsShowingModal(ModalsType::GenericPromo);
}

void VIPCoinsTutorial::Describe(TypeBuilder<VIPCoinsTutorial>& type) {
    type.Extends<BaseStep>();
    QFN_MEMBERS(_storyModalHighlight, _storyModalHighlightHand, _storyModalHighlightHandOffset);
}

void VIPCoinsTutorial::Setup() {
    BaseStep::Setup();
    // The hand points into the promotion's pop-up: nothing else opens over it while it does.
    Substep& highlight = AddSubstep([this] { return StoryModalHighlight(); });
    highlight.isBlockingNonImmediatePopups = highlight.isBlockingMapScroll = true;
    if (_storyModalHighlight) _storyModalHighlight->SetActive(false);
}

// Points a hand into the promotion's pop-up and stays until a pop-up closes. The listener is added
// before the first wait, so a close that happens early is not missed.
Routine VIPCoinsTutorial::StoryModalHighlight() {
    // Any pop-up that closes ends the lesson, also one that closed before the promotion's showed.
    const auto hidden = std::make_shared<bool>(false);
    // The listener is registered under an object held by this routine rather than under the step,
    // and the flag is shared with the callback, which can therefore outlast the routine without
    // writing to freed memory.
    const auto owner = std::make_shared<Object>();
    ModalsManager->ModalHidden.Add(owner, [hidden] { *hidden = true; });
    co_await Until([this] { return ModalsManager->IsShowingModal(ModalsType::GenericPromo); });
    if (_screenLocker) _screenLocker->SetActive(true);
    co_await Seconds(0.5);
    if (_screenLocker) _screenLocker->SetActive(false);
    TutorialElementsHighlighter::EnableHighlightElementsOfType("vip_intro", true);
    if (_storyModalHighlight) _storyModalHighlight->SetActive(true);
    // The hand is held back half a second behind the highlight, so that the two appear one after
    // the other.
    if (_storyModalHighlightHand) _storyModalHighlightHand->SetActive(false);
    co_await Seconds(0.5);
    // Stays empty when there is no hand or no highlighted element; Stop is called on it below in
    // either case.
    RoutineHandle following;
    if (_storyModalHighlightHand) {
        _storyModalHighlightHand->SetActive(true);
        if (const auto* element = TutorialElementsHighlighter::GetElementOfType("vip_intro")) {
            following =
                StartRoutine(FollowTransform(_storyModalHighlightHand, &element->GetNode(),
                                             _storyModalHighlightHandOffset.x, _storyModalHighlightHandOffset.y));
        }
    }
    co_await Until([hidden] { return *hidden; });
    following.Stop();
    if (_storyModalHighlight) _storyModalHighlight->SetActive(false);
    TutorialElementsHighlighter::EnableHighlightElementsOfType("vip_intro", false);
    // Written last, so a lesson cut short before the pop-up closes does not carry the mark and can
    // start again.
    PlayerManager->Player().MarkAsVisited("VIP_Intro");
}

void WeekendTutorialSetup::Describe(TypeBuilder<WeekendTutorialSetup>& type) { type.Extends<BaseTutorialStepSetup>(); }

void WeekendTutorialSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    _modalsManager = context.Link<IModalsManager>();
    // One check serves both conditions: the flag keeps the lesson from starting and, once set by
    // MarkingStepCompleted, ends it.
    const auto visited = [this] { return PlayerManager->Player().TutorialPersistentData().DailyEventPopupVisited; };
    // The daily event's pop-up is the one that names the weekend levels.
    EnterCondition = [this, visited] {
        return IsTransitionFree() && IsOnMap() && IsInCity("paris") && _modalsManager->IsShowingAModal(false) &&
               _modalsManager->IsShowingModal(ModalsType::DailyEvent) && !visited();
    };
    ExitCondition = visited;
}

void WeekendTutorial::Describe(TypeBuilder<WeekendTutorial>& type) {
    type.Extends<BaseStep>();
    QFN_MEMBERS(_dialogHolder, _sb1, _sb2, _sb3, _arrowHolder, _arrowOffset);
}

void WeekendTutorial::Setup() {
    BaseStep::Setup();
    Substep& dialog = AddSubstep([this] { return DialogCoroutine(); });
    dialog.isBlockingNonImmediatePopups = dialog.isBlockingMapScroll = true;
    // The mark has a substep of its own after the dialog, so it is written only when the dialog
    // has run to its end.
    AddSubstep([this] { return MarkingStepCompleted(); }).isBlockingMapScroll = true;
    for (const Ref<Node>& node : {_dialogHolder, _sb1, _sb2, _sb3, _arrowHolder})
        if (node) node->SetActive(false);
}

// Two bubbles are tapped through first; the third then stays up beside an arrow at the weekend
// levels until the player taps or closes the pop-up.
Routine WeekendTutorial::DialogCoroutine() {
    if (_dialogHolder) _dialogHolder->SetActive(true);
    co_await TapThroughBubbles({_sb1, _sb2});
    if (_sb3) _sb3->SetActive(true);
    TutorialElementsHighlighter::EnableHighlightElementsOfType("weekend_levels", true);
    if (const auto* levels = TutorialElementsHighlighter::GetElementOfType("weekend_levels"); levels && _arrowHolder)
        TutorialScene::PlaceOver(*_arrowHolder, levels->GetNode(), _arrowOffset);
    // The arrow is shown even when no weekend element was found, and then stands where the scene
    // left it.
    if (_arrowHolder) _arrowHolder->SetActive(true);
    // The taps that went through the first two bubbles must not count for the third, or it would
    // vanish as soon as it appeared.
    ResetTap();
    co_await While([this] { return ModalsManager->IsShowingModal(ModalsType::DailyEvent) && !IsTapped; });
    if (_dialogHolder) _dialogHolder->SetActive(false);
    TutorialElementsHighlighter::EnableHighlightElementsOfType("weekend_levels", false);
}

// Sets the flag that WeekendTutorialSetup reads for both its conditions, one frame after the
// dialog has been put away.
Routine WeekendTutorial::MarkingStepCompleted() {
    co_await NextFrame();
    PlayerManager->Player().TutorialPersistentData().DailyEventPopupVisited = true;
}

}  // namespace QFN
