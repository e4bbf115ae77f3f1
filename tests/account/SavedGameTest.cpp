/*
 * Tests how a game is encoded and how its file survives failures, from single bytes up to debug
 * slots. A save involves the game file, a copy of it, and settings that hold its digest and owner;
 * loading accepts a game only if these agree, and otherwise tries to recover. The SaveFile fixture
 * acts out crashes by making file operations throw and then reopening the same folder with a new
 * runtime. Games are told apart by their save number, so a test can see which one came back, with
 * 0 meaning that none did.
 */
#include "account/profile/ProfileManager.h"
#include "account/save/LocalGameSave.h"
#include "app/debug/LocalSavesManager.h"
#include "base/Data.h"
#include "base/Log.h"
#include "codec/Codec.h"
#include "codec/Reflection.h"
#include "core/device/MultiDevice.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Tasks.h"
#include "engine/system/Settings.h"
#include "saved_game/GameSerializer.h"
#include "support/FileDamage.h"

namespace QFN {
namespace {

// The bytes are spelled out because saved games depend on them: a change made to both the encoder
// and the decoder would still pass a round trip. The last check shows that a player of nothing but
// defaults takes no bytes.
TEST(SavedGameRecords, KeepTheirWireForm) {
    PBGame::TradingCardState card;
    card.TapOverCard = 1;
    card.Type = 4;
    // Encoded through the base type, the form in which a derived state has to keep its own fields.
    EXPECT_EQ(ToHex(Codec::Encode<PBGame::StateBase>(card)), "aa060210011004");
    EXPECT_EQ(ToHex(Codec::Encode(PBGame::CrewMember{3, "ab"})), "080312026162");
    EXPECT_EQ(ToHex(Codec::Encode(PBGame::PBFurryPalsPersistentData())), "10ffffffffffffffffff01");
    EXPECT_EQ(ToHex(Codec::Encode(PBGame::PBInventory{.Boosters = {{"a", 0}}})), "0a050a01611000");
    EXPECT_TRUE(GameSerializer::Serialize({}).empty());
}

// Every field is filled, so one that the codec forgets shows up as a difference in the bytes. The
// snapshot must also be a deep copy, or a save running in the background could see later changes.
TEST(SavedGameRecords, SurviveARoundTripAndASnapshotSharesNothing) {
    auto original = Codec::Filled<PBGame::PBPlayer>();
    original.WorldCity->Placeables.push_back(std::make_shared<PBGame::PBBuilding>(Codec::Filled<PBGame::PBBuilding>()));
    const Bytes bytes = GameSerializer::Serialize(original);
    EXPECT_EQ(GameSerializer::Serialize(GameSerializer::Deserialize(bytes)), bytes);

    const PBGame::PBPlayer snapshot = GameSerializer::Snapshot(original);
    std::set<const void*> held;
    // Walks a record by its reflected types and notes the address of each shared object. One set
    // serves both walks, so an object held by the original and the snapshot, or twice by either,
    // fails on its second insertion. It is a std::function because a lambda cannot call itself by
    // name.
    const std::function<void(const Codec::ValueType&, const void*)> expectUnseen = [&](const auto& type, auto* value) {
        using enum Codec::Kind;
        if (type.kind == List || type.kind == Map) {
            type.forEach(value, [&](const void*, const void* element) { expectUnseen(*type.element, element); });
        } else if (type.kind == Optional && type.content(value)) {
            expectUnseen(*type.element, type.content(value));
        } else if (type.kind == Record || type.kind == Shared) {
            const void* record = type.kind == Shared ? type.content(value) : value;
            // Only shared objects are noted. A record held by value may have the same address as
            // the record around it, when it is the first field.
            EXPECT_TRUE(type.kind == Record || held.insert(record).second) << type.record().name << " is shared";
            for (const auto& field : type.record().fields)
                expectUnseen(*field.type, static_cast<const char*>(record) + field.offset);
        }
    };
    expectUnseen(Codec::ValueTypeOf<PBGame::PBPlayer>, &original);
    expectUnseen(Codec::ValueTypeOf<PBGame::PBPlayer>, &snapshot);
    // Guards against a walk that passes because it visited almost nothing.
    EXPECT_GT(held.size(), 20u);
    EXPECT_EQ(GameSerializer::Serialize(snapshot), bytes);
}

/// The save file on its own. A game is told from another by its number; a new player's is 0.
class SaveFile : public testing::Test {
protected:
    SaveFile() { Reopen(); }

    // Stands for a restart: the old runtime is destroyed before the new one opens the folder.
    // Files stay, but anything held in memory goes, including a failure hook set on the old file
    // system.
    void Reopen() {
        runtime.reset();
        runtime.emplace().Install<FileSystem>(Path(), folder->path);
    }
    static Bytes GameNumber(int number) { return GameSerializer::Serialize({.SaveNumber = number}); }
    static int LoadedNumber() { return LocalGameSave::Load().player.SaveNumber; }
    /// As a start of the game does it.
    LocalGameSave::Loaded Restart() {
        Reopen();
        // The identity comes first, because whether a save is accepted depends on the user id that
        // it belongs to.
        LocalGameSave::RestoreIdentity();
        return LocalGameSave::Load();
    }
    static FileSystem& Files() { return System<FileSystem>(); }

    /// Saves while one step of the disk fails, or that step and all after it. False if the save has no such step.
    static bool SaveFailingAt(int number, int step, bool staysDead) {
        // Shared with the hook, which outlives this function when the disk stays dead.
        const auto count = std::make_shared<int>(0);
        Files().beforeOperation = [=](auto, auto) {
            if (const int now = (*count)++; now == step || (staysDead && now > step)) throw FileError("Disk full");
        };
        const bool stored = LocalGameSave::Store(GameNumber(number));
        // With a disk that stays dead the hook is left in place, and only Reopen removes it.
        if (!staysDead) Files().beforeOperation = {};
        // A save that lost a step says so, or the player could not be told.
        if (*count > step) EXPECT_FALSE(stored) << "step " << step;
        // True if the step was reached at all. Callers raise the step until this is false, and so
        // try every step of a save without knowing how many there are.
        return *count > step;
    }

    // Members are destroyed in reverse order, so the runtime goes before its folder and the log
    // outlives both. Folder and runtime are optional so that a test can replace them midway.
    Log::Capture log;
    std::optional<TemporaryFolder> folder{std::in_place};
    std::optional<Runtime> runtime;
};

TEST_F(SaveFile, StartsANewPlayerAndThenKeepsThem) {
    const auto [player, error, lost] = LocalGameSave::Load();
    EXPECT_EQ(player.Wallet->WalletCurrency.at("regular").Earned, 1000);
    EXPECT_EQ(player.Inventory->Boosters.at("shovel"), 3);
    EXPECT_NEAR(player.InstallDate, Time::UnixNow(), 1);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(lost);

    // The asynchronous save may still be under way when the next one starts. The later save must
    // win all the same, with its digest in the settings.
    std::ignore = LocalGameSave::StoreAsync({.SaveNumber = 1});
    LocalGameSave::Store(GameNumber(2));
    Reopen();
    EXPECT_EQ(LoadedNumber(), 2);
    EXPECT_EQ(Files().Read(LocalGameSave::GetFilename()), GameNumber(2));
    EXPECT_EQ(System<Settings>().GetString("SaveHMAC"), LocalGameSave::GetSaveHMAC(GameNumber(2)));
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

// Saves game 2 and then game 3 over game 1, stopping each at every possible step. In one half the
// first failure ends the process; in the other the game carries on and saves again. Whatever
// happens, a whole game has to load.
TEST_F(SaveFile, LeavesTheOldOrTheNewGameWhereverTwoSavesInARowStop) {
    int cases = 0;
    for (const bool firstKills : {true, false}) {
        for (int first = 0, second = 0;; ++second) {
            SCOPED_TRACE(fmt::format("steps {} and {}, the first kills: {}", first, second, firstKills));
            runtime.reset();
            folder.emplace();
            Reopen();
            LocalGameSave::Store(GameNumber(1));
            // The first save has no such step, so every pair for this value of firstKills has been
            // tried.
            if (!SaveFailingAt(2, first, firstKills)) break;
            if (firstKills) {
                Reopen();
                ASSERT_THAT(LoadedNumber(), testing::AnyOf(1, 2));
            }
            // Read straight from the file, without the recovery that loading would do, to know
            // which game the second save is about to replace.
            const int before = GameSerializer::Deserialize(Files().Read(LocalGameSave::GetFilename())).SaveNumber;
            const bool failed = SaveFailingAt(3, second, true);
            Reopen();
            // Or the first of the two, where it stopped after its digest was stored.
            ASSERT_THAT(LoadedNumber(), testing::AnyOf(failed ? before : 3, 3, failed ? 2 : 3));
            ++cases;
            // Once the second save runs through, the first one fails a step later. The -1 becomes
            // 0 through the loop's own increment.
            if (!failed) std::tie(first, second) = std::pair(first + 1, -1);
        }
    }
    // Fails if the loops end early, for instance because the hook is no longer called.
    EXPECT_GT(cases, 300);
}

// Every fault hits a single file or setting, so the remaining ones must be enough to bring back
// game 2 and the user id.
TEST_F(SaveFile, LosesNothingWhenAnyOneFileIsDamagedOrLostOrTheSettingsAreChanged) {
    // Each names a file of the data folder.
    std::vector<std::pair<std::string, std::function<void(const Path&)>>> faults;
    for (const char* file : {"Game.bin", "Game.copy.bin", "settings.json"}) {
        for (const FileDamage damage : AllFileDamage) {
            faults.emplace_back(fmt::format("{} {}", file, NameOf(damage)),
                                [=](const Path& data) { Inflict(damage, data / file); });
        }
    }
    // Takes copies: a value may be a temporary that is gone before the fault is inflicted.
    const auto edit = [&](std::string key, std::string value) {
        return [=](const Path& data) {
            // A file system of its own, because the runtime is already closed when the fault is
            // inflicted.
            FileSystem files({}, {});
            auto values = Data::FromJson(AsText(files.Read(data / "settings.json")))->AsMap();
            values.insert_or_assign(key, value);
            files.Write(data / "settings.json", AsBytes(Data(values).ToJson()));
        };
    };
    faults.emplace_back("another digest", edit("SaveHMAC", LocalGameSave::GetSaveHMAC(GameNumber(99))));
    faults.emplace_back("another owner", edit("SaveUser", "someone else"));
    faults.emplace_back("a digest pending", edit("SaveHMACPending", "not this one"));

    for (const auto& [name, inflict] : faults) {
        SCOPED_TRACE(name);
        runtime.reset();
        folder.emplace();
        Reopen();
        const std::string userId = MultiDevice::GetUserId();
        LocalGameSave::Store(GameNumber(1));
        LocalGameSave::Store(GameNumber(2));
        // Closed before the damage, as a fault between two runs of the game.
        runtime.reset();
        inflict(folder->path);
        const auto [player, error, lost] = Restart();
        EXPECT_EQ(player.SaveNumber, 2);
        EXPECT_FALSE(lost);
        EXPECT_EQ(MultiDevice::GetUserId(), userId);
        // Whatever was taken is whole again, so that the next fault costs nothing either.
        Reopen();
        EXPECT_EQ(LoadedNumber(), 2);
        EXPECT_TRUE(Files().Exists(LocalGameSave::GetCopyFilename()));
    }
    log.errors.clear();
}

// The three cases fail for different reasons: both files lack a matching digest, the owner is
// another, or the digest is right but the content cannot be decoded. In each, the player starts
// anew and is told of the loss, and the refused files are kept under new names.
TEST_F(SaveFile, KeepsEveryRefusedFileAndSaysWhenNoCopyCouldBeTaken) {
    const std::function<void()> spoilers[] = {
        [] {
            Files().Write(LocalGameSave::GetFilename(), GameNumber(99));
            Files().Write(LocalGameSave::GetCopyFilename(), GameNumber(99));
        },
        [] { MultiDevice::SetUserId("someone else"); },
        [] { LocalGameSave::Store(AsBytes("\x0a\x7f cut short")); },
    };
    for (int count = 1; const auto& spoil : spoilers) {
        SCOPED_TRACE(count);
        LocalGameSave::Store(GameNumber(1));
        spoil();
        const Bytes spoiled = Files().Read(LocalGameSave::GetFilename());
        const Bytes copy = Files().Read(LocalGameSave::GetCopyFilename());
        const auto [player, error, lost] = LocalGameSave::Load();
        EXPECT_EQ(player.SaveNumber, 0);
        EXPECT_TRUE(lost);
        LocalGameSave::Store(GameNumber(2));
        // The folder is kept through all rounds, so the number in the name grows and earlier
        // refused files are not overwritten.
        EXPECT_EQ(Files().Read(folder->path / fmt::format("Game.rejected-{}.bin", count)), spoiled);
        EXPECT_EQ(Files().Read(folder->path / fmt::format("Game.copy.rejected-{}.bin", count)), copy);
        // Two files are refused per round, the game and its copy, so the log holds 2, 4 and then 6
        // lines.
        EXPECT_EQ(log.Count("was not accepted"), 2 * count++);
    }
    EXPECT_FALSE(Restart().lost);
}

TEST_F(SaveFile, FinishesASaveThatStoppedBeforeItsFileWasMovedIntoPlace) {
    // Fails only the last move of the game file. The save reports failure, yet the new game is
    // complete on disk under another name, and the next start puts it to use.
    Files().beforeOperation = [](FileSystem::Operation operation, const Path& path) {
        if (operation == FileSystem::Operation::Rename && path == LocalGameSave::GetFilename())
            throw FileError("Stopped");
    };
    EXPECT_FALSE(LocalGameSave::Store(GameNumber(1)));
    ASSERT_FALSE(Files().Exists(LocalGameSave::GetFilename()));
    ASSERT_FALSE(Files().Exists(LocalGameSave::GetCopyFilename()));
    const auto [player, error, lost] = Restart();
    EXPECT_EQ(player.SaveNumber, 1);
    EXPECT_FALSE(lost);
    log.errors.clear();
}

// With the settings and the copy both gone, the profile file is the last place that names the
// user. The id is taken from there, but the game is still refused.
TEST_F(SaveFile, TakesBackTheIdsThatLostSettingsHeldFromTheProfileOfAGameWithNoCopy) {
    LocalGameSave::Store(GameNumber(1));
    const std::string userId = MultiDevice::GetUserId();
    Files().Remove(LocalGameSave::GetCopyFilename());
    Files().Write(ProfileFile::LocalPath(), AsBytes(fmt::format(R"({{"uid": "{}"}})", userId)));
    runtime.reset();
    std::filesystem::remove(folder->path / "settings.json");
    const auto [player, error, lost] = Restart();
    EXPECT_EQ(MultiDevice::GetUserId(), userId);
    // No digest is left to check the file by: the server's copy under that id is the player's way back.
    EXPECT_EQ(player.SaveNumber, 0);
    EXPECT_TRUE(lost);

    // Where no game was left, as after a reset, the profile gives no id.
    runtime.reset();
    folder.emplace();
    Reopen();
    // A profile without a game beside it must not bring back the old identity.
    Files().Write(ProfileFile::LocalPath(), AsBytes(R"({"uid": "someone"})"));
    Restart();
    EXPECT_NE(MultiDevice::GetUserId(), "someone");
    log.errors.clear();
}

// A file that cannot be read may still be good. So when the disk works again, the next save moves
// it aside instead of writing over it.
TEST_F(SaveFile, KeepsAFileThatCouldNeitherBeReadNorMoved) {
    LocalGameSave::Store(GameNumber(1));
    Files().beforeOperation = [](auto, auto) { throw FileError("No disk"); };
    // Each failure tells where it came from.
    EXPECT_THAT(LocalGameSave::Load().error,
                testing::AllOf(testing::StartsWith("Sync: Couldn't load local save. exception occured: "),
                               testing::HasSubstr("No disk;\nstacktrace:\n  at ")));
    // Cleared so that the check below sees only the errors of the failed save.
    log.errors.clear();
    EXPECT_FALSE(LocalGameSave::Store(GameNumber(3)));
    EXPECT_THAT(log.errors, testing::Contains(testing::AllOf(testing::HasSubstr("Error saving game to local file.\n"),
                                                             testing::HasSubstr("No diskStack Trace:   at "))));
    log.errors.clear();
    Files().beforeOperation = {};
    LocalGameSave::Store(GameNumber(2));
    EXPECT_EQ(Files().Read(folder->path / "Game.rejected-1.bin"), GameNumber(1));
}

TEST_F(SaveFile, FollowsThePlayerToANewUserId) {
    std::ignore = LocalGameSave::StoreAsync({.SaveNumber = 1});
    LocalGameSave::ChangeOwner("from the server");
    // From here on every file operation fails, which proves that the change of owner was already
    // on disk when the call returned.
    Files().beforeOperation = [](auto, auto) { throw FileError("Stopped"); };
    Reopen();
    EXPECT_EQ(MultiDevice::GetUserId(), "from the server");
    EXPECT_EQ(LoadedNumber(), 1);
}

// Two slots come from the old list and one from a newer file of its own. Converting gives each
// slot its place in the list as index, so 9 becomes 2, and the name comes from the file, not from
// the "x" inside it.
TEST_F(SaveFile, ConvertsAndSortsDebugSlots) {
    const Path slots = LocalSavesManager::SaveDir();
    LocalGameSave::Store(GameNumber(1));
    Files().Write(slots / "old.bin", GameNumber(7));
    Files().Write(slots / "Slots.json",
                  AsBytes(R"({"Slots": [{"Name": "old", "FileName": "old.bin"}, {"FileName": "../Game.bin"}]})"));
    Files().Write(slots / "s9_a.dat.meta", AsBytes(R"({"Name": "new", "SaveSlotIndex": 9, "FileNameV2": "x"})"));
    LocalSavesManager().LoadSlotsDataVer2(true);

    // A second manager, so that the slots come from what the first wrote to disk and not from its
    // memory.
    LocalSavesManager manager;
    manager.LoadSlotsDataVer2(false);
    ASSERT_EQ(manager.Slots.size(), 3u);
    EXPECT_EQ(manager.Slots[2].FileNameV2, "s9_a");
    EXPECT_EQ(manager.Slots[2].SaveSlotIndex, 2);
    // Converting slots must leave the game in play untouched, even though one entry points to a
    // file outside the slots folder.
    EXPECT_EQ(LoadedNumber(), 1);

    const Bytes old = LocalSavesManager::LoadBytesFromSaveFile(manager.Slots[0].FileNameDataFile(), false);
    EXPECT_TRUE(LocalSavesManager::TryLoadSaveGameToLocalStorage(old));
    EXPECT_EQ(LoadedNumber(), 7);
    // A Unix time, a minute back, as the next start moves the game's clock forward to it.
    EXPECT_NEAR(LocalGameSave::Load().player.SaveTime, Time::UnixNow() - 60, 1);
}

}  // namespace
}  // namespace QFN
