/*
 * Plays seeded bot games on two fixed boards, a heavy one with the new assist and a plain one with
 * the classic assist. The same games can be timed, merely played and counted, or folded into a
 * digest. The game loop is written out three times, in MixGames, TimeMoves and PlayGames. The
 * three must stay alike, or the profile and the digest no longer speak for the games that are
 * timed.
 */
#include <ctime>
#include <numeric>

#include "match3/model/BoardPicture.h"
#include "match3/model/LevelDto.h"
#include "sim/Commands.h"

namespace QFN::Sim {
namespace {

using namespace Match3;
using enum GoalType;

constexpr int MovesPerGame = 30;

/// The largest board, with long cascades and much for the assist to weigh.
constexpr std::string_view HeavyBoard = R"(
    ?^ ?^ ?^ ?^ ?^ ?^ ?^ ?^ ?^ ?^ ?^
    ?g ?g ?g ?g ?g ?g ?g ?g ?g ?g ?g
    ?g ?g !  ?g ?g %  ?g ?g !  ?g ?g
    ?g ?g ?g ?g ?g ?g ?g ?g ?g ?g ?g
    ?g ?i ?g ?g %  ?g *  ?g ?g ?i ?g
    ?g ?g ?g ?g ?g ?g ?g ?g ?g ?g ?g
    ?g ?g ?g c  ?g %  ?g c  ?g ?g ?g
    ?g ?g ?g ?g ?g ?g ?g ?g ?g ?g ?g
    .  .  ?g ?g ?g ?g ?g ?g ?g .  .
    s  .  ?g ?g c  c  c  ?g ?g d  .
    ?_ ?_ ?_ ?_ ?_ ?_ ?_ ?_ ?_ ?_ ?_)";
// Gives the meaning of the letters used in the picture above; a letter added there needs an entry
// here.
const BoardLegend HeavyLegend = {{'g', "BackDouble"},
                                 {'i', "IceLayerCount=3"},
                                 {'c', "Sticker AdjacentHp=3"},
                                 {'s', "Soda Red"},
                                 {'d', "DynamiteBox Blue"}};

/// Time that this thread spent computing, which other programs on the machine do not add to.
double CpuSeconds() {
    // The clock is the calling thread's own, so two readings can be compared only if the same
    // thread took both.
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

// The five low bits allow five kinds of tile. SetupGoals comes last, once the turns and the goals
// are in place.
LevelStage MakeLevel(Grid board, OrderedMap<GoalType, int> goals) {
    LevelStage level{{.Grid = std::move(board), .UsedKinds = TileKindsFromInt(0b11111)}, "bench"};
    level.TurnsLimit = MovesPerGame;
    level.TileKindGoals = std::move(goals);
    level.SetupGoals();
    return level;
}

LevelStage HeavyLevel() {
    return MakeLevel(ParseBoardPicture(HeavyBoard, HeavyLegend), {{Red, 120}, {Stickers, 0}, {SodaBottle, 0}});
}

LevelStage PlainLevel() {
    // The first row is written here and the loop adds eight more, each after a slash, which makes
    // nine.
    std::string picture = "?^ ?^ ?^ ?^ ?^ ?^ ?^ ?^ ?^";
    for (int row = 1; row < 9; ++row) picture += "/? ? ? ? ? ? ? ? ?";
    return MakeLevel(ParseBoardPicture(picture), {{Red, 100}});
}

/// 64-bit FNV-1a.
void Mix(std::uint64_t& digest, std::string_view text) {
    // The cast matters where char is signed: the byte 0xE9 would otherwise widen to a negative
    // number and flip the digest's upper bits too. The product is meant to wrap at 64 bits.
    for (const char letter : text) digest = (digest ^ std::uint8_t(letter)) * 0x100000001b3u;
}

/// Plays the games of seeds 1 to `games` as the bench does and mixes in every move's input, log, board and goals.
void MixGames(std::uint64_t& digest, const LevelStage& level, RulesTuning tuning, bool newAssist, int games) {
    tuning.Assist.NewAssistConstants.value().Enabled = newAssist;
    for (int seed = 1; seed <= games; ++seed) {
        BotGame game(level, tuning, std::uint32_t(seed));
        // Takes in the board before the first move, so a change to the set-up shows even if no
        // move follows.
        Mix(digest, GridDto::ToDto(game.Board).ToJson());
        // IsOver is asked first, so no move is searched for in a finished game. A game also ends
        // here when the bot finds no move.
        while (const auto move = game.IsOver() ? std::nullopt : game.PickMove(PickLogic::Random)) {
            Mix(digest, game.Play(*move).ToString());
            Mix(digest, GridDto::ToDto(game.Board).ToJson());
            Mix(digest, fmt::format("{} {} {} {} {}", game.RemainingMoves, game.Result, game.ShuffleCount,
                                    game.Goals.GoalProgressLeft.ToString(), game.Goals.AccumulativeNonLimitedScore));
        }
    }
}

/// Plays random moves, game after game, until the time is spent, and answers the seconds of each. A move is timed
/// with the search for it, and the first of a game with the set-up.
std::vector<double> TimeMoves(const LevelStage& level, RulesTuning tuning, bool newAssist, double seconds) {
    // The tuning is this function's own copy, so the switch does not reach the caller's.
    // NewAssistConstants must hold a value.
    tuning.Assist.NewAssistConstants.value().Enabled = newAssist;
    std::vector<double> times;
    double now = CpuSeconds();
    const double end = now + seconds;
    // The time is looked at only between games. The last game is played to its end, so the total
    // runs somewhat over.
    for (std::uint32_t seed = 1; now < end; ++seed) {
        BotGame game(level, tuning, seed);
        while (const auto move = game.IsOver() ? std::nullopt : game.PickMove(PickLogic::Random)) {
            game.Play(*move);
            // One reading ends this move and starts the next, so no time is lost between them.
            // Readings of 1.000, 1.004 and 1.009 seconds give moves of 4 and 5 ms, and the set-up
            // of a new game falls into its first move.
            const double before = std::exchange(now, CpuSeconds());
            times.push_back(now - before);
        }
    }
    return times;
}

}  // namespace

void Bench(const RulesTuning& tuning) {
    constexpr double Seconds = 2;
    std::vector<double> times = TimeMoves(HeavyLevel(), tuning, true, Seconds);
    // Sorted so that percentiles can be read by index: of 200 moves, the median is at 100 and the
    // 99th percentile at 198. At least one move must have been timed.
    std::ranges::sort(times);
    fmt::print("11x11 with blockers, new assist, {} moves: median {:.2f} ms, 99th percentile {:.2f} ms\n", times.size(),
               times[times.size() / 2] * 1000, times[times.size() * 99 / 100] * 1000);

    // Here the total counts, not the spread: 500 moves in 2 seconds of computing print as 250.
    times = TimeMoves(PlainLevel(), tuning, false, Seconds);
    fmt::print("plain 9x9, five colours, classic assist, {} moves; moves a second:\n{:.0f}\n", times.size(),
               double(times.size()) / std::accumulate(times.begin(), times.end(), 0.0));
}

int PlayGames(const RulesTuning& tuning, int plainGames, int heavyGames) {
    int moves = 0;
    const auto play = [&](const LevelStage& level, bool newAssist, int games) {
        // A fresh copy for each board, as the two differ in the assist.
        RulesTuning played = tuning;
        played.Assist.NewAssistConstants.value().Enabled = newAssist;
        for (int seed = 1; seed <= games; ++seed) {
            BotGame game(level, played, std::uint32_t(seed));
            while (const auto move = game.IsOver() ? std::nullopt : game.PickMove(PickLogic::Random)) {
                game.Play(*move);
                ++moves;
            }
        }
    };
    play(PlainLevel(), false, plainGames);
    play(HeavyLevel(), true, heavyGames);
    return moves;
}

std::uint64_t DigestGames(const RulesTuning& tuning, int plainGames, int heavyGames) {
    // The start value of 64-bit FNV-1a. Both boards feed one running digest, so their order and
    // the numbers of games are part of the result.
    std::uint64_t digest = 0xcbf29ce484222325u;
    MixGames(digest, PlainLevel(), tuning, false, plainGames);
    MixGames(digest, HeavyLevel(), tuning, true, heavyGames);
    return digest;
}

}  // namespace QFN::Sim
