/*
 * Carries out single bundle loads, one handler per load. A loader builds the handler, Execute
 * starts its coroutine, and Run turns an exception from Load into a rejected promise. File work
 * and hash checks run as tasks on the files lane, and the coroutine then delivers the result. A
 * DependencyHandler wraps another handler and holds it back until the dependencies are in.
 */
#include "assets/bundles/LoadHandlers.h"

#include "assets/bundles/AssetBundleManager.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/runtime/Tasks.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"

namespace QFN {
namespace {

/// Reads all of it, so call it on a worker.
std::shared_ptr<const Bundle> Verified(std::shared_ptr<const Bundle> bundle, const Hash128& hash) {
    // The first test compares the hash the bundle states with the expected one; the second checks
    // the content itself. Either failure throws, which rejects the task.
    if (bundle->Hash() != hash || !bundle->IsIntact()) throw BundleError("The bundle does not match its hash");
    return bundle;
}

}  // namespace

void BaseLoadHandler::Execute() {
    // The exchange makes a second call do nothing. The coroutine takes a shared pointer to the
    // handler, so the load goes on even if its other holders let go.
    if (!std::exchange(_isRunning, true)) _environment.executor->StartCoroutine(this, Run(shared_from_this()));
}

Routine BaseLoadHandler::Run(std::shared_ptr<BaseLoadHandler> self) {
    try {
        co_await Load();
        _isDone = true;
    } catch (const std::exception&) {
        // Set before the rejection, so that whoever reacts to it already sees the load as done.
        _isDone = true;
        BaseLoadPromise.Reject(std::current_exception());
    }
}

void BaseLoadHandler::Deliver(std::shared_ptr<const Bundle> source) {
    BaseLoadPromise.Resolve(std::make_shared<LoadedBundle>(_info, std::move(source)));
}

void BaseLoadHandler::WarnIfRestarting() const {
    if (!AssetBundleManager::Restarting) return;
    const std::string line = "Trying to load AssetBundle when game is restarting: " + _info.Bundlename;
    Log::Error("{}", line);
    CrashLoggerService::Log(line);
}

Routine LocalLoadHandler::Load() {
    WarnIfRestarting();
    // A bundle with this hash that is already mounted is used as it is, and the file is not opened
    // a second time.
    const auto mounted = System<AssetLibrary>().Mounted();
    if (const auto found = std::ranges::find(mounted, _info.Hash, &Bundle::Hash); found != mounted.end())
        co_return Deliver(*found);

    const auto opened =
        RunTask([path = _environment.settings.GetStreamingAssetUrl(_info)] { return Bundle::Open(path); }, Lane::Files);
    co_await opened.Settled();
    if (opened.Error().empty()) co_return Deliver(opened.Value());
    BDebug::LogError(LogCat::AssetBundle, "[LoadFromStreamingAssetPathDirectly] load bundle failed: {}",
                     _info.Bundlename);
    // A shipped bundle that cannot be opened does not reject: the promise resolves with a
    // LoadedBundle around a null source, so callers must check for that.
    Deliver(nullptr);
}

Routine PersistentDataLoadHandler::Load() {
    const Path path = _environment.settings.GetPersistentDataUrl(_info);
    WarnIfRestarting();
    // Takes copies of all it needs, as it runs on a worker and should not touch the handler. A
    // file that is missing, unreadable or does not match is removed before the error goes on.
    const auto openOrDrop = [files = &System<FileSystem>(), path, hash = _info.Hash] {
        try {
            // Refuses what is no regular file of the folder, a link too, before the bundle reads it.
            std::ignore = files->SizeOf(path);
            return Verified(Bundle::Open(path), hash);
        } catch (const BundleError&) {
            files->Remove(path);
            throw;
        } catch (const FileError&) {
            files->Remove(path);
            throw;
        }
    };
    const auto opened = RunTask(openOrDrop, Lane::Files);
    co_await opened.Settled();
    if (opened.Error().empty()) co_return Deliver(opened.Value());

    // PersistentAssetsLoader::CanExecute looks the file name up in this manifest. Forgetting it
    // lets a later attempt fall through to the next loader instead of failing on the same copy
    // again.
    _environment.manifest->Forget(BundleLoadingSettings::GetFilenameFromBundleInfo(_info));
    BDebug::LogError(LogCat::AssetBundle, "[PersistentDataLoadHandler] load bundle failed: {}", _info.Bundlename);
    throw std::runtime_error(
        fmt::format("Error LoadFromPersistentDataPath {} from: {}", _info.Bundlename, path.string()));
}

RemoteLoadHandler::~RemoteLoadHandler() {
    if (_webRequest) _webRequest->Abort();
}

// Without a request this is 0 before the end and 1 after it. A failed load counts as done too, so
// 1 does not mean success.
float RemoteLoadHandler::Progress() const { return _webRequest && !IsDone() ? _webRequest->Progress() : IsDone(); }

Routine RemoteLoadHandler::Load() {
    const std::string address = _environment.settings.GetRemoteUrl(_info);
    Bytes content = co_await Download(address);
    // The download may have lasted into a restart, so the test comes after it. It only reports;
    // the load goes on.
    WarnIfRestarting();
    // The content is copied into the task because the same bytes are still needed for storing them
    // below.
    const auto opened =
        RunTask([content, hash = _info.Hash] { return Verified(Bundle::FromBytes(content), hash); }, Lane::Files);
    co_await opened.Settled();
    if (opened.IsRejected()) {
        CrashLoggerService::Log("AssetBundle Error: {}", _info.Bundlename);
        throw std::runtime_error(
            fmt::format("Error LoadFromMemory {} from: {}, {}", _info.Bundlename, address, opened.Error()));
    }
    // Delivered before the write, so that callers do not wait for the disk. The handler itself is
    // done only when the write has ended. Only bytes that passed the check are stored.
    Deliver(opened.Value());
    co_await PostprocessBundle(std::move(content));
}

Routine RemoteLoadHandler::WaitForNetwork() const {
    const auto network = _environment.networkStatusObserver;
    // The same limit applies to this wait and then again to the request, so one attempt may take
    // about twice REQUEST_TIMEOUT. With no observer there is no wait.
    const double deadline = Time::Real() + REQUEST_TIMEOUT;
    while (network && !network->IsNetworkReachable()) {
        if (Time::Real() >= deadline)
            throw std::runtime_error(fmt::format("Network wasn't reachable for {}s", REQUEST_TIMEOUT));
        // The interval is in milliseconds: 500 would mean half a second.
        co_await RealSeconds(NETWORK_CHECK_INTERVAL / 1000.0);
    }
}

RoutineOf<Bytes> RemoteLoadHandler::Download(std::string address) {
    try {
        co_await WaitForNetwork();
        _webRequest = System<Http>().Send({.url = address, .timeoutSeconds = REQUEST_TIMEOUT});
        co_await _webRequest->response.Settled();
        HttpResponse& response = _webRequest->response.Value();
        if (!response.IsSuccess()) throw std::runtime_error(response.error);
        // Moves the body out, so the request is kept for its progress and no longer for its
        // content.
        co_return std::move(response.body);
    } catch (const std::exception& error) {
        const std::string line = fmt::format("[RemoteLoadHandler] Error downloading {} from: {}, {}", _info.Bundlename,
                                             address, error.what());
        BDebug::LogError(LogCat::AssetBundle, line);
        // Every failure, the wait for the network included, leaves as one error that names the
        // bundle and address.
        throw std::runtime_error(line);
    }
}

Routine RemoteLoadHandler::PostprocessBundle(Bytes content) const {
    const auto written =
        RunTask([files = &System<FileSystem>(), path = _environment.settings.GetPersistentDataUrl(_info),
                 content = std::move(content)] { files->Replace(path, content); },
                Lane::Files);
    // A failed write is only logged, as the bundle is already in use from memory. The callback
    // holds the name by value and so does not depend on the handler.
    written.Catch(Owner::Forever(), [name = _info.Bundlename](const std::exception& error) {
        BDebug::LogError(LogCat::AssetBundle, "The bundle {} could not be stored: {}", name, error.what());
    });
    co_await written.Settled();
}

DependencyHandler::DependencyHandler(BundleInfo info, LoadEnvironment environment,
                                     std::shared_ptr<ILoadHandler> handler, std::span<const PromiseBase> promises,
                                     Service<IBundleManager> bundleManager)
    : BaseLoadHandler(std::move(info), std::move(environment)),
      _handler(std::move(handler)),
      _dependencies(WhenAll(promises)),
      _bundleManager(std::move(bundleManager)) {}

float DependencyHandler::Progress() const {
    float sum = _handler->Progress();
    for (const std::string& name : _info.Dependencies) sum += _bundleManager->GetBundleLoadingProgress(name);
    // The bundle and each dependency weigh the same: with its own progress at 0 and two
    // dependencies at 1 and 0.5, the result is 1.5 / 3 = 0.5.
    return sum / static_cast<float>(_info.Dependencies.size() + 1);
}

Routine DependencyHandler::Load() {
    co_await _dependencies;
    // The wrapped handler has not been started before this point; starting it earlier would load
    // the bundle ahead of what it depends on.
    _handler->Execute();
    BaseLoadPromise.Resolve(co_await _handler->GetHandle());
}

bool PersistentAssetsLoader::CanExecute(const BundleInfo& bundleInfo) const {
    // The file name holds the hash, so a downloaded copy of a version with another hash does not
    // count.
    return _environment.manifest->GetAllBundleFilenames().contains(
        BundleLoadingSettings::GetFilenameFromBundleInfo(bundleInfo));
}

std::shared_ptr<ILoadHandler> PersistentAssetsLoader::BuildHandler(const BundleInfo& bundleInfo) const {
    return std::make_shared<PersistentDataLoadHandler>(bundleInfo, _environment);
}

std::shared_ptr<ILoadHandler> StreamingAssetsLoader::BuildHandler(const BundleInfo& bundleInfo) const {
    return std::make_shared<LocalLoadHandler>(bundleInfo, _environment);
}

// Like the other two, only creates the handler; no request is sent until Execute.
std::shared_ptr<ILoadHandler> RemoteAssetsLoader::BuildHandler(const BundleInfo& bundleInfo) const {
    return std::make_shared<RemoteLoadHandler>(bundleInfo, _environment);
}

}  // namespace QFN
