// The whole game started on content or a data folder of which one file is damaged or lost.
#include "account/login/AccountManager.h"
#include "account/player/PlayerManager.h"
#include "account/save/GameSaver.h"
#include "config/ConfigUtils.h"
#include "engine/Engine.h"
#include "engine/assets/bundle/BundleList.h"
#include "engine/system/Settings.h"
#include "support/FileDamage.h"
#include "support/GameFixture.h"
#include "support/SavedStars.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/widgets/behaviours/Notice.h"

namespace QFN {
namespace {

namespace fs = std::filesystem;

class DamagedFiles : public GameFixture {
protected:
    PlayerManager& Players() { return Resolve<PlayerManager>(); }

    /// The player's progress here: the stage of the first level.
    int& Stars() { return SavedStars(Players().Player().PlayerDO()); }

    void WinAndQuit() {
        Start();
        Stars() = 2;
        Players().Save(true);
        Pass(1);
        Quit();
    }

    /// Starts on a copy of `pristine` with one file damaged; answers the stars that the player then has.
    int StarsAfter(const Path& pristine, const Path& file, FileDamage damage) {
        for (const auto& entry : fs::directory_iterator(dataFolder.path)) fs::remove_all(entry.path());
        fs::copy(pristine, dataFolder.path, fs::copy_options::recursive);
        Inflict(damage, dataFolder.path / file);
        Start();
        Pass(1);
        // A game that the server gave back is taken at the first change of screen.
        AccountManager::UpdateUserProfile();
        const int stars = Stars();
        Quit();
        std::ignore = TakeErrors();
        return stars;
    }

    [[nodiscard]] bool IsOpen(ModalsType type) { return Resolve<IModalsManager>().IsShowingModal(type); }
};

TEST_F(DamagedFiles, AShippedFileThatIsDamagedOrMissingStopsTheStartNamingIt) {
    const TemporaryFolder content;
    for (const auto& entry : fs::directory_iterator(Engine::BuiltContentDir())) {
        if (entry.path().filename() != ConfigUtils::FolderName)
            create_symlink(entry.path(), content.path / entry.path().filename());
    }
    const Path configs = content.path / ConfigUtils::FolderName;
    fs::create_directory(configs);
    // The manifest, and a config of each kind.
    std::vector<Path> chosen{configs / ConfigUtils::ManifestFileName};
    for (const auto& entry : fs::directory_iterator(Engine::BuiltContentDir() / ConfigUtils::FolderName)) {
        const Path link = configs / entry.path().filename();
        create_symlink(entry.path(), link);
        if (link.filename().string().starts_with("FBLevelConfig-") ||
            link.filename().string().starts_with("LivesConfig-"))
            chosen.push_back(link);
    }
    ASSERT_EQ(chosen.size(), 3u);
    chosen.push_back(content.path / BundleList::File);
    options.engine.contentDir = content.path;
    for (const Path& file : chosen) {
        for (const FileDamage damage : {FileDamage::Garbled, FileDamage::Removed}) {
            SCOPED_TRACE(fmt::format("{} {}", file.filename().string(), NameOf(damage)));
            const Path original = fs::read_symlink(file);
            Inflict(damage, file);
            EXPECT_THAT([&] { Launch(); },
                        testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(file.string())));
            fs::remove_all(file);
            create_symlink(original, file);
        }
    }
    std::ignore = TakeErrors();
}

/// Offline, and with the built-in server.
class DamagedDataFolder : public DamagedFiles, public testing::WithParamInterface<bool> {};

TEST_P(DamagedDataFolder, APlayerWhoWonLevelsKeepsThemWhateverBefallsAnyOneFile) {
    options.offline = GetParam();
    WinAndQuit();
    const TemporaryFolder pristine;
    fs::copy(dataFolder.path, pristine.path, fs::copy_options::recursive);
    std::vector<Path> files;
    for (const auto& entry : fs::recursive_directory_iterator(pristine.path)) {
        const Path file = fs::relative(entry.path(), pristine.path);
        // The server keeps its own data, and "lock" only marks the folder as taken.
        if (entry.is_regular_file() && *file.begin() != "Server" && file != "lock" &&
            (file.parent_path() != ConfigUtils::FolderName || file.filename() == ConfigUtils::ManifestFileName ||
             file.filename().string().starts_with("LivesConfig-"))) {
            files.push_back(file);
        }
    }
    EXPECT_GE(files.size(), 6u);
    if (!options.offline) {
        EXPECT_TRUE(std::ranges::any_of(files, [](const Path& file) { return file.parent_path() == "Configs"; }))
            << "a config that the server gave is kept in the data folder";
    }
    // Read at the start when they are there, which a won level does not leave.
    for (const char* read : {"notifications.json", "dynamic-links.json", "cache_manifest.txt"}) {
        if (std::ranges::find(files, Path(read)) == files.end()) files.emplace_back(read);
    }
    std::vector<FileDamage> damages(std::begin(AllFileDamage), std::end(AllFileDamage));
    for (const FileDamage odd : OddFiles)
        if (std::ranges::find(damages, odd) == damages.end()) damages.push_back(odd);
    for (const Path& file : files) {
        for (const FileDamage damage : damages) {
            SCOPED_TRACE(fmt::format("{} {}", file.string(), NameOf(damage)));
            EXPECT_EQ(StarsAfter(pristine.path, file, damage), 2);
            if (damage == FileDamage::Link && fs::exists(pristine.path / file)) {
                // Neither read nor written through: what it points at keeps its bytes.
                FileSystem plain({}, {});
                EXPECT_EQ(plain.Read(LinkTargetOf(dataFolder.path / file)), plain.Read(pristine.path / file));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, DamagedDataFolder, testing::Bool(),
                         [](const auto& info) { return info.param ? "Offline" : "Online"; });

TEST_F(DamagedFiles, SaysSoOnceWhenTheGameAndItsCopyAreBothLostUnlessTheServerHasIt) {
    for (const bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        options.offline = offline;
        for (const auto& entry : fs::directory_iterator(dataFolder.path)) fs::remove_all(entry.path());
        WinAndQuit();
        Inflict(FileDamage::Garbled, dataFolder.path / "Game.bin");
        Inflict(FileDamage::Garbled, dataFolder.path / "Game.copy.bin");
        Start();
        Pass(2);
        AccountManager::UpdateUserProfile();
        EXPECT_EQ(IsOpen(ModalsType::ProgressLost), offline);
        EXPECT_EQ(Stars(), offline ? 0 : 2);
        Quit();
        std::ignore = TakeErrors();
        Start();
        Pass(2);
        EXPECT_FALSE(IsOpen(ModalsType::ProgressLost));
        Quit();
    }
}

TEST_F(DamagedFiles, TellsThePlayerOnceWhenTheDiskRefusesASaveAndKeepsTheWinForWhenItTakesOne) {
    options.offline = true;
    Start();
    bool full = true;
    System<FileSystem>().beforeOperation = [&](FileSystem::Operation operation, const Path& path) {
        if (full && operation == FileSystem::Operation::Write && path.filename() == "Game_Temp.bin")
            throw FileError("No space left on device");
    };
    Stars() = 2;
    Players().Save(true);
    Pass(1);
    EXPECT_EQ(Resolve<Notice>().ShownTextId(), "SAVE_FAILED_TEXT");
    Pass(10);
    EXPECT_EQ(Resolve<Notice>().ShownTextId(), "");
    Players().Save(true);
    Pass(GameSaver::RewriteDelay + 1);
    EXPECT_EQ(Resolve<Notice>().ShownTextId(), "");
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("No space left on device")));

    // Nothing else asks for a save: the game tries again by itself.
    full = false;
    Pass(GameSaver::RewriteDelay + 1);
    EXPECT_EQ(Resolve<Notice>().ShownTextId(), "SAVE_WORKS_AGAIN_TEXT");
    Quit();
    Start();
    EXPECT_EQ(Stars(), 2);
}

// A disk that stays full fails each save of the game and of its settings alike: a failure is told once a minute for
// each kind, where each try was, so that a minute of play on it leaves a line of each.
TEST_F(DamagedFiles, TellsEachFailureOfADiskThatStaysFullOnceAMinute) {
    Start();
    System<FileSystem>().beforeOperation = [](FileSystem::Operation operation, const Path&) {
        if (operation == FileSystem::Operation::Write) throw FileError("No space left on device");
    };
    for (int second = 0; second < 60; ++second) {
        // As a switch of the settings' page changes them.
        System<Settings>().SetInt("tamsprig.test.switch", second % 2);
        if (second % 10 == 0) Players().Save(true);
        Pass(1);
    }
    std::map<std::string, int> told;
    for (const std::string& line : TakeErrors()) ++told[line.substr(0, line.find_first_of(":\n"))];
    EXPECT_EQ(told["Saving the settings failed"], 1);
    for (const auto& [kind, count] : told) EXPECT_EQ(count, 1) << kind;
}

}  // namespace
}  // namespace QFN
