#include "app/Game.h"

#include "app/AppController.h"
#include "app/GameTypes.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN {

Game::Game(GameOptions options) : _engine(options.engine) {
    RegisterGameTypes(TypeRegistry::Shared());
    // TODO(StandInServer): start it on a free loopback port, unless the options name a server or none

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
}

void Game::LoadMainScene() {
    System<AssetLibrary>().UnloadUnused();
    _app = Asset<Template>("Main")->Instantiate().GetInChildren<AppController>();
    _app->Launch();
}

}  // namespace QFN
