/*
 * Runs a loopback HTTP server that can spoil its replies, and builds the asset services against
 * it. Publish writes a bundle, serves it and adds its records to the config; Fetch then loads
 * through the assets manager while the engine is stepped by hand. Start tears down what stands and
 * builds anew from the same config and the files on disk, so a call in mid-test acts as a restart.
 * The server's threads and the test share the file map under a mutex, and the fault settings and
 * request count as atomics.
 */
#include "assets/AssetsFixture.h"

#include <httplib.h>

#include "app/GameTypes.h"
#include "assets/bundles/LocationBundleManager.h"
#include "assets/images/ImageContentCacheSystem.h"
#include "assets/resources/GenericResourceProvider.h"
#include "assets/resources/ResourceCache.h"
#include "core/GameSettings.h"
#include "core/events/EventDispatcher.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/assets/bundle/Bundle.h"
#include "engine/runtime/TypeRegistry.h"
#include "net/NetworkStatusManager.h"

namespace QFN {

struct Host::Server {
    httplib::Server http;
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::jthread thread;
};

Host::Host() : _server(std::make_unique<Server>()) {
    _server->http.Get(".*", [this](const httplib::Request& in, httplib::Response& out) {
        ++requests;
        // The count falls by one with each request, so a count of 5 spoils exactly the next five;
        // after that `fault` may stay set without effect.
        const Fault now = faultsLeft-- > 0 ? fault.load() : Fault::None;
        // A stalled request waits here until `fault` is changed. It does so before taking the
        // lock, so that Serve and other requests are not held up.
        while (now == Fault::Stalled && fault == Fault::Stalled)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::scoped_lock lock(_server->mutex);
        // An unknown path gets an empty entry here, so it is answered with 404 just like an empty
        // file.
        std::string body = _server->files[in.path];
        if (now == Fault::Missing || body.empty()) return void(out.status = 404);
        // The length stays the same, so only the content gives the damage away: of 80 bytes, those
        // from 10 to 49 become 'x'.
        if (now == Fault::Damaged) body.replace(body.size() / 8, body.size() / 2, body.size() / 2, 'x');
        // The body is captured by value because the provider runs after this handler has returned.
        // CutOff announces the full size, sends half and breaks off, so the client can tell that
        // bytes are lacking.
        out.set_content_provider(body.size(), "application/octet-stream", [body, now](size_t, size_t, auto& sink) {
            sink.write(body.data(), now == Fault::CutOff ? body.size() / 2 : body.size());
            return now != Fault::CutOff;
        });
    });
    _server->http.set_keep_alive_max_count(1);
    // Binding comes before the thread starts, so the port is known and `address` is complete by
    // the time anything can be requested.
    address = fmt::format("http://127.0.0.1:{}", _server->http.bind_to_any_port("127.0.0.1"));
    _server->thread = std::jthread([this] { _server->http.listen_after_bind(); });
    while (!_server->http.is_running()) std::this_thread::yield();
}

Host::~Host() {
    // Releases handlers that still wait in the Stalled loop; otherwise the join below would never
    // return.
    fault = Fault::None;
    _server->http.stop();
    _server->thread.join();
}

std::string Host::Serve(const std::string& path, Bytes bytes) {
    const std::scoped_lock lock(_server->mutex);
    _server->files[path] = AsText(bytes);
    return address + path;
}

AssetsFixture::AssetsFixture() {
    RegisterGameTypes(TypeRegistry::Shared());
    GameSettings::ServerSettings::RPCUrl().SetValue(host.address + "/");
    Start();
}

void AssetsFixture::Start() {
    Stop();
    auto& events = context.Add<EventDispatcher, IEventDispatcher>();
    auto& network = context.Add<NetworkStatusManager, INetworkStatusObserver>();
    stack = AssetsManagerFactory::CreateStandardAssetsManager(*config, executor, &events, &network);
    stack.AddTo(context);
    context.Add<ResourceCache, IResourceCacheHandle>(stack.AssetsManager);
    context.Add<GenericResourceProvider, GenericResourceProvider, IOfflineAvatarProvider>();
    context.Add<LocationBundleManager>();
    context.Add<ImageContentLoadSystem>();
    context.Add<ImageContentCacheSystem>();
    context.RegisterContext(nullptr);
    ContextedUiBehaviour::SetupRootContext(&context);
    engine.GetRuntime().On(Phase::Update).Add(stack.AssetsManager.get(), &AssetsManager::Tick);
    engine.GetRuntime().On(Phase::LateUpdate).Add(stack.PriorityLoader.get(), &PriorityLoader::Tick);
    MergeIndex();

    AssetBundleCacheFiles files;
    // Nothing but engine steps moves this routine on, and CleanupUnused must not run before it has
    // ended.
    const auto scan = StartRoutine(
        this, files.Init(*stack.PersistentManifest, *stack.BundleInfoProvider, stack.BundleManager->Settings()));
    while (scan) engine.Step();
    files.CleanupUnused();
    engine.Step();
}

void AssetsFixture::Stop() {
    ContextedUiBehaviour::SetupRootContext(nullptr);
    executor.StopAllCoroutines();
    // The stack is still empty when the constructor's Start comes through here, hence the check.
    if (stack.BundleManager) stack.BundleManager->Restart();
    context.ReleaseContext();
    stack = {};
}

void AssetsFixture::MergeIndex() {
    stack.BundleInfoProvider->MergeConfigs(config->Get<FBConfig::BundleIndexConfigT>(),
                                           config->Get<FBConfig::BundleInfoConfigT>());
    stack.AssetsManager->Restart();
}

BundleInfo AssetsFixture::Publish(const std::string& bundle, const std::string& asset, std::string_view text,
                                  std::string_view dependencies) {
    BundleWriter writer(bundle);
    writer.Add(AssetKind::Binary, asset, ToBytes(text));
    const BundleInfo info{bundle, writer.Hash(), 3};
    // The host looks paths up by their exact text, so the double slash and the version, 3 as in
    // `info`, must match what the loader asks for.
    host.Serve(fmt::format("/bundles/v3//{}.bundle", info.ToFullString()), writer.Write());
    // The asset is listed in lower case: "Forum" gets the key "forum".
    config->Add(fmt::format(R"(
BundleIndexConfig: {{"{1}": {{Bundlename: "{0}", BundleType: remote}}}}
BundleInfoConfig: {{"{0}": {{Version: 3, Hash: "{2}", BundleType: remote, Dependencies: {3}}}}})",
                            bundle, ToLower(asset), info.Hash.ToString(), dependencies));
    MergeIndex();
    return info;
}

void AssetsFixture::Misbehave(Host::Fault fault, int requests) {
    host.fault = fault;
    host.faultsLeft = requests;
}

std::string AssetsFixture::Fetch(const std::string& asset) {
    const auto load = Settle(stack.AssetsManager->LoadAsync<Bytes>(asset));
    if (load.IsRejected()) return load.Error();
    return load.Value().Get() ? std::string(AsText(*load.Value().Get())) : "nothing";
}

std::vector<Path> AssetsFixture::StoredBundles() const {
    return System<FileSystem>().List(BundleLoadingSettings::PersistentFolder(), true);
}

}  // namespace QFN
