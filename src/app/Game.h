#pragma once

#include "app/GameOptions.h"
#include "engine/Engine.h"

namespace QFN {

class AppController;

/// One run of the whole game, from the first frame to quitting. Owned by `main`, the driver or a test.
class Game {
public:
    explicit Game(GameOptions options);
    /// Quits as closing the window does.
    ~Game();

    [[nodiscard]] Engine& GetEngine() { return _engine; }
    /// Another one after each restart.
    [[nodiscard]] AppController& App() const { return *_app; }

private:
    void LoadMainScene();

    Engine _engine;
    Ref<AppController> _app;
};

}  // namespace QFN
