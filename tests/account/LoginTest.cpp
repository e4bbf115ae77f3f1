// The real game against a server of its own, over HTTP.
#include "account/level/LevelPlayEvents.h"
#include "account/login/AccountManager.h"
#include "account/player/PlayerManager.h"
#include "account/profile/ProfileManager.h"
#include "account/save/LocalGameSave.h"
#include "account/signin/PlatformManager.h"
#include "account/signin/SignInClients.h"
#include "core/device/MultiDevice.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/events/PurchaseEvents.h"
#include "economy/gifts/AdminGiftsManager.h"
#include "economy/store/StoreProduct.h"
#include "saved_game/GameSerializer.h"
#include "server/StandInServer.h"
#include "server/handlers/Handlers.h"
#include "support/GameFixture.h"
#include "support/OtherDevice.h"
#include "support/SavedStars.h"

namespace QFN {
namespace {

/// A game's progress here is the stage of its first level, and `Mark` tells equal ones apart.
class Login : public GameFixture {
protected:
    // The server has to run before its address can go into the options, and the options have to be
    // set before the game starts.
    Login() {
        StartServer();
        options.server = server->Url();
        Start();
        Pass(1);
    }
    // Quitting here, and not in the base class, ends the game while the server and its folder
    // still exist: members of this class are destroyed before the base destructor runs.
    ~Login() override { Quit(); }

    // The first call passes port 0 and keeps the port that the server reports; later calls ask for
    // that same one, so the address in the options still holds after a `server.reset()`. The
    // folder is the same too, so the saves outlive the server.
    void StartServer() {
        server.emplace(StandInServer::Options{serverFolder.path, options.engine.contentDir, "127.0.0.1", port});
        port = server->Port();
    }

    PlayerManager& Players() { return Resolve<PlayerManager>(); }
    AccountManager& Account() { return Resolve<AccountManager>(); }
    // A reference into the player that is loaded now. It is fetched anew on each call, because a
    // restart or a login may put another game in its place.
    int& Mark() { return Players().Player().PlayerDO().SaveNumber; }

    int& Stars() { return SavedStars(Players().Player().PlayerDO()); }

    void Save(int stars, int mark) {
        Stars() = stars;
        Mark() = mark;
        Players().Save(true);
        Pass(1);
    }

    // Reads the file itself and not the running game, so it works after `Quit` too. Without a file
    // it gives -1, which no test uses as a mark.
    int MarkOnDisk() {
        const auto bytes = FileSystem({}, {}).TryRead(dataFolder.path / "Game.bin");
        return bytes ? GameSerializer::Deserialize(*bytes).SaveNumber : -1;
    }
    // Takes the first row whoever it belongs to, so it fits tests in which one player has saved.
    // With no row the mark is -1.
    PBGame::PBPlayer OnServer() {
        const auto rows = server->GetBackend().Query("SELECT data FROM saves");
        return rows.empty() ? PBGame::PBPlayer{.SaveNumber = -1}
                            : GameSerializer::Deserialize(AsBytes(rows[0]["data"].AsString()));
    }
    int MarkOnServer() { return OnServer().SaveNumber; }

    TemporaryFolder serverFolder;
    std::optional<StandInServer> server;
    int port = 0;
};

TEST_F(Login, BringsBackALostSaveAndTheProfile) {
    const std::string name = Account().Profile().Name();
    EXPECT_NE(name, "");
    EXPECT_FALSE(Account().Profile().IsDirty());
    Save(2, 1);
    Quit();
    // The files go only after `Quit`, since quitting saves the game and would write them again.
    // The settings, which hold the user id, stay, so the server can still tell whose game to send
    // back.
    for (const char* file : {"Game.bin", "facebook.json", "profile.json"})
        std::filesystem::remove(dataFolder.path / file);

    Start();
    Pass(1);
    AccountManager::UpdateUserProfile();
    EXPECT_EQ(std::pair(Stars(), Mark()), std::pair(2, 1));
    EXPECT_EQ(MarkOnDisk(), 1);
    EXPECT_EQ(Account().Profile().Name(), name);
    EXPECT_EQ(server->GetBackend().Query("SELECT * FROM client_issues").size(), 1u);
}

TEST_F(Login, SettlesAConflictForTheFurtherGameAndSendsNothingMeanwhile) {
    // The second save has the newer mark but the lower stage, 1 against 2, so the game saved first
    // is the one that wins.
    Save(2, 1);
    Save(1, 2);
    AwaitServer("the server's progress to win", [&] { return Account().RemoteProgressSelected(); });

    // Stage 3 would beat the server's 2 if it were saved or sent. Both kinds of save are tried
    // while the choice is pending, and the disk must keep mark 2; afterwards mark 1 is in memory,
    // on disk and on the server.
    Stars() = 3;
    Players().SaveSync();
    Players().Save(true);
    EXPECT_EQ(MarkOnDisk(), 2);
    AccountManager::UpdateUserProfile();
    Pass(1);
    EXPECT_EQ(std::tuple(Mark(), MarkOnDisk(), MarkOnServer()), std::tuple(1, 1, 1));
}

// A player's uid, written by hand into another's settings and profile, leads that game to no one's progress: the
// game plays on as the player that it can prove, with its own game.
TEST_F(Login, AUidWrittenIntoTheFilesLoadsNoOnesGameAndTheGamePlaysOnAsItsOwn) {
    Save(2, 1);
    const std::string own = MultiDevice::GetUserId();
    OtherDevice vic(server->GetBackend(), "vic", "vic-phone", fmt::format("{:-<40}", "vic"));
    // Sixteen levels at stage 3 put Vic's game well ahead of this one's single stage 2, so a login
    // that compared the two would choose Vic's.
    const auto city = vic.game.Locations["paris"] = std::make_shared<PBGame::PBLocation>();
    for (int level = 0; level < 16; ++level)
        city->LevelStates.emplace_back(std::make_shared<PBGame::LevelState>())->Stage = 3;
    vic.Save();
    // The game is quit first so that it cannot write over the edited files. Both files get the
    // foreign uid, since one of them alone would contradict the other.
    const auto write = [&](bool forgetsTheServer) {
        Quit();
        for (const auto& [file, key] : {std::pair{"settings.json", "user/userid"}, std::pair{"profile.json", "uid"}}) {
            const Path path = dataFolder.path / file;
            Data values = Data::FromJson(AsText(FileSystem({}, {}).Read(path))).value();
            values.AsMap()[key] = "vic";
            // As on a device that the server has not answered yet.
            if (forgetsTheServer) values.AsMap().erase("user/proven");
            FileSystem({}, {}).Write(path, AsBytes(values.ToJson()));
        }
    };
    // Two players have saves in this test, so the row is picked by uid.
    const auto game = [&](const std::string& player) {
        const auto rows = server->GetBackend().Query("SELECT data FROM saves WHERE uid = ?1", {player});
        return rows.empty() ? PBGame::PBPlayer() : GameSerializer::Deserialize(AsBytes(rows.at(0)["data"].AsString()));
    };

    // First the settings keep their record of the proven player, and the game is back to its own
    // uid without a second start.
    write(false);
    Start();
    Pass(1);
    AccountManager::UpdateUserProfile();
    EXPECT_EQ(MultiDevice::GetUserId(), own);
    EXPECT_EQ(std::pair(Stars(), Mark()), std::pair(2, 1)) << "the game's own progress";
    EXPECT_EQ(game("vic").Locations.at("paris")->LevelStates.size(), 16u);

    // The server refuses the login of a game that cannot prove Vic, which starts again as the player that its key
    // proves, the device's own, and takes that player's game from the server.
    write(true);
    // With both local copies gone, the stage and mark checked below can come only from the server.
    for (const char* file : {"Game.bin", "Game.copy.bin"}) std::filesystem::remove(dataFolder.path / file);
    Start();
    AwaitServer("the refused login", [] { return MultiDevice::GetUserId() != "vic"; });
    // The restart that follows it.
    Frames(2);
    Start();
    Pass(1);
    AccountManager::UpdateUserProfile();
    EXPECT_EQ(MultiDevice::GetUserId(), own);
    EXPECT_EQ(std::pair(Stars(), Mark()), std::pair(2, 1));
    EXPECT_EQ(game("vic").Locations.at("paris")->LevelStates.size(), 16u);
    // The row still names Vic's phone as its device, so this game has not saved over it.
    EXPECT_EQ(server->GetBackend().Query("SELECT device FROM saves WHERE uid = 'vic'").at(0)["device"], "vic-phone");
    // The profile counted the trophies of the game that the files lost.
    std::ignore = TakeErrors();
}

// A game of before the keys, upgraded: the server, which kept its save from before it asked for keys, takes the key
// that the game makes now for the player once its login shows the game that it holds, and the player plays on.
TEST_F(Login, AnUpgradedGameOfBeforeTheKeysKeepsItsPlayerByShowingTheGameThatItHolds) {
    Save(2, 1);
    const std::string own = MultiDevice::GetUserId();
    Quit();
    // Both sides forget the keys: the server loses its rows, and the settings lose the key and the
    // proven id. The user id stays in the settings, and with the saved game it is what the next
    // login has to show.
    for (const char* table : {"player_keys", "device_keys"})
        server->GetBackend().Query(fmt::format("DELETE FROM {}", table).c_str());
    const Path settings = dataFolder.path / "settings.json";
    Data values = Data::FromJson(AsText(FileSystem({}, {}).Read(settings))).value();
    for (const char* key : {"user/key", "user/proven"}) values.AsMap().erase(key);
    FileSystem({}, {}).Write(settings, AsBytes(values.ToJson()));

    Start();
    Pass(1);
    EXPECT_EQ(MultiDevice::GetUserId(), own);
    EXPECT_EQ(MultiDevice::GetProvenUserId(), own);
    EXPECT_EQ(std::pair(Stars(), Mark()), std::pair(2, 1));
    // Exactly one row is expected for the player, holding the digest of the key that the device
    // has now.
    EXPECT_THAT(server->GetBackend().Query("SELECT digest FROM player_keys WHERE uid = ?1", {own}),
                testing::ElementsAre(Data(Data::Map{{"digest", Server::DigestOfKey(MultiDevice::GetDeviceKey())}})));
}

TEST_F(Login, KeepsTheDevicesGameOnATie) {
    Save(2, 1);
    // Only the mark changes, so both games are at stage 2. The login is sent without a save before
    // it, which leaves mark 1 on the server and mark 2 here to tell which was kept.
    Mark() = 2;
    Account().SendLoginCommand(true);
    Pass(1);
    EXPECT_EQ(Mark(), 2);
}

TEST_F(Login, TakesTheServersGameWhenForcedAndThenSavesAgain) {
    Save(1, 1);
    server->GetBackend().ForceSync(MultiDevice::GetUserId());
    // Stage 3 would win over the server's stage 1 in an ordinary login, so ending at stage 1 shows
    // that the force decided and not the progress.
    Save(3, 2);
    AwaitServer("the forced sync", [&] { return Account().RemoteProgressSelected(); });
    AccountManager::UpdateUserProfile();
    EXPECT_EQ(std::tuple(Stars(), MarkOnDisk()), std::tuple(1, 1));

    // Another save must get through once the forced game is taken: mark 3 reaches the server, and
    // no remote choice is left pending.
    Save(1, 3);
    EXPECT_EQ(MarkOnServer(), 3);
    EXPECT_FALSE(Account().RemoteProgressSelected());
    std::ignore = TakeErrors();
}

// The server forces its game until a save of the device's reaches it: the game played on top of the forced one must
// not give way to it again at the next login.
TEST_F(Login, KeepsWhatWasPlayedOnAForcedGameThroughARestartWithoutTheServer) {
    Save(1, 1);
    server->GetBackend().ForceSync(MultiDevice::GetUserId());
    Save(3, 2);
    AwaitServer("the forced sync", [&] { return Account().RemoteProgressSelected(); });
    AccountManager::UpdateUserProfile();
    // The server goes away before the save, so mark 3 is only on the device, and the server's
    // database still forces mark 1 when it returns.
    server.reset();
    Save(2, 3);
    Quit();

    StartServer();
    Start();
    Pass(1);
    AccountManager::UpdateUserProfile();
    EXPECT_EQ(std::pair(Stars(), Mark()), std::pair(2, 3));
    // The save that arrives is what ends the forcing, so the flag is read only after mark 3 is on
    // the server.
    Players().Save(true);
    AwaitServer("the save to reach the server", [&] { return MarkOnServer() == 3; });
    EXPECT_EQ(server->GetBackend().Query("SELECT is_forced FROM saves")[0]["is_forced"].AsInt(), 0);
    std::ignore = TakeErrors();
}

// A login that the server answers without forcing ends what the device kept of an earlier forced game, even when the
// answer to the save that ended it never came back: a later forced game is taken again.
TEST_F(Login, TakesALaterForcedGameOnceTheServerStoppedForcing) {
    Save(1, 1);
    // Puts the device by hand in the state of having taken a forced game. The unforced login that
    // follows must clear it, or the forced game further down would be passed over and stage 3
    // would stay.
    LocalGameSave::NoteForcedSaveTaken(MultiDevice::GetUserId());
    Account().SendLoginCommand(true);
    Pass(1);
    EXPECT_FALSE(Account().RemoteProgressSelected());

    server->GetBackend().ForceSync(MultiDevice::GetUserId());
    Save(3, 2);
    AwaitServer("the forced sync", [&] { return Account().RemoteProgressSelected(); });
    AccountManager::UpdateUserProfile();
    EXPECT_EQ(std::tuple(Stars(), MarkOnDisk()), std::tuple(1, 1));
    std::ignore = TakeErrors();
}

TEST_F(Login, SendsTheSaveAndTheProfileOnceTheServerIsBack) {
    server.reset();
    Save(1, 1);
    Account().Profile().SetDisplayName("Offline");
    Resolve<IProfileManager>().UpdateLocalUserProfileIfNeeded();
    // Waiting past the resend delay gives the game time to try again while there is still no
    // server; the profile must remain dirty for a later attempt.
    Pass(GameSaver::ResendDelay + 5);
    EXPECT_EQ(MarkOnDisk(), 1);
    EXPECT_TRUE(Account().Profile().IsDirty());

    StartServer();
    AwaitServer("the save to arrive", [&] { return MarkOnServer() == 1; });
    AwaitServer("the profile to arrive", [&] { return !Account().Profile().IsDirty(); });
}

TEST_F(Login, DefersAThrottledSaveAndFlushesWhenLeaving) {
    Save(1, 1);
    Mark() = 2;
    // An unforced save soon after the forced one is put off, not dropped. `Save` has already let 1
    // pass, so the disk is checked at 4, still with mark 1, and at 6, with mark 2.
    Players().Save();
    Pass(3);
    EXPECT_EQ(MarkOnDisk(), 1);
    Pass(2);
    EXPECT_EQ(std::pair(MarkOnDisk(), MarkOnServer()), std::pair(2, 2));

    // Nothing passes between losing focus and reading the disk, so the save must be complete when
    // `SetFocus` returns. Focus is given back first so that each round really loses it.
    for (const int mark : {3, 4}) {
        SetFocus(true);
        Mark() = mark;
        SetFocus(false);
        EXPECT_EQ(MarkOnDisk(), mark);
    }
    Mark() = 5;
    Restart();
    EXPECT_EQ(Mark(), 5);
    // The focus is lost before mark 6 is set, so that save cannot hold it; quitting has to save
    // once more.
    SetFocus(false);
    Mark() = 6;
    Quit();
    EXPECT_EQ(std::pair(MarkOnDisk(), MarkOnServer()), std::pair(6, 6));
}

TEST_F(Login, SavesAfterImportantEventsOncePerIntervalUnlessForced) {
    Save(1, 1);
    auto& events = Resolve<IEventDispatcher>();
    // Marks 2 and 3 come too soon after the save of mark 1 to reach the disk. The tutorial's event
    // does not wait for the interval and writes mark 4.
    Mark() = 2;
    events.TriggerEvent(LevelPlayStateChanged{});
    Mark() = 3;
    events.TriggerEvent(LevelPlayStateChanged{});
    Pass(1);
    EXPECT_EQ(MarkOnDisk(), 1);
    Mark() = 4;
    events.TriggerEvent(TutorialForceSaveEvent{});
    Pass(1);
    EXPECT_EQ(std::pair(MarkOnDisk(), MarkOnServer()), std::pair(4, 4));
}

TEST_F(Login, SavesAtOnceAfterAPurchaseOnlyWhenAProductWasCredited) {
    Save(1, 1);
    auto& events = Resolve<IEventDispatcher>();
    const auto product = std::make_shared<const StoreProduct>();
    const std::pair<IapPurchaseData, bool> cases[] = {
        {{.Product = nullptr, .Success = true}, false},
        {{.Product = product, .Success = false}, false},
        {{.Product = product, .Success = true}, true},
    };
    // Each case has a mark of its own and compares with what was on disk before it. Marks 2 and 3
    // are refused and leave 1 there; mark 4, with a product and a success, is written.
    for (int mark = 2; const auto& [data, saves] : cases) {
        const int before = MarkOnDisk();
        Mark() = mark++;
        events.TriggerEvent(IapPurchasedEvent(data));
        Pass(1);
        EXPECT_EQ(MarkOnDisk(), saves ? Mark() : before) << "product " << bool(data.Product) << ", " << data.Success;
    }
}

TEST_F(Login, NeverLetsASlowSaveOvertakeALaterOne) {
    // No time passes between the two saves, so the first may still be under way when the second is
    // made. If it finished last, mark 1 would replace mark 2.
    Mark() = 1;
    Players().Save(true);
    Mark() = 2;
    Players().SaveSync();
    Pass(1);
    EXPECT_EQ(std::pair(MarkOnDisk(), MarkOnServer()), std::pair(2, 2));
}

TEST_F(Login, DoesNotSaveAPlayerWhoWasReset) {
    Save(1, 1);
    // Quitting normally saves, as other tests here rely on, so a missing file afterwards shows
    // that the deleted player was not written back.
    LocalGameSave::Delete();
    Quit();
    EXPECT_EQ(MarkOnDisk(), -1);
}

TEST_F(Login, SigningInOnAnotherDeviceRestartsWithTheAccountsGameUntilSignedOut) {
    // The chooser is shared by the whole process and not owned by the fixture, so the test clears
    // it at its end.
    SignInClients::SetAccountChooser([](std::string_view) { return SignInClients::Entry{"ada", "ada's password"}; });
    const auto facebook = [&]() -> PlatformManager& { return Account().GetPlatformManager(AccountType::Facebook); };
    const auto signIn = [&] {
        Account().LoginPlatformAndRestart(AccountType::Facebook);
        Await("the restart", [app = Ref<AppController>(&App())] { return !app; });
        Start();
    };
    Save(2, 1);
    signIn();
    // Copies, because the managers they come from do not outlive the restarts below.
    const std::string uid = MultiDevice::GetUserId(), account = facebook().UserId();
    EXPECT_FALSE(account.empty());
    Quit();
    Start();
    EXPECT_EQ(facebook().UserId(), account) << "the start-up signs in again";
    EXPECT_EQ(Account().GetCurrentAccountType(), AccountType::Facebook);
    Quit();

    const TemporaryFolder otherDevice;
    // A new data folder makes the next start a different device with the same server. `MarkOnDisk`
    // still reads the first device's folder, so this part checks the mark in memory.
    options.engine.dataDir = otherDevice.path;
    Start();
    EXPECT_FALSE(facebook().IsLoggedIn());
    EXPECT_NE(MultiDevice::GetUserId(), uid);
    signIn();
    EXPECT_EQ(std::tuple(MultiDevice::GetUserId(), facebook().UserId(), Mark()), std::tuple(uid, account, 1));
    EXPECT_EQ(Account().Profile().FacebookName(), "ada");

    Account().LogoutPlatform(AccountType::Facebook);
    Pass(1);
    EXPECT_FALSE(facebook().IsLoggedIn());
    EXPECT_EQ(Account().Profile().FacebookName(), "");
    Restart();
    EXPECT_FALSE(facebook().IsLoggedIn()) << "the service forgot the device";
    SignInClients::SetAccountChooser({});
    // The second device's folder is removed when the test body ends, before the fixture's
    // destructor, so the game using it has to be quit here.
    Quit();
}

// One account on two devices: each takes the other's game when it is the further one. A server's gift that the first
// device fetched travels in its game to the second, which credits it; the first, left before its map credited it and
// then taking the second's further game, must not credit it there again.
TEST_F(Login, AServersGiftIsCreditedOnceOnTwoDevicesOfOneAccount) {
    SignInClients::SetAccountChooser([](std::string_view) { return SignInClients::Entry{"ada", "ada's password"}; });
    const auto signIn = [&] {
        Account().LoginPlatformAndRestart(AccountType::Facebook);
        Await("the restart", [app = Ref<AppController>(&App())] { return !app; });
        Start();
        Pass(1);
        AccountManager::UpdateUserProfile();
    };
    const auto bombs = [&] { return Players().PlayerInventory().GetBoosterAmount("bomb"); };
    const TemporaryFolder otherDevice;
    const auto deviceFolder = dataFolder.path;
    // Switches devices by quitting, pointing the options at the other folder and starting again;
    // the folder is read at the start, and the login then settles which game is kept.
    const auto useDevice = [&](const std::filesystem::path& folder) {
        Quit();
        options.engine.dataDir = folder;
        Start();
        Pass(1);
        AccountManager::UpdateUserProfile();
    };

    signIn();
    const std::string uid = MultiDevice::GetUserId();
    const int before = bombs();
    Save(1, 1);
    server->GetBackend().GrantGift(uid, "bomb", 2);
    Resolve<AdminGiftsManager>().FetchGifts();
    // The second device can learn of the gift only through the server's copy of the game, so the
    // switch waits until that copy lists it as owed.
    AwaitServer("the gift to reach the server's game", [&] { return !OnServer().OwedAdminGifts.empty(); });

    useDevice(otherDevice.path);
    signIn();
    ASSERT_EQ(MultiDevice::GetUserId(), uid);
    Resolve<AdminGiftsManager>().ApplyPendingGifts();
    EXPECT_EQ(bombs(), before + 2) << "the second device credits the gift that the first one's game owed";
    // Stage 2 against the first device's 1 makes this the further game, which the first device
    // must then take over.
    Save(2, 2);
    AwaitServer("the second device's game to reach the server", [&] { return MarkOnServer() == 2; });

    useDevice(deviceFolder);
    // The first device still had the gift as owed when it was left. Crediting it again would give
    // `before + 4` bombs.
    Resolve<AdminGiftsManager>().ApplyPendingGifts();
    EXPECT_EQ(std::pair(Mark(), bombs()), std::pair(2, before + 2));
    SignInClients::SetAccountChooser({});
}

TEST_F(Login, StaysWithTheDevicesGameWhenTheSignInIsCancelled) {
    // An empty choice stands for a player who closes the account chooser. No restart is awaited,
    // and the callback must not run.
    SignInClients::SetAccountChooser([](std::string_view) { return std::nullopt; });
    Save(2, 7);
    const std::string uid = MultiDevice::GetUserId();
    bool signedIn = false;
    Account().LoginPlatformAndRestart(AccountType::Facebook,
                                      [&](const std::string&, PlatformManager&) { signedIn = true; });
    Pass(2);
    EXPECT_FALSE(signedIn);
    EXPECT_EQ(std::pair(MultiDevice::GetUserId(), Mark()), std::pair(uid, 7));
    EXPECT_FALSE(Account().IsAnyPlatformLoggedIn());
    SignInClients::SetAccountChooser({});
}

TEST_F(Login, WritesTheCloudDocument) {
    const Data cloud = *Data::FromJson(AsText(System<FileSystem>().Read(dataFolder.path / "cloud.json")));
    // The user's path is a single key of the document and not a map within a map. Without a
    // Facebook login the field for its name is absent, not empty.
    const Data& document = cloud["users/" + MultiDevice::GetUserId()];
    EXPECT_EQ(document["name"], Account().Profile().Name());
    EXPECT_FALSE(document.Find("fb_name"));
}

}  // namespace
}  // namespace QFN
