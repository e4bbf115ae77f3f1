#pragma once

#include <optional>

#include "assets/bundles/AssetBundleCacheFiles.h"
#include "assets/bundles/LoadedBundle.h"
#include "engine/system/Http.h"

namespace QFN {

class IBundleManager;
class ICoroutineExecutor;
class INetworkStatusObserver;

/// One attempt at one bundle. Shared by the bundle manager and the priority loader.
class ILoadHandler : public Object {
public:
    /// Stays set once it has been started.
    [[nodiscard]] virtual bool IsRunning() const = 0;
    [[nodiscard]] virtual bool IsDone() const = 0;
    [[nodiscard]] virtual float Progress() const = 0;
    /// A second call does nothing.
    virtual void Execute() = 0;
    [[nodiscard]] virtual BundlePromise GetHandle() const = 0;
};

/// What every handler of one bundle manager works with.
struct LoadEnvironment {
    BundleLoadingSettings settings;
    ICoroutineExecutor* executor;
    Service<PersistentBundleManifestProvider> manifest;
    /// May be null.
    Service<INetworkStatusObserver> networkStatusObserver;
};

/// Runs `Load` once, and rejects with whatever that throws.
class BaseLoadHandler : public ILoadHandler, public std::enable_shared_from_this<BaseLoadHandler> {
public:
    BaseLoadHandler(BundleInfo info, LoadEnvironment environment)
        : _info(std::move(info)), _environment(std::move(environment)) {}

    bool IsRunning() const override { return _isRunning; }
    bool IsDone() const override { return _isDone; }
    float Progress() const override { return _isDone ? 1 : 0; }
    void Execute() override;
    BundlePromise GetHandle() const override { return BaseLoadPromise; }

protected:
    virtual Routine Load() = 0;
    void Deliver(std::shared_ptr<const Bundle> source);
    void WarnIfRestarting() const;

    const BundleInfo _info;
    const LoadEnvironment _environment;
    const BundlePromise BaseLoadPromise;

private:
    /// Holds the handler, which the manager drops as soon as the promise settles.
    Routine Run(std::shared_ptr<BaseLoadHandler> self);

    bool _isRunning = false;
    bool _isDone = false;
};

/// The copy that came with the game. One that cannot be read gives a bundle without assets.
class LocalLoadHandler : public BaseLoadHandler {
public:
    using BaseLoadHandler::BaseLoadHandler;

private:
    Routine Load() override;
};

/// The copy that an earlier run downloaded. One that is damaged is deleted, so that the next attempt fetches it again.
class PersistentDataLoadHandler : public BaseLoadHandler {
public:
    using BaseLoadHandler::BaseLoadHandler;

private:
    Routine Load() override;
};

/// Downloads the bundle, hands it over from memory, and then stores it.
class RemoteLoadHandler : public BaseLoadHandler {
public:
    /// In seconds: the longest wait for the network, and for a download.
    static constexpr int REQUEST_TIMEOUT = 30;
    /// In milliseconds.
    static constexpr int NETWORK_CHECK_INTERVAL = 1000;

    using BaseLoadHandler::BaseLoadHandler;
    ~RemoteLoadHandler() override;

    float Progress() const override;

private:
    Routine Load() override;
    Routine WaitForNetwork() const;
    RoutineOf<Bytes> Download(std::string address);
    Routine PostprocessBundle(Bytes content) const;

    std::optional<HttpTransfer> _webRequest;
};

/// Starts a bundle's own handler once the bundles that it needs are loaded.
class DependencyHandler : public BaseLoadHandler {
public:
    DependencyHandler(BundleInfo info, LoadEnvironment environment, std::shared_ptr<ILoadHandler> handler,
                      std::span<const PromiseBase> promises, Service<IBundleManager> bundleManager);

    float Progress() const override;

private:
    Routine Load() override;

    std::shared_ptr<ILoadHandler> _handler;
    Promise<> _dependencies;
    Service<IBundleManager> _bundleManager;
};

/// One source of bundles. The bundle manager asks each of its chain in turn, and the first that accepts a bundle
/// builds its handler.
class IBundleLoader {
public:
    virtual ~IBundleLoader() = default;
    [[nodiscard]] virtual bool CanExecute(const BundleInfo& bundleInfo) const = 0;
    [[nodiscard]] virtual std::shared_ptr<ILoadHandler> BuildHandler(const BundleInfo& bundleInfo) const = 0;
};

/// What every loader of one bundle manager hands to its handlers.
class BaseLoader : public IBundleLoader {
public:
    explicit BaseLoader(const LoadEnvironment& environment) : _environment(environment) {}

protected:
    const LoadEnvironment& _environment;
};

/// Takes the bundles whose files the start-up scan found in the player's data folder.
class PersistentAssetsLoader : public BaseLoader {
public:
    using BaseLoader::BaseLoader;
    bool CanExecute(const BundleInfo& bundleInfo) const override;
    std::shared_ptr<ILoadHandler> BuildHandler(const BundleInfo& bundleInfo) const override;
};

/// Takes the bundles that ship with the game.
class StreamingAssetsLoader : public BaseLoader {
public:
    using BaseLoader::BaseLoader;
    bool CanExecute(const BundleInfo& bundleInfo) const override { return bundleInfo.IsShipped(); }
    std::shared_ptr<ILoadHandler> BuildHandler(const BundleInfo& bundleInfo) const override;
};

/// Takes every bundle, from the bundle host.
class RemoteAssetsLoader : public BaseLoader {
public:
    using BaseLoader::BaseLoader;
    bool CanExecute(const BundleInfo&) const override { return true; }
    std::shared_ptr<ILoadHandler> BuildHandler(const BundleInfo& bundleInfo) const override;
};

/// The end of the chain, never reached behind the remote loader.
class DefaultLoader : public StreamingAssetsLoader {
public:
    using StreamingAssetsLoader::StreamingAssetsLoader;
    bool CanExecute(const BundleInfo&) const override { return true; }
};

}  // namespace QFN
