#include "level/screen/LevelScreenPresenter.h"

#include "account/player/IPlayerManager.h"
#include "board/render/LevelHolder.h"
#include "config/IConfig.h"
#include "config_tables/CityTables.h"
#include "core/audio/AudioProxy.h"
#include "core/context/ScopedContext.h"
#include "core/screens/IScreensManager.h"
#include "engine/input/Gestures.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "level/HelpingHandsLevelController.h"
#include "level/LevelController.h"
#include "level/SideMapEventLevelController.h"
#include "level/screen/Match3ResourceProvider.h"

namespace QFN {

void LevelScreenCombinedViewPresenter::Describe(TypeBuilder<LevelScreenCombinedViewPresenter>& type) {
    type.Extends<ViewPresenter>();
}

LevelScreenCombinedViewPresenter::LevelScreenCombinedViewPresenter() : _levelHolder(std::make_shared<LevelHolder>()) {}
LevelScreenCombinedViewPresenter::~LevelScreenCombinedViewPresenter() = default;

void LevelScreenCombinedViewPresenter::OnContextInitialization(ScopedContext& context) {
    if (!_match3ResourceProvider) _match3ResourceProvider = std::make_shared<Match3ResourceProvider>();
    context.AddServiceToRegister<Match3ResourceProvider>(_match3ResourceProvider);
    context.AddServiceToRegister<LevelHolder>(_levelHolder);
}

void LevelScreenCombinedViewPresenter::OnContextInitialized(IContext& context) {
    if (!_levelScreen) _levelScreen = GetNode().Find("LevelScreen");
    if (!_levelScreen) throw std::logic_error(GetNode().name + " has no child LevelScreen");
    _levelScreen->SetActive(false);

    if (!_controllersAdded) {
        _controllersAdded = true;
        context.Inject(_resourceProvider, _screensManager);
        _levelController = &_levelScreen->GetOrAdd<LevelController>();
        _levelControllerSideMap = &_levelScreen->GetOrAdd<SideMapEventLevelController>();
        _mayorEventLevelController = &_levelScreen->GetOrAdd<MayorEventLevelController>();
        // After the plain one, which a lookup by its class would otherwise take this one for.
        _levelControllerHh = &_levelScreen->GetOrAdd<HelpingHandsLevelController>();
    }
    context.Inject(_config, _playerManager);
    _currentScreen = _screensManager->IsTransitionInProgress() ? _screensManager->GetTransitionTargetScreenType()
                                                               : _screensManager->GetCurrentScreenType();

    _currentLevelController = ControllerFor(_currentScreen);
    // The screen's other kinds of level let go of their boards, pools and services: each would otherwise keep a whole
    // level's worth of them from its last level on.
    for (LevelControllerBase* other : {static_cast<LevelControllerBase*>(_levelControllerHh.Get()),
                                       static_cast<LevelControllerBase*>(_levelController.Get()),
                                       static_cast<LevelControllerBase*>(_levelControllerSideMap.Get()),
                                       static_cast<LevelControllerBase*>(_mayorEventLevelController.Get())}) {
        if (other && other != _currentLevelController && other->IsLevelInitialized()) {
            other->OnHide();
            other->DisposeContext();
        }
    }
    _currentLevelController->Init(context);
    _initializedSinceShow = true;
}

LevelControllerBase* LevelScreenCombinedViewPresenter::ControllerFor(ScreenType screen) const {
    switch (screen) {
        case ScreenType::HelpingHands: return _levelControllerHh;
        case ScreenType::SideMapLevelScreen: return _levelControllerSideMap;
        case ScreenType::MayorLevelScreen: return _mayorEventLevelController;
        default: return _levelController;
    }
}

void LevelScreenCombinedViewPresenter::OnShow() {
    _initializedSinceShow = false;
    System<Gestures>().uiCompatibility = false;
    // A picture left from a helping-hands level must not hang over the next level of another kind.
    if (_levelControllerHh) _levelControllerHh->HideHelpingHands();
    if (_currentLevelController) _currentLevelController->OnShow();
}

// A level screen that follows another is initialised before the one it replaces is hidden, and that hide must not take
// the new level away.
void LevelScreenCombinedViewPresenter::OnHide() {
    if (!_currentLevelController) return;
    const auto level = _initializedSinceShow ? _levelHolder->level : nullptr;
    _currentLevelController->OnHide();
    if (level) _levelHolder->level = level;
}

void LevelScreenCombinedViewPresenter::OnTransitionCompleted() {
    if (!_config || !_playerManager) return;
    const auto location = _config->GetFromDictionary<FBConfig::LocationConfig>(_playerManager->CurrentLocationUid());
    if (location && !location.LevelMusicId().empty()) AudioProxy::PlayMusic(location.LevelMusicId(), true);
}

void LevelScreenCombinedViewPresenter::DisposeContext() {
    ScreensViewPresenter::DisposeContext();
    for (LevelControllerBase* controller : {static_cast<LevelControllerBase*>(_levelControllerHh.Get()),
                                            static_cast<LevelControllerBase*>(_levelController.Get()),
                                            static_cast<LevelControllerBase*>(_levelControllerSideMap.Get()),
                                            static_cast<LevelControllerBase*>(_mayorEventLevelController.Get())})
        if (controller) controller->DisposeContext();
}

bool LevelScreenCombinedViewPresenter::IsLevelLoaded() const {
    return _currentLevelController && _currentLevelController->IsLevelInitialized();
}

void LevelScreenCombinedViewPresenter::CacheResources(IResourceCache& cache) {
    if (_resourceProvider) _resourceProvider->CacheResources(cache);
}

void LevelScreenCombinedViewPresenter::DisposeResources() {
    if (_resourceProvider) _resourceProvider->DisposeResources();
}

bool LevelControllerWrapper::IsReady() const {
    return BaseScreensController::IsReady() && View && View->IsLevelLoaded();
}

void HelpingHandsLevelControllerWrapper::Show() {
    BaseScreensController::Show();
    System<Gestures>().uiCompatibility = false;
}

bool HelpingHandsLevelControllerWrapper::IsReady() const {
    return BaseScreensController::IsReady() && View && View->IsLevelLoaded();
}

bool LevelControllerWrapper::IsInSameGroup(ScreenType screenType) const { return HasAny(screenType, LevelScreens); }

}  // namespace QFN
