#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "app/AppController.h"
#include "app/Game.h"
#include "base/Log.h"

namespace QFN {

namespace Server {
class Backend;
}

/// Runs the real game without a display, on a temporary data folder and a hand-stepped clock. A test fails if the game
/// logs an error that the test did not take with TakeErrors.
class GameFixture : public testing::Test {
protected:
    static constexpr int DefaultPatience = 3600;

    GameFixture();
    ~GameFixture() override;

    /// Makes the game from `options` and returns before its first frame.
    void Launch();
    /// Launches, unless that was done, and runs until the start-up is over.
    void Start();
    /// Restarts in place, and runs until the start-up is over.
    void Restart();
    /// Quits as closing the window does. The data folder stays, for the next Start.
    void Quit() { game.reset(); }

    void Frames(int count = 1) { game->GetEngine().Step(count); }
    void Pass(double seconds) { Frames(static_cast<int>(std::ceil(seconds / Runtime::FixedStep))); }
    /// Steps until the condition holds, or throws that `what` did not happen within that many frames.
    void Await(std::string_view what, const std::function<bool()>& condition, int patience = DefaultPatience);
    /// Steps until the condition holds, for what a server answers on threads of its own: a frame of this game takes
    /// far less than a busy machine takes to answer, so the patience is of real time, and the frames leave the server
    /// a little of it each.
    void AwaitServer(std::string_view what, const std::function<bool()>& condition,
                     std::chrono::seconds patience = std::chrono::seconds(30));
    void SetFocus(bool hasFocus) { Runtime::Current().focusChanged(hasFocus); }
    /// Moves the clocks of the game and of its server to noon of that day, this one or one of the six after it.
    void GoToNoonOf(std::chrono::weekday day);

    [[nodiscard]] AppController& App() { return game->App(); }
    /// The built-in server's tables and handlers.
    [[nodiscard]] Server::Backend& Backend();
    /// From the app context, or the global one behind it.
    template <class T>
    [[nodiscard]] T& Resolve() {
        return App().Context().Resolve<T>();
    }

    /// Replaces the records of the config `name` with those that `yaml` writes, as a config refresh brings them. With
    /// `announce`, the game hears of the update as it does after a refresh.
    void ServeConfig(std::string_view name, std::string_view yaml, bool announce = false);

    /// The error lines since the last call.
    [[nodiscard]] std::vector<std::string> TakeErrors() { return std::exchange(_log.errors, {}); }
    /// The sounds that the game asked to play and its sounds do not define, since it started.
    [[nodiscard]] std::vector<std::string> MissedSounds() const;

    TemporaryFolder dataFolder;
    GameOptions options;
    /// The lessons stand in the way of what most tests do, so they play only where a test asks for them; the stored
    /// setting is written at each launch.
    bool tutorialEnabled = false;
    /// Leaving the game plans the reminders, whose texts a test's own configs may lack.
    bool remindersEnabled = true;
    /// The moment, in Unix seconds, at which the game's clock starts, for a test whose events, themes or offers follow
    /// the day; else the machine's.
    std::optional<double> startDate;
    std::optional<Game> game;

private:
    Log::Capture _log;
};

}  // namespace QFN
