#pragma once

#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/Game.h"
#include "base/Data.h"
#include "base/Math.h"
#include "drive/LevelPlayer.h"
#include "drive/Road.h"
#include "engine/runtime/Runtime.h"

namespace QFN {

class Node;

/// A command that could not do what it was asked.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Plays the real game on a hand-stepped clock, touching it only as a player can. Owned by `tamsprig-drive` or a test.
/// Points are pixels from the screen's bottom left corner, but in the text commands from its top left one, as in a
/// screenshot. A node's name may be a path: "Panel/close" is a `close` anywhere inside a `Panel`.
class Driver {
public:
    static constexpr int DefaultPatience = 1800;
    static constexpr int MonkeyCheckFrames = 6000;
    static constexpr size_t MonkeyTrailLength = 80;
    /// A date in the data folder that the clock of the driver's own game has not reached yet. Stepped by hand, that
    /// clock runs ahead of the machine's; a driver that starts on the folder again goes on from this date, however the
    /// last one ended, as if a few seconds had passed in between.
    static constexpr std::string_view ClockFile = "DriverClock.txt";
    static constexpr double ClockLeadSeconds = 10;

    /// Makes the game, and steps its clock from where the last one on its data folder got to. A sign-in service's
    /// question is cancelled, as by a player who never meant to sign in, until the command "sign-in NAME" names the
    /// account to pick.
    explicit Driver(GameOptions options);
    /// Plays a game that somebody else owns.
    explicit Driver(Game& game);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    ~Driver();

    /// Runs one text command. The answer holds "ok" and, on a failure, "reason".
    [[nodiscard]] Data Execute(std::string_view line);
    [[nodiscard]] Game& GetGame() const { return *_game; }
    [[nodiscard]] bool HasQuit() const { return !_game; }

    void Frames(int count = 1, float realSeconds = Runtime::FixedStep);
    /// Steps until the condition holds, or throws that `what` did not happen within that many frames.
    void Await(std::string_view what, const std::function<bool()>& condition, int patience = DefaultPatience);
    /// Waits as a player who sets the phone aside: a frame comes each `IdleFrameSeconds` of the clock, so a wait of
    /// half an hour costs a few thousand frames' work rather than a hundred thousand. Throws that `what` did not
    /// happen within `patienceSeconds`.
    void Idle(std::string_view what, const std::function<bool()>& condition, double patienceSeconds);
    static constexpr float IdleFrameSeconds = 1;

    /// Throws if there is no such node on screen, or if a tap on it would land on something else.
    void Tap(std::string_view name);
    /// As Tap, but a control that is switched off there is an error, for the tap would do nothing.
    void TapEnabled(std::string_view name);
    void Tap(Vec2 point);
    void Drag(Vec2 from, Vec2 to, int frames = 12);
    void Back();
    /// Types into the control that has the keyboard's focus, as a player's keyboard would; throws if none has it.
    void Type(std::string_view text);
    /// Taps the field of that name, so that it takes the focus, clears it key by key and types into it.
    void Type(std::string_view field, std::string_view text);
    /// Presses one key of the keyboard: "enter", "backspace", "delete", "left", "right", "home" or "end".
    void Press(std::string_view key);
    /// Taps, swipes, drags and presses back at random for that many frames, and runs CheckWayOut each
    /// `MonkeyCheckFrames`, going on from where it leaves the game. Throws at the first error line. Answers how many
    /// checks passed, as "checks", and in how many of them a board took a move, as "moves".
    Data::Map Monkey(int frames, uint64_t seed);
    /// The monkey's latest touches, oldest first: the frame, the screen and front pop-up, what the touch did and the
    /// node it met.
    [[nodiscard]] const std::deque<std::string>& MonkeyTrail() const { return _monkeyTrail; }
    /// Throws unless a level on screen takes the bot's move and the player can then leave for a map or the globe.
    /// Answers whether a board took a move.
    bool CheckWayOut();
    void Shot(const Path& file);

    /// Something on screen that a tap would press: the path of its node, and where the tap lands.
    struct Button {
        std::string path;
        Vec2 point;
    };
    /// Each node that a tap on something drawn would press, once, front first.
    [[nodiscard]] std::vector<Button> Buttons() const;
    /// Goes home, then taps each button there, and in what a tap opens each button that it brings, to that depth: a way
    /// of taps is walked from home, and each screen and pop-up is looked into once. Goes home after each way. Answers
    /// how many ways were walked, the screens and pop-ups that they reached, and the ways that could not get home.
    Data::Map Explore(int depth);
    static constexpr int ExploreSettleFrames = 60;
    static constexpr size_t ExploreMostWays = 600;

    /// The nodes of that name that are active, on screen and not transparent.
    [[nodiscard]] std::vector<Node*> FindVisible(std::string_view name) const;
    /// Whether anything inside the node is drawn where it can be seen.
    [[nodiscard]] static bool IsSeen(const Node& node);
    /// On the screen, of the first visible node of that name.
    [[nodiscard]] std::optional<Rect> Bounds(std::string_view name) const;
    /// Where a tap would reach a node of that name.
    [[nodiscard]] std::optional<Vec2> TapPoint(std::string_view name) const;
    [[nodiscard]] Data Tree(std::string_view name) const;
    /// The timings cover the frames since it was last asked.
    [[nodiscard]] Data State();

    /// Whether each frame also builds its draw list, as it would in a window.
    bool preparesFrames = false;
    LevelPlayer level{*this};
    Road road{*this};

private:
    /// Keeps the clock file ahead of the game's clock.
    void KeepClock();

    std::optional<Game> _ownGame;
    Game* _game;
    /// Empty when somebody else owns the game.
    Path _clockFile;
    double _clockKeptUntil = 0;
    int _errorsAtStart;
    std::vector<float> _frameMilliseconds;
    std::deque<std::string> _monkeyTrail;
};

}  // namespace QFN
