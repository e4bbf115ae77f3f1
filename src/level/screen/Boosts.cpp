/*
 * Runs the booster buttons of the level screen, from the tap on a button to the move on the board
 * and the booster taken from the inventory. BoostButtonsController makes a button and a handler
 * for the boosters that a level allows, and keeps track of the one that is pressed. A button draws
 * its count, lock and pulse, and tells the controller of presses through OnPressed and OnReleased.
 * A handler turns touches on cells into a move, and its promise tells Spend whether to take a
 * booster away. Handlers need their Init before their button's, which already asks for the count.
 */
#include "level/screen/Boosts.h"

#include "account/level/Level.h"
#include "account/level/LevelConfigExtension.h"
#include "account/level/LevelPlayEvents.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "board/render/HighlightSystem.h"
#include "board/render/IGridController.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "core/audio/AudioProxy.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/Rx.h"
#include "economy/store/offers/OutOfMovesBoosterOfferController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/input/Gestures.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "level/GameController.h"
#include "level/reports/LevelAnalyticsReporter.h"
#include "level/screen/InputController.h"
#include "level/views/BoostDescriptionPanel.h"
#include "level/views/BoostSlots.h"
#include "log/BDebug.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/localization/LocalizationManager.h"

namespace QFN {

using namespace Match3;

namespace {

/// A booster that is played on the cell that is touched, if it applies there.
template <BoosterItem Item, class Input>
class CellBoostHandler : public BoostHandlerBase {
public:
    CellBoostHandler() : BoostHandlerBase(Item) {}
    Promise<bool> OnStart(Coords cell, InputState&) override {
        // False means that nothing was played, so Spend takes no booster and the player can touch
        // another cell.
        if (!CheckApplicability(cell, Type)) return Promise<bool>::Resolved(false);
        return MakeMove(Input{cell});
    }
};

using ShovelBoostHandler = CellBoostHandler<BoosterItem::Shovel, PlayerInputItemShovel>;
using BalloonBoostHandler = CellBoostHandler<BoosterItem::Balloon, PlayerInputItemBallon>;

class ReshufleBoostHandler : public BoostHandlerBase {
public:
    ReshufleBoostHandler() : BoostHandlerBase(BoosterItem::Reshuffle) {}
    // The cell does not matter here: a touch anywhere on the board asks for the reshuffle.
    Promise<bool> OnStart(Coords, InputState&) override { return MakeMove(PlayerInputItemReshuffle{}); }
};

// Needs a drag. OnStart remembers the cell where it begins and makes no move; OnDown waits until
// the finger reaches a cell in one of the four straight directions, and that direction sets the
// line.
class LinebreakerBoostHandler : public BoostHandlerBase {
public:
    LinebreakerBoostHandler() : BoostHandlerBase(BoosterItem::CreateLineBreaker) {}
    Promise<bool> OnStart(Coords cell, InputState& state) override {
        state.FirstCoords = cell;
        if (GridController->HasTile(cell)) InputController->SelectTile(cell);
        return Promise<bool>::Resolved(false);
    }
    Promise<bool> OnDown(Coords cell, InputState& state) override {
        // Copied before UnselectTileAndClearState below, because the move still needs the first
        // cell after the state is cleared.
        const Coords first = state.FirstCoords;
        const CardinalDirections direction = GetCardinalDirectionFromCoords(first, cell);
        // Any other result, such as a diagonal, is not an answer yet: the drag goes on and a later
        // OnDown may give one.
        if (direction != CardinalDirections::N && direction != CardinalDirections::E &&
            direction != CardinalDirections::S && direction != CardinalDirections::W)
            return Promise<bool>::Resolved(false);
        InputController->UnselectTileAndClearState();
        // North and south give a vertical line, east and west a horizontal one. A drag from the
        // first cell to its eastern neighbour therefore asks for Horizontal.
        const bool vertical = direction == CardinalDirections::N || direction == CardinalDirections::S;
        return MakeMove(PlayerInputItemCreateLineBreaker{
            first, vertical ? SimplifiedDirections::Vertical : SimplifiedDirections::Horizontal});
    }
};

// Takes two cells by two taps. The first touch stores its cell, OnUp on that same cell marks it as
// a tap, and the next touch plays the move from the first cell to the new one.
class WindBoostHandler : public BoostHandlerBase {
public:
    WindBoostHandler() : BoostHandlerBase(BoosterItem::Wind) {}
    Promise<bool> OnStart(Coords cell, InputState& state) override {
        if (!CheckApplicability(cell, Type)) return Promise<bool>::Resolved(false);
        const bool swappable = GridController->IsSwappableCell(cell);
        if (state.IsTap) {
            // An unsuitable second cell leaves the state as it is, so the first cell stays chosen
            // and another second one can be tried.
            if (!swappable) return Promise<bool>::Resolved(false);
            // Read before the state is cleared, since the move is made from this cell.
            const Coords first = state.FirstCoords;
            InputController->UnselectTileAndClearState();
            return MakeMove(PlayerInputItemWind{first, cell});
        }
        state.FirstCoords = cell;
        if (swappable) InputController->SelectTile(cell);
        return Promise<bool>::Resolved(false);
    }
    Promise<bool> OnUp(Coords cell, InputState& state) override {
        // Lifting the finger over another cell is no tap, so the next touch starts again with a
        // new first cell.
        if (cell == state.FirstCoords) state.IsTap = true;
        return Promise<bool>::Resolved(false);
    }
};

/// A booster that makes no move of its own: it is used up by the first touch on the board.
class NoneBoostHandler : public BoostHandlerBase {
public:
    NoneBoostHandler() : BoostHandlerBase(BoosterItem::None) {}
    Promise<bool> OnStart(Coords, InputState&) override { return Promise<bool>::Resolved(true); }
    Promise<bool> OnDown(Coords, InputState&) override { return Promise<bool>::Resolved(true); }
    Promise<bool> OnUp(Coords, InputState&) override { return Promise<bool>::Resolved(true); }
};

}  // namespace

std::shared_ptr<BoostHandlerBase> BoostHandlerBase::MakeHandler(const std::string& uid,
                                                                const PBConfig::BoosterConfig& config) {
    const auto kind = ParseEnum<BoosterItem>(std::string(config.EnumName));
    if (!kind) {
        BDebug::LogError(LogCat::Match3, "Failed creating handler for {} {}", uid,
                         fmt::format("'{}' is no booster kind", std::string(config.EnumName)));
        // Returned without its Id set, by which InitButtonsForLevel knows to make no button for
        // it.
        return std::make_shared<NoneBoostHandler>();
    }
    std::shared_ptr<BoostHandlerBase> handler;
    switch (*kind) {
        case BoosterItem::Reshuffle: handler = std::make_shared<ReshufleBoostHandler>(); break;
        case BoosterItem::Shovel: handler = std::make_shared<ShovelBoostHandler>(); break;
        case BoosterItem::CreateLineBreaker: handler = std::make_shared<LinebreakerBoostHandler>(); break;
        case BoosterItem::Balloon: handler = std::make_shared<BalloonBoostHandler>(); break;
        case BoosterItem::Wind: handler = std::make_shared<WindBoostHandler>(); break;
        // A kind that has no class here still gets its Id below, and so a button; its first touch
        // on the board uses it up.
        default: handler = std::make_shared<NoneBoostHandler>();
    }
    handler->Id = uid;
    return handler;
}

void BoostHandlerBase::Init(IGridController& gridController, IInputController& input, QFN::GameController& gc,
                            IPlayerManager& playerManager) {
    GridController = &gridController;
    InputController = &input;
    GameController = &gc;
    _playerManager = &playerManager;
}

// Asked of the inventory each time, so there is no second count here that could go out of step
// with it.
int BoostHandlerBase::Count() const { return _playerManager->PlayerInventory().GetBoosterAmount(Id); }

// A move that the board refuses costs nothing: the booster stays selected for another cell.
Promise<bool> BoostHandlerBase::MakeMove(const IPlayerInput& input) {
    return GameController->PlayerInput(input).Then(
        this, [](SimulationResult result) { return result != SimulationResult::Fail; });
}

// Runs one of the touch methods, passed as a pointer to member, so the override of the actual
// handler is called. The booster is taken only once the promise resolves to true; a refused move
// or an unfinished gesture leaves the inventory alone.
Promise<bool> BoostHandlerBase::Spend(Action action, Coords cell, InputState& state) {
    if (!_playerManager->PlayerInventory().HasBooster(Id)) return Promise<bool>::Resolved(false);
    return (this->*action)(cell, state).Then(this, [this](bool done) {
        if (done) _playerManager->PlayerInventory().SpendBooster(Id);
        return done;
    });
}

// Tells whether the booster can do anything at this cell. A place outside the grid gives false,
// and either the cell itself or the main cell of a larger item may give the yes.
bool BoostHandlerBase::CheckApplicability(Coords coords, BoosterItem kind) const {
    const Grid& grid = GameController->Grid();
    const Cell* cell = grid.GetCell(coords);
    if (!cell) return false;
    // The shovel needs something to hit: a tile, a part of an item that spans several cells, or a
    // cell marked as HammerTarget. Other kinds skip this test.
    if (kind == BoosterItem::Shovel && !cell->Tile && !cell->HasMultiSizeCellReference() &&
        !cell->IsAnyOf(CellState::HammerTarget))
        return false;
    if (cell->HasMultiSizeCellReferenceWithCellOverlay()) return false;
    // Two ways to be affected: the tile accepts the booster, or the cell itself can take direct
    // damage from it.
    const auto acts = [&](const Cell& target) {
        return (target.Tile && target.Tile->CheckApplicability(kind, target, grid)) ||
               target.CanCellReceiveDirectDamage(DamageSource::UsableBoost, grid, kind);
    };
    // A touch on any part of an item that spans several cells counts as one on its main cell,
    // where the tile or the damage may be handled.
    return acts(*cell) || acts(grid.GetMainCellReference(*cell));
}

void BoostResources::Describe(TypeBuilder<BoostResources>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(BoosterItems);
}

}  // namespace QFN

namespace QFN {

using namespace Match3;

void BoostButton::Describe(TypeBuilder<BoostButton>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_hintAnimator, _iconImage, _lockImageGo, _counterText, _addButtons, _boostBg, _boostBgHighlight,
                _lockTap, OnUseButton, OnAddButton);
    // These may be missing in a template, so the code tests them before use. _iconImage and
    // _counterText are not in the list and are used without a test.
    type.Optional({"_hintAnimator", "_lockImageGo", "_boostBg", "_boostBgHighlight", "_lockTap"});
    type.NeedsSounds({"ShovelStart", "EnablingPowerup"});
}

void BoostButton::OnWake() {
    _useButton = GetNode().Get<Button>();
    // The scale at waking is taken as the resting size. Each pulse ends on it, and a release or a
    // reopening sets it again.
    _buttonScaleDefault = GetNode().Scale();
    _buttonScalePressed = _buttonScaleDefault * BoostButtonScaleMult;
    if (_useButton) _useButton->onClick.Add(this, &BoostButton::OnUseButton);
    for (const auto& add : _addButtons)
        if (add) add->onClick.Add(this, &BoostButton::OnAddButton);
    if (_lockTap) _lockTap->onClick.Add(this, &BoostButton::OnLockedTap);
    // A bar made before its buttons woke drew them without their button: their look follows their state now.
    if (_handler) Redraw();
}

void BoostButton::OnDestroy() {
    if (_services.Events) _services.Events->Unsubscribe(this);
    StopWatchingTouches();
    if (_useButton) _useButton->onClick.RemoveAll(this);
    if (_lockTap) _lockTap->onClick.RemoveAll(this);
}

const std::string& BoostButton::Id() const {
    // The result is a reference, so a button without a handler needs an empty string that lives on
    // after the call.
    static const std::string none;
    return _handler ? _handler->Id : none;
}

bool BoostButton::IsBoosterLocked() const { return _services.Locks->IsLocked(Id(), LockItemType::Booster); }

int BoostButton::Owned() const { return _handler ? _handler->Count() : 0; }

bool BoostButton::IsShownLocked() const {
    // The hammer that a new player starts with waits for its level and the lesson there that teaches it: its lock
    // holds however many are owned.
    if (Id() == OutOfMovesBoosterOfferViewPresenter::HAMMER_ITEM) return IsBoosterLocked();
    // Every other slot has one rule: a booster that the player owns is there to use, even a prize won before the
    // level that unlocks it.
    return BoostItemSlot::GetState(Owned() > 0 || _heldInLevel, false, IsBoosterLocked()) == BoostSlotState::Locked;
}

void BoostButton::Init(const Services& services, std::shared_ptr<BoostHandlerBase> handler,
                       const BoostResources* resources, Stage currentStage) {
    _services = services;
    // Dropping the listeners first keeps a second Init on the same dispatcher from adding each of
    // them twice. The handler must not be null: its Type is read a few lines below.
    _services.Events->Unsubscribe(this);
    _services.Events->AddListener(this, &BoostButton::OnBoosterBought);
    _services.Events->AddListener(this, &BoostButton::OnLevelFinished);
    _services.Events->AddListener(this, &BoostButton::OnBoosterInputCancelled);
    if (_handler) _handler->OnRefreshEvent.RemoveAll(this);
    _handler = std::move(handler);
    _boosterItem = _handler->Type;
    _currentStage = currentStage;
    // Cleared before ReadLock, which sets it again if the player owns the booster now.
    _heldInLevel = false;
    _handler->OnRefreshEvent.Add(this, &BoostButton::Redraw);
    if (resources) {
        if (const auto* icon = resources->BoosterItems.Find(_boosterItem)) _iconImage->sprite = *icon;
    }
    _pressed = _fingerOnScreenAfterOffTransition = false;
    ReadLock();
    SetInteractableState(true);
    Redraw();
}

void BoostButton::ReadLock() {
    // Only ever set here, not cleared: when the last booster is spent, the count falls to 0 but
    // IsShownLocked still treats the booster as held. Init and RefreshOnReopen clear it for the
    // next level.
    if (Owned() > 0) _heldInLevel = true;
    const bool locked = IsShownLocked();
    if (_lockImageGo) _lockImageGo->SetActive(locked);
    if (_lockTap) _lockTap->GetNode().SetActive(locked);
    if (!locked) {
        // Enables the button even with none owned, so Redraw has to set it by the count
        // afterwards. Both callers that use ReadLock directly call Redraw later.
        if (_useButton) _useButton->SetInteractable(true);
        _iconImage->SetActive(true);
    }
}

// Brings a kept button back to its resting state for another level without making it anew. The
// press is dropped without OnReleased, so the controller is not told of it here.
void BoostButton::RefreshOnReopen(Stage currentStage) {
    _heldInLevel = false;
    ReadLock();
    _pressed = _fingerOnScreenAfterOffTransition = false;
    _buttonTween.Kill();
    GetNode().SetScale(_buttonScaleDefault);
    _currentStage = currentStage;
    Redraw();
}

// Concerns the add buttons alone; the use button follows the lock and the count in ReadLock and
// Redraw.
void BoostButton::SetInteractableState(bool interactable) {
    for (const auto& add : _addButtons)
        if (add) add->SetInteractable(interactable);
}

// Draws one of three looks. Shown locked, the button has neither count nor add button; with three
// owned it shows "3" and can be used; with none owned it shows the add button and cannot be used.
void BoostButton::Redraw() {
    SetInteractableState(true);
    const auto showAdd = [this](bool show) {
        for (const auto& add : _addButtons)
            if (add) add->SetActive(show);
    };
    // A count can change the look: the last one used of a booster not yet reached locks it again, a prize opens it.
    ReadLock();
    if (IsShownLocked()) {
        _counterText->SetActive(false);
        showAdd(false);
        if (_useButton) _useButton->SetInteractable(false);
        return;
    }
    const int owned = Owned();
    _counterText->SetActive(owned > 0);
    if (owned > 0) _counterText->SetText(std::to_string(owned));
    showAdd(owned == 0);
    // Has to come after ReadLock, which enabled the button whatever the count.
    if (_useButton) _useButton->SetInteractable(owned > 0);
}

void BoostButton::OnUseButton() {
    // The second flag swallows the click of a finger that was already down when the booster was
    // released; without it that click would press the button again.
    if (_locked || _fingerOnScreenAfterOffTransition) return;
    AudioProxy::PlaySound("ShovelStart");
    _services.Vibrations->PlayHaptic(ImpactPreset::LightImpact);
    // A second tap on a pressed button puts the booster down again.
    SetPressed(!_pressed);
}

void BoostButton::OnLockedTap() {
    if (_fingerOnScreenAfterOffTransition || !IsShownLocked()) return;
    if (_services.ShowLockReason) _services.ShowLockReason(*this);
}

void BoostButton::SetPressed(bool pressed) {
    // A booster shown locked is never picked up, nor one not reached yet that none is left of, so no lesson or offer
    // leaves one in the hand that its own button could not put down.
    if (pressed && (IsShownLocked() || (IsBoosterLocked() && Owned() < 1))) return;
    _pressed = pressed;
    pressed ? OnPress() : OnRelease();
}

void BoostButton::OnPress() {
    Redraw();
    // Must come before ButtonPressed(true). The controller releases the previous button inside
    // this call, which hides the description and resets the highlights; in the other order that
    // would undo what this button has just shown.
    OnPressed(*this);
    ButtonPressed(true);
}

void BoostButton::OnRelease() {
    Redraw();
    OnReleased(*this);
    ButtonPressed(false);
}

void BoostButton::ButtonPressed(bool pressed) {
    // The pulse and the hint share this tween, so a press or a release also ends a running hint.
    _buttonTween.Kill();
    if (pressed) {
        // Half a second up and half a second down, repeated without end until the tween is killed.
        _buttonTween = Tweens::Sequence(this)
                           .Append(Tweens::Scale(GetNode(), _buttonScalePressed, 0.5f))
                           .Append(Tweens::Scale(GetNode(), _buttonScaleDefault, 0.5f))
                           .SetLoops(Tween::Endless);
        if (_boostBgHighlight) _boostBgHighlight->SetActive(true);
        if (_services.Description) _services.Description->Show(Id());
        // The cells on which the booster can act stay bright on a dimmed board, until the reset.
        if (_services.Highlights) _services.Highlights->LeaveOnlyAvailableTo(_boosterItem);
        if (_services.Highlights && _services.Board) _services.Board->DimBoard(true);
        if (_services.Events) _services.Events->TriggerEventNextFrame(BoostButtonPressedEvent{});
        return;
    }
    // Clears what an earlier release may have left, so that each handler is added once.
    StopWatchingTouches();
    System<Gestures>().touchStart.Add(this, &BoostButton::OnNewTouchHandler);
    System<Gestures>().touchDown.Add(this, &BoostButton::OnTouchDownHandler);
    // A killed tween may have stopped halfway through a pulse, so the size is set back by hand.
    GetNode().SetScale(_buttonScaleDefault);
    if (_boostBgHighlight) _boostBgHighlight->SetActive(false);
    if (_services.Description) _services.Description->Hide();
    if (_services.Highlights) _services.Highlights->Reset();
}

// A finger that stays on the screen after a release must not press the button again when it lifts. A touch that
// begins after the release is the player's next choice, and is left alone.
void BoostButton::OnNewTouchHandler(const Gesture&) { StopWatchingTouches(); }

void BoostButton::OnTouchDownHandler(const Gesture&) {
    // Arrives with no touchStart before it, so this finger was already down at the release. From
    // here until just after it lifts, taps on the button are ignored.
    _fingerOnScreenAfterOffTransition = true;
    StopWatchingTouches();
    System<Gestures>().touchUp.Add(this, &BoostButton::OnTouchUpHandler);
}

void BoostButton::StopWatchingTouches() {
    auto& gestures = System<Gestures>();
    gestures.touchStart.RemoveAll(this);
    gestures.touchDown.RemoveAll(this);
    gestures.touchUp.RemoveAll(this);
}

void BoostButton::OnTouchUpHandler(const Gesture&) {
    System<Gestures>().touchUp.RemoveAll(this);
    // The click that this touch ends comes after it, and is still to be ignored.
    Tweens::Delay(this, 0, [this] { _fingerOnScreenAfterOffTransition = false; });
}

// For a booster that was played: releases the button and counts the use in the level's report.
// Release alone is for one that was put down unused.
void BoostButton::Finish() {
    Release();
    if (_services.Reporter) _services.Reporter->BoostUsed();
}

void BoostButton::Release() {
    if (!_pressed) return;
    // Cleared before OnRelease, so that a listener which calls Release again finds nothing left to
    // do.
    _pressed = false;
    OnRelease();
}

void BoostButton::OnAddButton() {
    if (_locked || _fingerOnScreenAfterOffTransition) return;
    const auto offer =
        _services.Modals->CreateModalView<OutOfMovesBoosterOfferController>(ModalsType::OutOfMovesBoosterOfferModal);
    // The offer calls OnBoughtHandler after a purchase, which puts the new booster straight into
    // the player's hand.
    offer->SetupBooster(Id(), Bind(this, &BoostButton::OnBoughtHandler), {}, 0, _currentStage);
    offer->ShowModal(ShowMode::Immediate);
    AudioProxy::PlaySound("EnablingPowerup");
}

void BoostButton::OnBoughtHandler() {
    // The count has changed, so the look is brought up to date even if SetPressed then refuses the
    // press.
    Redraw();
    SetPressed(true);
}

void BoostButton::OnBoosterBought(const BoosterBoughtEvent& event) {
    // Each button listens to the same event, and DataA names the booster it is meant for.
    if (event.DataA != Id()) return;
    Redraw();
    // DataB is the pressed state asked for. A button already in that state is left alone, so its
    // listeners are not told twice.
    if (event.DataB != _pressed) SetPressed(event.DataB);
}

void BoostButton::OnLevelFinished(const LevelFinishedEvent& event) {
    // A level that is won offers no more boosters for sale; after any other outcome the add
    // buttons stay usable.
    if (event.outcome == LevelOutcome::Win) SetInteractableState(false);
}

void BoostButton::OnBoosterInputCancelled(const BoosterInputCancelled&) {
    if (!_pressed) return;
    _pressed = false;
    OnRelease();
}

void BoostButton::Hint(float cycleTime, int cyclesCount) {
    _buttonTween.Kill();
    if (_hintAnimator) _hintAnimator->SetBool("Show", true);
    _buttonTween = Tweens::Sequence(this)
                       .Append(Tweens::Scale(GetNode(), _buttonScalePressed, cycleTime / 2).SetEase(Ease::InOutQuad))
                       .Append(Tweens::Scale(GetNode(), _buttonScaleDefault, cycleTime / 2).SetEase(Ease::InOutQuad))
                       .SetLoops(cyclesCount)
                       .OnEnd(this, [this] {
                           if (_hintAnimator) _hintAnimator->SetBool("Show", false);
                       });
}

void BoostButtonsController::Describe(TypeBuilder<BoostButtonsController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_buttonTemplate, _boostResources, _lockTip, _lockTipText, _lockTipSeconds);
    type.Optional({"_boostResources", "_lockTip", "_lockTipText"});
    type.NeedsSounds({"GenericLockedButtonTap"});
}

namespace {

/// How far along its parent's x a node must move for its rectangle to stand inside the screen's safe part, which it
/// is not wider than.
float ShiftOntoTheScreen(const Node& node, const Node& parent) {
    // Measured on the screen, so the node must already stand where it is to be tested.
    const Rect seen = Screen::BoundsOf(node), safe = Screen::SafeRect();
    float by = 0;
    // With a right edge at 1100 and a safe part that ends at 1080, the shift is -20.
    if (seen.Max().x > safe.Max().x) by = safe.Max().x - seen.Max().x;
    // Tested after the right side and with that shift counted in, so if both cannot hold, the left
    // edge wins.
    if (seen.x + by < safe.x) by = safe.x - seen.x;
    if (by == 0) return 0;
    const Vec2 at = seen.Center();
    // The shift is in screen units, while the caller moves the node in its parent's. Converting
    // two points that lie the shift apart and taking their difference gives it in the parent's
    // scale.
    const std::optional<Vec2> from = Screen::ToLocal(parent, at), to = Screen::ToLocal(parent, at + Vec2(by, 0));
    return from && to ? to->x - from->x : 0;
}

}  // namespace

void BoostButtonsController::ShowLockReason(const BoostButton& button) {
    // The tip is optional in the template, and without it or its text a locked button gives no
    // answer to a tap.
    if (!_lockTip || !_lockTipText || !_services.Locks) return;
    const std::string reason = _services.Locks->LockedReasonText(button.Id(), LockItemType::Booster);
    if (reason.empty()) return;
    const auto record = _config->Get<PBConfig::BoosterConfig>().Find(button.Id());
    const std::string name = record ? LocalizationManager::GetLocalizedText(record->Name) : "";
    AudioProxy::PlaySound("GenericLockedButtonTap");
    // Over the button tapped, kept inside the bar's width so that the first button's tip stays on the screen.
    Node& tip = *_lockTip;
    if (Node* parent = tip.Parent()) {
        const Rect bar = parent->LocalRect();
        const Rect pressed = button.GetNode().WorldRect();
        const Vec3 top = parent->ToLocal(Vec3(pressed.Center().x, pressed.Max().y, 0));
        // Half the tip's width is the least distance that its middle must keep from either end of
        // the bar.
        const float half = tip.LocalRect().width / 2;
        // For a bar from 0 to 600 and a tip 200 wide, x is held between 100 and 500, so a button
        // at 40 puts the tip at 100. The width test guards std::clamp, whose result is undefined
        // when the lower bound is above the upper one.
        float x = bar.width > 2 * half ? std::clamp(top.x, bar.Min().x + half, bar.Max().x - half) : top.x;
        // Placed once before the shift is worked out, because ShiftOntoTheScreen measures the tip
        // where it stands.
        tip.SetLocalPosition(Vec3(x, top.y, tip.LocalPosition().z));
        // A wide window's bar stands upright at the screen's edge, narrower than the tip: the screen holds it there.
        x += ShiftOntoTheScreen(tip, *parent);
        tip.SetLocalPosition(Vec3(x, top.y, tip.LocalPosition().z));
        // The tail still points at the button that was tapped.
        if (Node* tail = tip.Find("tail")) {
            const Vec3 at = tail->LocalPosition();
            // The tail's position is relative to the tip, so it moves back by as much as the tip
            // was moved: for a button at 40 and a tip at 100 it stands at -60.
            tail->SetLocalPosition(Vec3(top.x - x, at.y, at.z));
        }
    }
    _lockTipShower.Show(tip, *_lockTipText, name.empty() ? reason : fmt::format("{}\n{}", name, reason), *this,
                        _lockTipSeconds);
}

std::string BoostButtonsController::ShownLockReason() const { return TimedTip::Shown(_lockTip, _lockTipText); }

void BoostButtonsController::InitializeByContext(IContext& context) {
    // Comes first, since the services below take the addresses of the injected board and
    // dispatcher.
    context.Inject(_eventDispatcher, _playerManager, _gridController, _input, _gc, _config);
    // Removing the listener before adding it keeps one registration if this runs again with the
    // same dispatcher.
    _eventDispatcher->RemoveListener(this, &BoostButtonsController::OnInputLock);
    _eventDispatcher->AddListener(this, &BoostButtonsController::OnInputLock);
    // What comes from TryResolve may be null, and the buttons test those services before use.
    // Locks, Vibrations and Modals are used by the buttons without a test.
    _services = {.Locks = context.Link<ILockManager>(),
                 .Vibrations = context.Link<IVibrationsWrapper>(),
                 .Highlights = context.TryResolve<HighlightSystem>(),
                 .Board = &*_gridController,
                 .Modals = context.Link<IModalsBuilder>(),
                 .Events = &*_eventDispatcher,
                 .Reporter = context.TryResolve<ILevelAnalyticsReporter>(),
                 .Description = context.TryResolve<IBoostDescriptionPanel>(),
                 .ShowLockReason = Bind(this, &BoostButtonsController::ShowLockReason)};
}

// The screen's view outlives the level's context, so the handlers go with their buttons: a later level makes both anew
// with the services of its own context.
void BoostButtonsController::ReleaseByContext(IContext&) {
    for (const auto& button : _boostHolders)
        if (button) button->GetNode().Destroy();
    _boostHolders.clear();
    _handlers.clear();
    _buttonsDict.clear();
    // Points into a button that has just been destroyed, so it must not outlive the loop above.
    _currentBoost = nullptr;
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &BoostButtonsController::OnInputLock);
}

void BoostButtonsController::InitButtonsForLevel(const Level& level) {
    const std::vector<std::string> uids = LevelConfigExtension::TrueEligibleBoosts(level.Config());
    if (uids.empty()) return;
    // Buttons that this level does not allow are hidden, not destroyed, so a later level in the
    // same context can show them again.
    for (const auto& handler : _handlers) {
        const auto* button = _buttonsDict.Find(handler->Id);
        if (button && *button && std::ranges::count(uids, handler->Id) == 0) (*button)->Hide();
    }
    const auto configs = _config->Get<PBConfig::BoosterConfig>();
    int created = 0;
    for (const std::string& uid : uids) {
        if (created > MaxButtonsPerLevel - 1) {
            BDebug::LogError(LogCat::Match3, "Can not use more then 4 boosts, {} is skipped", uid);
            continue;
        }
        const auto config = configs.Find(uid);
        if (!config) {
            BDebug::LogError(LogCat::Match3, "Boost {} not found in the config", uid);
            continue;
        }
        // A kept button keeps its handler and its listeners. Adding OnPressed and OnReleased again
        // would make the controller hear each press twice.
        if (const auto* existing = _buttonsDict.Find(uid); existing && *existing) {
            (*existing)->RefreshOnReopen(level.Stage());
            (*existing)->Show();
            continue;
        }
        auto handler = BoostHandlerBase::MakeHandler(uid, *config);
        if (handler->Id.empty()) continue;
        // Must come before the button's Init, which redraws at once and so asks the handler for
        // its count through the player manager.
        handler->Init(*_gridController, *_input, *_gc, *_playerManager);
        BoostButton& button = CreateButton();
        button.Init(_services, handler, _boostResources.Get(), level.Stage());
        button.OnPressed.Add(this, &BoostButtonsController::OnBoostEnable);
        button.OnReleased.Add(this, &BoostButtonsController::OnBoostDisable);
        _handlers.push_back(handler);
        _buttonsDict[uid] = &button;
        ++created;
    }
}

// The new node becomes a child of the controller's node. Going last among its siblings keeps new
// buttons in the order in which the level lists its boosters.
BoostButton& BoostButtonsController::CreateButton() {
    Node& node = _buttonTemplate->Instantiate(&GetNode());
    node.SetActive(true);
    node.SetAsLastSibling();
    auto& button = node.Require<BoostButton>();
    _boostHolders.emplace_back(&button);
    return button;
}

// Gives the first handler of that kind, or null if no booster of the level has it.
std::shared_ptr<BoostHandlerBase> BoostButtonsController::GetHandler(BoosterItem kind) const {
    const auto found = std::ranges::find(_handlers, kind, &BoostHandlerBase::Type);
    return found != _handlers.end() ? *found : nullptr;
}

// The booster that another replaces was not used, and the level's report does not count it.
void BoostButtonsController::OnBoostEnable(IBoostHolder& holder) {
    // Releasing the previous booster runs OnBoostDisable, which sets _currentBoost to null. The
    // new holder is therefore stored after it, and listeners hear of the old one's end before the
    // new one's start.
    if (_currentBoost && _currentBoost != &holder) _currentBoost->Release();
    _currentBoost = &holder;
    OnBoostEnabled(GetBoostWrapper(holder));
}

void BoostButtonsController::OnBoostDisable(IBoostHolder& holder) {
    // Cleared before the event goes out, so no booster counts as current while the listeners run.
    _currentBoost = nullptr;
    OnBoostDisabled(GetBoostWrapper(holder));
}

void BoostButtonsController::Refresh() {
    for (const auto& handler : _handlers) handler->Refresh();
}

void BoostButtonsController::Hint(const std::string& boosterId, float cycleTime, int cyclesCount) {
    for (const auto& button : _boostHolders)
        if (button && button->Id() == boosterId) button->Hint(cycleTime, cyclesCount);
}

void BoostButtonsController::StopHint() {
    for (const auto& button : _boostHolders)
        if (button) button->StopHint();
}

// Passed on to the buttons, hidden ones included, so one that is shown again later has had the
// same lock events.
void BoostButtonsController::OnInputLock(const InputLockedEvent& event) {
    for (const auto& button : _boostHolders)
        if (button) button->Lock(event.Data);
}

// Needs a uid whose button InitButtonsForLevel has made; ReleaseByContext empties the dictionary.
Image* BoostButtonsController::GetBoosterBgByID(const std::string& uid) const {
    return _buttonsDict.at(uid)->BoostBgImage();
}

Image* BoostButtonsController::GetBoosterBgHighlightByID(const std::string& uid) const {
    return _buttonsDict.at(uid)->BoostBgHighlightImage();
}

}  // namespace QFN
