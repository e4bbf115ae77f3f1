#include "app/Game.h"

#include "app/AppController.h"
#include "app/GameTypes.h"
#include "config/loading/ConfigManifest.h"
#include "core/GameSettings.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/system/Http.h"
#include "platform/device/PlatformUtil.h"
#include "server/StandInServer.h"

namespace QFN {

Game::Game(GameOptions options) : _engine(options.engine) {
    ConfigManifest::CheckShipped(System<FileSystem>());
    RegisterGameTypes(TypeRegistry::Shared());
    ChooseServer(options);
    if (!options.link.empty()) System<PlatformPlugin>().launchUrl = options.link;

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
        // One date for both, so that a game that is stepped by hand is not set back by each reply.
        const auto shareTime = [this] { _server->GetBackend().SetTime(Time::UnixNow()); };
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
