/*
 * Shows a view over every wonder of a location that is neither locked nor finished, and moves it
 * through its looks. WonderMapPresenter::Setup takes views from a pool, passes their taps on
 * through PlaceableAction, and refreshes a view when the dispatcher reports a change to its
 * wonder. An opening runs in a circle: the view raises PlaceableInaugurationStarted, the presenter
 * lends it one shared effect, the end of the outro animation brings PlaceableInaugurationEnded,
 * and the presenter takes the effect back. Apart from that, LateUpdate places the cards anew each
 * frame, clear of the HUD, level markers and trading card figures.
 */
#include "world/map/city/WonderMapPresenter.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "config_tables/CityTables.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/Rx.h"
#include "core/ui/SmallComponents.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "hud/GenericHudManager.h"
#include "hud/TierProgress.h"
#include "log/BDebug.h"
#include "world/map/markers/TradingCardManager.h"

namespace QFN {
namespace {

constexpr std::string_view Intro = "Intro", Idle = "Idle", Outro = "Outro", ShortIntro = "ShortIntro";

void SetAllActive(const std::vector<Ref<Node>>& holders, bool active) {
    for (const auto& holder : holders) {
        if (holder) holder->SetActive(active);
    }
}

}  // namespace

void WonderMapView::Describe(TypeBuilder<WonderMapView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_bronzeHolders, _silverHolders, _goldHolders, _getBlueprintButton, _paintButtons, _enoughToBuildObjects,
                _notEnoughToBuildObjects, _waitingForInagurationButton, _waitingForBlueprint,
                _waitingForBlueprintAnimator, _readyForConstruction, _readyForConstructionAnimator,
                _waitingForInaguration, _waitingForInagurationAnimator, _waitingForInagurationOutroAnimationCatcher,
                _additionalDelayOnWaitingForInagurationAnimation, _tierProgressItems, OnPlaceableAction);
}

void WonderMapView::InitWithContextInternal(IContext& context) { context.Inject(_eventDispatcher, _playerManager); }

// Binds the view to a wonder, also when it comes from the pool with the leftovers of another one.
void WonderMapView::Setup(MapPlaceablePtr mapPlaceable) {
    LazyInit();
    _mapPlaceable = std::move(mapPlaceable);
    GetNode().name = "Wonder: " + _mapPlaceable->Uid();
    HideAll();
    // Records the wonder's state as the current one, so that the UpdateVisual inside Refresh finds
    // nothing to switch and the short intro is not followed by the long one.
    EnableState(_mapPlaceable->State, true, true);
    if (_waitingForInagurationOutroAnimationCatcher) {
        auto& outroEnded = _waitingForInagurationOutroAnimationCatcher->AnimationEvent;
        // Taken off before it is added, since a pooled view is set up more than once and a second
        // subscription would end the same opening twice.
        outroEnded.Remove(this, &WonderMapView::WaitingForInaugurationOutroHandler);
        outroEnded.Add(this, &WonderMapView::WaitingForInaugurationOutroHandler);
    }
    Refresh();
}

void WonderMapView::Refresh() {
    std::vector<Ref<Button>> buttons = _paintButtons;
    buttons.push_back(_getBlueprintButton);
    buttons.push_back(_waitingForInagurationButton);
    for (const auto& button : buttons) {
        if (!button) continue;
        // Refresh runs again at every Show, so the old listeners go first; otherwise one tap would
        // raise the action several times. This also drops any listener that other code put on
        // these buttons.
        button->onClick.Clear();
        button->onClick.Add(this, &WonderMapView::OnPlaceableAction);
    }
    UpdateVisual();
}

// Compares the wonder's state with the look on display and moves to it. It does not ask the
// registry for a newer state; RefreshPlaceable does that before it calls this.
void WonderMapView::UpdateVisual() {
    if (!_mapPlaceable) return;
    SwitchFromCurrentTo(_mapPlaceable->State);
    RefreshTiersProgress();
}

void WonderMapView::OnPlaceableAction() {
    if (!_mapPlaceable) return;
    // Listeners run here and may change the wonder's state or even reset the view, so the look is
    // brought up to date afterwards, and UpdateVisual checks the wonder for null once more.
    PlaceableAction(_mapPlaceable->Uid());
    UpdateVisual();
}

void WonderMapView::InvokePlaceableAction() {
    if (_mapPlaceable) PlaceableAction(_mapPlaceable->Uid());
}

void WonderMapView::RefreshTiersProgress() {
    // Prices and progress belong to the paint look, so in other states the holders and bars keep
    // what they last showed.
    if (!_mapPlaceable || _mapPlaceable->State != MapPlaceableState::ReadyForConstruction) return;
    const auto& price = _mapPlaceable->TiersCurrenciesPrice;
    // A tier that costs nothing is hidden: a price of 10 classic, 0 medium and 5 difficult shows
    // the bronze and gold holders and hides the silver ones.
    SetAllActive(_bronzeHolders, price.Classic > 0);
    SetAllActive(_silverHolders, price.Medium > 0);
    SetAllActive(_goldHolders, price.Difficult > 0);
    const bool enough = _mapPlaceable->IsEnoughToStartConstruction(_playerManager->Player());
    SetAllActive(_enoughToBuildObjects, enough);
    SetAllActive(_notEnoughToBuildObjects, !enough);
    const auto balance = _playerManager->Player().GetTiersCurrenciesBalance();
    // The bars are addressed by index below, in the order classic, medium, difficult. With a wrong
    // count or an empty slot none of them is set, while the holders above are already right.
    if (_tierProgressItems.size() != 3 ||
        std::ranges::any_of(_tierProgressItems, [](const auto& bar) { return !bar; })) {
        BDebug::LogError(LogCat::General,
                         "Expected to have 3 not null TierProgress components in array _tierProgressItems");
        return;
    }
    _tierProgressItems[0]->Setup(balance.Classic, price.Classic);
    _tierProgressItems[1]->Setup(balance.Medium, price.Medium);
    _tierProgressItems[2]->Setup(balance.Difficult, price.Difficult);
}

// Does nothing if the node is already as asked, so repeated calls do not restart an intro.
void WonderMapView::Show(bool show) {
    if (show && !GetNode().IsActive()) {
        GetNode().SetActive(true);
        // HideAll switched the looks off but left _currentPlaceableState alone, so the same look
        // can be brought back here. The node is activated first, because triggers for an inactive
        // node are queued instead of set.
        EnableState(_currentPlaceableState, true, true);
        Refresh();
        // An opening that was hidden half-way plays again from its start, so that it reaches its end.
        if (_mapPlaceable && _mapPlaceable->InaugurationStarted &&
            _currentPlaceableState != MapPlaceableState::Inaugurated)
            SetTrigger(_waitingForInagurationAnimator.Get(), Outro);
    } else if (!show && GetNode().IsActive()) {
        // Comes before the node is switched off, since HideAll resets the animators and their
        // triggers only while the node is active.
        HideAll();
        GetNode().SetActive(false);
    }
}

void WonderMapView::HideAll() {
    if (GetNode().IsActive()) {
        RebindAnimators();
        if (_readyForConstructionAnimator) {
            // A trigger that was set but not yet used would otherwise start its animation when the
            // look is next shown.
            _readyForConstructionAnimator->ResetTrigger(Intro);
            _readyForConstructionAnimator->ResetTrigger(Idle);
        }
        if (_waitingForInagurationAnimator) _waitingForInagurationAnimator->ResetTrigger(Outro);
        if (_waitingForBlueprintAnimator) {
            _waitingForBlueprintAnimator->ResetTrigger(Intro);
            _waitingForBlueprintAnimator->ResetTrigger(ShortIntro);
        }
    }
    for (const auto& look : {_waitingForBlueprint, _readyForConstruction, _waitingForInaguration}) {
        if (look) look->SetActive(false);
    }
}

// Lets go of the wonder before the view is pooled. Queued callbacks are dropped too, or they would
// run for the next wonder that gets this view.
void WonderMapView::Reset() {
    _mapPlaceable = nullptr;
    _enableCallback.clear();
    RebindAnimators();
}

void WonderMapView::RebindAnimators() {
    for (Animator* animator : {_waitingForBlueprintAnimator.Get(), _readyForConstructionAnimator.Get(),
                               _waitingForInagurationAnimator.Get()}) {
        if (animator && animator->IsActiveAndEnabled()) animator->Rebind();
    }
}

// A null, disabled or hidden animator is skipped and the trigger is lost, so a look has to be
// active before its trigger is set.
void WonderMapView::SetTrigger(Animator* animator, std::string_view trigger) {
    if (animator && animator->IsActiveAndEnabled()) animator->SetTrigger(trigger);
}

void WonderMapView::Trigger(Animator* animator, const std::string& trigger) {
    if (GetNode().IsActiveInTree()) return SetTrigger(animator, trigger);
    // The callback keeps its own reference and its own copy of the trigger's name, as it may run
    // long after this call. OnEnable runs it.
    Ref<Animator> later = animator;
    _enableCallback.emplace_back([this, later, trigger] { SetTrigger(later.Get(), trigger); });
}

// Switches one look on or off. Only enabling changes _currentPlaceableState, so to move between
// states the old one is disabled first and the new one enabled after it.
void WonderMapView::EnableState(MapPlaceableState state, bool enable, bool initializing) {
    using enum MapPlaceableState;
    switch (state) {
        case WaitingForInauguration:
            // No trigger here: the ribbon's Outro is set when the opening starts, in
            // HotInsertInaugurationFX.
            if (_waitingForInaguration) _waitingForInaguration->SetActive(enable);
            break;
        case ReadyForConstruction:
            if (_readyForConstruction) _readyForConstruction->SetActive(enable);
            if (enable) Trigger(_readyForConstructionAnimator.Get(), std::string(Idle));
            break;
        case WaitingForPreviousPlaceable:
            if (_waitingForBlueprint) _waitingForBlueprint->SetActive(enable);
            if (enable) Trigger(_waitingForBlueprintAnimator.Get(), std::string(initializing ? ShortIntro : Intro));
            break;
        // States without a look, such as UnderConstruction and Inaugurated, show nothing but are
        // still recorded below.
        default: break;
    }
    if (enable) _currentPlaceableState = state;
}

void WonderMapView::SwitchFromCurrentTo(MapPlaceableState toState) {
    using enum MapPlaceableState;
    const MapPlaceableState current = _currentPlaceableState;
    if (toState == current) return;
    // The ribbon is not shown straight after construction. The current state stays
    // UnderConstruction, from which a later Inaugurated still starts the opening.
    if (toState == WaitingForInauguration && current == UnderConstruction) return;
    // The current state is left as it is until the outro has ended, so further updates come
    // through here again; StartInauguration ignores the repeats. From any other state, Inaugurated
    // is reached without an opening.
    if (toState == Inaugurated && (current == UnderConstruction || current == WaitingForInauguration))
        return StartInauguration();
    if (static_cast<int>(toState) < 0 || static_cast<int>(toState) > static_cast<int>(Inaugurated)) return;
    EnableState(current, false);
    EnableState(toState, true);
}

void WonderMapView::StartInauguration() {
    // The flag lives on the wonder, not on the view, so the opening is announced once even if
    // another view takes the wonder over.
    if (std::exchange(_mapPlaceable->InaugurationStarted, true)) return;
    if (_waitingForInaguration) _waitingForInaguration->SetActive(true);
    // Holds the wonder itself, so the event carries the right one whatever _mapPlaceable is when
    // it is raised.
    const auto raise = [this, wonder = _mapPlaceable] {
        if (_eventDispatcher) _eventDispatcher->TriggerEvent(PlaceableInaugurationStarted(wonder));
    };
    if (GetNode().IsActiveInTree()) return raise();
    // A hidden view cannot play the opening, so the event waits for OnEnable. It takes the place
    // of whatever was queued, as an intro for an earlier look is no longer wanted.
    _enableCallback = {raise};
}

namespace {

/// How far a rectangle reaches beyond the screen, summed over its sides.
float Overflow(const Rect& rect, Vec2 screen) {
    // A rectangle that reaches 10 pixels past the left edge and 30 past the top one gives 40; one
    // that lies wholly on the screen gives 0.
    return std::max(0.0f, -rect.x) + std::max(0.0f, -rect.y) + std::max(0.0f, rect.Max().x - screen.x) +
           std::max(0.0f, rect.Max().y - screen.y);
}

Rect Moved(Rect rect, Vec2 by) {
    rect.x += by.x;
    rect.y += by.y;
    return rect;
}

bool Covers(const Rect& rect, std::span<const Rect> areas) {
    return std::ranges::any_of(areas, [&](const Rect& area) {
        const Rect overlap = Intersection(rect, area);
        // Overlaps thinner than half a pixel do not count, so rectangles that merely touch, or
        // that rounding pushes together, are taken as clear.
        return overlap.width >= 0.5f && overlap.height >= 0.5f;
    });
}

/// Pixels left between the card and what it makes way for: the way back to the holder's units rounds a little.
constexpr float Gap = 2;

/// The shortest way for `shown` to clear every area: beside an edge of one of them along each axis, or where it is,
/// by at most `reach` along each axis and no further off the screen, or, `inside`, wholly on it; none if there is no
/// such place.
std::optional<Vec2> WayClear(const Rect& shown, std::span<const Rect> areas, Vec2 reach, Vec2 screen, bool inside) {
    const float out = Overflow(shown, screen);
    // A card that is already wholly on the screen needs no pull inwards, so the flag then falls
    // away and clear cards stay put.
    inside = inside && out > 0;
    if (!Covers(shown, areas) && !inside) return Vec2(0);
    std::vector<float> sideways{0}, upways{0};
    for (const Rect& area : areas) {
        // Moves that put the card just right or just left of the area. A card from 100 to 150 and
        // an area from 120 to 200 give 202 - 100 = 102 and 118 - 150 = -32. The 0 at the front of
        // each list allows a move along one axis alone.
        sideways.insert(sideways.end(), {area.Max().x + Gap - shown.x, area.x - Gap - shown.Max().x});
        upways.insert(upways.end(), {area.Max().y + Gap - shown.y, area.y - Gap - shown.Max().y});
    }
    if (inside) {
        // Moves that bring the card just inside an edge: on a screen 1000 wide, a card from 960 to
        // 1060 gets 998 - 1060 = -62 and ends at 998.
        sideways.insert(sideways.end(), {Gap - shown.x, screen.x - Gap - shown.Max().x});
        upways.insert(upways.end(), {Gap - shown.y, screen.y - Gap - shown.Max().y});
    }
    std::optional<Vec2> push;
    for (const float x : sideways) {
        if (std::abs(x) > reach.x) continue;
        for (const float y : upways) {
            const Vec2 total{x, y};
            // Anything not shorter than the best move so far is passed over before the costlier
            // tests, so on equal lengths the first one found wins.
            if (std::abs(y) > reach.y || (push && glm::length(total) >= glm::length(*push))) continue;
            const Rect moved = Moved(shown, total);
            // Half a pixel of slack absorbs rounding. Without `inside`, a card that already hangs
            // 20 pixels off the screen may hang off by up to 20.5, but no more.
            if (Overflow(moved, screen) > (inside ? 0.5f : out + 0.5f) || Covers(moved, areas)) continue;
            push = total;
        }
    }
    return push;
}

}  // namespace

std::optional<Rect> WonderMapView::CardBounds() const {
    // The card is the common parent of the looks, found through the blueprint look; without that
    // look there are no bounds.
    Node* card = _waitingForBlueprint ? _waitingForBlueprint->Parent() : nullptr;
    if (!card || !card->IsActiveInTree()) return std::nullopt;
    const View view = System<Renderer>().ViewOf(*card);
    std::optional<Rect> shown;
    card->ForEachInTree(
        [&](Node& part) {
            const Rect local = part.LocalRect();
            if (local.width <= 0 || local.height <= 0) return;
            const Rect bounds = view.ScreenBounds(local, part.WorldMatrix());
            // Grows the box to take in each part that has a size, so the result covers everything
            // the card draws, even where a part sticks out of the card's own rectangle.
            shown = shown ? Rect::FromMinMax(glm::min(shown->Min(), bounds.Min()), glm::max(shown->Max(), bounds.Max()))
                          : bounds;
        },
        false);
    return shown;
}

void WonderMapView::KeepClearOf(std::span<const Rect> taken, std::span<const Rect> markers, bool inTheWindow,
                                std::span<const Rect> figures) {
    Node* card = _waitingForBlueprint ? _waitingForBlueprint->Parent() : nullptr;
    Node* holder = card ? card->Parent() : nullptr;
    if (!holder) return;
    // Taken at the first call, before anything has moved the card, and kept when the view is
    // pooled, since it is relative to the holder.
    if (!_cardHome) _cardHome = {card->Position(), card->Scale()};
    // Each call starts again from home, so moves do not add up from frame to frame and the card
    // returns once its way is clear. The comparisons spare needless writes to the node.
    if (card->Position() != _cardHome->position) card->SetPosition(_cardHome->position);
    if (card->Scale() != _cardHome->scale) card->SetScale(_cardHome->scale);
    if (taken.empty() && markers.empty() && figures.empty() && !inTheWindow) return;
    std::optional<Rect> shown = CardBounds();
    if (!shown) return;
    // A card wholly out of the window stays over its site, whatever the window's edges.
    const Vec2 screen = Screen::Size();
    inTheWindow = inTheWindow && shown->Max().x > 0 && shown->x < screen.x && shown->Max().y > 0 && shown->y < screen.y;

    // The card takes the nearest place that is clear of every part of the HUD in the way and of the markers within its
    // reach, which the map shows beside its site: the level just won, the next one and those before them, and the
    // trading cards' figures, which a tap on them opens. Where no place clears them all, the card draws smaller, as a
    // button of the HUD's columns does, before it gives up the figures, then the level markers: the HUD comes first.
    const Vec2 reach = Vec2(shown->width, shown->height) + screen / 3.0f;
    const Rect around = Rect::FromMinMax(shown->Min() - reach, shown->Max() + reach);
    // Areas that the card could not run into within its reach are left out, which keeps down the
    // number of moves that WayClear has to try.
    const auto near = [&](std::vector<Rect>& into, std::span<const Rect> areas) {
        for (const Rect& area : areas)
            if (Covers(area, std::span(&around, 1))) into.push_back(area);
    };
    std::vector<Rect> inTheWay(taken.begin(), taken.end());
    near(inTheWay, markers);
    // Three nested lists: `taken` holds the HUD, `inTheWay` adds the near markers and `all` the
    // near figures. Comparing their sizes below tells whether a list adds anything to the one
    // before.
    std::vector<Rect> all = inTheWay;
    near(all, figures);
    std::optional<Vec2> push;
    for (const float size : {1.0f, 0.85f, 0.7f}) {
        if (size != 1) {
            card->SetScale(_cardHome->scale * size);
            // Measured anew, as the smaller card covers less and needs a shorter move.
            shown = CardBounds();
        }
        if (shown) push = WayClear(*shown, all, reach, screen, inTheWindow);
        // With no marker or figure near, a smaller card is not tried: for the HUD alone it keeps
        // its full size.
        if (push || all.size() == taken.size()) break;
    }
    // Not even the smallest size found a place, so the card goes back to full size and the
    // fallbacks below work with its full bounds.
    if (!push && card->Scale() != _cardHome->scale) {
        card->SetScale(_cardHome->scale);
        shown = CardBounds();
    }
    if (!shown) return;
    // Each fallback is tried only if the one before found no place and its list is shorter than
    // the last. The final one also gives up the window's edges, so a card may then stay partly off
    // the screen.
    if (!push && all.size() > inTheWay.size()) push = WayClear(*shown, inTheWay, reach, screen, inTheWindow);
    if (!push && inTheWay.size() > taken.size()) push = WayClear(*shown, taken, reach, screen, inTheWindow);
    if (!push && inTheWindow) push = WayClear(*shown, taken, reach, screen, false);
    // No place at all, or no need to move: the card stays at home, smaller if that was what
    // cleared it.
    if (!push || *push == Vec2(0)) return;

    // From screen pixels back to the holder's units.
    const View view = System<Renderer>().ViewOf(*card);
    const Mat4& world = holder->WorldMatrix();
    // Measures how far one unit of the holder along x and along y moves a point on the screen.
    // These two vectors are the columns of a 2 by 2 matrix, which is inverted below.
    const Vec2 origin = view.ScreenBounds({0, 0, 1, 1}, world).Center();
    const Vec2 across = view.ScreenBounds({1, 0, 1, 1}, world).Center() - origin;
    const Vec2 up = view.ScreenBounds({0, 1, 1, 1}, world).Center() - origin;
    const float determinant = across.x * up.y - across.y * up.x;
    // The holder is flattened on the screen, for example by a zero scale, and dividing would throw
    // the card far away.
    if (std::abs(determinant) < 1e-6f) return;
    // Cramer's rule. With across (2, 0), up (0, -2) and a push of (30, 10), the determinant is -4
    // and the result (15, -5), which on the screen is (30, 10) again.
    const Vec2 local{(push->x * up.y - push->y * up.x) / determinant,
                     (across.x * push->y - across.y * push->x) / determinant};
    card->SetPosition(_cardHome->position + local);
}

void WonderMapView::OnEnable() {
    // The list is emptied before the callbacks run, so one that queues something new does not
    // alter the list being walked.
    for (const auto& callback : std::exchange(_enableCallback, {})) callback();
}

void WonderMapView::HotInsertInaugurationFX(Node& fx) {
    if (!_waitingForInaguration) return;
    // The opening is shown by the ribbon's look, also when the view was hidden as it began.
    _waitingForInaguration->SetActive(true);
    fx.SetParent(_waitingForInaguration.Get());
    fx.SetPosition3D(Vec3(0));
    fx.SetScale(1);
    // Anchors at opposite corners and no size of its own stretch the effect over the whole ribbon
    // look, whatever size it had under its last parent.
    fx.SetAnchors({0, 0}, {1, 1});
    fx.SetSizeDelta({0, 0});
    fx.SetActive(true);
    if (_waitingForInagurationAnimator) {
        // Rebound after the effect has become a child, and before the trigger, so that the outro
        // plays from its start with the effect in place.
        _waitingForInagurationAnimator->Rebind();
        SetTrigger(_waitingForInagurationAnimator.Get(), Outro);
    }
}

// The end of the outro closes the opening: recording Inaugurated keeps Show from playing it again
// and later updates from starting it.
void WonderMapView::WaitingForInaugurationOutroHandler() {
    EnableState(MapPlaceableState::WaitingForInauguration, false);
    EnableState(MapPlaceableState::Inaugurated, true);
    // The wonder is captured now, since by the end of the delay the view may be pooled or show
    // another one.
    Rx::Invoke(this, _additionalDelayOnWaitingForInagurationAnimation, [this, wonder = _mapPlaceable] {
        if (_eventDispatcher && wonder) _eventDispatcher->TriggerEvent(PlaceableInaugurationEnded(wonder));
    });
}

void WonderMapPresenter::Describe(TypeBuilder<WonderMapPresenter>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_root, _wonderViewPrefab, _inaugurationFXPrefab);
}

// May be called again. The registry, config and dispatcher stay those of the first call, while the
// HUD is looked up at each call until it is found.
void WonderMapPresenter::Init(MapPlaceableManager& mapPlaceableManager, IContext& context) {
    if (!std::exchange(_isInitialized, true)) {
        _mapPlaceableManager = &mapPlaceableManager;
        context.Inject(_config, _eventDispatcher);
    }
    if (!_hud) _hud = context.TryResolve<GenericHudManager>();
    // Clears the subscriptions of an earlier call, so that each event is heard once.
    _eventDispatcher->Unsubscribe(this);
    _eventDispatcher->AddListener(this, &WonderMapPresenter::OnPlaceableReadyToConstruction);
    _eventDispatcher->AddListener(this, &WonderMapPresenter::OnPlaceableConstructed);
    _eventDispatcher->AddListener(this, &WonderMapPresenter::OnPlaceableInaugurated);
    _eventDispatcher->AddListener(this, &WonderMapPresenter::OnInaugurationStarted);
    _eventDispatcher->AddListener(this, &WonderMapPresenter::OnInaugurationEnded);
}

void WonderMapPresenter::KeepCardsOffMarkers(LevelMarkerManager* markers, TradingCardManager* tradingCards) {
    _markers = markers;
    _tradingCards = tradingCards;
}

void WonderMapPresenter::LateUpdate() {
    if (_presenters.empty()) return;
    // Collected once per frame and shared by all the views. Without a HUD the list starts empty,
    // and the areas from KeepCardsOff count the same as the HUD's.
    std::vector<Rect> taken = _hud ? _hud->CoveredScreenAreas() : std::vector<Rect>{};
    taken.insert(taken.end(), _keptOff.begin(), _keptOff.end());
    const std::vector<Rect> markers = _markers ? _markers->ShownMarkerAreas() : std::vector<Rect>{};
    const std::vector<Rect> figures = _tradingCards ? _tradingCards->ShownMarkerAreas() : std::vector<Rect>{};
    for (const auto& [uid, view] : _presenters) {
        if (view) view->KeepClearOf(taken, markers, _cardsInTheWindow, figures);
    }
}

void WonderMapPresenter::OnDestroy() {
    // The dispatcher is null if Init was never called.
    if (_eventDispatcher) _eventDispatcher->Unsubscribe(this);
}

// Rebuilds the views for a location: the old ones go back to the pool first, so that they can
// serve again below.
void WonderMapPresenter::Setup(const std::string& locationUid) {
    if (!_mapPlaceableManager) return;
    for (const auto& [uid, view] : std::exchange(_presenters, {})) {
        if (!view) continue;
        // Without this a reused view would carry the listener twice and report each tap twice.
        view->PlaceableAction.Remove(this, &WonderMapPresenter::OnPlaceableAction);
        // Comes before the node is switched off, because animators are rebound only while they are
        // active.
        view->Reset();
        view->GetNode().SetActive(false);
        _wondersPool.push_back(&view->GetNode());
    }
    // Brings the states up to date before the loop reads them to decide which wonders get a view.
    _mapPlaceableManager->UpdateAllPlaceablesOnCurrentLocations();
    for (const auto& [uid, config] : _config->Get<FBConfig::MapPlaceableConfigT>()) {
        if (config->LocationUid != locationUid || config->Fake) continue;
        const MapPlaceablePtr wonder = _mapPlaceableManager->GetPlaceable(uid);
        if (!wonder || wonder->State == MapPlaceableState::LockedByLevel ||
            wonder->State == MapPlaceableState::Inaugurated)
            continue;
        Node* node = nullptr;
        // A pooled reference may have lost its node, so empty ones are thrown away until a live
        // node turns up or the pool runs out.
        while (!node && !_wondersPool.empty()) {
            node = _wondersPool.back().Get();
            _wondersPool.pop_back();
        }
        if (!node) node = &_wonderViewPrefab->Instantiate(_root.Get());
        const FBConfig::PointT place = config->Position.value_or(FBConfig::PointT{});
        const FBConfig::PointT size = config->Size.value_or(FBConfig::PointT{1, 1});
        node->SetPosition3D({place.X, place.Y, 0});
        node->SetScale(Vec3(size.X, size.Y, 1));
        auto& view = node->Require<WonderMapView>();
        // A pooled node is still inactive here, so its intro is queued and starts when the node is
        // switched on below.
        view.Setup(wonder);
        _presenters.insert_or_assign(uid, &view);
        view.PlaceableAction.Add(this, &WonderMapPresenter::OnPlaceableAction);
        node->SetActive(true);
    }
}

void WonderMapPresenter::ShowPlaceablesUI(bool visible) {
    for (const auto& [uid, view] : _presenters) {
        if (view) view->Show(visible);
    }
}

WonderMapView* WonderMapPresenter::GetWonderView(std::string_view placeableUid) const {
    const auto found = _presenters.find(placeableUid);
    return found == _presenters.end() ? nullptr : found->second.Get();
}

// Updates the registry first, as the view reads the state from the wonder. For a wonder without a
// view neither happens.
void WonderMapPresenter::RefreshPlaceable(const std::string& placeableUid) {
    WonderMapView* view = GetWonderView(placeableUid);
    if (!view) return;
    _mapPlaceableManager->UpdatePlaceableState(placeableUid);
    view->UpdateVisual();
}

void WonderMapPresenter::OnInaugurationStarted(const PlaceableInaugurationStarted& event) {
    // Made at the first opening and used again for later ones; it stays inactive until a view
    // takes it in.
    if (!_inaugurationFXInstance && _inaugurationFXPrefab) {
        Node& fx = _inaugurationFXPrefab->Instantiate(&GetNode());
        fx.name = "InaugurationFX";
        fx.SetActive(false);
        _inaugurationFXInstance = &fx;
    }
    if (!event.Data || !_inaugurationFXInstance) return;
    if (WonderMapView* view = GetWonderView(event.Data->Uid())) view->HotInsertInaugurationFX(*_inaugurationFXInstance);
}

void WonderMapPresenter::OnInaugurationEnded(const PlaceableInaugurationEnded&) {
    if (!_inaugurationFXInstance) return;
    _inaugurationFXInstance->SetActive(false);
    // Back under the presenter, so that the effect does not stay inside a view that is about to be
    // pooled.
    _inaugurationFXInstance->SetParent(&GetNode());
}

}  // namespace QFN
