#include "app/Game.h"

int main(int argc, char** argv) {
    try {
        auto options = QFN::GameOptions::Parse(argc, argv, "Tamsprig: match tiles, travel the world.", true);
        if (!options) return 0;
        options->engine.window.headless = false;
        QFN::Game(*options).GetEngine().Run();
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "tamsprig: {}\n", error.what());
        return 1;
    }
}
