#include "world/map/screen/MapScreenViewPresenter.h"

#include "world/map/screen/FireworkController.h"

#include "ui/framework/ITutorialPlaybackController.h"

#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "base/Strings.h"
#include "config/IConfig.h"
#include "core/audio/AudioContextSettings.h"
#include "economy/ui/topbar/TopBar.h"
#include "engine/animation/Particles.h"
#include "engine/animation/Tweens.h"
#include "engine/input/Gestures.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "hud/BottomBarController.h"
#include "hud/DebugHudPanel.h"
#include "hud/GenericHudManager.h"
#include "hud/HudOverlays.h"
#include "log/BDebug.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsManager.h"
#include "util/StringExtensions.h"
#include "world/map/city/CityView.h"
#include "world/map/city/WonderMapPresenter.h"
#include "world/map/location/LocationCamera.h"
#include "world/map/markers/LevelMarkerController.h"
#include "world/map/markers/LevelMarkerManager.h"
#include "world/map/markers/PlayerPin.h"
#include "world/map/markers/TradingCardManager.h"
#include "world/map/screen/MapResourceProvider.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

/// The map fills the screen's width, until that would show less of it than this many times its width.
constexpr float LeastViewportRatio = 4.0f / 3;
/// At rest the player's level is looked at this often, as the HUD's buttons come and go; a move that brings it out
/// from under them takes this long.
constexpr int RestLookFrames = 15;
constexpr float RestShiftSeconds = 0.3f;
/// How far that move may go, as a share of the band that the bars leave clear.
constexpr float ReachShare = 0.3f;
/// The levels just behind the player's and the next ones, which the map at rest keeps in sight with it, by a move of at
/// most this share of the band: the player's level keeps its place near the band's middle.
constexpr int LevelsKeptBehind = 4;
constexpr int LevelsKeptAhead = 3;
constexpr float AroundReachShare = 0.15f;
/// How long the band that the bars leave takes to go as they slide away, so that the view keeps within the map.
constexpr float BareBandSeconds = 0.3f;

}  // namespace

float MapColumnShare(Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return 1;
    return std::min(1.0f, screen.y / LeastViewportRatio / screen.x);
}

void MapScreenViewPresenter::Describe(TypeBuilder<MapScreenViewPresenter>& type) {
    type.Extends<ScreensViewPresenter>();
    QFN_MEMBERS(_locationController, _cityView, _wonderMapPresenter, _mapCamera, _clickableOverlay, _loadingAnimation,
                _placeableFireworkHolder, _levelsFirework, _levelsRevealingSettings, _column, _columnEdges, _tapPanel,
                _debugButton, OnBackKey, OnTapPanelClicked);
}

void MapScreenViewPresenter::OnWake() {
    _tapPanel->SetActive(DebugHudPanel::Enabled());
    _debugButton->GetNode().SetActive(DebugHudPanel::Enabled());
    _inputProcessor = std::make_unique<MapInputProcessor>(*_mapCamera);
    _mapCamera->onZoomChangedEvent.Add(this, &MapScreenViewPresenter::OnMapZoomChanged);
    System<Screen>().changed.Add(this, [this] {
        if (!IsVisible() || !Context) return;
        FitViewport();
        _mapCamera->OnViewportChanged();
    });
}

void MapScreenViewPresenter::Init(IContext& previousContext) {
    _debugButton->onClick.Clear();
    _debugButton->onClick.Add(&previousContext.Resolve<GenericHudManager>(), &GenericHudManager::SettingsClicked);
    const std::string city = previousContext.Resolve<IPlayerManager>().CurrentLocationUid();
    if (Context && city == _currentLocationUid)
        _screenContext->RefreshCachedServices();
    else
        RegisterCityContext(previousContext);
    _currentLocationUid = city;

    _tutorialPlayback = previousContext.TryResolve<ITutorialPlaybackController>();
    if (_tutorialPlayback) {
        _tutorialPlayback->IsTutorialShouldBlockMapScroll().Unsubscribe(this);
        _tutorialPlayback->IsTutorialShouldBlockMapScroll().Subscribe(this,
                                                                      [this](bool locked) { LockScroll(locked); });
    }
    _cityObjectsResourceProvider->PrepareAssets();
    auto& wonders = previousContext.Resolve<MapPlaceableManager>();
    _wonderMapPresenter->Init(wonders, previousContext);
    wonders.ProvideMapPlaceableActionInvoker(*_wonderMapPresenter);
    Context->Resolve<ILocationManager>().SetLocationController(_locationController);
    _cityView->Init(*Context);
    // The map keeps a context of its own for each city, in place of the one that every other screen makes anew.
    ViewPresenter::Init(*Context);  // NOLINT(bugprone-parent-virtual-call)
}

void MapScreenViewPresenter::RegisterCityContext(IContext& previousContext) {
    if (Context) _screenContext->ReleaseContext();
    if (!_screenContext) _screenContext = std::make_shared<MapViewContext>();
    if (!_mapResourceProvider) _mapResourceProvider = std::make_shared<MapResourceProvider>();
    if (!_cityObjectsResourceProvider) _cityObjectsResourceProvider = std::make_shared<CityObjectsResourceProvider>();
    _screenContext->ClearMapCache();
    _screenContext->AddServiceToRegisterOverride<IMapCamera>(_mapCamera);
    _screenContext->AddServiceToRegisterOverride<ILocationController>(_locationController);
    _screenContext->AddServiceToRegisterOverride<IMapScreenViewPresenter>(this);
    _screenContext->AddServiceToRegisterOverride<MapResourceProvider>(_mapResourceProvider);
    _screenContext->AddServiceToRegisterOverride<CityObjectsResourceProvider>(_cityObjectsResourceProvider);
    _screenContext->RegisterContext(&previousContext);
    Context = _screenContext;
}

void MapScreenViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_inputManager, _lockManager);
    _isHiddenHudByCameraZoom = false;
    _wonderMapPresenter->Setup(_currentLocationUid);
}

void MapScreenViewPresenter::OnShow() {
    _inputManager->SetProcessor(_inputProcessor.get());
    // A drag that begins on a marker scrolls the map too.
    System<Gestures>().uiCompatibility = false;
    LockScroll(true);
    FitViewport();
    AudioProxy::AddContext(
        _mapResourceProvider->GetPreloaded<AudioContextSettings>(MapResourceProvider::VoiceoverContextName).get());
    _cityView->Refresh();
    _cityView->SetItemsVisibility(true);
    _cityView->LoadObjects();
    auto* markers = _locationController->GetManager<LevelMarkerManager>();
    markers->SetupLevelsRevealingSettings(*_levelsRevealingSettings);
    markers->POIMarkerClicked.RemoveAll(this);
    markers->POIMarkerClicked.Add(this, [this](const std::string& poiUid) { PoiMarkerClicked(poiUid); });
    _wonderMapPresenter->KeepCardsOffMarkers(markers, _locationController->GetManager<TradingCardManager>());
    if (!IsWondersUiUnlocked()) ShowWondersUI(false);
}

void MapScreenViewPresenter::OnHide() {
    // Each show adds the voice-overs again, and a second copy would clash with the first.
    if (const auto voiceovers = _mapResourceProvider ? _mapResourceProvider->GetPreloaded<AudioContextSettings>(
                                                           MapResourceProvider::VoiceoverContextName)
                                                     : nullptr)
        AudioProxy::RemoveContext(voiceovers.get());
    if (!_locationController) return;
    if (auto* markers = _locationController->GetManager<LevelMarkerManager>())
        markers->POIMarkerClicked.RemoveAll(this);
    _locationController->Unload();
    // The next screen may have set its own processor by now.
    _inputProcessor->LockInput();
}

namespace {

/// How far up from the screen's bottom the HUD's bottom bar and the buttons over it reach, and how far down from its
/// top the top bar reaches, in pixels, counting only what lies across the screen from `left` to `right`.
std::pair<float, float> BarsReachOver(const GenericHudManager& hud, float left, float right) {
    std::pair<float, float> reach{0, 0};
    const BottomBarController* bottomBar = hud.GetBottomBarController();
    const TopBarController* topBar = hud.GetNode().GetInChildren<TopBarController>();
    if (!hud.IsHudVisible() || !hud.GetNode().IsActiveInTree() || !bottomBar || !topBar) return reach;
    const Vec2 screen = Screen::Size();
    OpenForAWhile openOverLow(bottomBar->GetNode()), openOverHigh(topBar->GetNode());
    for (const GenericHudManager::InputPart& part : hud.InputParts()) {
        // What takes taps: the buttons, the bar and their faces, not the lights around them.
        if (part.alpha <= 0.01f) continue;
        const Node& node = *part.node;
        const bool low = node.IsInside(bottomBar->GetNode()), high = !low && node.IsInside(topBar->GetNode());
        if (!low && !high) continue;
        if (low ? openOverLow(node) : openOverHigh(node)) continue;
        const Rect& bounds = part.bounds;
        // Nor a scrim over much of the screen.
        if (bounds.width <= 0 || bounds.height <= 0 || bounds.width * bounds.height > screen.x * screen.y / 4) continue;
        if (bounds.Max().x <= left || bounds.x >= right) continue;
        if (low)
            reach.first = std::max(reach.first, bounds.Max().y);
        else
            reach.second = std::max(reach.second, screen.y - bounds.y);
    }
    return reach;
}

/// Where the HUD's buttons and bars take taps, in pixels: not the bubbles and panels that open over the map for a
/// while, nor the lights around them or a scrim.
std::vector<Rect> ButtonsOf(const GenericHudManager& hud) {
    std::vector<Rect> buttons;
    const Vec2 screen = Screen::Size();
    if (!hud.IsHudVisible() || !hud.GetNode().IsActiveInTree()) return buttons;
    OpenForAWhile openForAWhile(hud.GetNode());
    for (const GenericHudManager::InputPart& part : hud.InputParts()) {
        const Rect& bounds = part.bounds;
        if (part.alpha <= 0.01f || !part.node->IsInside(hud.GetNode()) || openForAWhile(*part.node)) continue;
        if (bounds.width <= 0 || bounds.height <= 0 || bounds.width * bounds.height > screen.x * screen.y / 4) continue;
        buttons.push_back(bounds);
    }
    return buttons;
}

}  // namespace

void MapScreenViewPresenter::LateUpdate() {
    FitClearBand();
    RestClearOfTheHud();
    if (_wonderMapPresenter && _locationController)
        _wonderMapPresenter->KeepCardsInTheWindow(!_movedByHand && !_locationController->IsMoveToLevelInProgress());
}

void MapScreenViewPresenter::RestClearOfTheHud() {
    const auto hud = Context ? Context->TryResolve<GenericHudManager>() : nullptr;
    if (!_mapCamera || !hud || !_locationController) return;
    if (_mapCamera->IsMovedByHand()) {
        _movedByHand = true;
        _restShift.Kill();
        return;
    }
    // A jump of the view from elsewhere since its last step ends the short move, as a move to a level does.
    if (_restShift.IsActive() && std::abs(_mapCamera->GetViewportPosition().y - _restShiftAt) > 0.01f)
        _restShift.Kill();
    if (_locationController->IsMoveToLevelInProgress()) {
        _restShift.Kill();
        _movedByHand = false;
        _framesToRestLook = 0;
        return;
    }
    // A lesson that holds the map still has put it where it points: its ring and hand stay on what it speaks of.
    if (_tutorialPlayback && _tutorialPlayback->IsTutorialShouldBlockMapScroll().Value()) {
        _restShift.Kill();
        _framesToRestLook = 0;
        return;
    }
    if (_movedByHand || _restShift.IsActive() || --_framesToRestLook > 0) return;
    _framesToRestLook = RestLookFrames;
    const PlayerPin* pin = nullptr;
    for (const PlayerPin* each : _locationController->GetNode().GetAllInChildren<PlayerPin>())
        if (each->GetNode().IsActiveInTree()) pin = each;
    const auto* marker = pin ? pin->GetNode().GetInParents<LevelMarkerController>() : nullptr;
    const auto area = marker ? marker->ScreenArea() : std::nullopt;
    if (!area) return;
    // The level, and the pin that stands upright over it, as far above it as the level is high; where that is taken,
    // the pin leans.
    const Rect kept{area->x, area->y, area->width, area->height * 2};
    const Vec2 screen = Screen::Size();
    const float low = _bottomBarReach, high = screen.y - _topBarReach;
    const std::vector<Rect> covered = hud->CoveredScreenAreas(), buttons = ButtonsOf(*hud);
    // The levels around the player's, nearest first, that the map shows: each is to lie whole in the window and under
    // none of the HUD's buttons and bars, as far as a short move can bring them all there.
    const int player = GetIntNumber(marker->GetSourceUid());
    std::vector<std::pair<int, Rect>> around;
    for (const LevelMarkerController* each : _locationController->GetNode().GetAllInChildren<LevelMarkerController>()) {
        const std::string& uid = each->GetSourceUid();
        const int away = GetIntNumber(uid) - player;
        if (each == marker || uid.find("_tc") != std::string::npos || away < -LevelsKeptBehind ||
            away > LevelsKeptAhead || away == 0)
            continue;
        const auto shown = each->ScreenArea();
        if (shown && shown->Max().y > 0 && shown->y < screen.y)
            around.emplace_back(std::abs(away) * 2 + (away > 0), *shown);
    }
    std::ranges::sort(around, {}, &std::pair<int, Rect>::first);
    const auto overlap = [](const Rect& a, const Rect& b) {
        const Rect both = Intersection(a, b);
        return both.width > 0.5f && both.height > 0.5f ? both.width * both.height : 0.0f;
    };
    // How far the player's level and its pin would lie under the HUD, or beyond the band, and the first `count` levels
    // around it under its buttons or beyond the window, after a move.
    const auto under = [&](float shift, std::size_t count) {
        const Rect moved{kept.x, kept.y + shift, kept.width, kept.height};
        float hidden = std::max(0.0f, low - moved.y) + std::max(0.0f, moved.Max().y - high);
        for (const Rect& part : covered) hidden += overlap(moved, part);
        for (std::size_t index = 0; index < count; ++index) {
            const Rect level{around[index].second.x, around[index].second.y + shift, around[index].second.width,
                             around[index].second.height};
            hidden += std::max(0.0f, -level.y) + std::max(0.0f, level.Max().y - screen.y);
            for (const Rect& part : buttons) hidden += overlap(level, part);
        }
        return hidden;
    };
    if (under(0, around.size()) == 0) return;
    // Just above or below each part of the HUD in the way, and just inside the window's edges, the shortest move that
    // clears them all; failing that, all but the farthest level, and so on.
    std::vector<float> shifts{0};
    const auto beside = [&](const Rect& rect, std::span<const Rect> parts) {
        for (const Rect& part : parts)
            if (part.Max().x > rect.x && part.x < rect.Max().x)
                shifts.insert(shifts.end(), {part.Max().y + 1 - rect.y, part.y - 1 - rect.Max().y});
    };
    beside(kept, covered);
    for (const auto& [distance, level] : around) {
        beside(level, buttons);
        shifts.insert(shifts.end(), {1 - level.y, screen.y - 1 - level.Max().y});
    }
    std::ranges::sort(shifts, {}, [](float shift) { return std::abs(shift); });
    std::optional<float> best;
    for (std::size_t count = around.size() + 1; count-- > 0 && !best;) {
        const float reach = (high - low) * (count > 0 ? AroundReachShare : ReachShare);
        const auto found = std::ranges::find_if(
            shifts, [&](float shift) { return std::abs(shift) <= reach && under(shift, count) == 0; });
        if (found != shifts.end()) best = *found;
    }
    if (!best || *best == 0) return;
    const float unitsPerPixel = _mapCamera->GetViewport().height / screen.y;
    const float from = _mapCamera->GetViewportPosition().y, to = from + *best * unitsPerPixel;
    _restShiftAt = from;
    _restShift = Tweens::Value(this, from, to, RestShiftSeconds, [this](float y) {
        // A jump of the view from elsewhere since the last step ends the move, before the step could undo it.
        if (std::abs(_mapCamera->GetViewportPosition().y - _restShiftAt) > 0.01f) return;
        _mapCamera->FocusOnPosition({0, y});
        _restShiftAt = _mapCamera->GetViewportPosition().y;
    });
    _restShift.SetEase(Ease::OutQuad);
}

void MapScreenViewPresenter::FitClearBand() {
    const auto hud = Context ? Context->TryResolve<GenericHudManager>() : nullptr;
    if (!_mapCamera || !hud) return;
    const Vec2 screen = Screen::Size();
    // A window of another size lays the HUD out anew. A previewed city's map is shown without the bars, and ends at the
    // window's edges: the band that they would take would show the grass beyond the map's end.
    const bool preview = hud->IsInPreviewMode();
    const bool bandChanges = preview != _clearBandInPreview;
    if (bandChanges || screen != _clearBandScreen) _bottomBarReach = _topBarReach = 0;
    _clearBandScreen = screen;
    _clearBandInPreview = preview;
    const float half = MapColumnShare(screen) * screen.x / 2;
    const auto [bottom, top] =
        preview ? std::pair(0.0f, 0.0f) : BarsReachOver(*hud, screen.x / 2 - half, screen.x / 2 + half);
    if (_mapCamera->IsMovedByHand()) _pendingClearShift = 0;
    if (bandChanges || bottom > _bottomBarReach || top > _topBarReach) {
        _bottomBarReach = std::max(_bottomBarReach, bottom);
        _topBarReach = std::max(_topBarReach, top);
        const float unitsPerPixel = _mapCamera->GetViewport().height / screen.y;
        const float oldBottom = _mapCamera->BottomInset(), oldTop = _mapCamera->TopInset();
        _mapCamera->SetClearInsets(_bottomBarReach * unitsPerPixel * _barsShare,
                                   _topBarReach * unitsPerPixel * _barsShare);
        // The map may have come to rest on a level before the bars were allowed for: that level keeps its place in
        // the band they leave clear, as a focus now would put it.
        const float ratio = 0.5f - LocationCamera::FOCUS_Y_OFFEST_FROM_CENTER_RATIO;
        _pendingClearShift +=
            (_mapCamera->BottomInset() - oldBottom) * (1 - ratio) - (_mapCamera->TopInset() - oldTop) * ratio;
    }
    // While a show plays on the map, without its levels, the HUD and any pop-up over it, nothing stands where the bars
    // were: the view comes back within the map's picture as they slide away, rather than show what lies beyond its
    // end, and may reach there again once they are back.
    const auto modals = Context->TryResolve<IModalsManager>();
    const bool bare = !preview && !_markersShown && !hud->IsHudVisible() && !(modals && modals->IsShowingAModal(false));
    const float share = bare ? std::max(0.0f, _barsShare - Time::Delta() / BareBandSeconds) : 1.0f;
    if (share != _barsShare) {
        if (_barsShare == 1) _bareFrom = _mapCamera->GetViewportPosition().y;
        _barsShare = share;
        const float unitsPerPixel = _mapCamera->GetViewport().height / screen.y;
        _mapCamera->SetClearInsets(_bottomBarReach * unitsPerPixel * share, _topBarReach * unitsPerPixel * share);
        // Once the show is over the view goes back to where it rested before it, unless something has moved it since.
        if (share < 1) {
            _bareAt = _mapCamera->GetViewportPosition().y;
        } else if (std::abs(_mapCamera->GetViewportPosition().y - _bareAt) <= 0.01f && _bareFrom != _bareAt) {
            const auto at = std::make_shared<float>(_bareAt);
            Tweens::Value(this, _bareAt, _bareFrom, BareBandSeconds, [this, at](float y) {
                if (_mapCamera->IsMovedByHand() || std::abs(_mapCamera->GetViewportPosition().y - *at) > 0.01f) return;
                _mapCamera->FocusOnPosition({0, y});
                *at = _mapCamera->GetViewportPosition().y;
            }).SetEase(Ease::OutQuad);
        }
    }
    // Not during a glide, which aims where the view is to rest.
    if (_pendingClearShift == 0 || _locationController->IsMoveToLevelInProgress()) return;
    _mapCamera->FocusOnPosition(_mapCamera->GetViewportPosition() + Vec2(0, std::exchange(_pendingClearShift, 0.0f)));
}

void MapScreenViewPresenter::FitViewport() {
    const Vec2 content = _locationController->ContentContainer().Size(), screen = Screen::Size();
    _mapCamera->SetViewport({0, 0, content.x, content.x * std::max(screen.y / screen.x, LeastViewportRatio)});
    _mapCamera->SetBoundaries(Rect::FromMinMax({0, 0}, content));
    const float share = MapColumnShare(screen);
    for (Node* node : {_column.Get(), _columnEdges.Get()}) {
        if (!node) continue;
        node->SetAnchors({0.5f - share / 2, 0}, {0.5f + share / 2, 1});
        node->SetOffsets({0, 0}, {0, 0});
    }
    if (_columnEdges) _columnEdges->SetActive(share < 1);
}

bool MapScreenViewPresenter::IsReady() const { return _locationController->IsReady() && _cityView->IsReady(); }

void MapScreenViewPresenter::ReportWhyNotReady() const {
    _locationController->ReportWhyNotReady();
    _cityView->ReportWhyNotReady();
}

void MapScreenViewPresenter::CacheResources(IResourceCache& cache) {
    if (!Context) {
        BDebug::LogError(LogCat::City, "CacheResources Context missing");
        return;
    }
    _mapResourceProvider->CacheResources(cache);
    // Even short of memory the city's decorations are not let go here: a provider that disposes is done for good, and
    // this one lives as long as the map, so no decoration of any city would load again. They go with the map itself.
    _cityView->CacheResources(cache);
}

void MapScreenViewPresenter::DisposeResources() {
    if (_screenContext) _screenContext->ClearMapCache();
    if (_cityView) _cityView->DisposeResources();
    if (_mapResourceProvider) _mapResourceProvider->DisposeResources();
    if (_cityObjectsResourceProvider) _cityObjectsResourceProvider->DisposeResources();
}

void MapScreenViewPresenter::LoadLocation() {
    _locationController->Load();
    _locationController->InitLoadables();
}

void MapScreenViewPresenter::ShowMarkers(bool show) {
    _markersShown = show;
    _cityView->SetItemsVisibility(show);
    _locationController->SetActiveLocationItems(show);
}

void MapScreenViewPresenter::ShowWondersUI(bool show) {
    if (_wonderMapPresenter) _wonderMapPresenter->ShowPlaceablesUI(show && IsWondersUiUnlocked());
}

void MapScreenViewPresenter::OnTapPanelClicked() {
    if (!Context) return;
    const auto paris = Context->Resolve<ILocationManager>().GetLocationByUid("paris");
    const int firstStage = paris ? paris->GetLevelStage("paris1") : 0;
    BDebug::Log(LogCat::City, "OnTapPanelClicked {}", firstStage);
    if (firstStage < 1) return;
    const std::shared_ptr<Level>& played = Context->Resolve<IPlayerManager>().CurrentLevel();
    if (!played) return;
    const FBConfig::LevelConfig& config = played->Config();

    if (const std::string cardUid(config.RelatedTradingCardUid()); !cardUid.empty()) {
        BDebug::Log(LogCat::City, "OnTapPanelClicked333 {}", cardUid);
        const auto* cards = _locationController->GetManager<TradingCardManager>();
        if (Node* marker = cards ? cards->GetTCMarker(cardUid) : nullptr)
            marker->Require<TradingCardController>().OnClick();
        return;
    }
    // After a card's own level, the road goes on from the level that the card stands beside.
    std::string levelUid(config.Uid());
    if (Level::IsTradingCardUid(levelUid) && !config.PoiEntityUid().empty()) {
        const auto levels = Context->Resolve<IConfig>().Get<FBConfig::LevelConfig>().Values();
        const auto base = std::ranges::find_if(levels, [&](const FBConfig::LevelConfig& other) {
            return other.RelatedTradingCardUid() == config.PoiEntityUid();
        });
        if (base != levels.end()) levelUid = base->Uid();
    }
    const std::string city(config.LocationUid());
    BDebug::Log(LogCat::City, "OnTapPanelClicked2 {} {}", city, levelUid);
    const std::string number = city.empty() ? levelUid : ReplaceAll(levelUid, city, "");
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || end != number.data() + number.size()) return;
    const auto* markers = _locationController->GetManager<LevelMarkerManager>();
    if (LevelMarkerController* next =
            markers ? markers->GetLevelMarkerController(city + std::to_string(value + 1)) : nullptr)
        next->OnClick();
}

bool MapScreenViewPresenter::IsWondersUiUnlocked() const {
    if (!_lockManager->IsExistConfig("wondersui", LockItemType::Other))
        BDebug::LogError(LogCat::City, "wondersui lock item config entry is missing");
    return !_lockManager->IsLocked("wondersui", LockItemType::Other);
}

void MapScreenViewPresenter::ShowLevelsFirework(bool show) {
    show ? _levelsFirework->ShowFirework() : _levelsFirework->HideFirework();
}

void MapScreenViewPresenter::LockScroll(bool shouldLock) {
    if (!shouldLock && _tutorialPlayback && _tutorialPlayback->IsTutorialShouldBlockMapScroll().Value()) return;
    shouldLock ? _inputProcessor->LockInput() : _inputProcessor->UnlockInput();
    _locationController->UnlockScroll(!shouldLock);
}

void MapScreenViewPresenter::OnMapZoomChanged(bool isNeutralZoom) {
    const auto hud = Context ? Context->TryResolve<GenericHudManager>() : nullptr;
    if (!hud) return;
    // Only what the zoom hid comes back with it.
    if (isNeutralZoom && std::exchange(_isHiddenHudByCameraZoom, false)) {
        hud->ShowHudDelayed();
    } else if (!isNeutralZoom && !_isHiddenHudByCameraZoom && hud->IsHudVisible()) {
        _isHiddenHudByCameraZoom = true;
        hud->TryToHide(false);
    }
}

// The back key leaves for the globe as the bottom bar's globe button does, and only when that button could be pressed.
void MapScreenViewPresenter::OnBackKey() {
    const auto hud = Context ? Context->TryResolve<GenericHudManager>() : nullptr;
    if (BottomBarController* bar = hud ? hud->GetBottomBarController() : nullptr) bar->GlobeButtonClickHandler(false);
}

void MapScreenViewPresenter::AllowLoadingAnimation(bool allow, bool forceHide) {
    _allowLoadingAnimation = allow;
    if (allow ? _isLoading : forceHide) _loadingAnimation->SetActive(allow);
}

void MapScreenViewPresenter::OnBeginLoading() {
    _isLoading = true;
    if (_allowLoadingAnimation) _loadingAnimation->SetActive(true);
}

void MapScreenViewPresenter::OnEndLoading() {
    _isLoading = false;
    _loadingAnimation->SetActive(false);
}

}  // namespace QFN
