#pragma once

#include "app/startup/StartupStep.h"
#include "engine/scene/Template.h"

// The steps of the start-up. StartupQueue.cpp puts them in order. One that needs a part of the main scene finds it in
// the app object's node or in the global context.
namespace QFN {

class AppController;
class ConfigsLoader;
class IScreensManager;

// ConfigSteps.cpp

/// Reads the configs that are on the device. The registry gets them even when that outlasts the time limit.
class LoadVitalConfigsCommand : public CommandBase {
public:
    explicit LoadVitalConfigsCommand(ConfigsLoader& configsLoader);

private:
    void CommandExecutionStart(IContext& context) override;

    Ref<ConfigsLoader> _configsLoader;
};

/// Asks the server for newer configs, and does not wait for them.
class StartConfigLoaderCommand : public StartupStep {
    void Run(IIncrementalContext& context) override;
};

/// A run that ended before the server's configs came makes the next one wait for them, though not for ever.
class WaitForConfigWillBeLoaded : public StartupStep {
public:
    /// Real seconds: longer than any request.
    static constexpr double Patience = 15;

private:
    Routine RunAsync(IIncrementalContext& context) override;
};

class MergeBundleConfigsCommand : public StartupStep {
    void Run(IIncrementalContext& context) override;
};

/// Raises ConfigLoadedEvent on the next frame.
class ExecuteOnConfigLoadedCommand : public StartupStep {
    void Run(IIncrementalContext& context) override;
};

/// Not part of the queue.
class StartLoadingGenericLocalConfigsCommand : public CommandBase {
    void CommandExecutionStart(IContext& context) override;
};

// PlatformSteps.cpp

/// The buses and the server clock, and the app object's listeners.
class BootstrapCommand : public StartupStep {
public:
    explicit BootstrapCommand(AppController& app);

private:
    void Run(IIncrementalContext& context) override;

    Ref<AppController> _app;
};

class RegisterAnalyticsCommand : public StartupStep {
    Routine RunAsync(IIncrementalContext& context) override;
};

/// The two channels to the server.
class SetupRpcCommand : public StartupStep {
    void Run(IIncrementalContext& context) override;
};

/// The objects that outlive a restart, and the dynamic links.
class LoadStartupTemplatesCommand : public StartupStep {
public:
    explicit LoadStartupTemplatesCommand(Asset<Template> objects) : _startupManagers(std::move(objects)) {}

private:
    void Run(IIncrementalContext& context) override;

    Asset<Template> _startupManagers;
    static inline Ref<Node> _startupSceneObject;
};

class RegisterNotificationsCommand : public StartupStep {
    void Run(IIncrementalContext& context) override;
};

class LoadDebugConsoleCommand : public StartupStep {
public:
    explicit LoadDebugConsoleCommand(Asset<Template> objects) : _debugTemplates(std::move(objects)) {}

private:
    void Run(IIncrementalContext& context) override;

    Asset<Template> _debugTemplates;
};

class LoadDebugManagersCommand : public StartupStep {};

// ResourceSteps.cpp

class InitialAssetBundleCommand : public StartupStep {
    void Run(IIncrementalContext& context) override;
};

class LoadGenericResourcesCommand : public StartupStep {
    Routine RunAsync(IIncrementalContext& context) override;
};

class AudioSetupCommand : public StartupStep {
    void Run(IIncrementalContext& context) override;
};

class InitThemeManagerCommand : public StartupStep {
    void Run(IIncrementalContext& context) override;
};

class BundleCleanupCommand : public StartupStep {
    Routine RunAsync(IIncrementalContext& context) override;
};

// ManagerSteps.cpp. The configs may not be loaded yet when these run.

class SetupUserRelatedCommand : public StartupStep {
    void Run(IIncrementalContext& context) override;
};

/// What the loading screen needs.
class StartupManagersCommand : public StartupStep {
    void Run(IIncrementalContext& context) override;
};

/// The account, which loads the saved game.
class InitialManagersCommand : public StartupStep {
    Routine RunAsync(IIncrementalContext& context) override;
};

class RegisterGlobalContextCommand : public StartupStep {
    void Run(IIncrementalContext& context) override;
};

// ViewSteps.cpp

class RegisterScreensCommand : public StartupStep {
    void Run(IIncrementalContext& context) override;
};

class RegisterModalsCommand : public StartupStep {
    void Run(IIncrementalContext& context) override;
};

// LandingSteps.cpp

class ShowLoadingScreenCommand : public StartupStep {
    void Run(IIncrementalContext& context) override;
};

/// Fails when no sign-in provider restored a profile, as for most players.
class TryAutoLoginThirdPartyServices : public StartupStep {
    /// Real seconds, after which a provider that has not answered is left behind.
    static constexpr double Patience = 20;

    Routine RunAsync(IIncrementalContext& context) override;
};

class TryShowLandingScreenCommand : public StartupStep {
    void Run(IIncrementalContext& context) override;
};

class PostLandingScreenCommand : public StartupStep {
    Routine RunAsync(IIncrementalContext& context) override;
};

/// Not part of the queue.
class ShowLandingScreenCommand : public StartupStep {
    Routine RunAsync(IIncrementalContext& context) override;
};

/// Ends with the first transition that completes.
class WaitingForChangeScreenCommand : public CommandBase {
public:
    [[nodiscard]] float Progress() const override;

private:
    void CommandExecutionStart(IContext& context) override;

    Service<IScreensManager> _screensManager;
};

}  // namespace QFN
