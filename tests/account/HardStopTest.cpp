// The save file on a real disk, in a process that is killed or whose files hit their size limit.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "account/save/LocalGameSave.h"
#include "base/Log.h"
#include "engine/runtime/Runtime.h"
#include "saved_game/GameSerializer.h"

namespace QFN {
namespace {

/// A game told from others by its number, large enough that a save takes a while.
Bytes SavedGameBytes(int number) {
    PBGame::PBPlayer player{.SaveNumber = number};
    const auto city = player.Locations["paris"] = std::make_shared<PBGame::PBLocation>();
    for (int index = 0; index < 2000; ++index) {
        const auto level = city->LevelStates.emplace_back(std::make_shared<PBGame::LevelState>());
        level->SourceUid = fmt::format("paris{}", index);
    }
    return GameSerializer::Serialize(player);
}

int LoadedNumber(const Path& folder) {
    Runtime runtime;
    runtime.Install<FileSystem>(Path(), folder);
    return LocalGameSave::Load().player.SaveNumber;
}

/// A process of its own, which tells the numbers of the games that it has saved down a pipe.
class Child {
public:
    explicit Child(const std::function<void(int report)>& body) {
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("No pipe");
        pid = fork();
        if (pid == 0) {
            close(ends[0]);
            try {
                body(ends[1]);
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        close(ends[1]);
        _report = ends[0];
    }
    /// A child that a failed assertion left running is ended too.
    ~Child() {
        close(_report);
        if (pid > 0 && !_ended) {
            kill(pid, SIGKILL);
            Wait();
        }
    }

    /// The numbers reported, in order, until the child ends or `enough` are read.
    std::vector<int> Reports(size_t enough = SIZE_MAX) {
        std::vector<int> numbers;
        int number = 0;
        while (numbers.size() < enough && read(_report, &number, sizeof number) == sizeof number)
            numbers.push_back(number);
        return numbers;
    }

    /// How it ended, once it has.
    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        _ended = true;
        return status;
    }

    pid_t pid;

private:
    int _report = -1;
    bool _ended = false;
};

void SaveInTurn(const Path& folder, int report, int first, int last) {
    Runtime runtime;
    runtime.Install<FileSystem>(Path(), folder);
    const Log::Capture quiet;
    for (int number = first; number <= last; ++number) {
        LocalGameSave::Store(SavedGameBytes(number));
        if (write(report, &number, sizeof number) != sizeof number) _exit(1);
    }
}

TEST(SaveFileOnADisk, KeepsTheOldOrTheNewGameWhereverTheProcessIsKilled) {
    std::mt19937 random(7);
    std::set<std::string> outcomes;
    // Until both ends are reached: a kill falls where it may.
    for (int round = 0; round < 400 && outcomes.size() < 2; ++round) {
        SCOPED_TRACE(round);
        const TemporaryFolder folder;
        Child child([&](int report) { SaveInTurn(folder.path, report, 1, 1000000); });
        ASSERT_GT(child.pid, 0);
        ASSERT_EQ(child.Reports(1), std::vector{1});
        // The kill falls anywhere in the next save, however long a save takes on this machine.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(child.Reports(1), std::vector{2});
        const auto period =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, period.count())(random)));
        kill(child.pid, SIGKILL);
        EXPECT_TRUE(WIFSIGNALED(child.Wait()));
        const std::vector<int> later = child.Reports();
        const int saved = later.empty() ? 2 : later.back();

        const int loaded = LoadedNumber(folder.path);
        ASSERT_THAT(loaded, testing::AnyOf(saved, saved + 1));
        outcomes.insert(loaded == saved ? "old" : "new");
    }
    // Both ends are reached, or the kills never fell between a write and its digest. Under the sanitizers the
    // window after the replacement is too narrow for a sleep to land in, so only the plain builds ask for it.
#if !defined(__has_feature) || !__has_feature(address_sanitizer)
    EXPECT_EQ(outcomes.size(), 2u);
#endif
}

TEST(SaveFileOnADisk, KeepsTheOldGameWhenTheFilesMayGrowNoFurther) {
    const size_t size = SavedGameBytes(2).size();
    for (const size_t limit : {size_t(1), size / 2, size - 1, size}) {
        SCOPED_TRACE(limit);
        const TemporaryFolder folder;
        Child child([&](int report) {
            SaveInTurn(folder.path, report, 1, 1);
            signal(SIGXFSZ, SIG_IGN);
            const rlimit cap{limit, limit};
            setrlimit(RLIMIT_FSIZE, &cap);
            SaveInTurn(folder.path, report, 2, 3);
        });
        ASSERT_GT(child.pid, 0);
        EXPECT_THAT(child.Reports(), testing::ElementsAre(1, 2, 3));
        EXPECT_EQ(child.Wait(), 0);
        EXPECT_EQ(LoadedNumber(folder.path), limit < size ? 1 : 3);
    }
}

}  // namespace
}  // namespace QFN
