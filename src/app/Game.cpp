#include "app/Game.h"

#include "app/GameTypes.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN {

Game::Game(GameOptions options) : _engine(options.engine) {
    RegisterGameTypes(TypeRegistry::Shared());
    // TODO(StandInServer): start it on a free loopback port, unless the options name a server or none
    // TODO(AppController): create the app object
}

Game::~Game() { _engine.GetRuntime().quitting.EmitGuarded("Quitting"); }

}  // namespace QFN
