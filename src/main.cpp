#include "app/Game.h"
#include "base/RunProgram.h"

int main(int argc, char** argv) {
    return QFN::RunProgram("tamsprig", [&] {
        auto options = QFN::GameOptions::Parse(argc, argv, "Tamsprig: match tiles, travel the world.", true);
        if (!options) return 0;
        // A second start hands its link to the game that runs, and brings that one's window to the front.
        const auto handedOver = [&](double patienceSeconds) {
            if (!QFN::Game::HandOver(*options, patienceSeconds)) return false;
            std::puts(options->link.empty() ? "Tamsprig runs already: its window was brought to the front"
                                            : "Tamsprig runs already: the link was opened in its window");
            return true;
        };
        if (handedOver(0)) return 0;
        options->engine.window.headless = false;
        options->engine.window.icon = (options->engine.contentDir / "Icons/tamsprig-256.png").string();
        try {
            QFN::Game(*options).GetEngine().Run();
        } catch (const QFN::FolderInUse&) {
            // Another start took the folder a moment before this one, and listens once it has made its engine.
            if (!handedOver(10)) throw;
        }
        return 0;
    });
}
