#include "account/records/GameSerializer.h"
#include "account/save/LocalGameSave.h"
#include "app/debug/LocalSavesManager.h"
#include "base/Log.h"
#include "codec/Codec.h"
#include "codec/Reflection.h"
#include "engine/runtime/Tasks.h"
#include "engine/system/Settings.h"
#include "platform/device/MultiDevice.h"

namespace QFN {
namespace {

using namespace PBGame;

TEST(SavedGameRecords, KeepTheirWireForm) {
    TradingCardState card;
    card.TapOverCard = 1;
    card.Type = 4;
    EXPECT_EQ(ToHex(Codec::Encode<StateBase>(card)), "aa060210011004");
    EXPECT_EQ(ToHex(Codec::Encode(CrewMember{3, "ab"})), "080312026162");
    EXPECT_EQ(ToHex(Codec::Encode(PBFurryPalsPersistentData())), "10ffffffffffffffffff01");
    EXPECT_EQ(ToHex(Codec::Encode(PBInventory{.Boosters = {{"a", 0}}})), "0a050a01611000");
    EXPECT_TRUE(GameSerializer::Serialize({}).empty());
}

TEST(SavedGameRecords, SurviveARoundTripAndASnapshotSharesNothing) {
    auto original = Codec::Filled<PBPlayer>();
    original.WorldCity->Placeables.push_back(std::make_shared<PBBuilding>(Codec::Filled<PBBuilding>()));
    const Bytes bytes = GameSerializer::Serialize(original);
    EXPECT_EQ(GameSerializer::Serialize(GameSerializer::Deserialize(bytes)), bytes);

    const PBPlayer snapshot = GameSerializer::Snapshot(original);
    std::set<const void*> held;
    const std::function<void(const Codec::ValueType&, const void*)> expectUnseen = [&](const auto& type, auto* value) {
        using enum Codec::Kind;
        if (type.kind == List || type.kind == Map) {
            type.forEach(value, [&](const void*, const void* element) { expectUnseen(*type.element, element); });
        } else if (type.kind == Optional && type.content(value)) {
            expectUnseen(*type.element, type.content(value));
        } else if (type.kind == Record || type.kind == Shared) {
            const void* record = type.kind == Shared ? type.content(value) : value;
            EXPECT_TRUE(type.kind == Record || held.insert(record).second) << type.record().name << " is shared";
            for (const auto& field : type.record().fields)
                expectUnseen(*field.type, static_cast<const char*>(record) + field.offset);
        }
    };
    expectUnseen(Codec::ValueTypeOf<PBPlayer>, &original);
    expectUnseen(Codec::ValueTypeOf<PBPlayer>, &snapshot);
    EXPECT_GT(held.size(), 20u);
    EXPECT_EQ(GameSerializer::Serialize(snapshot), bytes);
}

/// The save file on its own. A game is told from another by its number; a new player's is 0.
class SaveFile : public testing::Test {
protected:
    SaveFile() { Reopen(); }

    void Reopen() {
        runtime.reset();
        runtime.emplace().Install<FileSystem>(Path(), folder->path);
    }
    static Bytes GameNumber(int number) { return GameSerializer::Serialize({.SaveNumber = number}); }
    static int LoadedNumber() { return LocalGameSave::Load().player.SaveNumber; }
    static FileSystem& Files() { return System<FileSystem>(); }

    /// Saves while one step of the disk fails, or that step and all after it. False if the save has no such step.
    static bool SaveFailingAt(int number, int step, bool staysDead) {
        const auto count = std::make_shared<int>(0);
        Files().beforeOperation = [=](auto, auto) {
            if (const int now = (*count)++; now == step || (staysDead && now > step)) throw FileError("Disk full");
        };
        LocalGameSave::Store(GameNumber(number));
        if (!staysDead) Files().beforeOperation = {};
        return *count > step;
    }

    Log::Capture log;
    std::optional<TemporaryFolder> folder{std::in_place};
    std::optional<Runtime> runtime;
};

TEST_F(SaveFile, StartsANewPlayerAndThenKeepsThem) {
    const auto [player, error] = LocalGameSave::Load();
    EXPECT_EQ(player.Wallet->WalletCurrency.at("regular").Earned, 1000);
    EXPECT_EQ(player.Inventory->Boosters.at("shovel"), 3);
    EXPECT_NEAR(player.InstallDate, Time::UnixNow(), 1);
    EXPECT_EQ(error, "");

    std::ignore = LocalGameSave::StoreAsync({.SaveNumber = 1});
    LocalGameSave::Store(GameNumber(2));
    Reopen();
    EXPECT_EQ(LoadedNumber(), 2);
    EXPECT_EQ(Files().Read(LocalGameSave::GetFilename()), GameNumber(2));
    EXPECT_EQ(System<Settings>().GetString("SaveHMAC"), LocalGameSave::GetSaveHMAC(GameNumber(2)));
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(SaveFile, LeavesTheOldOrTheNewGameWhereverTwoSavesInARowStop) {
    int cases = 0;
    for (const bool firstKills : {true, false}) {
        for (int first = 0, second = 0;; ++second) {
            SCOPED_TRACE(fmt::format("steps {} and {}, the first kills: {}", first, second, firstKills));
            runtime.reset();
            folder.emplace();
            Reopen();
            LocalGameSave::Store(GameNumber(1));
            if (!SaveFailingAt(2, first, firstKills)) break;
            if (firstKills) {
                Reopen();
                ASSERT_THAT(LoadedNumber(), testing::AnyOf(1, 2));
            }
            const int before = GameSerializer::Deserialize(Files().Read(LocalGameSave::GetFilename())).SaveNumber;
            const bool failed = SaveFailingAt(3, second, true);
            Reopen();
            ASSERT_THAT(LoadedNumber(), testing::AnyOf(failed ? before : 3, 3));
            ++cases;
            if (!failed) std::tie(first, second) = std::pair(first + 1, -1);
        }
    }
    EXPECT_GT(cases, 300);
}

TEST_F(SaveFile, MovesARefusedFileAside) {
    const std::function<void()> spoilers[] = {
        [] { Files().Write(LocalGameSave::GetFilename(), GameNumber(99)); },
        [] { MultiDevice::SetUserId("someone else"); },
        [] { LocalGameSave::Store(AsBytes("\x0a\x7f cut short")); },
    };
    for (int count = 1; const auto& spoil : spoilers) {
        LocalGameSave::Store(GameNumber(1));
        spoil();
        const Bytes spoiled = Files().Read(LocalGameSave::GetFilename());
        EXPECT_EQ(LoadedNumber(), 0);
        LocalGameSave::Store(GameNumber(2));
        EXPECT_EQ(Files().Read(folder->path / fmt::format("Game.rejected-{}.bin", count)), spoiled);
        EXPECT_EQ(log.Count("was not accepted"), count++);
    }
}

TEST_F(SaveFile, KeepsAFileThatCouldNeitherBeReadNorMoved) {
    LocalGameSave::Store(GameNumber(1));
    Files().beforeOperation = [](auto, auto) { throw FileError("No disk"); };
    EXPECT_THAT(LocalGameSave::Load().error, testing::HasSubstr("Couldn't load local save"));
    Files().beforeOperation = {};
    LocalGameSave::Store(GameNumber(2));
    EXPECT_EQ(Files().Read(folder->path / "Game.rejected-1.bin"), GameNumber(1));
}

TEST_F(SaveFile, FollowsThePlayerToANewUserId) {
    std::ignore = LocalGameSave::StoreAsync({.SaveNumber = 1});
    LocalGameSave::ChangeOwner("from the server");
    Files().beforeOperation = [](auto, auto) { throw FileError("Stopped"); };
    Reopen();
    EXPECT_EQ(MultiDevice::GetUserId(), "from the server");
    EXPECT_EQ(LoadedNumber(), 1);
}

TEST_F(SaveFile, ConvertsAndSortsDebugSlots) {
    const Path slots = LocalSavesManager::SaveDir();
    LocalGameSave::Store(GameNumber(1));
    Files().Write(slots / "old.bin", GameNumber(7));
    Files().Write(slots / "Slots.json",
                  AsBytes(R"({"Slots": [{"Name": "old", "FileName": "old.bin"}, {"FileName": "../Game.bin"}]})"));
    Files().Write(slots / "s9_a.dat.meta", AsBytes(R"({"Name": "new", "SaveSlotIndex": 9, "FileNameV2": "x"})"));
    LocalSavesManager().LoadSlotsDataVer2(true);

    LocalSavesManager manager;
    manager.LoadSlotsDataVer2(false);
    ASSERT_EQ(manager.Slots.size(), 3u);
    EXPECT_EQ(manager.Slots[2].FileNameV2, "s9_a");
    EXPECT_EQ(manager.Slots[2].SaveSlotIndex, 2);
    EXPECT_EQ(LoadedNumber(), 1);

    const Bytes old = LocalSavesManager::LoadBytesFromSaveFile(manager.Slots[0].FileNameDataFile(), false);
    EXPECT_TRUE(LocalSavesManager::TryLoadSaveGameToLocalStorage(old));
    EXPECT_EQ(LoadedNumber(), 7);
}

}  // namespace
}  // namespace QFN
