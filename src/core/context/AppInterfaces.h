#pragma once

#include <string_view>

#include "core/context/Service.h"
#include "core/events/Events.h"
#include "engine/runtime/Signal.h"

// What services may ask of the app object. Each is resolved from the global context, as are ICoroutineExecutor and
// IRestartable.
namespace QFN {

class IAssetsManager;
class Node;

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    /// An empty address does nothing, nor does one that is not an http or https address.
    virtual void OpenUrl(std::string_view url) = 0;
};

/// What the app object keeps for the whole run, outliving a restart, and what those below it may reach without it. The
/// app object derives from it, so these are also its own static members.
struct AppWideState {
    /// The tag of a root node that a restart keeps.
    static constexpr std::string_view PersistentTag = "Persistent";
    /// Raised on the engine's low-memory warning.
    static inline Signal<> OnLowMemory;
    /// While set, a loss of focus is not a pause, as when the on-screen keyboard takes it.
    static inline bool IgnoreActionsOnLosingApplicationFocus = false;
};

class ISceneContainer {
public:
    virtual ~ISceneContainer() = default;
    /// The app object's node, which carries the services that are components.
    [[nodiscard]] virtual Node& SceneObject() const = 0;
};

/// The frame's steps, for those who are no components.
class IUpdateDispatcher {
public:
    virtual ~IUpdateDispatcher() = default;

    Signal<> OnUpdate;
    Signal<> OnFixedUpdate;
    Signal<> OnLateUpdate;
};

class IAssetsManagerReceiver {
public:
    virtual ~IAssetsManagerReceiver() = default;
    virtual void SetAssetManager(Service<IAssetsManager> assetsManager) = 0;
};

/// The steps of a login that set up the game around the player.
class IPlayerLoginDataReciever {
public:
    virtual ~IPlayerLoginDataReciever() = default;
    /// Initialises the game's managers over the local player.
    virtual void OnLoginCompleted() = 0;
    /// Builds the app context, with the tutorial, the wallet and the HUD.
    virtual void ScenePreInstantiate() = 0;
    /// Brings the public profile into line with the saved game.
    virtual void OnProfileLoaded() = 0;
};

/// Raised once in each start-up.
QFN_EVENT(ConfigLoadedEvent);
/// The player agreed to be asked about notifications.
QFN_EVENT(NotificationEnablingRequested);

}  // namespace QFN
