#include "economy/ui/topbar/TopBar.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config_records/EventRecords.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/UiExtensions.h"
#include "currency/Currencies.h"
#include "economy/ui/IEventScores.h"
#include "economy/ui/IHudState.h"
#include "economy/ui/LevelRewardInterruption.h"
#include "economy/ui/OverlayEffects.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/ui/topbar/TopBarAnimators.h"
#include "economy/ui/topbar/TopBarWidgets.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Pose.h"
#include "engine/render/Drawable.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/modals/GenericModalsBlocker.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/widgets/theme/PaletteApplier.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {
namespace {

/// A count that its widget never ends, such as one whose widget goes away, holds the pop-ups this long at most.
constexpr float CountBlockingFallbackTime = 10;

}  // namespace

// Show and hide

void SafeAnimatedWithInputUIComponent::Describe(TypeBuilder<SafeAnimatedWithInputUIComponent>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _input, _isShown);
    type.Optional({"_animator", "_input"});
}

void SafeAnimatedWithInputUIComponent::SetInput(bool enabled) {
    AlphaGroup& group = _input ? *_input : GetNode().GetOrAdd<AlphaGroup>();
    group.interactable = enabled;
    group.blocksInput = enabled;
}

void SafeAnimatedWithInputUIComponent::PlayTrigger(std::string_view set, std::string_view reset) {
    if (!_animator) return;
    _animator->ResetTrigger(reset);
    _animator->SetTrigger(set);
}

void SafeAnimatedWithInputUIComponent::Show() {
    if (_isShown) return;
    PlayTrigger("Show", "Hide");
    _isShown = true;
    SetInput(true);
    OnShow();
    if (auto callback = std::exchange(_onNextShow, {})) callback();
}

void SafeAnimatedWithInputUIComponent::Hide() {
    if (!_isShown) return;
    PlayTrigger("Hide", "Show");
    _isShown = false;
    SetInput(false);
    OnHide();
}

// A widget of the bar

void TopBarWidget::Describe(TypeBuilder<TopBarWidget>& type) {
    type.Extends<SafeAnimatedWithInputUIComponent>();
    type.NeedsTriggers("_animator", {"Show", "Hide"});
}

void TopBarWidget::Init(IContext&) {
    SetInput(_isShown);
    ReturnHome();
    // Icons that fly in while the widget is to rise to a screen's place of its own land there.
    if (auto* receiver = GetNode().GetInChildren<CurrencyImpactReceiver>(true)) {
        receiver->SetLanding([this, life = Owner(this), receiver = Ref(receiver)]() -> std::optional<Vec3> {
            if (!life.IsAlive() || !receiver || IsOnTop()) return std::nullopt;
            const std::optional<Placement> placement = LiftedPlacement();
            if (!placement) return std::nullopt;
            const Vec3 at = receiver->GetNode().WorldPosition();
            const Vec2 offset = (Vec2(at) - GetNode().WorldRect().Center()) * placement->scale;
            return Vec3(placement->centre + offset, at.z);
        });
    }
}

void TopBarWidget::Show() {
    // Shown for good: whatever still fades out at a screen's place goes home first, and shows there.
    if (_returning) ReturnHome();
    SafeAnimatedWithInputUIComponent::Show();
    _shouldBeHiddenAfterTemporaryShowing = false;
}

void TopBarWidget::Hide() {
    if (!TemporaryShown) SafeAnimatedWithInputUIComponent::Hide();
    _shouldBeHiddenAfterTemporaryShowing = true;
}

void TopBarWidget::TemporaryShow(bool animatedDelta) {
    (animatedDelta ? _shownByAnimatedDelta : _shownByRequest) = true;
    TemporaryShown = true;
    if (_isShown) return;
    _isShown = true;
    // Still at a screen's place while it fades out there: it comes back where it stands.
    if (auto returning = std::exchange(_returning, std::nullopt)) returning->Kill();
    OnTemporaryShow();
    PlayTrigger(HeldByPlace() ? ShowInPlace : "Show", HeldByPlace() ? HideInPlace : "Hide");
}

void TopBarWidget::StopTemporaryShow(bool animatedDelta) {
    // A count-up and a pop-up's request each end only their own show: the count-up's coins still fly into the widget,
    // and the pop-up that asked for it still stands over it, until the other ends too.
    (animatedDelta ? _shownByAnimatedDelta : _shownByRequest) = false;
    if (_shownByAnimatedDelta || _shownByRequest) return;
    TemporaryShown = false;
    if (_shouldBeHiddenAfterTemporaryShowing) {
        Hide();
    } else {
        // Shown for good meanwhile: it goes back under the pop-ups with the rest of the bar.
        MoveCanvasBack();
        SetInput(true);
    }
}

namespace {

/// Where widgets rise above the pop-ups for a while. Made on first use; a restart destroys it with the scene.
Node& LiftLayer() {
    static Ref<Node> layer;
    if (!layer) {
        Node& made = Node::Create("TopBarOnTop");
        made.Add<Canvas>();
        auto& sorting = made.Add<SortingGroup>();
        sorting.layer = SortingLayer::Modal;
        sorting.order = TopBarWidget::TopSortingOrder;
        layer = &made;
    }
    return *layer;
}

/// Moves a widget between the bar and the layer over the pop-ups, where it draws at the same place. Its show or hide
/// motion goes on around its rest: what the motion adds at that moment must not become part of the rest, or the widget
/// would stay that far off its row once the motion ends.
void Reparent(Node& node, Node* parent) {
    node.SetPosition3D(Pose::RestingPosition(node));
    node.SetParent(parent, /*keepWorld=*/true);
}

/// The upright bounds of a rectangle so transformed.
Rect UprightBounds(const Mat4& world, const Rect& rect) {
    Vec2 min = world * Vec4(rect.Min(), 0, 1), max = min;
    for (const Vec2 corner : {rect.Max(), Vec2(rect.x, rect.Max().y), Vec2(rect.Max().x, rect.y)}) {
        const Vec2 point = world * Vec4(corner, 0, 1);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromMinMax(min, max);
}

/// The upright bounds of the node's rectangle where it rests.
Rect RestingWorldRect(const Node& node) { return UprightBounds(Pose::RestingWorldMatrix(node), node.LocalRect()); }

}  // namespace

void TopBarWidget::MoveCanvasOnTop() {
    if (IsOnTop() || !GetNode().Parent()) return;
    Node& node = GetNode();
    // Risen again, it chooses its place afresh.
    _held.reset();
    const std::optional<Placement> placement = LiftedPlacement();
    _liftedFrom = node.Parent();
    _liftedIndex = node.SiblingIndex();
    if (placement) {
        _homePosition = Pose::RestingPosition(node);
        _homeScale = Pose::RestingScale(node);
    }
    Reparent(node, &LiftLayer());
    if (!placement) return;
    _liftedScale = Pose::RestingScale(node);
    StandAt(*placement);
}

void TopBarWidget::StandAt(const Placement& placement) {
    Node& node = GetNode();
    const Node& layer = LiftLayer();
    const Vec3 rest = Pose::RestingPosition(node);
    const Vec3 scale = _liftedScale * placement.scale;
    if (Pose::RestingScale(node) != scale) node.SetScale(scale);
    // The rest that puts the rectangle's centre there; a show or hide in progress goes on around it.
    const Vec3 anchor = layer.ToLocal(node.WorldPosition()) - node.Position3D();
    const Vec3 target = layer.ToLocal(Vec3(placement.centre, node.WorldPosition().z));
    const Vec2 offset = Vec2(scale) * node.LocalRect().Center();
    const Vec3 goal{target.x - anchor.x - offset.x, target.y - anchor.y - offset.y, rest.z};
    if (glm::distance(Vec2(goal), Vec2(rest)) > 0.5f) node.SetPosition3D(goal);
}

void TopBarWidget::LateUpdate() {
    if (!IsOnTop() || !_homePosition) return;
    // The page over the screen may have changed its size, or come back from the side, since the widget rose.
    if (const std::optional<Placement> placement = LiftedPlacement()) StandAt(*placement);
}

void TopBarWidget::MoveCanvasBack() {
    if (!IsOnTop() || _returning) return;
    // Hiding at a screen's place: it fades out where it stands, and goes home once it is no longer seen, so that it
    // never crosses what the place keeps it off.
    if (!_isShown && HeldByPlace()) {
        PlayTrigger(HideInPlace, "Hide");
        _returning = Rx::Invoke(this, _animator->LengthOf(HideInPlace), [this] { ReturnHome(); });
        return;
    }
    ReturnHome();
}

void TopBarWidget::ReturnHome() {
    if (auto returning = std::exchange(_returning, std::nullopt)) returning->Kill();
    if (!IsOnTop()) return;
    Node* home = _liftedFrom;
    _liftedFrom = nullptr;
    Reparent(GetNode(), home);
    GetNode().SetSiblingIndex(_liftedIndex);
    _held.reset();
    if (const auto position = std::exchange(_homePosition, std::nullopt)) {
        GetNode().SetPosition3D(*position);
        GetNode().SetScale(_homeScale);
        // Out of sight, as it ended at the place, and ready to come in at home as the bar's widgets do.
        if (!_isShown && _animator) _animator->Play("Hidden");
    }
}

bool TopBarWidget::HeldByPlace() const {
    return _homePosition && _animator && _animator->HasState(ShowInPlace) && _animator->HasState(HideInPlace);
}

std::optional<TopBarWidget::Placement> TopBarWidget::LiftedPlacement() {
    // Once lifted, it is placed as it would stand at home, in the window's shape of the moment: a window that changed
    // its shape since has laid its home out anew.
    const Rect home = HomeRect();
    const TopBarWidgetPlace* place = TopBarWidgetPlace::For(Flag, home);
    if (!place) {
        _held.reset();
        return std::nullopt;
    }
    const Vec2 size = home.Size() * place->Scale();
    const Node* page = place->PageOver();
    // Over one pop-up it keeps where it first stood while that stays clear, so that a page of another height does not
    // send it from under the page to above it; another pop-up, a place that has moved, or what the page now shows
    // there, places it afresh.
    const Rect placeRect = place->RestingRect();
    if (_held && _held->place.Get() == place && _held->page.Get() == page && _held->placeRect == placeRect &&
        place->StaysClearAt(_held->placement.centre, size))
        return _held->placement;
    const Placement placement{place->CentreFor(size), place->Scale()};
    _held = Held{Ref<TopBarWidgetPlace>(const_cast<TopBarWidgetPlace*>(place)), Ref<Node>(const_cast<Node*>(page)),
                 placeRect, placement};
    return placement;
}

Rect TopBarWidget::RestingRect() {
    Node& node = GetNode();
    Rect rect = node.WorldRect();
    if (const Node* parent = node.Parent()) {
        const Vec3 shift = parent->ToWorld(Pose::RestingPosition(node)) - parent->ToWorld(node.Position3D());
        rect.x += shift.x;
        rect.y += shift.y;
    }
    return rect;
}

Rect TopBarWidget::HomeRect() {
    if (!_homePosition || !_liftedFrom) return RestingRect();
    return UprightBounds(Pose::RestingWorldMatrixUnder(*_liftedFrom, GetNode(), *_homePosition, _homeScale),
                         GetNode().LocalRect());
}

void TopBarWidget::OnDestroy() {
    if (auto returning = std::exchange(_returning, std::nullopt)) returning->Kill();
    _liftedFrom = nullptr;
}

// A screen's place for lifted widgets

namespace {

std::vector<Ref<TopBarWidgetPlace>>& Places() {
    static std::vector<Ref<TopBarWidgetPlace>> places;
    return places;
}

/// Whether the node draws: on, and its picture, if it has one, too.
bool Shows(const Node& node) {
    if (!node.IsActiveInTree()) return false;
    const auto* drawable = node.Get<Drawable>();
    return !drawable || drawable->IsEnabled();
}

/// Adds the nodes under `root` that a lifted widget must leave in sight: each text and button that shows, and the
/// picture that a text is written on, unless that is `root` itself.
void AddTextsAndButtons(const Node& root, const Node& node, std::vector<const Node*>& out) {
    for (const Node* child : node.Children()) {
        if (!child || !Shows(*child)) continue;
        if (child->Get<Button>()) out.push_back(child);
        if (child->Get<Text>()) {
            out.push_back(child);
            if (&node != &root && node.Get<Drawable>()) out.push_back(&node);
        }
        AddTextsAndButtons(root, *child, out);
    }
}

}  // namespace

void TopBarWidgetPlace::Describe(TypeBuilder<TopBarWidgetPlace>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_widgets, _clearOf, _gap, _scale, _onlyOver, _clearOfTextsIn);
    type.Optional({"_clearOf", "_onlyOver", "_clearOfTextsIn"});
}

TopBarWidgetPlace* TopBarWidgetPlace::For(TopBarWidgets widget, const Rect& home) {
    if (widget == TopBarWidgets::None) return nullptr;
    std::erase_if(Places(), [](const Ref<TopBarWidgetPlace>& place) { return !place; });
    for (auto& place : Places() | std::views::reverse)
        if (HasAny(place->_widgets, widget) && place->HoldsFor(home)) return place.Get();
    return nullptr;
}

TopBarWidgetPlace::Keeping TopBarWidgetPlace::WhatItKeepsClear() const {
    Keeping keeping{.clearOf = {_clearOf.begin(), _clearOf.end()}};
    // What the pop-ups opened over the screen since keep in sight, their close buttons, lines and ribbons, counts as
    // well.
    if (_clearOfTextsIn && Shows(*_clearOfTextsIn))
        AddTextsAndButtons(*_clearOfTextsIn, *_clearOfTextsIn, keeping.clearOf);
    const auto self = std::ranges::find(Places(), Ref<TopBarWidgetPlace>(const_cast<TopBarWidgetPlace*>(this)));
    for (auto later = self == Places().end() ? self : std::next(self); later != Places().end(); ++later) {
        if (!*later) continue;
        keeping.clearOf.insert(keeping.clearOf.end(), (*later)->_onlyOver.begin(), (*later)->_onlyOver.end());
        if (const Node* window = (*later)->_clearOfTextsIn.Get(); window && Shows(*window)) {
            AddTextsAndButtons(*window, *window, keeping.clearOf);
            if (HasAny((*later)->_widgets, _widgets)) keeping.windowsOver.push_back(window);
        }
    }
    return keeping;
}

Vec2 TopBarWidgetPlace::CentreFor(Vec2 size) const {
    const Rect own = RestingWorldRect(GetNode());
    const float x = own.Center().x;
    float top = own.Max().y;
    const Keeping keeping = WhatItKeepsClear();
    std::vector<Rect> inColumns;
    for (const Node* node : keeping.clearOf) {
        if (!node || !Shows(*node)) continue;
        const Rect other = RestingWorldRect(*node);
        if (other.Max().x > x - size.x / 2 && other.Min().x < x + size.x / 2) inColumns.push_back(other);
    }
    // From the highest down, each that it would cover sends it below: what lies wholly under it leaves it where it is.
    std::ranges::sort(inColumns, std::ranges::greater{}, [](const Rect& rect) { return rect.Max().y; });
    for (const Rect& other : inColumns)
        if (other.Min().y - _gap < top && other.Max().y + _gap > top - size.y) top = other.Min().y - _gap;
    // Sent down onto a page that opened over the screen below its place, and that has a place of its own for the same
    // widgets, it would lie on the page's rim among its lines: it goes below the page instead, where it stands clear of
    // the frame as it does above a shorter page.
    for (const Node* window : keeping.windowsOver) {
        const Rect frame = RestingWorldRect(*window);
        const bool inColumn = frame.Max().x > x - size.x / 2 && frame.Min().x < x + size.x / 2;
        if (inColumn && frame.Max().y < own.Max().y && frame.Min().y < top && frame.Max().y > top - size.y)
            top = frame.Min().y - _gap;
    }
    return {x, top - size.y / 2};
}

bool TopBarWidgetPlace::StaysClearAt(Vec2 centre, Vec2 size) const {
    const Keeping keeping = WhatItKeepsClear();
    const auto covers = [&](const Rect& other) {
        return other.Max().x > centre.x - size.x / 2 && other.Min().x < centre.x + size.x / 2 &&
               other.Min().y - _gap < centre.y + size.y / 2 && other.Max().y + _gap > centre.y - size.y / 2;
    };
    for (const Node* node : keeping.clearOf)
        if (node && Shows(*node) && covers(RestingWorldRect(*node))) return false;
    return std::ranges::none_of(keeping.windowsOver,
                                [&](const Node* window) { return covers(RestingWorldRect(*window)); });
}

Rect TopBarWidgetPlace::RestingRect() const { return RestingWorldRect(GetNode()); }

const Node* TopBarWidgetPlace::PageOver() const {
    const Keeping keeping = WhatItKeepsClear();
    if (!keeping.windowsOver.empty()) return keeping.windowsOver.back();
    return _clearOfTextsIn && Shows(*_clearOfTextsIn) ? _clearOfTextsIn.Get() : nullptr;
}

bool TopBarWidgetPlace::HoldsFor(const Rect& home) const {
    if (_onlyOver.empty()) return true;
    return std::ranges::any_of(_onlyOver, [&home](const Ref<Node>& node) {
        return node && Shows(*node) && RestingWorldRect(*node).Overlaps(home);
    });
}

void TopBarWidgetPlace::OnEnable() {
    std::erase(Places(), Ref<TopBarWidgetPlace>(this));
    Places().emplace_back(this);
}

void TopBarWidgetPlace::OnDisable() { std::erase(Places(), Ref<TopBarWidgetPlace>(this)); }

// Stars and mayor

void StarsTopBarWidget::Describe(TypeBuilder<StarsTopBarWidget>& type) {
    type.Extends<TopBarWidget>();
    QFN_MEMBERS(_scoresText, _openRanksButton, _impactReceiver, OnRanksModalsClick);
    type.Optional({"_openRanksButton"});
}

void StarsTopBarWidget::Init(IContext& context) {
    TopBarWidget::Init(context);
    context.Inject(_playerManager, _eventDispatcher);
    _eventScores = context.TryResolve<IEventScores>();
    if (_impactReceiver) _impactReceiver->Init(context);
    _eventDispatcher->RemoveListener(this, &StarsTopBarWidget::OnPlaceableConstructed);
    _eventDispatcher->AddListener(this, &StarsTopBarWidget::OnPlaceableConstructed);
    RefreshScores();
    if (_openRanksButton) {
        _openRanksButton->SetActive(_eventScores && _eventScores->HasLeaderboards());
        ReplaceOnClick(_openRanksButton.Get(), this, &StarsTopBarWidget::OnRanksModalsClick);
    }
}

void StarsTopBarWidget::OnDestroy() {
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &StarsTopBarWidget::OnPlaceableConstructed);
    TopBarWidget::OnDestroy();
}

// A wonder's price leaves the balance as its restoring starts, with no flight to wait for.
void StarsTopBarWidget::OnPlaceableConstructed(const PlaceableConstructedEvent&) { RefreshScores(); }

void StarsTopBarWidget::RefreshScores() {
    if (!_playerManager) return;
    const std::string stars = std::to_string(StarsToSpend(*_playerManager));
    for (Text* text : _scoresText)
        if (text) text->SetText(stars);
}

int StarsToSpend(const IPlayerManager& playerManager) {
    const PBGame::PBTiersProgression tiers = playerManager.Player().GetTiersCurrenciesBalance();
    return tiers.Classic + tiers.Medium + tiers.Difficult;
}

void StarsTopBarWidget::OnRanksModalsClick() {
    Analytics::LogEvent(DauInteractionsEvent(DauInteractions::TapOnHud::Name, "trophies", ""));
    if (_eventScores) _eventScores->ShowLeaderboards();
}

void MayorTopBarWidget::Describe(TypeBuilder<MayorTopBarWidget>& type) {
    type.Extends<TopBarWidget>();
    QFN_MEMBERS(_openLeaderboardButton, _impactReceiver, OnLeaderboardModalsClick);
    type.Optional({"_openLeaderboardButton"});
}

void MayorTopBarWidget::Init(IContext& context) {
    TopBarWidget::Init(context);
    context.Inject(_screensManager, _eventScores);
    if (_impactReceiver) _impactReceiver->Init(context);
    if (_openLeaderboardButton)
        ReplaceOnClick(_openLeaderboardButton.Get(), this, &MayorTopBarWidget::OnLeaderboardModalsClick);
}

void MayorTopBarWidget::OnLeaderboardModalsClick() {
    if (!_eventScores || !_screensManager) return;
    const ScreenType screen = _screensManager->GetCurrentScreenType();
    if (screen != ScreenType::MayorScreen && screen != ScreenType::MayorLevelScreen) return;
    _eventScores->ShowSideMapLeaderboard();
}

// The bar

void TopBarController::Describe(TypeBuilder<TopBarController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_livesWidget, _starsWidget, _walletWidget, _scoreWidget, _mayorWidget, _walletAnimator, _livesAnimator,
                _starsTopBarWidgetAnimator, _scoreAnimator, _mayorAnimator, _animator, _trophiesDependentObjects,
                _paletteApplier, _eventCountdown, _closeScreenButton, CloseCurrentScreen);
    type.Optional({"_scoreWidget", "_mayorWidget", "_scoreAnimator", "_mayorAnimator", "_trophiesDependentObjects",
                   "_paletteApplier", "_eventCountdown", "_closeScreenButton", "_animator"});
    type.NeedsTriggers("_animator", {"Show", "Hide"});
}

void TopBarController::Init(IContext& context) {
    context.Inject(_eventDispatcher, _screensBuilder, _localizationManager, _screensManager);
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _hudManager = context.TryResolve<IHudState>();
    _eventScores = context.TryResolve<IEventScores>();
    _modalsBlocker = context.TryResolve<IGenericModalsBlocker>();

    for (TopBarWidget* widget : {_livesWidget.Get(), _starsWidget.Get(), _walletWidget.Get(), _scoreWidget.Get(),
                                 static_cast<TopBarWidget*>(_mayorWidget.Get())})
        if (widget) widget->Init(context);
    for (BalanceIncrementAnimation* animation : {_walletAnimator.Get(), _livesAnimator.Get()})
        if (animation) animation->Init(context);
    if (_walletAnimator) {
        _walletAnimator->Counted.RemoveAll(this);
        _walletAnimator->Counted.Add(this, &TopBarController::OnWalletCounted);
    }
    if (_starsTopBarWidgetAnimator) _starsTopBarWidgetAnimator->Init(context);
    for (ScoreTopBarWidgetAnimator* animation : {_scoreAnimator.Get(), _mayorAnimator.Get()})
        if (animation) animation->Init(context);

    _topBarWidgets = {_livesWidget, _starsWidget, _walletWidget, _scoreWidget, Ref<TopBarWidget>(_mayorWidget.Get())};
    for (int i = 0; i < static_cast<int>(_topBarWidgets.size()); ++i)
        if (_topBarWidgets[i]) _topBarWidgets[i]->Flag = static_cast<TopBarWidgets>(1 << i);
    for (auto& slot : _pending) slot.reset();
    if (_closeScreenButton) {
        _closeScreenButton->onClick.Clear();
        _closeScreenButton->onClick.Add(this, &TopBarController::CloseCurrentScreen);
    }
    Subscribe();
}

void TopBarController::Subscribe() {
    Unsubscribe();
    if (_uiWalletManager)
        _uiWalletManager->CurrenciesVisualizationStartedEvent.Add(this, &TopBarController::AnimateDelta);
    if (_hudManager) _hudManager->HudShown.Add(this, &TopBarController::HudShownHandler);
    if (_eventDispatcher) {
        _eventDispatcher->AddListener(this, &TopBarController::LevelRewardInterruptionEventHandler);
        _eventDispatcher->AddListener(this, &TopBarController::ChangeTemporaryVisibilityHandler);
    }
}

void TopBarController::Unsubscribe() {
    if (_uiWalletManager)
        _uiWalletManager->CurrenciesVisualizationStartedEvent.Remove(this, &TopBarController::AnimateDelta);
    if (_hudManager) _hudManager->HudShown.Remove(this, &TopBarController::HudShownHandler);
    if (_eventDispatcher) {
        _eventDispatcher->RemoveListener(this, &TopBarController::LevelRewardInterruptionEventHandler);
        _eventDispatcher->RemoveListener(this, &TopBarController::ChangeTemporaryVisibilityHandler);
    }
}

TopBarWidget* TopBarController::Widget(int index) const {
    return index >= 0 && index < static_cast<int>(_topBarWidgets.size()) ? _topBarWidgets[index].Get() : nullptr;
}

void TopBarController::HudShownHandler(bool shown) {
    const bool onGlobe = _screensBuilder && _screensBuilder->CurrenScreenType() == ScreenType::MainScreen;
    shown && !onGlobe ? Show() : Hide();
}

void TopBarController::Show() {
    if (_paletteApplier && _hudManager) _paletteApplier->Apply(_hudManager->GetCurrentPalette());
    if (_isShown) return;
    ShowAll();
    if (_animator) {
        _animator->ResetTrigger("Hide");
        _animator->SetTrigger("Show");
    }
    _isShown = true;
}

void TopBarController::Hide() {
    if (_eventCountdown) _eventCountdown->Uninit();
    if (!_isShown) return;
    if (_animator) {
        _animator->ResetTrigger("Show");
        _animator->SetTrigger("Hide");
    }
    HideAll();
    _isShown = false;
}

void TopBarController::ShowAll() {
    if (_livesWidget) _livesWidget->Show();
    EnableTrophiesDependentObjects(true);
    const ScreenType screen = _screensBuilder ? _screensBuilder->CurrenScreenType() : ScreenType::None;
    if (screen == ScreenType::SideMapScreen || screen == ScreenType::MayorScreen) {
        if (_eventScores && _eventScores->SideMapEventType() == GameEventGameplayType::SideMap) {
            if (_eventCountdown && _localizationManager)
                _eventScores->StartSideMapCountdown(*_eventCountdown, *_localizationManager);
            if (_scoreWidget) _scoreWidget->Show();
        } else {
            if (_eventCountdown) _eventCountdown->Uninit();
            if (_mayorWidget) _mayorWidget->Show();
        }
    } else {
        if (_starsWidget) _starsWidget->Show();
        if (_eventCountdown) _eventCountdown->Uninit();
    }
    if (_walletWidget) _walletWidget->Show();
}

void TopBarController::HideAll() {
    for (const Ref<TopBarWidget>& widget : _topBarWidgets)
        if (widget) widget->Hide();
}

void TopBarController::EnableTrophiesDependentObjects(bool enabled) {
    for (Node* object : _trophiesDependentObjects)
        if (object) object->SetActive(enabled);
}

void TopBarController::AnimateDelta(const CurrencyDictionary& currencyDictionary, float timeTillFirstLand) {
    CurrencyDictionary lives, wallet, score;
    std::string star;
    const auto listed = [](const std::vector<std::string>& list, const std::string& uid) {
        return std::ranges::count(list, uid) > 0;
    };
    for (const auto& [uid, amount] : currencyDictionary) {
        if (amount == 0) continue;
        if (listed(_livesWidgetInvokers, uid)) lives.insert_or_assign(uid, amount);
        if (listed(_walletWidgetInvokers, uid)) wallet.insert_or_assign(uid, amount);
        if (WalletResources::IsStarCurrency(uid)) {
            star = uid;
            break;
        }
        if (listed(_scoreWidgetInvokers, uid)) score.insert_or_assign(uid, amount);
    }
    if (!lives.empty()) AnimateSet(_livesWidget, _livesAnimator, lives, timeTillFirstLand);
    if (!wallet.empty()) AnimateSet(_walletWidget, _walletAnimator, wallet, timeTillFirstLand);

    const ScreenType screen = _screensBuilder ? _screensBuilder->CurrenScreenType() : ScreenType::None;
    const bool onEventMap = screen == ScreenType::SideMapScreen || screen == ScreenType::MayorScreen;
    if (!onEventMap) {
        if (!star.empty() && _starsTopBarWidgetAnimator)
            _starsTopBarWidgetAnimator->Animate(star, Bind(this, [this] { _canceled = false; }));
        return;
    }
    for (const auto& [uid, amount] : score) {
        ScoreTopBarWidgetAnimator* animator = uid == "side_map_event_score" ? _scoreAnimator : _mayorAnimator;
        if (animator) animator->Animate(uid, amount, timeTillFirstLand, Bind(this, [this] { _canceled = false; }));
    }
}

void TopBarController::AnimateSet(TopBarWidget* widget, BalanceIncrementAnimation* animation,
                                  const CurrencyDictionary& set, float timeTillFirstLand) {
    if (!widget || !animation) return;
    widget->TemporaryShow(true);
    // The pop-ups that open by themselves wait for the count of what was won, as for its flight, so that none opens
    // under a counter still lifted.
    const bool earned = std::ranges::any_of(set, [](const auto& entry) { return entry.second > 0; });
    if (earned && _modalsBlocker && !_modalsBlocker->IsBlockedBy(BlockingReason::CurrencyCount))
        _modalsBlocker->StartBlocking(BlockingReason::CurrencyCount, CountBlockingFallbackTime);
    const Ref<TopBarWidget> shown = widget;
    animation->Animate(
        set, _canceled ? 0 : timeTillFirstLand,
        [shown] {
            if (shown) shown->HideBalance();
        },
        Bind(this, [this, shown, isWallet = animation == _walletAnimator.Get()] {
            if (shown) {
                shown->ShowBalance();
                shown->StopTemporaryShow(true);
            }
            _canceled = false;
            const bool counting = (_walletAnimator && _walletAnimator->IsAnimating()) ||
                                  (_livesAnimator && _livesAnimator->IsAnimating());
            if (!counting && _modalsBlocker) _modalsBlocker->StopBlocking(BlockingReason::CurrencyCount);
            if (isWallet && _eventDispatcher) _eventDispatcher->TriggerEvent(WalletCountedEvent{});
        }));
}

void TopBarController::OnWalletCounted(const std::string& uid, int64_t shown) {
    if (_eventDispatcher) _eventDispatcher->TriggerEvent(WalletCountedEvent{.CurrencyUid = uid, .Shown = shown});
}

void TopBarController::LevelRewardInterruptionEventHandler(const LevelRewardInterruptionEvent&) {
    _canceled = true;
    if (_walletAnimator) _walletAnimator->InterruptAnimation();
    const ScreenType screen = _screensBuilder ? _screensBuilder->CurrenScreenType() : ScreenType::None;
    const bool sideMapShown = screen == ScreenType::SideMapScreen || screen == ScreenType::MayorScreen;
    if (_scoreAnimator) _scoreAnimator->InterruptAnimation(sideMapShown);
    if (_mayorAnimator) _mayorAnimator->InterruptAnimation(sideMapShown);
}

void TopBarController::ApplyPending(int slot) {
    auto pending = std::exchange(_pending[slot], std::nullopt);
    if (!pending) return;
    pending->Timer.Kill();
    if (pending->Change) pending->Change();
}

void TopBarController::ChangeTemporaryVisibilityHandler(const ChangeTemporaryVisibilityEvent& event) {
    for (int i = 0; i < static_cast<int>(_pending.size()); ++i) {
        if ((static_cast<int>(event.WidgetsToChange) & (1 << i)) == 0) continue;
        ApplyPending(i);
        const Ref<TopBarWidget> widget = Widget(i);
        const bool visible = event.Visible;
        auto change = [widget, visible] {
            if (!widget) return;
            visible ? widget->TemporaryShow(false) : widget->StopTemporaryShow(false);
        };
        Tween timer = Rx::Invoke(this, event.Delay, [this, i] { ApplyPending(i); });
        _pending[i] = PendingChange{timer, std::move(change)};
        if (event.Delay <= 0 && _pending[i]) ApplyPending(i);
    }
}

void TopBarController::CloseCurrentScreen() {
    if (!_screensManager) return;
    auto* map = dynamic_cast<IMapScreenController*>(_screensManager->GetCurrentController());
    if (!map) return;
    map->InterruptLevelRewarding(Bind(this, [this] {
        const ScreenType screen = _screensBuilder ? _screensBuilder->CurrenScreenType() : ScreenType::None;
        if (screen == ScreenType::MayorScreen || screen == ScreenType::SideMapScreen)
            _screensBuilder->ShowScreen(ScreenType::MapScreen);
    }));
}

}  // namespace QFN
