// The lessons of the trading cards, the boosters, previewed cities, the daily tour and the HUD's buttons.
#include "account/level/ILocation.h"
#include "account/level/LevelsOrderingManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "hud/BottomBarController.h"
#include "hud/GenericHudManager.h"
#include "liveops/daily/IDailyEventManager.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "tutorial/RaycastTargetBasedOnRaycastMasks.h"
#include "tutorial/SceneSearch.h"
#include "tutorial/TutorialElementsHighlighter.h"
#include "tutorial/lessons/Lessons.h"
#include "ui/framework/ModalsType.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/cities/LocationManager.h"
#include "world/map/location/LocationController.h"
#include "world/map/markers/TradingCardManager.h"
#include "world/map/screen/MapScreenController.h"
#include "world/map/screen/MapScreenViewPresenter.h"
#include "world/narrative/DialogModal.h"

namespace QFN {
namespace {

// Writes all three flags on each call, so leaving out hud turns the forced HUD off rather than
// keeping an earlier value.
void SetFlags(Substep& substep, bool popups, bool mapScroll, bool hud = false) {
    substep.isBlockingNonImmediatePopups = popups;
    substep.isBlockingMapScroll = mapScroll;
    substep.isForceShowingHUD = hud;
}

/// A pop-up that the lesson holds back hid the map's markers and the HUD when it was queued: the captain speaks of
/// the levels and their cards on the map as it is.
Routine ShowTheMap() {
    if (auto* map = TutorialScene::Find<MapScreenViewPresenter>()) map->ShowMarkers(true);
    co_return;
}

// The routine is taken by value and moved into the wait, so it lives in this coroutine's frame
// until it ends; the markers come back only after that.
Routine ShowTheMapAfter(Routine first) {
    co_await std::move(first);
    co_await ShowTheMap();
}

}  // namespace

// Trading cards

void TCIntro1Setup::Describe(TypeBuilder<TCIntro1Setup>& type) { type.Extends<BaseTutorialStepSetup>(); }
void TC_Intro2Setup::Describe(TypeBuilder<TC_Intro2Setup>& type) { type.Extends<BaseTutorialStepSetup>(); }

void TCIntro1Setup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    // The lesson fits between two wins: with paris4 won and paris5 not, it may start; once paris5
    // is won, the exit condition holds even if the captain was never heard.
    EnterCondition = [this] { return IsTransitionFree() && IsOnMap() && IsInCity("paris") && IsWon("paris4"); };
    // Told once: a player who heard the captain out does not hear him again at each start before the next win.
    ExitCondition = [this] { return IsWon("paris5") || PlayerManager->Player().HasCompletedTutorialStep(Name); };
}

void TC_Intro2Setup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    EnterCondition = [this] { return IsTransitionFree() && IsOnMap() && IsInCity("paris") && IsWon("paris5"); };
    // A city's card is won by its own level, so that a tap on it leaves its state as it was: heard out once, the
    // lesson does not come back at each start before the sixth level is won.
    ExitCondition = [this] {
        // The city is looked up first because it can be missing; the card's state is then not
        // asked for, and the other two conditions decide.
        const auto city = LocationManager->GetLocationByUid("paris");
        return (city && LocationManager->GetCardState("paris", "paris_pepper") > 1) || IsWon("paris6") ||
               PlayerManager->Player().HasCompletedTutorialStep(Name);
    };
}

void TC_Intro1::Describe(TypeBuilder<TC_Intro1>& type) {
    type.Extends<BubbleStep>();
    QFN_MEMBERS(_intro1Screen, _intro1Animator, _intro2Screen, _intro2Animator);
}

void TC_Intro1::Setup() {
    BaseStep::Setup();
    // The captain speaks on a map that no pop-up covers, and holds the next ones back until he is done: his bubble
    // lay over the pop-up of the news that arrive with this visit.
    SetFlags(AddSubstep([this] { return WaitForTheLevelFXSequenceCompleted(); }), true, false);
    SetFlags(AddSubstep([this] { return WaitForNoModal(); }), true, false);
    SetFlags(AddSubstep([] { return ShowTheMap(); }), true, false, true);
    SetFlags(AddBubble(_intro1Screen, _intro1Animator), true, false, true);
    SetFlags(AddBubble(_intro2Screen, _intro2Animator), true, false, true);
}

void TC_Intro2::Describe(TypeBuilder<TC_Intro2>& type) {
    type.Extends<BubbleStep>();
    QFN_MEMBERS(_intro1Screen, _intro1Animator, _intro2Screen, _intro2Animator, _intro3Screen, _intro3Animator,
                _intro4Screen, _intro4HandAnchor, _intro4ClickCatcher, _intro4Hole, _cardArea);
    // Both may stay unset: KeepTheCardInSight and Intro4 test them and leave out only the KeepOver
    // routine that would need them.
    type.Optional({"_intro4Hole", "_cardArea"});
}

void TC_Intro2::Setup() {
    BaseStep::Setup();
    SetFlags(AddSubstep([this] { return WaitForTheLevelFXSequenceCompleted(); }), true, true);
    SetFlags(AddSubstep([] { return ShowTheMap(); }), true, true, true);
    // The bubbles speak of the card: the captain stands clear of it.
    SetFlags(AddSubstep([this] { return KeepTheCardInSight(); }), true, true, true);
    const std::array<std::pair<Ref<Node>, Ref<Animator>>, 3> bubbles{
        {{_intro1Screen, _intro1Animator}, {_intro2Screen, _intro2Animator}, {_intro3Screen, _intro3Animator}}};
    // The first bubble comes with the captain's sound, the two after it with the plain bubble
    // sound. Each one hides its own screen if the player leaves the map while it is up.
    for (size_t i = 0; i < bubbles.size(); ++i) {
        Substep& bubble = AddBubble(bubbles[i].first, bubbles[i].second, i == 0 ? CaptainSound : "SpeechBubbleShow");
        SetFlags(bubble, true, true, true);
        AbortOffMap(bubble, bubbles[i].first);
    }
    // The last bubble is not made by AddBubble, because it waits for a click on its own catcher
    // and points a hand at the card. If it is aborted, the line in Intro4 that hides the screen is
    // not reached, so AbortOffMap has to hide it.
    Substep& last = AddSubstep([this] { return Intro4(); });
    SetFlags(last, true, true, true);
    AbortOffMap(last, _intro4Screen);
}

// Starts KeepOver beside the lesson and ends at once, so that this substep does not hold up the
// bubbles while the area goes on following the card.
Routine TC_Intro2::KeepTheCardInSight() {
    const auto* map = TutorialScene::Find<LocationController>();
    const TradingCardManager* cards = map ? map->GetManager<TradingCardManager>() : nullptr;
    // Off the city's map, or without the manager or the card, the pointer is null and the lesson
    // simply goes on without the area.
    if (TradingCardController* card = cards ? cards->GetTCController("paris_pepper") : nullptr; card && _cardArea)
        StartRoutine(KeepOver(_cardArea, card));
    co_return;
}

Routine TC_Intro2::Intro4() {
    // Both handles are declared outside the card's branch so that they can be stopped after the
    // click. Without a card they stay empty, and Stop is called on them all the same.
    RoutineHandle following;
    const auto* map = TutorialScene::Find<LocationController>();
    const TradingCardManager* cards = map ? map->GetManager<TradingCardManager>() : nullptr;
    RoutineHandle holding;
    if (TradingCardController* card = cards ? cards->GetTCController("paris_pepper") : nullptr) {
        card->ShowAnimationWithoutOpenningCard();
        if (_intro4HandAnchor) {
            following = StartRoutine(FollowTransform(_intro4HandAnchor, &card->GetNode(), 0, 0));
            _intro4HandAnchor->SetActive(true);
        }
        // The tap that the bubble asks for goes through to the card and opens it.
        if (_intro4Hole) holding = StartRoutine(KeepOver(_intro4Hole, card));
    }
    // The veil is its own tap area: without the card it shows all the same, or the lesson would hold the map still
    // until the player left it.
    if (_intro4Screen) _intro4Screen->SetActive(true);
    // Without a click catcher there is nothing to wait for, and the routine goes straight on to
    // hide the screen.
    if (_intro4ClickCatcher) co_await MaskClickWaiter(_intro4ClickCatcher->onClick);
    // KeepOver has no end of its own, so it has to be stopped here, or it would go on switching
    // the hole on after the bubble is gone.
    following.Stop();
    holding.Stop();
    if (_intro4Screen) _intro4Screen->SetActive(false);
}

// Lays the hole over the card's area on the screen, afresh each frame, since the map can move
// under it. The loop does not end by itself: whoever starts it decides how long it runs. Both
// references are tested on each pass, because the card or the node may go away between two frames.
Routine TC_Intro2::KeepOver(Ref<Node> hole, Ref<TradingCardController> card) {
    for (;;) {
        const std::optional<Rect> area = card ? card->ScreenArea() : std::nullopt;
        const Node* parent = hole ? hole->Parent() : nullptr;
        const std::optional<Vec2> a = area && parent ? Screen::ToLocal(*parent, area->Min()) : std::nullopt;
        const std::optional<Vec2> b = area && parent ? Screen::ToLocal(*parent, area->Max()) : std::nullopt;
        // Two opposite corners are converted to the parent's space, where an axis may be flipped,
        // hence the abs. Corners (10, 40) and (50, 20) give the size (40, 20) and the position
        // (30, 30), which is the middle of the card.
        if (a && b) {
            hole->SetSize(glm::abs(*b - *a));
            hole->SetLocalPosition((*a + *b) / 2.0f);
        }
        // Closed while the card shows nothing to tap.
        if (hole) hole->SetActive(a && b);
        co_await NextFrame();
    }
}

// Boosters

void BoostersIntroSetup::Describe(TypeBuilder<BoostersIntroSetup>& type) {
    type.Extends<BaseTutorialStepSetup>();
    QFN_MEMBERS(_levelUid);
}

void BoostersIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    // Looked up once here and kept, since EnterCondition needs it each time it is asked.
    _previousLevelUid = context.Resolve<LevelsOrderingManager>().GetPreviousLevelUid(_levelUid, false, false);
    EnterCondition = [this] {
        return IsTransitionFree() && IsOnMap() && LocationManager->GetLevelStage(_previousLevelUid) > 0;
    };
    // The lesson is over once its own level has a stage won, whether or not the player saw the
    // bubble, or once the step itself is recorded as completed.
    ExitCondition = [this] {
        return LocationManager->GetLevelStage(_levelUid) > 0 || PlayerManager->Player().HasCompletedTutorialStep(Name);
    };
}

void BoostersIntro::Describe(TypeBuilder<BoostersIntro>& type) {
    type.Extends<BaseStep>();
    QFN_MEMBERS(_holder, _speechBubbleHolder, _speechBubbleOffset);
}

void BoostersIntro::Setup() {
    BaseStep::Setup();
    AddSubstep([this] { return WaitForStartLevelModal(); });
    AddSubstep([this] { return HighlightBoosters(); });
    // The holder stays hidden while the lesson waits for the start pop-up, which may take any
    // length of time; HighlightBoosters shows it once the bubble has an element to follow.
    if (_holder) _holder->SetActive(false);
}

Routine BoostersIntro::WaitForStartLevelModal() {
    co_await Until([this] { return ModalsManager->IsShowingModal(ModalsType::LevelStart); });
}

Routine BoostersIntro::HighlightBoosters() {
    // The locker is up only for this short pause; the highlight, the bubble and the wait for a tap
    // all come after it.
    if (_screenLocker) _screenLocker->SetActive(true);
    co_await Seconds(0.3);
    if (_screenLocker) _screenLocker->SetActive(false);
    TutorialElementsHighlighter::EnableHighlightElementsOfType("hud_boosters", true);
    const auto* element = TutorialElementsHighlighter::GetElementOfType("hud_boosters");
    // The bubble has no place of its own, only an offset from this element, so without it the
    // substep fails with an exception instead of showing a bubble nowhere.
    if (!element) throw std::runtime_error("The start pop-up shows no boosters to point at");
    const RoutineHandle following = StartRoutine(
        FollowTransform(_speechBubbleHolder, &element->GetNode(), _speechBubbleOffset.x, _speechBubbleOffset.y));
    if (_holder) _holder->SetActive(true);
    // Forgets a tap made before the bubble was there; otherwise IsTapped could already be true and
    // the wait below would end at once.
    ResetTap();
    // The flag is on the heap and shared with the handler, so an event that comes late does not
    // write into the frame of a finished coroutine.
    auto pushed = std::make_shared<bool>(false);
    const auto owner = std::make_shared<Object>();
    ModalsManager->ModalPushed.Add(owner, [pushed] { *pushed = true; });
    // Whichever comes first ends the bubble: the start pop-up closes, a tap or other input
    // arrives, or another pop-up is pushed over it.
    co_await Until([this, pushed] {
        return !ModalsManager->IsShowingModal(ModalsType::LevelStart) || IsTapped || *pushed || IsAnyInput();
    });
    // The handle is const, so Stop is called on a copy, which refers to the same running routine.
    RoutineHandle(following).Stop();
    if (_holder) _holder->SetActive(false);
    TutorialElementsHighlighter::EnableHighlightElementsOfType("hud_boosters", false);
}

// Previewed cities

void PreviewIntroSetup::Describe(TypeBuilder<PreviewIntroSetup>& type) { type.Extends<BaseTutorialStepSetup>(); }

void PreviewIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    _lockManager = context.Link<LockManager>();
    // This lesson is for a city that is still locked, so it asks neither for a won level nor for
    // the city's name. The visit mark alone closes it, and PreviewIntro_JIT sets that mark on both
    // of its ways out.
    EnterCondition = [this] { return IsOnMap() && IsPreviewMode() && !IsVisited(); };
    ExitCondition = [this] { return IsVisited(); };
}

bool PreviewIntroSetup::IsPreviewMode() const {
    return _lockManager->IsLocked(PlayerManager->CurrentLocationUid(), LockItemType::Location);
}

bool PreviewIntroSetup::IsVisited() const { return PlayerManager->Player().IsVisited(PREVIEW_VISIT_UID); }

void PreviewIntro_JIT::Describe(TypeBuilder<PreviewIntro_JIT>& type) {
    type.Extends<BaseStep>();
    QFN_MEMBERS(_captainScreen, _captainAnimator, _raycastMask);
    // These are the two triggers that AnyClick resets and sets by name; renaming them in the
    // animator means changing them here and there.
    type.NeedsTriggers("_captainAnimator", {"Show", "Hide"});
}

void PreviewIntro_JIT::Setup() {
    BaseStep::Setup();
    // Leaving the map counts as having seen the captain: the abort hides him and sets the mark
    // too, so the lesson does not start over at the next locked city.
    AddSubstep([this] {
        return AnyClick();
    }).SetupAbortCondition([this] {
          return LastScreenType() != ScreenType::MapScreen;
      }).SetupAbortAction([this] {
        if (_captainScreen) _captainScreen->SetActive(false);
        MarkVisited();
    });
}

void PreviewIntro_JIT::MarkVisited() { PlayerManager->Player().MarkAsVisited(PREVIEW_VISIT_UID); }

Routine PreviewIntro_JIT::AnyClick() {
    if (_captainScreen) _captainScreen->SetActive(true);
    AudioProxy::PlaySound(CaptainSound);
    // The click is listened for only after this pause, so a tap made while the captain is still
    // appearing does not send him away.
    co_await Seconds(0.7);
    if (_raycastMask) co_await MaskClickWaiter(_raycastMask->onClick);
    // Marked as soon as the click is in, ahead of the closing animation, so the record does not
    // depend on that animation running to its end.
    MarkVisited();
    if (_captainAnimator) {
        // A Show that is still pending could otherwise bring the captain back after Hide.
        _captainAnimator->ResetTrigger("Show");
        _captainAnimator->SetTrigger("Hide");
    }
    // Leaves the Hide animation time to play; switching the screen off at once would cut it short.
    co_await Seconds(0.6);
    if (_captainScreen) _captainScreen->SetActive(false);
}

// The daily tour

void DTIntroSetup::Describe(TypeBuilder<DTIntroSetup>& type) { type.Extends<BaseTutorialStepSetup>(); }

void DTIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    _modalsManager = context.Link<IModalsManager>();
    EnterCondition = [this] {
        // Besides the win of paris62, the lesson waits until no story dialog is showing, so that
        // the captain does not speak over it.
        return IsTransitionFree() && IsOnMap() && IsInCity("paris") && IsWon("paris62") &&
               !_modalsManager->IsShowingModal(typeid(DialogModalController), true);
    };
    ExitCondition = [this] {
        // The visit mark is stored under the name of the pop-up's type, so a player who is already
        // marked for the daily event is not taught it.
        return IsWon("paris63") || PlayerManager->Player().IsVisited(ToString(ModalsType::DailyEvent));
    };
}

void DTIntro::Describe(TypeBuilder<DTIntro>& type) {
    type.Extends<BubbleStep>();
    QFN_MEMBERS(_captainTravel1Screen, _captainTravel1Animator);
}

void DTIntro::Setup() {
    BaseStep::Setup();
    SetFlags(AddSubstep([this] { return WaitForTheLevelFXSequenceCompleted(); }), true, true);
    SetFlags(AddBubble(_captainTravel1Screen, _captainTravel1Animator, CaptainSound,
                       [this] {
                           // The pop-up is asked for directly and does not depend on the button:
                           // the click after it may find no button and still leave this request
                           // standing.
                           DailyEventManagerRef->ShowDailyEventModal(false, "Tutorial", true, ShowMode::Delayed);
                           InvokeDailyEventButtonClick();
                       }),
             true, true, true);
    // A closing substep without a routine of its own: it keeps pop-ups and map scrolling blocked
    // after the tap, but no longer forces the HUD to show.
    SetFlags(AddSubstep(), true, true);
}

// A routine that throws does not reach the line that would hide the locker, and the screen would
// stay covered.
void DTIntro::OnException() {
    if (_screenLocker) _screenLocker->SetActive(false);
}

// Runs from the bubble's tap action. A missing button is passed over and an exception from the
// click is only logged, so neither can break off the lesson.
void DTIntro::InvokeDailyEventButtonClick() {
    AudioProxy::PlaySound("GenericButtonTap");
    try {
        if (Node* button = TutorialScene::FindNode("DailyEventButton")) InvokeButtonClick(*button);
    } catch (const std::exception& error) {
        BDebug::LogWarning(LogCat::Tutorial, error.what());
    }
}

// The HUD's buttons

void HudIntroSetup::Describe(TypeBuilder<HudIntroSetup>& type) { type.Extends<BaseTutorialStepSetup>(); }
void MenuIntroSetup::Describe(TypeBuilder<MenuIntroSetup>& type) { type.Extends<HudIntroSetup>(); }
void POIHudButtonIntroSetup::Describe(TypeBuilder<POIHudButtonIntroSetup>& type) { type.Extends<HudIntroSetup>(); }
void TrophiesIntroSetup::Describe(TypeBuilder<TrophiesIntroSetup>& type) { type.Extends<HudIntroSetup>(); }
void SocialHudButtonIntroSetup::Describe(TypeBuilder<SocialHudButtonIntroSetup>& type) {
    type.Extends<HudIntroSetup>();
    QFN_MEMBERS(_levelUid);
}

// The common gate of the menu and POI lessons. The win is asked for last, after the conditions on
// the screen and the city.
bool HudIntroSetup::OnMapAfter(std::string_view levelUid) const {
    return IsTransitionFree() && IsOnMap() && IsMapShowFree() && IsInCity("paris") && IsWon(levelUid);
}

// On a screen that is not the map the cast gives null and the answer is true, so callers have to
// ask IsOnMap as well.
bool HudIntroSetup::IsMapShowFree() const {
    const auto* map = dynamic_cast<const MapScreenController*>(ScreensManager->GetCurrentController());
    return !map || !map->IsShowRunning();
}

void MenuIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    EnterCondition = [this] { return OnMapAfter("paris26"); };
    // The lesson is open from the win of paris26 until paris27 has its first stage, or until the
    // tap on the bubble records the step.
    ExitCondition = [this] {
        return StageIn("paris", "paris27") >= 1 || PlayerManager->Player().HasCompletedTutorialStep("MenuIntro");
    };
}

void POIHudButtonIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    EnterCondition = [this] { return OnMapAfter("paris8"); };
    ExitCondition = [this] {
        return StageIn("paris", "paris9") >= 1 ||
               PlayerManager->Player().IsVisited(POIHudButtonIntro::TUTORIAL_POI_INTRO);
    };
}

void TrophiesIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    // A city that is not there counts as 0, which satisfies neither condition below. The lambda is
    // copied into both conditions, because the local one is gone once Init returns.
    const auto atBest = [this] {
        return LocationManager->GetLocationByUid("paris") ? LocationManager->GetTotalLevelsAtStage("paris", 2) : 0;
    };
    // Offered at exactly one level at stage 2. With 0 the lesson waits, with 1 it may start, and a
    // player who already has 2 is past it without having seen it.
    EnterCondition = [this, atBest] { return IsTransitionFree() && IsOnMap() && atBest() == 1; };
    ExitCondition = [this, atBest] {
        return atBest() > 1 || PlayerManager->Player().HasCompletedTutorialStep(STEP_NAME);
    };
}

void SocialHudButtonIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    _nextLevelUid = context.Resolve<LevelsOrderingManager>().GetNextLevelUid(_levelUid, false, false);
    _network = context.Link<INetworkStatusObserver>();
    const auto online = [this] { return _network->IsNetworkReachable(); };
    EnterCondition = [this, online] {
        return IsTransitionFree() && IsOnMap() && IsMapShowFree() && LocationManager->GetLevelStage(_levelUid) > 0 &&
               online();
    };
    // Being offline closes the lesson as well as keeping it from starting, so a lost connection
    // counts here like a win of the next level.
    ExitCondition = [this, online] {
        return LocationManager->GetLevelStage(_nextLevelUid) >= 1 ||
               PlayerManager->Player().HasCompletedTutorialStep(Name) || !online();
    };
}

void HudBubbleIntro::Describe(TypeBuilder<HudBubbleIntro>& type) {
    type.Extends<BubbleStep>();
    QFN_MEMBERS(_captainTravel1Screen, _captainTravel1Animator);
}

BottomBarController* HudBubbleIntro::BottomBar() const { return HudManager->GetBottomBarController(); }

// Lays out the common course of the HUD lessons: an optional wait for the level's effects, the
// wait for the bottom bar, the bubble with its tap action, and a closing substep. The last two
// arguments set only what that closing substep blocks.
void HudBubbleIntro::SetupBubble(std::function<void()> tapAction, bool waitsForEffects, bool lastBlocksPopups,
                                 bool lastBlocksScroll) {
    // The base setup is called here, so the lessons that use SetupBubble do not call it
    // themselves; QuestsIntro, which builds its own substep, does.
    BaseStep::Setup();
    if (waitsForEffects) SetFlags(AddSubstep([this] { return WaitForTheLevelFXSequenceCompleted(); }), true, false);
    // The pop-ups that the bubble holds back kept the levels off the map while they waited: the captain speaks of the
    // levels won, on the map that shows them.
    SetFlags(AddSubstep([this] { return ShowTheMapAfter(WaitForBottomBarReady()); }), true, false, true);
    SetFlags(AddBubble(_captainTravel1Screen, _captainTravel1Animator, CaptainSound, std::move(tapAction)), true, false,
             true);
    SetFlags(AddSubstep(), lastBlocksPopups, lastBlocksScroll);
}

void MenuIntro::Describe(TypeBuilder<MenuIntro>& type) { type.Extends<HudBubbleIntro>(); }
// These two name their bubble after what it shows.
void POIHudButtonIntro::Describe(TypeBuilder<POIHudButtonIntro>& type) {
    // The description extends BubbleStep rather than HudBubbleIntro, whose own description would
    // ask for the same two members under their _captainTravel1 names.
    type.Extends<BubbleStep>();
    type.Field("_poiIntroScreen", &POIHudButtonIntro::_captainTravel1Screen);
    type.Field("_poiIntroAnimator", &POIHudButtonIntro::_captainTravel1Animator);
}
void TrophiesIntro::Describe(TypeBuilder<TrophiesIntro>& type) {
    type.Extends<BubbleStep>();
    type.Field("_trophiesIntroScreen", &TrophiesIntro::_captainTravel1Screen);
    type.Field("_trophiesIntroAnimator", &TrophiesIntro::_captainTravel1Animator);
}
void QuestsIntro::Describe(TypeBuilder<QuestsIntro>& type) { type.Extends<HudBubbleIntro>(); }

void MenuIntro::Setup() {
    SetupBubble(
        [this] {
            // The step is recorded before the menu is opened, so that it is already complete when
            // the save event goes out in the next frame.
            PlayerManager->Player().CompleteTutorialStep("MenuIntro");
            // The priority applies to the next pop-up with this tag, so it has to be set before
            // the click handler asks for the menu.
            ModalsManager->PrioritizeNextModalWithTag(ModalsTags::Menu);
            EventDispatcher->TriggerEventNextFrame(TutorialForceSaveEvent{});
            if (BottomBarController* bar = BottomBar()) bar->MenuButtonClickHandler(false);
            InvokeMenuButtonClick();
        },
        true, true, true);
}

// Only plays the sound of a tap; the menu itself is opened by the bottom bar's handler, called
// just before.
void MenuIntro::InvokeMenuButtonClick() { AudioProxy::PlaySound("GenericButtonTap"); }

void POIHudButtonIntro::Setup() {
    SetupBubble(
        [this] {
            // This lesson is recorded as a visit, not as a completed step, and
            // POIHudButtonIntroSetup reads the same mark to close it.
            PlayerManager->Player().MarkAsVisited(TUTORIAL_POI_INTRO);
            if (BottomBarController* bar = BottomBar()) bar->POIButtonClickHandler();
            InvokePOIButtonClick();
        },
        true, false, false);
}

void POIHudButtonIntro::InvokePOIButtonClick() { AudioProxy::PlaySound("GenericButtonTap"); }

void TrophiesIntro::Setup() {
    // Nothing is opened by this tap, it only records the step. The wait for the level's effects is
    // left out, and the closing substep holds back both pop-ups and map scrolling.
    SetupBubble([this] { PlayerManager->Player().CompleteTutorialStep(STEP_NAME); }, false, true, true);
}

void QuestsIntro::Setup() {
    BaseStep::Setup();
    // The empty tap action means that the tap does nothing beyond closing the bubble, and the
    // empty sound name adds no sound to it.
    SetFlags(AddBubble(_captainTravel1Screen, _captainTravel1Animator, {}, [] {}), true, false);
    // This lesson sets its conditions on the step itself, and only after the base setup. They span
    // the time from the win of paris6 to that of paris7; while the city is missing, neither holds.
    EnterCondition = [this] {
        const auto city = LocationManager->GetLocationByUid("paris");
        return !ScreensManager->IsTransitionInProgress() && LastScreenType() == ScreenType::MapScreen &&
               PlayerManager->CurrentLocationUid() == "paris" && city && city->GetLevelStage("paris6") > 0;
    };
    ExitCondition = [this] {
        const auto city = LocationManager->GetLocationByUid("paris");
        return city && city->GetLevelStage("paris7") > 0;
    };
}

}  // namespace QFN
