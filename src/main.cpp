#include "app/Game.h"
#include "base/RunProgram.h"

int main(int argc, char** argv) {
    return QFN::RunProgram("tamsprig", [&] {
        auto options = QFN::GameOptions::Parse(argc, argv, "Tamsprig: match tiles, travel the world.", true);
        if (!options) return 0;
        options->engine.window.headless = false;
        options->engine.window.icon = (options->engine.contentDir / "Icons/tamsprig-256.png").string();
        QFN::Game(*options).GetEngine().Run();
        return 0;
    });
}
