/*
 * Runs a lesson's script. ExecuteStep takes the substeps in the order they were added, publishes
 * each one's flags, signals the change and waits on Substep::Execute, which starts the work as a
 * separate routine and polls the abort condition beside it. The waits poll too: the helper turns
 * screen changes and level events into flags, and the WaitFor methods test them until they hold.
 * Init must come before AddSubstep, which needs the executor, and the helper must be set before
 * the waits that read its flags.
 */
#include "tutorial/TutorialStep.h"

#include "liveops/daily/IDailyEventManager.h"

#include "account/player/IPlayerManager.h"
#include "board/render/TileRevealer.h"
#include "config/IConfig.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/routines/CoroutineUtils.h"
#include "core/screens/IScreensManager.h"
#include "economy/promotions/PromotionManager.h"
#include "engine/animation/Tweens.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "hud/BottomBarController.h"
#include "hud/GenericHudManager.h"
#include "level/LevelController.h"
#include "level/popups/LevelStartDescription.h"
#include "level/screen/LevelScreenPresenter.h"
#include "log/BDebug.h"
#include "social/teams/ISocialManager.h"
#include "tutorial/SceneSearch.h"
#include "ui/framework/actions/SimpleActionController.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/cities/LocationManager.h"
#include "world/map/screen/MapFlow.h"

#include "level/helpinghands/HelpingHandsEvents.h"

namespace QFN {
namespace {

constexpr double BottomBarPatience = 15;
constexpr double ButtonPressSeconds = 0.2;

}  // namespace

TutorialStepsPersistentExecutionHelper::TutorialStepsPersistentExecutionHelper(IContext& context) {
    auto& screens = context.Resolve<IScreensManager>();
    auto& events = context.Resolve<IEventDispatcher>();
    screens.OnScreenChanged.RemoveAll(this);
    screens.OnScreenChanged.Add(
        this, [this](ScreenType screen, IScreensController*, ViewPresenter*) { OnScreenChanged(screen); });
    events.AddListener<Match3::TileRevealFinishedEvent>(this, [this] { BoardIsReady = true; });
    events.AddListener<HelpingHandsContentRevealFinishedEvent>(this, [this] { HelpingHandsContentIsReady = true; });
    events.AddListener<HelpingHandsContentButtonsRevealedEvent>(this, [this] { HelpingHandsButtonsIsReady = true; });
    events.AddListener<LevelFXChainCompleted>(this, [this] { LeveFXSequenceCompleted = true; });
}

// The flags are latched: an event sets them and a screen change clears them, so a wait that starts
// after its event ends at once. Going from HelpingHands to LevelScreen keeps the three level
// flags; going to the map clears them.
void TutorialStepsPersistentExecutionHelper::OnScreenChanged(ScreenType screen) {
    LastScreenType = screen;
    const bool isLevel = screen == ScreenType::HelpingHands || screen == ScreenType::LevelScreen;
    if (!isLevel) {
        BoardIsReady = false;
        HelpingHandsContentIsReady = false;
        HelpingHandsButtonsIsReady = false;
    }
    // Cleared on the level screens too, so the chain finished after one level does not count for
    // the next: the flag stays true on the map, turns false when a level opens and then needs a
    // new LevelFXChainCompleted.
    if (screen != ScreenType::MapScreen) LeveFXSequenceCompleted = false;
}

// Substep

Routine Substep::Execute(std::function<void(std::exception_ptr)> onException) {
    _aborted = false;
    StartExecutionCoroutine();
    // The first test comes a frame after the start, so a substep takes at least one frame even if
    // its work ends at once.
    co_await NextFrame();
    for (;;) {
        // The abort test precedes the completion test: if both hold in the same frame, the substep
        // counts as aborted and the lesson ends.
        bool abort = false;
        try {
            abort = IsAbort();
            if (abort) Abort();
        } catch (...) {
            onException(std::current_exception());
            co_return;
        }
        if (abort) {
            _coroutine.Stop();
            _aborted = true;
            co_return;
        }
        if (*_executed) {
            _substepExecuted = true;
            co_return;
        }
        co_await NextFrame();
    }
}

void Substep::StartExecutionCoroutine() {
    _coroutine = _coroutineExecutor->StartCoroutine(_host, ExecutionCoroutine(_executed));
}

// The routine shares ownership of the flag, so the flag lives until it is set here even if the
// substep's own pointer has gone. Without any work, this completes after one frame.
Routine Substep::ExecutionCoroutine(std::shared_ptr<bool> executed) {
    if (_executionCoroutine) {
        co_await _executionCoroutine();
    } else {
        co_await NextFrame();
    }
    *executed = true;
}

// BaseStep

void BaseStep::Describe(TypeBuilder<BaseStep>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_screenLocker, Tap, ResetTap);
    type.Optional({"_screenLocker"});
}

void BaseStep::Init(IContext& context) {
    Context = &context;
    ScreensBuilder = context.Link<IScreensBuilder>();
    PlayerManager = context.Link<IPlayerManager>();
    ScreensManager = context.Link<IScreensManager>();
    HudManager = context.Link<GenericHudManager>();
    LocationManager = context.Link<ILocationManager>();
    ModalsManager = context.Link<IModalsManager>();
    ModalsBuilder = context.Link<IModalsBuilder>();
    // The member has the same name as its type, so the type needs its full qualification here, as
    // PromotionManager does below.
    SimpleActionController = context.Link<::QFN::SimpleActionController>();
    Config = context.Link<IConfig>();
    CoroutineExecutor = context.Link<ICoroutineExecutor>();
    EventDispatcher = context.Link<IEventDispatcher>();
    DailyEventManagerRef = context.Link<IDailyEventManager>();
    SocialManager = context.Link<ISocialManager>();
    PromotionManager = context.Link<::QFN::PromotionManager>();
}

void BaseStep::Setup() { GetNode().SetActive(false); }

// The reference points into SubstepsList, and the next AddSubstep may move the elements: set flags
// and abort handlers on it before adding another. Add none while ExecuteStep runs, as it iterates
// the list and keeps a pointer to the current element.
Substep& BaseStep::AddSubstep(std::function<Routine()> work) {
    Substep& substep = SubstepsList.emplace_back(*CoroutineExecutor);
    substep.SetupExecutionCoroutine(std::move(work));
    return substep;
}

// Changes the published flag and not the substep's own, so the hold lasts until the next substep
// publishes its value or the step ends. An unchanged value raises no signal.
void BaseStep::HoldPopups(bool held) {
    if (IsBlockingNonImmediatePopupsDisplay == held) return;
    IsBlockingNonImmediatePopupsDisplay = held;
    OnSubstepChangedEvent.Emit();
}

Routine BaseStep::ExecuteStep() {
    GetNode().SetActive(true);
    _needToRestart = false;
    // The step may be destroyed during the wait, so this reference is tested after it, before any
    // member is touched again.
    const Ref<BaseStep> self = this;
    for (Substep& substep : SubstepsList) {
        IsBlockingNonImmediatePopupsDisplay = substep.isBlockingNonImmediatePopups;
        IsBlockingMapScroll = substep.isBlockingMapScroll;
        IsForceShowingHUD = substep.isForceShowingHUD;
        ShouldBeHiddenBySideOverlay = substep.shouldBeHiddenBySideOverlay;
        _currentSubStep = &substep;
        OnSubstepChangedEvent.Emit();
        co_await CoroutineUtils::RunThrowingIterator(substep.Execute([self](std::exception_ptr failure) {
            if (self) self->Exception(failure);
        }),
                                                     [self](std::exception_ptr failure) {
                                                         if (failure && self) self->Exception(failure);
                                                     });
        if (!self) co_return;
        // Leaving early still goes through the cleanup below: if the second of four substeps
        // aborts, the third and fourth do not run, yet the flags are cleared and the node is
        // hidden.
        if (substep.IsAborted() || _needToRestart) break;
    }
    _currentSubStep = nullptr;
    IsBlockingNonImmediatePopupsDisplay = IsBlockingMapScroll = IsForceShowingHUD = ShouldBeHiddenBySideOverlay = false;
    OnSubstepChangedEvent.Emit();
    GetNode().SetActive(false);
}

ScreenType BaseStep::LastScreenType() const { return _helper ? _helper->LastScreenType : ScreenType::None; }

bool BaseStep::IsAnyInput() { return System<Input>().WasPointerPressed(); }

void BaseStep::Abort() {
    if (_currentSubStep) _currentSubStep->Abort();
    OnSubstepChangedEvent.Emit();
}

// Rethrowing is how the message inside the pointer is reached, so the pointer must not be null.
// Anything not derived from std::exception is logged without a message. OnException runs last,
// with the node already hidden.
void BaseStep::Exception(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::Tutorial, "The lesson {} failed: {}", GetNode().name, error.what());
    } catch (...) {
        BDebug::LogError(LogCat::Tutorial, "The lesson {} failed", GetNode().name);
    }
    GetNode().SetActive(false);
    OnException();
}

Routine BaseStep::WaitFor(std::function<bool()> condition) { co_await Until(std::move(condition)); }

Routine BaseStep::WaitForTheBoardReady() {
    co_await WaitFor([this] { return _helper->BoardIsReady; });
}
Routine BaseStep::WaitForHelpingHandsContentReady() {
    co_await WaitFor([this] { return _helper->HelpingHandsContentIsReady; });
}
Routine BaseStep::WaitForHelpingHandsButtonsIsReady() {
    co_await WaitFor([this] { return _helper->HelpingHandsButtonsIsReady; });
}
Routine BaseStep::WaitForTheLevelFXSequenceCompleted() {
    co_await WaitFor([this] { return _helper->LeveFXSequenceCompleted; });
}
Routine BaseStep::WaitForLevelScreen() {
    co_await WaitFor([this] { return IsLevelScreen(); });
}
Routine BaseStep::WaitForMapScreen() {
    co_await WaitFor([this] { return LastScreenType() == ScreenType::MapScreen; });
}
// ResetTap comes after the bubble is shown, so an earlier tap cannot dismiss it: three bubbles
// take three taps. An empty reference shows nothing but still waits for its tap.
Routine BaseStep::TapThroughBubbles(std::vector<Ref<Node>> bubbles) {
    for (const Ref<Node>& bubble : bubbles) {
        if (bubble) bubble->SetActive(true);
        ResetTap();
        co_await Until([this] { return IsTapped; });
        if (bubble) bubble->SetActive(false);
    }
}
Routine BaseStep::WaitForNoModal() {
    co_await WaitFor([this] { return !ModalsManager->IsShowingAModal(false); });
}
Routine BaseStep::WaitForAnyModal() {
    co_await WaitFor([this] { return ModalsManager->IsShowingAModal(false); });
}

Routine BaseStep::WaitForBottomBarReady() {
    const double start = Time::Now();
    // The bar is fetched again on each poll, since it may not exist yet. A wait begun at 100 ends
    // at the first poll from 115 on, ready or not, so callers cannot take the bar for granted
    // afterwards.
    co_await WaitFor([this, start] {
        const BottomBarController* bar = HudManager->GetBottomBarController();
        return (bar && bar->IsReady) || Time::Now() - start >= BottomBarPatience;
    });
}

Routine BaseStep::WaitForLevelStartPopupClosing() {
    LevelStartDescriptionViewPresenter* view = nullptr;
    co_await WaitFor([&view] { return (view = TutorialScene::Find<LevelStartDescriptionViewPresenter>()) != nullptr; });
    const Ref<LevelStartDescriptionViewPresenter> popup = view;
    // The card closes by itself after a pause, by its outro, unless the player taps it away first.
    popup->OnCloseClicked.Add(this, &BaseStep::GenericSubscriber);
    popup->OnOutroStartedEvent.Add(this, &BaseStep::GenericSubscriber);
    // Ends on either signal, on the popup's destruction or when its node is no longer active in
    // the tree, so a popup that goes without a signal does not leave the lesson stuck.
    co_await WaitFor([this, popup] { return _subscribtionInvoked || !popup || !popup->GetNode().IsActiveInTree(); });
    _subscribtionInvoked = false;
    if (!popup) co_return;
    popup->OnCloseClicked.Remove(this, &BaseStep::GenericSubscriber);
    popup->OnOutroStartedEvent.Remove(this, &BaseStep::GenericSubscriber);
}

// Shares _subscribtionInvoked with WaitForLevelStartPopupClosing, so the two must not overlap on
// one step: a signal meant for one would end the other. The flag is cleared at the end for the
// next wait. The signal is held by reference and must outlive the wait.
Routine BaseStep::MaskClickWaiter(Signal<>& clickHandler) {
    clickHandler.Add(this, &BaseStep::GenericSubscriber);
    co_await WaitFor([this] { return _subscribtionInvoked; });
    clickHandler.Remove(this, &BaseStep::GenericSubscriber);
    _subscribtionInvoked = false;
}

Routine BaseStep::WithMenuButton(std::function<void(LevelControllerBase&)> action) {
    co_await WaitFor([this] { return IsLevelScreen(); });
    // The level sets its menu up itself once its context is made, which may be some frames after the screen shows:
    // what a lesson sets must come after that, or the level undoes it.
    co_await WaitFor([] { return ShownLevelController() != nullptr; });
    // Held as a reference because the level may go away during the extra frame; the action is then
    // skipped.
    const Ref<LevelController> level = ShownLevelController();
    co_await NextFrame();
    if (level) action(*level);
}

LevelController* BaseStep::ShownLevelController() {
    // The screen holds a controller for each kind of level, and only the one it shows is set up.
    const auto* screen = TutorialScene::Find<LevelScreenCombinedViewPresenter>();
    if (!screen || !screen->IsLevelLoaded()) return nullptr;
    // Null as well for a controller that is not a LevelController, so WithMenuButton keeps waiting
    // while such a level is shown.
    return dynamic_cast<LevelController*>(screen->CurrentLevelController());
}

Routine BaseStep::DisableMenuButton() {
    co_await WithMenuButton(
        [](LevelControllerBase& level) { static_cast<LevelController&>(level).SetMenuButtonInteractable(false); });
}
Routine BaseStep::EnableMenuButton() {
    co_await WithMenuButton(
        [](LevelControllerBase& level) { static_cast<LevelController&>(level).SetMenuButtonInteractable(true); });
}
Routine BaseStep::InvokeMenuButton() {
    co_await WithMenuButton(
        [](LevelControllerBase& level) { static_cast<LevelController&>(level).OnControlMenuClicked(); });
}

// Never ends by itself: whoever starts it must stop it. While either node is missing, nothing is
// placed.
Routine BaseStep::FollowTransform(Ref<Node> following, Ref<Node> target, float offsetX, float offsetY) {
    for (;;) {
        if (following && target) TutorialScene::PlaceOver(*following, *target, {offsetX, offsetY});
        co_await NextFrame();
    }
}

namespace {

/// What a finger on the node's middle sends it, without going through the hit test: a lesson's press reaches the
/// button under its own spotlight.
void SendPress(Node& node, void (IPressHandler::*event)(const PointerEvent&)) {
    const Vec2 middle = Screen::BoundsOf(node).Center();
    const PointerEvent pointer{.position = middle, .pressPosition = middle, .hit = &node};
    for (const auto& component : node.Components())
        if (auto* handler = dynamic_cast<IPressHandler*>(component.get()); handler && component->IsActiveAndEnabled())
            (handler->*event)(pointer);
}

}  // namespace

Routine BaseStep::ButtonClick(Ref<Node> buttonGameObject) {
    if (!buttonGameObject) co_return;
    SendPress(*buttonGameObject, &IPressHandler::OnPointerEnter);
    SendPress(*buttonGameObject, &IPressHandler::OnPointerDown);
    co_await Seconds(ButtonPressSeconds);
    // The button may have been destroyed during the pause; it then gets no release.
    if (!buttonGameObject) co_return;
    SendPress(*buttonGameObject, &IPressHandler::OnPointerUp);
    SendPress(*buttonGameObject, &IPressHandler::OnPointerExit);
}

void BaseStep::InvokeButtonClick(Node& buttonGameObject) { StartRoutine(ButtonClick(&buttonGameObject)); }

}  // namespace QFN
