/*
 * Decides when a pushed pop-up opens and carries it through loading, showing and hiding. PushModal
 * opens it at once or puts it in the immediate or the delayed queue, and a polling routine started
 * by RunQueue works through both as the screen becomes free. An opening pop-up sits in _opening
 * until its controller is ready, then Present puts it on _activeModalsStack. Once that stack is
 * empty, OnStackShrunk gives back the gesture setting and either runs the queue again or may let
 * in-app messages through.
 */
#include "ui/framework/modals/ModalsManager.h"

#include "ui/framework/ITutorialPlaybackController.h"

#include "account/level/ILocationProgress.h"
#include "base/TypeName.h"
#include "core/device/InAppMessaging.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/screens/IScreensManager.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/render/Groups.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"
#include "ui/framework/actions/BackKeyRouter.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/modals/GenericModalsBlocker.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {
namespace {

// On a reference to a polymorphic object typeid gives the class it was made as, so lookups by type
// match that exact class and not a base.
const std::type_info& ClassOf(const IController& controller) { return typeid(controller); }
std::string NameOf(const IController& controller) { return TypeName(ClassOf(controller)); }
// This cast throws std::bad_cast instead of giving null, so the pair must hold a modal controller.
IModalsController& ControllerOf(const ControllerView& pair) {
    return dynamic_cast<IModalsController&>(*pair.Controller);
}

/// For a pop-up that waits: its exit is still playing, or another pop-up is using the same view.
bool IsViewBusy(const ControllerView& pair) { return pair.Controller->IsVisible(); }

// Null while there is no view, or when the view has another class; callers must check.
ModalsViewPresenter* LookOf(const ControllerView& pair) { return dynamic_cast<ModalsViewPresenter*>(pair.View.Get()); }

Routine PostShow(Ref<IController> controller) {
    co_await NextFrame();
    co_await NextFrame();
    controller->OnPostShow();
}

}  // namespace

void ModalsManager::Describe(TypeBuilder<ModalsManager>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_modalCanvas, _locker, _lockerLoadingRoot);
    type.NeedsSounds({"GenericPopupAppearing"});
}

void ModalsManager::InitializeByContext(IContext& context) {
    BaseViewsManager::InitializeByContext(context);
    context.Inject(_screensManager, _genericModalsBlocker);
    // May be missing from the context; IsBlocked then skips its two checks.
    _locationManager = context.TryResolve<ILocationProgress>();
    RootTransform = _modalCanvas;
    // After the buttons of the pop-ups, which come later: a shown pop-up without one keeps the key from the screen.
    auto& backKey = System<BackKeyRouter>();
    backKey.Remove(this);
    // Only the stack counts here: a pop-up that is loading or queued does not hold the key.
    backKey.Add(BackKeyStage::Popup, this, [this] { return IsShowingAModal(); });
}

// Sealed, so that nothing inside one pop-up can rise above the next.
void ModalsManager::PostInstantiatedView(Node& view) { view.GetOrAdd<SortingGroup>().sealed = true; }

void ModalsManager::OnDestroy() {
    // The setting belongs to the gesture system and not to this object, so a value still held must
    // be given back before this goes.
    if (_gestureUiCompatibility) System<Gestures>().uiCompatibility = *_gestureUiCompatibility;
    for (Queue* queue : {&_immediateModalsQueue, &_modalsQueue}) queue->clear();
    for (auto* pairs : {&_activeModalsStack, &_opening}) pairs->clear();
    BaseViewsManager::OnDestroy();
}

void ModalsManager::PushModal(IModalsController* controller, ShowMode showMode, std::string tag,
                              ModalSetupParams setupParams) {
    if (!controller) return BDebug::LogError(LogCat::General, "Pushed modal controller is null");
    ModalsQueueEntry entry{std::move(tag), FindPair(*controller), std::move(setupParams)};
    if (!entry.Pair)
        return BDebug::LogError(LogCat::Resources, "unloadasset ControllerViewMap does contain {}",
                                NameOf(*controller));
    // Goes out for each controller that has a pair, even if the push then changes nothing because
    // the pop-up is open.
    ModalPushed.EmitGuarded("ModalPushed", *controller);
    InAppMessaging::SetMessagesSuppressed(true);

    if (showMode == ShowMode::Delayed) return PushDelayed(std::move(entry));
    if (IsOpen(entry.Pair)) return;
    // A controller that may bypass skips the blocks, but not its own busy view: while its exit
    // plays, it queues like the others.
    if (!IsViewBusy(*entry.Pair) && (controller->CanBypassTransition() || !IsBlocked())) return DisplayModalView(entry);
    // A pop-up waits here only once; a second push keeps the tag and set-up of the first.
    if (std::ranges::count(_immediateModalsQueue, entry.Pair, &ModalsQueueEntry::Pair) == 0)
        _immediateModalsQueue.push_back(std::move(entry));
    RunQueue();
}

void ModalsManager::PushDelayed(ModalsQueueEntry entry) {
    // Settled at the push, because the queue is looked at in a later frame, when this lift is no
    // longer the one being handled.
    entry.AskedFor = IsAskedForByTheTap();
    const auto queued = std::ranges::find(_modalsQueue, entry.Pair, &ModalsQueueEntry::Pair);
    // A push without a set-up, or with an equal one, joins the first waiting entry of the pair and
    // leaves that entry's set-up as it is. If set-up A waits and B is pushed, B becomes a second
    // entry and gets its own turn.
    if (queued != _modalsQueue.end() &&
        (!entry.SetupParams || (queued->SetupParams && entry.SetupParams->Equals(*queued->SetupParams)))) {
        queued->Tag = entry.Tag;
        queued->AskedFor |= entry.AskedFor;
    } else if (std::ranges::count(_activeModalsStack, entry.Pair) == 0) {
        _modalsQueue.push_back(std::move(entry));
    }
    // While busy, the start is left to OnStackShrunk, which runs the queue when the stack is empty
    // and delayed entries remain.
    if (!IsBusy()) RunQueue();
}

// Holds back both queues alike. The tutorial, the count and a leaving pop-up are asked about
// separately, because they hold back only the delayed one.
bool ModalsManager::IsBlocked() const {
    if (_locationManager && (_locationManager->IsMoveToLevelInProgress() || _locationManager->IsCoinsFlightActive()))
        return true;
    return _screensManager->IsTransitionInProgress() || _genericModalsBlocker->IsBlocked();
}

bool ModalsManager::IsAskedForByTheTap() const {
    const int lift = System<Input>().LiftBeingHandled();
    // Zero means that no lift is being handled. The lift that closed a pop-up does not count as a
    // wish for the next: if lift 7 closes one, a delayed push during lift 7 is not marked as asked
    // for.
    return lift != 0 && lift != _liftThatClosed && !IsBusy();
}

bool ModalsManager::IsHeldByTheCount() const {
    // One asked-for entry is enough to end the hold; ShowNextDelayedModal is then told to choose
    // among such entries only.
    return _genericModalsBlocker->IsBlockedBy(BlockingReason::CurrencyCount) &&
           std::ranges::none_of(_modalsQueue, &ModalsQueueEntry::AskedFor);
}

bool ModalsManager::IsAnyLeaving() const {
    return std::ranges::any_of(ControllerViewMap, [this](const ControllerViewPtr& pair) {
        // Visible, yet neither on the stack nor opening, means that the exit is still playing.
        return pair && pair->Controller && !IsOpen(pair) && IsViewBusy(*pair);
    });
}

bool ModalsManager::IsBlockedByTutorial() const {
    // Until a playback controller is provided, no lesson holds anything back.
    return _tutorialPlayback && _tutorialPlayback->IsTutorialShouldBlockNonImmediatePopupsDisplay().Value();
}

void ModalsManager::ProvideOtherManagers(ITutorialPlaybackController* tutorialPlayback, Owner life) {
    _tutorialPlayback = Service<ITutorialPlaybackController>(tutorialPlayback, std::move(life));
}

bool ModalsManager::IsOpen(const ControllerViewPtr& pair) const {
    // Loading counts as open, so that another immediate push does not start a second wait for the
    // same pair.
    return std::ranges::count(_activeModalsStack, pair) > 0 || std::ranges::count(_opening, pair) > 0;
}

void ModalsManager::RunQueue() {
    // A call while the routine runs changes nothing: it reads the queues afresh each frame and
    // finds new entries itself.
    if (!_waitTempBlockRoutine) _waitTempBlockRoutine = StartRoutine(WaitForTemporaryBlockComplete());
}

Routine ModalsManager::WaitForTemporaryBlockComplete() {
    // A delayed pop-up needs two clear frames in a row, so that all that are pushed together compete for the turn.
    for (bool wasClear = false;;) {
        co_await NextFrame();
        const bool isBlocked = IsBlocked();
        // Immediate pop-ups need just one unblocked frame, and wait for neither a lesson nor the
        // exit of another pop-up.
        if (!isBlocked) ShowWaitingImmediateModals();
        // Nor while one that closed is still leaving, or the next would open over its exit, two windows and two
        // close buttons together.
        const bool isClear = !isBlocked && _immediateModalsQueue.empty() && !IsBlockedByTutorial() &&
                             !IsHeldByTheCount() && !IsAnyLeaving();
        // The exchange gives the last frame's answer and stores this one's. Clear, held, clear,
        // clear passes on the fourth frame.
        if (!std::exchange(wasClear, isClear) || !isClear) continue;
        // Reached only after two clear frames, so immediate entries that still wait keep the
        // routine going even if nothing is delayed. When it ends here because something is open,
        // OnStackShrunk starts it again.
        if (_modalsQueue.empty() || IsBusy()) co_return;
        ShowNextDelayedModal(_genericModalsBlocker->IsBlockedBy(BlockingReason::CurrencyCount));
    }
}

// The newest first, which leaves the oldest in front. Showing one may change the queue.
void ModalsManager::ShowWaitingImmediateModals() {
    for (const Queue waiting = _immediateModalsQueue; const ModalsQueueEntry& entry : waiting | std::views::reverse) {
        const bool isOpen = IsOpen(entry.Pair);
        // Its view is still in use, so it stays in the queue for a later frame.
        if (!isOpen && IsViewBusy(*entry.Pair)) continue;
        const auto isThis = [&](const ModalsQueueEntry& other) { return other.Pair == entry.Pair; };
        // Nothing to erase means that showing an earlier entry of the copy also took this one out,
        // for example by hiding it, so it must not open.
        if (std::erase_if(_immediateModalsQueue, isThis) == 0) continue;
        if (!isOpen) {
            DisplayModalView(entry);
        } else if (std::ranges::count(_activeModalsStack, entry.Pair) > 0) {
            ShowAgain(entry);
        } else if (entry.SetupParams) {
            // Still loading: it opens with the set-up it waited with.
            IModalsController& controller = ControllerOf(*entry.Pair);
            _lastShowedTagModal = entry.Tag;
            Guard(NameOf(controller), [&] { controller.Setup(*entry.SetupParams); });
        }
    }
}

// One that opened meanwhile, by a way round the hold, takes the set-up it waited with and comes to the front again; it
// stays once in the stack, and those who heard that it is shown do not hear it twice.
void ModalsManager::ShowAgain(const ModalsQueueEntry& entry) {
    IModalsController& controller = ControllerOf(*entry.Pair);
    _lastShowedTagModal = entry.Tag;
    Guard(NameOf(controller), [&] {
        if (entry.SetupParams) controller.Setup(*entry.SetupParams);
        CrashLoggerService::Log("PushModal Already loaded {}", NameOf(controller));
        entry.Pair->View->GetNode().SetAsLastSibling();
        controller.Show();
        StepOthersBack(entry.Pair);
        QFN::StartRoutine(&controller, PostShow(&controller));
    });
}

// What the player's tap asked for goes before what waits to open by itself: a tap that ends a lesson and opens a card
// shows the card, and the pop-ups that the lesson held back come after it.
void ModalsManager::ShowNextDelayedModal(bool askedForOnly) {
    // An asked-for entry with a busy view does not narrow the choice, as it could not be picked
    // now and would only hold up the rest.
    askedForOnly = askedForOnly || std::ranges::any_of(_modalsQueue, [](const ModalsQueueEntry& entry) {
                       return entry.AskedFor && !IsViewBusy(*entry.Pair);
                   });
    const auto isCandidate = [askedForOnly](const ModalsQueueEntry& entry) { return entry.AskedFor || !askedForOnly; };
    // Pop-ups that share a tag follow one another: a candidate with the last tag goes before those
    // without it, whatever their priority. An empty tag prefers nothing.
    const bool prefersTag = !_lastShowedTagModal.empty() && std::ranges::any_of(_modalsQueue, [&](const auto& entry) {
        return isCandidate(entry) && entry.Tag == _lastShowedTagModal;
    });
    const auto priority = [](const ModalsQueueEntry& entry) { return entry.Pair->Controller->DisplayPriority(); };
    auto best = _modalsQueue.end();
    for (auto entry = _modalsQueue.begin(); entry != _modalsQueue.end(); ++entry) {
        if (!isCandidate(*entry) || IsViewBusy(*entry->Pair) || (prefersTag && entry->Tag != _lastShowedTagModal))
            continue;
        // The lowest number wins, and among equals the one pushed last: priorities 5, 3, 3 in
        // queue order give the third entry.
        if (best == _modalsQueue.end() || priority(*entry) <= priority(*best)) best = entry;
    }
    if (best == _modalsQueue.end()) return;
    // Moved out first, because the erase invalidates the iterator, and off the queue before
    // display, because Setup may push or hide pop-ups and so change the queue.
    const ModalsQueueEntry chosen = std::move(*best);
    _modalsQueue.erase(best);
    DisplayModalView(chosen);
}

void ModalsManager::DisplayModalView(const ModalsQueueEntry& entry) {
    IModalsController& controller = ControllerOf(*entry.Pair);
    _lastShowedTagModal = entry.Tag;
    // Listed as opening before Setup runs, so that an immediate push from inside Setup finds it
    // open and does not display it twice.
    _opening.push_back(entry.Pair);
    if (entry.SetupParams) Guard(NameOf(controller), [&] { controller.Setup(*entry.SetupParams); });
    CrashLoggerService::Log("PushModal NotReady {}", NameOf(controller));
    StartRoutine(WaitForControllerIsReady(entry.Pair));
}

// The pair is taken by value, so that the routine's own share keeps the controller reachable
// across the frames it waits.
Routine ModalsManager::WaitForControllerIsReady(ControllerViewPtr pair) {
    IModalsController& controller = ControllerOf(*pair);
    // Ends when the pop-up is ready, its view failed to load, or a hide took it out of _opening.
    // One that is ready at the first check does not switch the locker on.
    while (std::ranges::count(_opening, pair) > 0 && !pair->LoadFailed && !controller.IsReady()) {
        _locker->SetActive(true);
        co_await NextFrame();
    }
    // False means that it was taken out while loading, so it must not be shown after all.
    if (!StopOpening(pair)) co_return;
    if (!pair->LoadFailed) co_return Present(pair);
    // Those who heard of the push wait for this.
    ModalHidden.EmitGuarded("ModalHidden", controller);
    // It never reached the stack, but its push suppressed the messages and others may wait behind
    // it, so the same follow-up is due as after a close.
    OnStackShrunk();
    controller.OnDiscard();
}

bool ModalsManager::StopOpening(const ControllerViewPtr& pair) {
    const bool wasOpening = std::erase(_opening, pair) > 0;
    // All loading pop-ups share the locker, so it goes off only with the last of them.
    if (_opening.empty()) _locker->SetActive(false);
    return wasOpening;
}

void ModalsManager::Present(const ControllerViewPtr& pair) {
    IModalsController& controller = ControllerOf(*pair);
    // On the stack before listeners and Show run, so that a hide from any of them finds it there
    // and takes it out.
    _activeModalsStack.push_back(pair);
    // Saved once for the whole stack: a second pop-up would otherwise save the true that the first
    // had set, and the old value would be lost.
    if (!_gestureUiCompatibility) _gestureUiCompatibility = std::exchange(System<Gestures>().uiCompatibility, true);
    CrashLoggerService::Log("ShowModal WaitForControllerIsReady {}", NameOf(controller));
    ModalShown.EmitGuarded("ModalShown", controller);
    ModalShownType.EmitGuarded("ModalShownType", static_cast<ModalsType>(pair->ViewType));
    const bool isSound = Guard(NameOf(controller), [&] {
        pair->View->GetNode().SetAsLastSibling();
        controller.TriggerDoWhenReady();
        // A listener may have closed it again.
        if (!IsOpen(pair)) return;
        controller.Show();
        StepOthersBack(pair);
        QFN::StartRoutine(&controller, PostShow(&controller));
    });
    // If opening throws, the pop-up is hidden again, or it would stay on the stack half opened and
    // hold up the delayed ones.
    if (!isSound) controller.Hide();
}

// The player sees one pop-up's controls at a time: those under the front one, or leaving as it opens, fade out under
// its dim, which stands in full at once, also over one that opened at once as another closed.
void ModalsManager::StepOthersBack(const ControllerViewPtr& front) {
    ModalsViewPresenter* look = LookOf(*front);
    if (!look) return;
    bool overAnother = false;
    // Goes over all pairs and not just the stack, because a pop-up that is leaving is off the
    // stack but still visible.
    for (const ControllerViewPtr& pair : ControllerViewMap) {
        ModalsViewPresenter* other = pair ? LookOf(*pair) : nullptr;
        if (!other || other == look || !other->IsVisible()) continue;
        other->StepBack();
        overAnother = true;
    }
    if (overAnother) look->TakeOverDim();
}

void ModalsManager::StepFrontForward() {
    ModalsViewPresenter* front = nullptr;
    for (const ControllerViewPtr& pair : _activeModalsStack) {
        ModalsViewPresenter* look = LookOf(*pair);
        // The front one is the visible view with the highest sibling index, not the last in the
        // stack, since ShowAgain raises a view without moving its pair in the stack.
        if (look && look->IsVisible() && (!front || look->GetNode().SiblingIndex() > front->GetNode().SiblingIndex()))
            front = look;
    }
    if (front) front->StepForward();
}

void ModalsManager::HideModal(IController& controller) {
    CrashLoggerService::Log("HideModal {}", NameOf(controller));
    const ControllerViewPtr pair = FindPair(controller);
    // Only the stack entry goes. If the same pop-up also waits in a queue with another set-up,
    // that entry stays and has its turn later.
    if (std::erase(_activeModalsStack, pair) > 0) {
        // Noted before the listeners run, so that what they push during this same lift is not
        // taken for the player's wish.
        if (const int lift = System<Input>().LiftBeingHandled()) _liftThatClosed = lift;
        // The closing pair is already off the stack, so it cannot be picked as the front although
        // it may still be visible.
        StepFrontForward();
        ModalHidden.EmitGuarded("ModalHidden", controller);
        return OnStackShrunk();
    }
    for (Queue* queue : {&_immediateModalsQueue, &_modalsQueue})
        std::erase_if(*queue, [&](const ModalsQueueEntry& entry) { return entry.Pair == pair; });
    // If it was loading, delayed pop-ups may have been waiting for it to finish, and nothing else
    // would start the queue for them.
    if (StopOpening(pair)) OnStackShrunk();
}

void ModalsManager::OnStackShrunk() {
    if (!_activeModalsStack.empty()) return;
    // Emptying the saved value as it is restored lets the next first pop-up save afresh, and makes
    // a repeated call harmless.
    if (const auto before = std::exchange(_gestureUiCompatibility, std::nullopt))
        System<Gestures>().uiCompatibility = *before;
    // Messages stay suppressed while delayed pop-ups remain, since the next one is about to open.
    if (!_modalsQueue.empty()) return RunQueue();
    if (_screensManager && _immediateModalsQueue.empty()) {
        // Messages come back only on these two screens; after a close elsewhere they stay
        // suppressed.
        const ScreenType screen = _screensManager->GetCurrentScreenType();
        if (screen == ScreenType::MapScreen || screen == ScreenType::MainScreen)
            InAppMessaging::SetMessagesSuppressed(false);
    }
}

void ModalsManager::HideAllModals() {
    // Closing one may open another, which goes too, and so may dropping one. One that reopens every time must not
    // hang the game.
    constexpr int MaxRounds = 4;
    for (int round = 0; round < MaxRounds && (IsBusy() || HasModalInQueue()); ++round) {
        // Runs over a copy, because hiding takes pairs off the stack; the check skips those that
        // an earlier hide closed along the way.
        for (const std::vector shown = _activeModalsStack; const ControllerViewPtr& pair : shown)
            if (IsOpen(pair)) Guard(NameOf(*pair->Controller), [&] { pair->Controller->Hide(); });
        DropWaiting();
    }
    // Takes off by force what is still there after the last round.
    _activeModalsStack.clear();
    DropWaiting();
    OnStackShrunk();
}

void ModalsManager::DropWaiting() {
    // The lists are emptied before anyone is told, so that what a listener pushes lands in fresh
    // lists and is left for the next round. The loading routines find their pair gone from
    // _opening and end.
    std::vector<ControllerViewPtr> dropped = std::exchange(_opening, {});
    for (Queue* queue : {&_immediateModalsQueue, &_modalsQueue})
        for (const ModalsQueueEntry& entry : std::exchange(*queue, {})) dropped.push_back(entry.Pair);
    _locker->SetActive(false);
    // Those who heard of a push wait for its hiding, also of one that goes before it was ever shown; and the pop-up
    // itself hears that it was never shown.
    for (const ControllerViewPtr& pair : dropped) {
        IModalsController& controller = ControllerOf(*pair);
        ModalHidden.EmitGuarded("ModalHidden", controller);
        Guard(NameOf(controller), [&] { controller.OnDiscard(); });
    }
}

bool ModalsManager::IsShowingAModal(bool includingQueue) const {
    return !_activeModalsStack.empty() || (includingQueue && HasModalInQueue());
}

bool ModalsManager::HasModalInQueue() const {
    return !_immediateModalsQueue.empty() || !_modalsQueue.empty() || !_opening.empty();
}

bool ModalsManager::IsShowingOrOpeningAModal() const {
    return !_activeModalsStack.empty() || !_opening.empty() || !_immediateModalsQueue.empty();
}

bool ModalsManager::IsShowingModal(const std::type_info& controllerType, bool includingQueue) const {
    // Compares exact classes, so asking for a base class finds nothing.
    const auto matches = [&](const ControllerViewPtr& pair) { return ClassOf(*pair->Controller) == controllerType; };
    if (std::ranges::any_of(_activeModalsStack, matches)) return true;
    return includingQueue && (std::ranges::any_of(_opening, matches) ||
                              std::ranges::any_of(_immediateModalsQueue, matches, &ModalsQueueEntry::Pair) ||
                              std::ranges::any_of(_modalsQueue, matches, &ModalsQueueEntry::Pair));
}

bool ModalsManager::IsShowingModal(ModalsType type) const {
    // The projection reads the number through the shared pointer. Only the stack is searched, so a
    // loading or queued pop-up does not count.
    return std::ranges::count(_activeModalsStack, ToUnderlying(type), &ControllerView::ViewType) > 0;
}

std::string ModalsManager::LogQueue() const {
    for (const auto& entry : _modalsQueue) Log::Error("{}, tag: {}", NameOf(*entry.Pair->Controller), entry.Tag);
    return fmt::to_string(fmt::join(_modalsQueue | std::views::transform(&ModalsQueueEntry::Tag), ", "));
}

std::string ModalsManager::DescribeQueue() const {
    const auto names = [](const auto& pairs, auto project) {
        return fmt::to_string(fmt::join(pairs | std::views::transform([&](const auto& item) {
                                            const ControllerViewPtr& pair = project(item);
                                            return NameOf(*pair->Controller);
                                        }),
                                        ", "));
    };
    // Both helpers name a reference as their return type, so that the pairs are not copied and one
    // lambda can list plain pairs and queue entries alike.
    const auto same = [](const ControllerViewPtr& pair) -> const ControllerViewPtr& { return pair; };
    const auto ofEntry = [](const ModalsQueueEntry& entry) -> const ControllerViewPtr& { return entry.Pair; };
    const std::string tags =
        fmt::to_string(fmt::join(_modalsQueue | std::views::transform(&ModalsQueueEntry::Tag), ", "));
    // With X loading and nothing else on its way or held, the text is: loading [X], immediate [],
    // delayed [] tagged [].
    return fmt::format("loading [{}], immediate [{}], delayed [{}] tagged [{}]{}{}", names(_opening, same),
                       names(_immediateModalsQueue, ofEntry), names(_modalsQueue, ofEntry), tags,
                       IsBlocked() ? ", blocked" : "", IsBlockedByTutorial() ? ", held by a lesson" : "");
}

void ModalsManager::SetLoadingIndicatorPrefab(const Template& indicator) { indicator.Instantiate(_lockerLoadingRoot); }

std::vector<ModalsType> ModalsManager::OnLowMemory() {
    std::vector<ModalsType> removed;
    // Runs over a copy, because RemovePair takes pairs out of the map.
    for (const std::vector pairs = ControllerViewMap; const ControllerViewPtr& pair : pairs) {
        // Asks about the queues and the loading ones too, since their entries still point to the
        // pair and would later show a destroyed pop-up.
        if (IsShowingModal(ClassOf(*pair->Controller), true)) continue;
        removed.push_back(static_cast<ModalsType>(pair->ViewType));
        RemovePair(pair);
    }
    return removed;
}

}  // namespace QFN
