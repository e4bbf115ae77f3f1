/*
 * Puts a marker on the map for each trading card of a loaded fragment and turns a tap on it into
 * the card's pop-up. The manager loads the marker's template, initialises the controller and files
 * it under the card's level uid; the controller then loads its figure on its own, so for a while a
 * marker can stand there without figure or sign. Later state changes reach a marker through
 * UpdateAnimationState, and a trade reaches it as an event. A config update that touches the cards
 * destroys the markers and forgets the fragments, so that loading starts over.
 */
#include "world/map/markers/TradingCardManager.h"

#include "core/audio/AudioProxy.h"
#include "engine/animation/Rig.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/modals/QueueableActions.h"
#include "world/map/screen/MapResourceProvider.h"
#include "world/map/screen/MapScreenController.h"

namespace QFN {

void TradingCardController::Describe(TypeBuilder<TradingCardController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_markerAnim, _actionButton, _bgButton, _animationHolder, _tapAnimationHolder, _iconSignPadding,
                _delayBeforUnlockAnimation, _delayBeforeShowingModal, OnClick);
    type.NeedsSounds({"GenericButtonTap"});
}

void TradingCardController::Init(const FBConfig::TradingCardConfig& config,
                                 std::shared_ptr<PBGame::TradingCardState> state, TradingCardManager& manager,
                                 ILoadableGroup& fragment, MapResourceProvider& mapResourceProvider,
                                 IEventDispatcher& eventDispatcher) {
    // Has to come before the provider and the figure's name are overwritten below, because it
    // gives the old figure back under the old name.
    ReleaseFigure();
    _mapResourceProvider = &mapResourceProvider;
    _tradingCardConfig = config;
    InteractiveItemController::Init(std::move(state), MapPoint(config.Position()), manager, fragment,
                                    MapLayer::TradingCards);

    // The sign stays hidden until BuildFigure knows the figure's height and can place the sign
    // over it.
    _markerAnim->SetActive(false);
    _figureName = config.AnimationPrefab();
    mapResourceProvider.CacheAndLoadAsync<Template>(this, _figureName)
        .Then(this, [this](const std::shared_ptr<const Template>& figure) { BuildFigure(figure); });

    _eventDispatcher = &eventDispatcher;
    // Removing first keeps a single subscription when Init runs again on the same marker.
    eventDispatcher.RemoveListener(this, &TradingCardController::OnTrade);
    eventDispatcher.AddListener(this, &TradingCardController::OnTrade);

    // Either button may be missing from the template. The handlers are cleared first, so a second
    // Init does not make one tap count twice.
    for (const Ref<Node>& button : {_actionButton, _bgButton}) {
        if (!button) continue;
        auto& clickable = button->Require<Button>();
        clickable.onClick.Clear();
        clickable.onClick.Add(this, &TradingCardController::OnClick);
    }

    _tapAnimationHolder->SetActive(false);
    // On a marker that is not yet active in the tree this only logs a warning; OnEnable makes the
    // same check and starts the sign's animation then.
    if (State->StateType() == TradingCardStateType::AvailableToPlay) ShowAnimation();
}

// Runs when the figure's template has loaded, which may be well after Init. Without a template the
// marker stays as it is, with its sign hidden.
void TradingCardController::BuildFigure(const std::shared_ptr<const Template>& figure) {
    const FBConfig::TradingCardConfig& config = *_tradingCardConfig;
    if (!figure) {
        return BDebug::LogError(LogCat::General, "Couldn't load VIP {} prefab {}", config.Uid(), config.Prefab());
    }
    Node& node = figure->Instantiate(&GetNode());
    node.SetAsFirstSibling();
    _figure = node.Get<Rig>();
    auto& button = node.Get<Button>() ? node.Require<Button>() : node.Add<Button>();
    button.onClick.Clear();
    button.onClick.Add(this, &TradingCardController::OnClick);
    node.SetLocalPosition(Vec2{0, 0});

    // A marker without a fragment is drawn at scale 1.
    const ILoadableGroup* fragment = LoadableGroup();
    const float scale = fragment ? fragment->Scale() : 1;
    const Vec2 size = MapPoint(config.Size());
    // A negative horizontal scale mirrors the figure. The sign below has a flip flag of its own,
    // so the two can face different ways.
    const float figureScaleX = size.x * scale * (config.HorizontalFlipvip() ? -1 : 1);
    node.SetScale(Vec3(figureScaleX, size.y * scale, 1));

    // The sign's height is the padding plus the part of the figure above its pivot, then scaled.
    // With padding 20, a height of 200 and a pivot at 0.25 it is 20 + 200 * 0.75 = 170, and a
    // horizontal scale of -0.5 puts the sign at 85. Taking the scale without its minus keeps the
    // sign of a mirrored figure above it. A figure without height logs an error and leaves just
    // the padding.
    float signHeight = _iconSignPadding;
    if (node.Size().y > 0) {
        signHeight += node.Size().y * (1 - node.Pivot().y);
    } else {
        BDebug::LogError(LogCat::General,
                         "Can't set a marker on top of VIP because of missing skeleton graphic mesh {}", config.Uid());
    }
    Node& sign = *_markerAnim;
    sign.SetScale(Vec3((config.HorizontalFlip() ? -1 : 1) * scale, scale, scale));
    sign.SetLocalPosition(Vec2{0, signHeight * std::abs(figureScaleX)});
    sign.SetActive(true);
    // Records the state that this sign stands for, so that the next UpdateAnimationState with the
    // same state leaves it showing. This matters when the figure is built before the manager's
    // first update.
    _lastAppliedState = State ? State->Type : -1;

    GetNode().SetSize(Vec2(50 * scale));
}

// Starts from the marker's own rectangle and widens it by the figure and by each part of the sign,
// so the result covers them all even where they reach outside the marker.
std::optional<Rect> TradingCardController::ScreenArea() const {
    const Node& node = GetNode();
    if (!node.IsActiveInTree()) return std::nullopt;
    Rect area = System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix());
    const auto add = [&](const Rect& local, const Mat4& world) {
        // An empty rectangle draws nothing, yet its corner would still stretch the area.
        if (local.width <= 0 || local.height <= 0) return;
        const Rect drawn = System<Renderer>().ViewOf(node).ScreenBounds(local, world);
        area = Rect::FromMinMax(glm::min(area.Min(), drawn.Min()), glm::max(area.Max(), drawn.Max()));
    };
    if (_figure && _figure->GetNode().IsActiveInTree())
        add(_figure->GetNode().LocalRect(), _figure->GetNode().WorldMatrix());
    // The sign as it stands upright, so that its sway moves nothing that keeps clear of it.
    if (Node* sign = _markerAnim.Get();
        sign && sign->IsActiveInTree() && std::abs(glm::determinant(sign->WorldMatrix())) > 1e-12f) {
        // The inverse takes a part from the world into the sign's own space, and the translation
        // and scale put it back without the sign's rotation. Turns of the parts inside the sign
        // are kept. The determinant test above guards the inverse, since a sign scaled to zero has
        // none.
        const Mat4 upright = glm::scale(glm::translate(node.WorldMatrix(), sign->LocalPosition()), sign->Scale()) *
                             glm::inverse(sign->WorldMatrix());
        sign->ForEachInTree([&](Node& part) { add(part.LocalRect(), upright * part.WorldMatrix()); }, false);
    }
    return area;
}

void TradingCardController::ProvideModalsManager(IModalsManager& modalsManager) { _modalsManager = &modalsManager; }

// The animation goes first, so that a delayed start still waiting from ShowAnimation cannot bring
// it up after the tap. The extra callback runs last, once the base class has handled the tap.
void TradingCardController::OnClick() {
    DisableAnimation();
    AudioProxy::PlaySound("GenericButtonTap");
    InteractiveItemController::OnClick();
    if (_onClick) _onClick();
}

void TradingCardController::ShowAnimation() {
    if (!GetNode().IsActiveInTree()) {
        return BDebug::LogWarning(LogCat::General, "Couldn't start trading card aniamtion because it is inactive;");
    }
    StartRoutine(ShowAnimationLater());
}

Routine TradingCardController::ShowAnimationLater() {
    co_await Seconds(_delayBeforUnlockAnimation);
    _animationHolder->SetActive(true);
}

void TradingCardController::DisableAnimation() {
    // Hiding the holders is not enough: a ShowAnimationLater still in its wait would switch the
    // first one on again. As OnDisable comes here too, a marker that is enabled again waits the
    // whole delay anew.
    StopRoutines();
    _animationHolder->SetActive(false);
    _tapAnimationHolder->SetActive(false);
}

void TradingCardController::HideMarker() {
    _markerAnim->SetActive(false);
    _tapAnimationHolder->SetActive(false);
}

// Compares with the state that the sign was last set for. The same state changes nothing; a
// different one hides the sign.
void TradingCardController::UpdateAnimationState(const PBGame::TradingCardState& state) {
    if (state.Type == _lastAppliedState) return;
    // The sign of the card's new state waits for the next figure.
    _markerAnim->SetActive(false);
    _lastAppliedState = state.Type;
}

void TradingCardController::StartTapAnimation() {
    _tapAnimationHolder->SetAsLastSibling();
    _tapAnimationHolder->SetActive(true);
    // Off and on again, so that a holder that is already active gets a fresh activation.
    _animationHolder->SetActive(false);
    _animationHolder->SetActive(true);
}

Routine TradingCardController::DelayedOnClick() {
    co_await Seconds(_delayBeforeShowingModal);
    // Looks for a pop-up after the wait, not before it, so one opened meanwhile cancels the tap.
    // Without a modals manager the tap goes ahead.
    if (!_modalsManager || !_modalsManager->IsShowingAModal()) OnClick();
}

void TradingCardController::OnEnable() {
    // There may be no state yet, because a marker can be enabled before Init has given it one.
    if (State && State->StateType() == TradingCardStateType::AvailableToPlay) ShowAnimation();
}

void TradingCardController::OnTrade(const TradingCardTradeEvent& event) {
    // The event reaches the marker of every card, so the uid picks out the traded one. The figure
    // stays; the sign and the tap animation go.
    if (_tradingCardConfig && event.Data.Uid() == _tradingCardConfig->Uid()) HideMarker();
}

void TradingCardController::ReleaseFigure() {
    if (_mapResourceProvider && !_figureName.empty()) _mapResourceProvider->ReleaseCached(_figureName);
    // An empty name means that nothing is held in the cache, which keeps OnDestroy from releasing
    // the same figure a second time.
    _figureName.clear();
    if (_figure) _figure->GetNode().Destroy();
    _figure = nullptr;
}

void TradingCardController::OnDestroy() {
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &TradingCardController::OnTrade);
    if (_mapResourceProvider && !_figureName.empty()) _mapResourceProvider->ReleaseCached(_figureName);
}

void TradingCardManager::InitializeByContext(IContext& context) {
    InteractiveItemsManager::InitializeByContext(context);
    _context = &context;
    context.Inject(_mapSreenController, _mapResourceProvider, _eventDispatcher, _actionsQueue, _lockManager,
                   _modalsManager);
    FollowConfig(context.Resolve<IConfig>(), this, &TradingCardManager::OnConfigUpdated);
}

void TradingCardManager::ReleaseByContext(IContext& context) {
    // The config event is static and outlasts this manager, so the handler has to be taken off
    // here.
    IConfig::OnConfigUpdated.Remove(this, &TradingCardManager::OnConfigUpdated);
    InteractiveItemsManager::ReleaseByContext(context);
}

void TradingCardManager::OnConfigUpdated(IConfig& config, const UpdatedConfigs& updated) {
    // Updates of other tables leave the markers standing.
    if (!updated.Overlaps<FBConfig::TradingCardConfig>()) return;
    _tradingCardConfig = config.Get<FBConfig::TradingCardConfig>();
    _vipMarkerToHighlight = nullptr;
    // The map is emptied before the first marker is destroyed, so a lookup by level during the
    // loop finds no marker that is about to go.
    for (const auto& [levelUid, marker] : std::exchange(_tradingCardControllers, {})) {
        if (!marker) continue;
        // A map that is shown again keeps its markers, though its fragments were forgotten with its context.
        if (HasItem(marker->GetNode())) RemoveItem(marker->GetNode());
        marker->GetNode().Destroy();
    }
    // The markers come back as their fragments load again.
    ForgetFragments();
}

// Markers are filed by the level uid in the state, so a state that disagrees with the config is
// corrected before the base class works through the states. A card without config keeps its level.
void TradingCardManager::UpdateAllStates() {
    for (const auto& [uid, state] : StatesMap) {
        const auto config = _tradingCardConfig.Find(uid);
        if (!config || std::string(state->LevelUid) == config.LevelUid()) continue;
        BDebug::LogError(LogCat::Match3, "Trading card state {} had incorrect level: {}, updated to {}", uid,
                         std::string(state->LevelUid), config.LevelUid());
        state->LevelUid = std::string(config.LevelUid());
    }
    InteractiveItemsManager::UpdateAllStates();
}

void TradingCardManager::UpdateState(PBGame::TradingCardState& state) {
    // Repeats until a pass changes nothing, since each pass tests the state it began with. An
    // unlocked card goes from None to Visible in the first pass, to AvailableToPlay in the second,
    // and the third ends the loop. A locked card, or one without config, stops at Visible.
    for (TradingCardStateType before = state.StateType();; before = state.StateType()) {
        if (before == TradingCardStateType::None) state.SetStateType(TradingCardStateType::Visible);
        if (before == TradingCardStateType::Visible && _tradingCardConfig.contains(state.SourceUid) &&
            !IsLocked(state.SourceUid))
            state.SetStateType(TradingCardStateType::AvailableToPlay);
        if (state.StateType() == before) break;
    }
}

void TradingCardManager::ShowItems(ILoadableGroup& group) {
    if (HasStatesOf(group)) {
        // Markers that already exist are brought up to date before the base class creates and
        // shows the group's items.
        for (const auto& state : StatesIn(group)) {
            if (TradingCardController* marker = GetTCControllerByLevelUid(state->LevelUid)) {
                marker->UpdateAnimationState(*state);
            }
        }
    }
    InteractiveItemsManager::CreateItems(group);
    InteractiveItemsManager::ShowItems(group);
}

void TradingCardManager::VisualizeState(const std::shared_ptr<PBGame::TradingCardState>& state, ILoadableGroup& group) {
    const auto config = _tradingCardConfig.Find(state->SourceUid);
    if (!config) return;
    // A level that has its marker gets no second one, just the new state.
    if (TradingCardController* marker = GetTCControllerByLevelUid(state->LevelUid)) {
        return marker->UpdateAnimationState(*state);
    }
    const std::string prefab(config.Prefab());
    _mapResourceProvider->ReleaseCached(prefab);
    _mapResourceProvider->CacheAndLoadAsync<Template>(this, prefab)
        .Then(this, [this, state, config,
                     group = Ref<ILoadableGroup>(&group)](const std::shared_ptr<const Template>& markerPrefab) {
            // The load may end after the group is gone, or after another call has made this
            // level's marker. A second marker would take the first one's place in the map and
            // leave that one on screen with nothing to track it.
            if (!markerPrefab || !group || GetTCControllerByLevelUid(state->LevelUid)) return;
            auto& marker = markerPrefab->Instantiate<TradingCardController>();
            // Changed before Init, so that the marker is built for the accepted state from the
            // start.
            if (state->StateType() == TradingCardStateType::AvailableToPay)
                state->SetStateType(TradingCardStateType::Accepted);
            marker.Init(config, state, *this, *group, *_mapResourceProvider, *_eventDispatcher);
            marker.ProvideModalsManager(*_modalsManager);
            marker.UpdateAnimationState(*state);
            AddItem(*group, marker.GetNode());
            _tradingCardControllers[state->LevelUid] = &marker;
        });
}

Vec2 TradingCardManager::GetOriginalPosition(const PBGame::TradingCardState& state) const {
    const auto config = _tradingCardConfig.Find(state.SourceUid);
    // A card without config falls back to the origin.
    return config ? MapPoint(config.Position()) : Vec2{};
}

bool TradingCardManager::IsLocked(std::string_view cardUid) const {
    return _lockManager->IsLocked(cardUid, LockItemType::VIP);
}

FBConfig::TradingCardConfig TradingCardManager::GetConfig(const PBGame::TradingCardState& state) const {
    const auto config = _tradingCardConfig.Find(state.SourceUid);
    if (!config) BDebug::LogError(LogCat::Match3, "TradingCardConfig {} not found", std::string(state.SourceUid));
    return config;
}

void TradingCardManager::PickInteractiveItem(IInteractiveItemController& controller, ILoadableGroup* fragment) {
    // The card is looked up by its uid among the manager's own states, so a tap and CustomItemPick
    // share one path; an unknown uid gives null, which PickCard ignores.
    PickCard(StatesMap.GetOr(controller.GetSourceUid()));
}

void TradingCardManager::CustomItemPick(std::string_view cardUid) { PickCard(StatesMap.GetOr(cardUid)); }

void TradingCardManager::PickCard(const std::shared_ptr<PBGame::TradingCardState>& state) {
    // While queued actions are pending the tap is dropped, not kept for later.
    if (!state || !_actionsQueue->IsEmpty()) return;
    // The marker picked before stops its animation before the new one takes its place. A card that
    // is to be paid for or is accepted highlights no marker, and the pop-up is then given null.
    if (_vipMarkerToHighlight) _vipMarkerToHighlight->DisableAnimation();
    const bool isPaid = state->StateType() == TradingCardStateType::AvailableToPay ||
                        state->StateType() == TradingCardStateType::Accepted;
    _vipMarkerToHighlight = isPaid ? nullptr : GetTCControllerByLevelUid(state->LevelUid);
    _mapSreenController->ShowTradingCard(state, GetConfig(*state), IsLocked(state->SourceUid), "",
                                         _vipMarkerToHighlight.Get());
}

TradingCardController* TradingCardManager::GetTCController(std::string_view cardUid) const {
    const auto state = StatesMap.GetOr(cardUid);
    // Goes from the card to its state and from there to the level uid, because that is the key of
    // the markers.
    return state ? GetTCControllerByLevelUid(state->LevelUid) : nullptr;
}

TradingCardController* TradingCardManager::GetTCControllerByLevelUid(std::string_view levelUid) const {
    return _tradingCardControllers.GetOr(levelUid);
}

Node* TradingCardManager::GetTCMarker(std::string_view cardUid) const {
    const TradingCardController* marker = GetTCController(cardUid);
    return marker ? &marker->GetNode() : nullptr;
}

// Hidden markers and emptied references are left out, so a position in the result does not tell
// which card it belongs to.
std::vector<Rect> TradingCardManager::ShownMarkerAreas() const {
    std::vector<Rect> areas;
    for (const auto& [levelUid, marker] : _tradingCardControllers)
        if (const auto area = marker ? marker->ScreenArea() : std::nullopt) areas.push_back(*area);
    return areas;
}

}  // namespace QFN
