#include "app/Game.h"

#include "app/AppController.h"
#include "app/GameTypes.h"
#include "assets/images/ContentTask.h"
#include "config/ConfigUtils.h"
#include "config/loading/ConfigManifest.h"
#include "core/GameSettings.h"
#include "core/device/PlatformUtil.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/system/Http.h"
#include "server/StandInServer.h"

namespace QFN {
namespace {

/// An older version kept the downloads in the data folder. Only they move: the saved game and the player's records
/// stay.
void MoveDownloadsToTheCache(FileSystem& files) {
    const Path& data = files.PersistentFolder();
    const Path& cache = files.CacheFolder();
    if (data == cache) return;
    // The configs of the server, the bundles, and the remote files (RemoteAddresses::GetCachePath).
    for (const std::string_view folder :
         {ConfigUtils::FolderName, std::string_view("Bundles"), std::string_view("Cache")})
        files.MoveOver(data / folder, cache / folder);
    for (const Path& file : files.List(data))
        if (ContentUtils::IsCachedImage(file.filename().string())) files.MoveOver(file, cache / file.filename());
}

}  // namespace

Game::Game(GameOptions options) : _engine(options.engine) {
    Guard("Moving the downloads to the cache folder", [] { MoveDownloadsToTheCache(System<FileSystem>()); });
    ConfigManifest::CheckShipped(System<FileSystem>());
    RegisterGameTypes(TypeRegistry::Shared());
    ChooseServer(options);
    if (!options.link.empty()) System<PlatformPlugin>().launchUrl = options.link;
    // As a phone hands a link tapped elsewhere to the app: one in front hears it at once, and one in the background
    // is brought back with it as the link that opened it, which it reads when it has returned.
    _engine.startedAgain.Add(&_engine, [this](const std::string& link) {
        if (link.empty()) return;
        if (_engine.IsPaused()) {
            System<PlatformPlugin>().launchUrl = link;
        } else {
            System<PlatformPlugin>().OpenUrl(link);
        }
    });

    // The scene frees what was destroyed in the Destroy phase, ahead of this listener.
    Runtime& runtime = _engine.GetRuntime();
    runtime.On(Phase::EndOfFrame).Add(&_engine, [this] {
        if (_app->IsRestarting()) _app->FinishRestart();
    });
    runtime.On(Phase::Destroy).Add(&_engine, [this] {
        if (!_app) LoadMainScene();
    });
    LoadMainScene();
}

Game::~Game() {
    _engine.GetRuntime().quitting.EmitGuarded("Quitting");
    Guard("Quitting", [this] { _app->Quit(); });
    if (Http* http = _engine.GetRuntime().Find<Http>()) {
        http->Advance(_engine.GetRuntime().lockstep ? http->lockstepPatienceSeconds : LastRequestsSeconds);
    }
    GameSettings::ServerSettings::RPCUrlOverride.reset();
}

bool Game::HandOver(const GameOptions& options, double patienceSeconds) {
    Path socket;
    try {
        socket = LaunchChannel::SocketFor(options.engine.dataDir);
    } catch (const FileError&) {
        // A runtime folder that is not safe to listen in: no game listens there, and this one starts by itself.
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(patienceSeconds);
    while (!LaunchChannel::Send(socket, options.link)) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

void Game::ChooseServer(const GameOptions& options) {
    std::string& url = GameSettings::ServerSettings::RPCUrlOverride.emplace();
    if (options.offline) return;
    if (!options.server.empty()) {
        url = options.server.ends_with('/') ? options.server : options.server + '/';
        return;
    }
    // Without it the game plays as it does offline.
    Guard("Starting the built-in server", [&] {
        const FileSystem& files = System<FileSystem>();
        _server = std::make_unique<StandInServer>(
            StandInServer::Options{files.PersistentFolder() / "Server", files.ShippedFolder()});
        url = _server->Url();
        // The server follows the game's own clocks, so that a game that is stepped by hand is not set back by each
        // reply; its time never runs backwards when the device's date is set back.
        const auto shareTime = [this] { _server->GetBackend().Clock().Follow(Time::UnixNow(), Time::Real()); };
        shareTime();
        _engine.GetRuntime().On(Phase::Input).Add(&_engine, shareTime);
    });
}

void Game::LoadMainScene() {
    System<AssetLibrary>().UnloadUnused();
    _app = Asset<Template>("Main")->Instantiate().GetInChildren<AppController>();
    _app->Launch();
}

}  // namespace QFN
