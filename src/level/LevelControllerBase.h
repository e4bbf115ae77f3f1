#pragma once

#include <memory>

#include "account/level/LevelPlayEvents.h"
#include "core/context/ScopedContext.h"
#include "engine/scene/Component.h"

namespace QFN {

class BackgroundImageController;
class GameController;
class IBackgroundImageGetter;
class IConfig;
class IEventDispatcher;
class IPlayerManager;
class Level;
class UpdatedConfigs;
struct AudioContextSettings;
struct LevelHolder;
struct LevelServices;

namespace Match3 {
class GoalsSystem;
class GridController;
}  // namespace Match3

class IEditorModeDeterminer {
public:
    virtual ~IEditorModeDeterminer() = default;
    [[nodiscard]] virtual bool IsEditor() const = 0;
};

/// The services of the level being played, on top of its screen's. Filled anew for each level.
class Match3LevelContext : public ScopedContext {
public:
    Match3LevelContext() : ScopedContext(true) {}
};

/// What the controllers of all kinds of level share: the level's context and the services in it, which are made for
/// the first level and kept until the screen goes. Owned by the node `LevelScreen`, below which it finds the board and
/// the panels.
class LevelControllerBase : public Component, public IContextReleasable, public IEditorModeDeterminer {
public:
    LevelControllerBase();
    ~LevelControllerBase() override;

    /// Takes the player's current level. The screen's context must answer `LevelHolder`.
    virtual void Init(IContext& previousContext);
    virtual void OnShow();
    virtual void OnHide();
    void DisposeContext();
    void ReleaseByContext(IContext& context) override;

    virtual void RunGame(bool skipLevelStartNarrative) {}
    /// Puts the level back as it was loaded.
    virtual void RetryLevelAfterLose();

    [[nodiscard]] virtual bool IsLevelInitialized() const { return _levelInitialized; }
    /// No move has been made, so leaving costs nothing.
    [[nodiscard]] bool CanQuitSafe() const;

    /// These throw before Init.
    [[nodiscard]] IContext& Context() const;
    [[nodiscard]] Match3::GoalsSystem& GoalsSystem() const;
    [[nodiscard]] QFN::Level& Level() const;

    Ref<QFN::GameController> GameController;

protected:
    void OnDestroy() override { DisposeContext(); }

    /// Once, ahead of the first level.
    virtual void AggregateProxyDependencies() {}
    virtual void RegisterSpecificServices(ScopedContext& context, IContext& previousContext) = 0;
    /// After the common services were added, and after all were initialised.
    virtual void OnInitiliazeContext(ScopedContext& context, IContext& previousContext) {}
    virtual void OnContextInitialized(IContext& previousContext, IContext& context) {}
    /// Keeps the present one if it is of the right kind.
    virtual void UpdateBackgroundImageGetter();

    virtual void OnLevelResultPredicted(const LevelResultPredicted& event) = 0;
    virtual void OnLevelEnded(const LevelEndedEvent& event) = 0;
    virtual void OnRemainingMovesChanged(const RemainingMovesChanged& event);
    /// An override adds its own listeners after these; all end together.
    virtual void Subscribe();

    [[nodiscard]] Match3::GridController& BoardView() const;

    Ref<QFN::BackgroundImageController> BackgroundImageController;
    Service<IConfig> _config;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IPlayerManager> _playerManager;
    Service<LevelHolder> _levelHolder;

private:
    void InitializeContext(IContext& previousContext);
    void RegisterPanels(ScopedContext& context);
    void RefreshGoals();
    void SetupScoreRules(IConfig& config, const UpdatedConfigs& updatedConfigs);
    /// On the board's sound and voice-over contexts of the level's pack, those that it has.
    void ForEachAudioContext(void (*action)(const AudioContextSettings*));

    std::unique_ptr<LevelServices> _services;
    std::unique_ptr<Match3LevelContext> _screenContext;
    std::shared_ptr<const QFN::Level> _initialLevelState;
    bool _levelInitialized = false;
};

}  // namespace QFN
