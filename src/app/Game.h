#pragma once

#include "app/GameOptions.h"
#include "engine/Engine.h"

namespace QFN {

class AppController;
class StandInServer;

/// One run of the whole game, from the first frame to quitting. Owned by `main`, the driver or a test.
class Game {
public:
    /// Throws FolderInUse when another game has the data folder; see `HandOver`.
    explicit Game(GameOptions options);
    /// Quits as closing the window does.
    ~Game();

    [[nodiscard]] Engine& GetEngine() { return _engine; }
    /// Another one after each restart.
    [[nodiscard]] AppController& App() const { return *_app; }
    /// A later start of the game: hands its link, or only the wish to be in front, to the game that runs on the same
    /// data folder, waiting up to `patienceSeconds` for one that is still starting to listen. False if none does.
    [[nodiscard]] static bool HandOver(const GameOptions& options, double patienceSeconds = 0);

    /// Null when the options name another server, or none.
    [[nodiscard]] StandInServer* BuiltInServer() const { return _server.get(); }

private:
    /// How long quitting waits for the last save to reach the server.
    static constexpr double LastRequestsSeconds = 1;

    void ChooseServer(const GameOptions& options);
    void LoadMainScene();

    Engine _engine;
    std::unique_ptr<StandInServer> _server;
    Ref<AppController> _app;
};

}  // namespace QFN
