// The game killed at random moments of play, and started again on the same data folder. The long form runs by hand:
// TAMSPRIG_KILLS=200 build/release/bin/test_road --gtest_filter='Kills.*'
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "account/save/GameSaver.h"
#include "base/Data.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/FileSystem.h"

namespace QFN {
namespace {

using Clock = std::chrono::steady_clock;

/// The driver in a process of its own: commands go down one end of a socket pair, and the answers, a line of JSON
/// each, come back up it. What it logs goes to a file.
class DriverProcess {
public:
    DriverProcess(const Path& dataFolder, const Path& log) {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("No socket pair");
        _pid = fork();
        if (_pid == 0) {
            const int errors = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (dup2(ends[1], 0) < 0 || dup2(ends[1], 1) < 0 || dup2(errors, 2) < 0) _exit(126);
            execl(DRIVER, DRIVER, "--data-dir", dataFolder.c_str(), nullptr);
            _exit(127);
        }
        close(ends[1]);
        _socket = ends[0];
        if (_pid < 0) throw std::runtime_error("No fork");
    }
    /// One that a failed assertion left running is killed too.
    ~DriverProcess() {
        if (!_status) Kill();
        close(_socket);
    }

    void Send(std::string_view command) {
        const std::string line = fmt::format("{}\n", command);
        // A process that has died is noticed by the next read.
        std::ignore = send(_socket, line.data(), line.size(), MSG_NOSIGNAL);
    }

    /// The next answer. None if the deadline passes first, or if the process has closed its end.
    std::optional<Data> Next(Clock::time_point deadline) {
        while (true) {
            if (const size_t end = _buffer.find('\n'); end != std::string::npos) {
                const std::string line = _buffer.substr(0, end);
                _buffer.erase(0, end + 1);
                if (auto answer = Data::FromJson(line)) return answer;
                throw std::runtime_error(fmt::format("The driver answered '{}'", line));
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || hasClosed) return std::nullopt;
            pollfd ready{.fd = _socket, .events = POLLIN};
            if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t size = read(_socket, chunk, sizeof chunk);
            if (size <= 0) hasClosed = true;
            if (size > 0) _buffer.append(chunk, size);
        }
    }

    /// The status that waitpid reports.
    int Kill() {
        kill(_pid, SIGKILL);
        return Wait();
    }
    int Wait() {
        int status = 0;
        if (!_status) waitpid(_pid, &status, 0), _status = status;
        return *_status;
    }

    bool hasClosed = false;

private:
    pid_t _pid = -1;
    int _socket = -1;
    std::string _buffer;
    std::optional<int> _status;
};

/// A few, unless TAMSPRIG_KILLS asks for more.
int Kills() {
    const char* wanted = std::getenv("TAMSPRIG_KILLS");
    return wanted ? std::atoi(wanted) : 3;
}

std::string Tail(const Path& log) {
    std::ifstream file(log);
    const std::string text(std::istreambuf_iterator<char>(file), {});
    return text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
}

// As the month's days start: the date moved on before anything else is asked, while the game is still starting.
TEST(Driver, MovesTheDateAsItsFirstCommand) {
    const TemporaryFolder folder;
    DriverProcess driver(folder.path / "data", folder.path / "driver.log");
    driver.Send("days 2");
    const std::optional<Data> answer = driver.Next(Clock::now() + std::chrono::minutes(5));
    ASSERT_TRUE(answer) << Tail(folder.path / "driver.log");
    EXPECT_TRUE((*answer)["ok"].AsBool()) << answer->ToJson();
    driver.Send("quit");
    EXPECT_EQ(driver.Wait(), 0) << Tail(folder.path / "driver.log");
}

/// What one run of the game showed of the player before it was killed.
struct Round {
    /// By the frame of the first look at the player after it was won.
    std::map<std::string, int64_t> won;
    std::optional<std::string> lastWon;
    int64_t lastFrame = -1;
    bool hasLooked = false;
};

TEST(Kills, NeverLoseAWinOlderThanTheSaveIntervalNorMakeANewPlayer) {
    // The driver steps the save clock by a fixed step a frame, however fast the machine plays them.
    const auto saveFrames = static_cast<int64_t>(std::ceil(GameSaver::MIN_SAVE_DELAY / Runtime::FixedStep));
    // A level, then a few looks at the player while it waits on the map.
    const std::array<std::string_view, 8> script{"play-level", "state", "frames 100", "state",
                                                 "frames 100", "state", "frames 100", "state"};
    // TAMSPRIG_KILLS_DIR keeps the player and the log for a look afterwards.
    const TemporaryFolder temporary;
    const char* chosen = std::getenv("TAMSPRIG_KILLS_DIR");
    const Path folder = chosen ? Path(chosen) : temporary.path;
    const Path data = folder / "data", log = folder / "driver.log";
    const int kills = Kills();
    std::mt19937 random(kills);
    std::string user;
    /// The levels won at least the save interval before a kill.
    std::set<std::string> kept;
    double levelSeconds = 0;
    int levelsTimed = 0, restartsChecked = 0;

    for (int kill = 0; kill <= kills && !testing::Test::HasFailure(); ++kill) {
        SCOPED_TRACE(fmt::format("after {} kills", kill));
        DriverProcess driver(data, log);
        Round round;
        size_t next = 0;
        driver.Send(script[next++]);
        auto sent = Clock::now();
        // The first run is timed before it is killed, and the last one ends of itself once it has been looked at.
        const bool isLast = kill == kills;
        const auto longest = Clock::now() + std::chrono::minutes(10);
        auto deadline = kill == 0 || isLast
                            ? longest
                            : Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                                 std::uniform_real_distribution<double>(0, 3 * levelSeconds)(random)));
        while (const std::optional<Data> answer = driver.Next(deadline)) {
            const Data& got = *answer;
            ASSERT_TRUE(got["ok"].AsBool()) << got.ToJson() << '\n' << Tail(log);
            if (got.Find("level")) {
                const std::string level = got["level"].AsString();
                EXPECT_FALSE(kept.contains(level)) << level << " was won before a kill, and is played again";
                if (got["won"].AsBool()) round.lastWon = level;
                levelSeconds =
                    (levelSeconds * levelsTimed + std::chrono::duration<double>(Clock::now() - sent).count()) /
                    (levelsTimed + 1);
                ++levelsTimed;
                if (kill == 0 && deadline == longest) {
                    deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                                  std::uniform_real_distribution<double>(0, levelSeconds)(random)));
                }
            } else if (got.Find("frame")) {
                round.lastFrame = got["frame"].AsInt();
                if (round.lastWon) round.won.try_emplace(*std::exchange(round.lastWon, {}), round.lastFrame);
                if (!std::exchange(round.hasLooked, true)) {
                    if (kill > 0 && !user.empty()) ++restartsChecked;
                    if (user.empty()) user = got["user"].AsString();
                    EXPECT_EQ(got["user"].AsString(), user) << "a new player";
                    EXPECT_GE(got["levelsWon"].AsInt(), std::ssize(kept)) << got.ToJson();
                }
                if (isLast) break;
            }
            driver.Send(script[next++ % script.size()]);
            sent = Clock::now();
        }
        if (isLast) {
            driver.Send("quit");
            EXPECT_TRUE(round.hasLooked) << Tail(log);
            EXPECT_EQ(driver.Wait(), 0) << Tail(log);
            break;
        }
        ASSERT_FALSE(driver.hasClosed) << "the driver ended of itself\n" << Tail(log);
        const int status = driver.Kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status << '\n' << Tail(log);
        for (const auto& [level, frame] : round.won) {
            if (frame + saveFrames <= round.lastFrame) kept.insert(level);
        }
    }
    std::cout << fmt::format("{} kills; {} restarts checked; {} levels kept; {:.1f} s a level\n", kills,
                             restartsChecked, kept.size(), levelSeconds);
}

}  // namespace
}  // namespace QFN
