#pragma once

#include <memory>

#include "core/screens/ScreenType.h"
#include "ui/framework/screens/BaseScreensController.h"

namespace QFN {

class HelpingHandsLevelController;
class IConfig;
class IPlayerManager;
class IScreensManager;
class LevelController;
class LevelControllerBase;
class Match3ResourceProvider;
class MayorEventLevelController;
class SideMapEventLevelController;
struct LevelHolder;

/// The view of a screen on which a level is played.
class ILevelViewPresenter {
public:
    virtual ~ILevelViewPresenter() = default;
    /// The level's controller has set the level up.
    [[nodiscard]] virtual bool IsLevelLoaded() const = 0;
};

/// The view of every level screen, the template "LevelCanvas". It owns the level's controllers, which it adds to its
/// child "LevelScreen" once, and hands each visit to the one that plays the kind of level being entered.
class LevelScreenCombinedViewPresenter : public ScreensViewPresenter, public ILevelViewPresenter {
public:
    static void Describe(TypeBuilder<LevelScreenCombinedViewPresenter>& type);

    LevelScreenCombinedViewPresenter();
    ~LevelScreenCombinedViewPresenter() override;

    [[nodiscard]] bool IsLevelLoaded() const override;
    void CacheResources(IResourceCache& cache) override;
    void DisposeResources() override;
    void DisposeContext() override;

    /// Null before the first visit.
    [[nodiscard]] LevelControllerBase* CurrentLevelController() const { return _currentLevelController; }
    [[nodiscard]] ScreenType CurrentScreen() const { return _currentScreen; }

protected:
    void OnContextInitialization(ScopedContext& context) override;
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnTransitionCompleted() override;

private:
    [[nodiscard]] LevelControllerBase* ControllerFor(ScreenType screen) const;

    Ref<Node> _levelScreen;
    bool _controllersAdded = false;
    bool _initializedSinceShow = false;
    Ref<LevelControllerBase> _currentLevelController;
    Ref<LevelController> _levelController;
    Ref<HelpingHandsLevelController> _levelControllerHh;
    Ref<SideMapEventLevelController> _levelControllerSideMap;
    Ref<MayorEventLevelController> _mayorEventLevelController;
    ScreenType _currentScreen = ScreenType::None;

    Service<IConfig> _config;
    Service<IPlayerManager> _playerManager;
    Service<IScreensManager> _screensManager;
    std::shared_ptr<LevelHolder> _levelHolder;
    /// Made on the first visit, and kept for every later level.
    std::shared_ptr<Match3ResourceProvider> _match3ResourceProvider;
    Service<Match3ResourceProvider> _resourceProvider;
};

/// The controller of the level screens. Moving from one of them to another keeps the screen.
class LevelControllerWrapper : public BaseScreensController<ILevelViewPresenter> {
public:
    static constexpr auto LevelScreens = ScreenType::HelpingHands | ScreenType::LevelScreen |
                                         ScreenType::SideMapLevelScreen | ScreenType::MayorLevelScreen;

    [[nodiscard]] bool IsReady() const override;
    [[nodiscard]] bool IsInSameGroup(ScreenType screenType) const override;
};

/// The controller of the helping-hands screen, which shows the same view as the other level screens.
class HelpingHandsLevelControllerWrapper : public BaseScreensController<ILevelViewPresenter> {
public:
    void Show() override;
    [[nodiscard]] bool IsReady() const override;
    [[nodiscard]] bool IsInSameGroup(ScreenType screenType) const override {
        return HasAny(screenType, LevelControllerWrapper::LevelScreens);
    }
};

}  // namespace QFN
