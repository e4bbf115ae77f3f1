#include "support/GameFixture.h"

#include "app/startup/CommandQueues.h"

namespace QFN {

GameFixture::GameFixture() { options.engine.dataDir = dataFolder.path; }

GameFixture::~GameFixture() {
    Quit();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

void GameFixture::Launch() { game.emplace(options); }

void GameFixture::Start() {
    if (!game) Launch();
    Await("the end of the start-up", [this] { return !Resolve<ProgressCommandsManager>().IsRunning(); });
}

void GameFixture::Restart() {
    App().Restart();
    Frames();
    Start();
}

void GameFixture::Await(std::string_view what, const std::function<bool()>& condition, int patience) {
    for (int frame = 0; !condition(); ++frame) {
        if (frame == patience) throw std::runtime_error(fmt::format("Waited {} frames for {}", patience, what));
        Frames();
    }
}

}  // namespace QFN
