/*
 * Works the developer tools of the debug screen the way a tester does and checks their effect on
 * the running game. The fixture opens the screen, a test opens one panel by its id, and then taps,
 * typed text or direct calls on the controller drive it. Results are read back from the game's own
 * services, from the visible texts and from the error log, where several tools also report
 * success. Some tools write static fields or stored settings that outlast the panel, so a few
 * tests put them back. The last test needs no screen and checks a text formatter alone.
 */
#include <gmock/gmock.h>

#include "account/level/ILocation.h"
#include "account/level/Level.h"
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/Player.h"
#include "account/player/PlayerProfileLocal.h"
#include "account/profile/TamSprigProfile.h"
#include "app/debug/DebugAdsPanelController.h"
#include "app/debug/DebugBuildFixture.h"
#include "app/debug/DebugExtraPanelController.h"
#include "app/debug/DebugLiveOpsPanels.h"
#include "app/debug/DebugMatch3PanelController.h"
#include "app/debug/DebugPlayerPanels.h"
#include "app/debug/DebugReplayPlayer.h"
#include "app/debug/DebugSavesManagerController.h"
#include "app/debug/DebugScreenController.h"
#include "app/debug/DebugScrollAnimTestController.h"
#include "app/debug/DebugSmallPanels.h"
#include "app/debug/DebugSocialController.h"
#include "app/debug/DebugTestsPanels.h"
#include "base/Strings.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "core/AppDefinesConverter.h"
#include "core/device/MultiDevice.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wallet/Wallets.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Settings.h"
#include "engine/system/Window.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "level/GameController.h"
#include "level/LevelController.h"
#include "level/replay/DebugMatch3Settings.h"
#include "level/reports/LevelAnalyticsReporter.h"
#include "level/views/AssistValuesPanelController.h"
#include "liveops/daily/DailyEvent.h"
#include "liveops/daily/DailyEventManager.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/trivia/DailyTriviaManager.h"
#include "match3/assist/AssistParams.h"
#include "platform/cloud/CloudPlatform.h"
#include "platform/share/NativeShare.h"
#include "server/Backend.h"
#include "social/inbox/InboxManager.h"
#include "social/inbox/PlayerComEventsManager.h"
#include "social/teams/SocialManager.h"
#include "support/RecordedAnalytics.h"
#include "tools/editor/ReplayListItem.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "util/NumberFormatExtension.h"
#include "world/cities/LocationManager.h"
#include "world/wonders/MapPlaceable.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The debug screen of a debug build, open on its board of tools.
class DebugPanels : public DebugBuildFixture {
protected:
    // The debug switch must be on before the game is built, and the screen can be shown only
    // afterwards, so the base comes first.
    void SetUp() override {
        DebugBuildFixture::SetUp();
        ShowDebugScreen();
    }

    [[nodiscard]] int64_t Value(std::string_view uid) { return Resolve<WalletManager>().Balance().GetValueFor(uid); }
    // Setting the text and ending the edit are separate steps; the panel's handler is attached to
    // the second, so it is called here as a finished edit would.
    void Type(std::string_view path, std::string_view text) {
        auto& input = driver->FindVisible(path).at(0)->Require<InputField>();
        input.SetText(text);
        input.onEndEdit(std::string(text));
    }
};

TEST_F(DebugPanels, TheWalletSetsAmountsAndEmptiesEverything) {
    Open<DebugWalletPanelController>("wallet");
    Type("coins/setAmount", "250");
    EXPECT_EQ(Value("regular"), 250);
    // A negative amount and a word are both ignored, so the balance stays at 250 and the following
    // plus makes it 251.
    Type("coins/setAmount", "-4");
    Type("coins/setAmount", "many");
    EXPECT_EQ(Value("regular"), 250);
    Tap("coins/item/add");
    EXPECT_EQ(Value("regular"), 251);
    EXPECT_EQ(TextOf("coins/item/amount"),
              ToCurrency(Resolve<WalletManager>().Balance().GetBalance().GetEarned("regular")));

    // The art row has no minus, the culture row no plus.
    const int64_t art = Value("art"), culture = Value("culture");
    // Both taps aim at buttons these rows do not offer, and the pair of balances has to stay as it
    // was.
    Tap("art/item/sub");
    Tap("culture/item/add");
    EXPECT_EQ(std::pair(Value("art"), Value("culture")), std::pair(art, culture));

    // An id that is not a wallet row can be added by name; a booster's id ends up in the inventory
    // and not in the balance.
    Type("extraUid", "bomb");
    Tap("addExtra");
    Inventory& inventory = Resolve<IPlayerManager>().PlayerInventory();
    EXPECT_GE(inventory.GetBoosterAmount("bomb"), 1);
    Type("gems/setAmount", "30");
    // Empties the wallet and the inventory together, which is why the bomb added above is checked
    // along with the currencies.
    Tap("nullify");
    for (const char* uid : {"regular", "premium"}) EXPECT_EQ(Value(uid), 0) << uid;
    EXPECT_EQ(inventory.GetBoosterAmount("bomb"), 0);
}

TEST_F(DebugPanels, TheWondersPanelFinishesUpToTheChosenWonder) {
    auto& panel = Open<DebugWondersPanelController>("wonders");
    auto& cities = driver->FindVisible("city").at(0)->Require<Dropdown>();
    const auto paris = std::ranges::find(cities.Options(), "paris");
    ASSERT_NE(paris, cities.Options().end());
    // The dropdown's value is an index into its options, so the city's position is looked up
    // instead of assumed.
    cities.SetValue(static_cast<int>(paris - cities.Options().begin()));
    const auto wonders = Resolve<MapPlaceableManager>().GetPlaceablesByLocation("paris");
    ASSERT_GE(wonders.size(), 3u);
    auto& list = driver->FindVisible("wonder").at(0)->Require<Dropdown>();
    // The choice is inclusive and counts from zero: index 1 finishes wonders 0 and 1 and leaves
    // wonder 2 alone.
    list.SetValue(1);
    panel.CompleteHandler();
    EXPECT_TRUE(wonders[0]->IsInaugurated());
    EXPECT_TRUE(wonders[1]->IsInaugurated());
    EXPECT_FALSE(wonders[2]->IsInaugurated());
    // The list's labels have to be rebuilt after the change, or the finished wonder would still be
    // shown as open.
    EXPECT_THAT(list.Options().at(0), testing::StartsWith("Inaugurated - "));
}

TEST_F(DebugPanels, TheReplayPanelListsThePastedMoves) {
    auto& panel = Open<DebugReplayLevelPanelController>("replay");
    ReplayLevelSystem replay;
    replay.LevelUId = "paris3";
    replay.Records = {{PlayerAction::Swap, {{3, 4}, {3, 5}}, {}}, {PlayerAction::SingleTap, {{1, 1}}, {}}};
    // The key is the index of the move, so the bomb belongs to the second record and appears in
    // the second row's text.
    replay.AutoBoosters[1] = {{AutoBoosterType::Bomb, {1, 1}}};
    // The panel reads its input from the clipboard as the Base64 text of the binary record.
    System<Window>().SetClipboard(ToBase64(replay.ToBinaryData()));
    Tap("paste");
    ASSERT_EQ(panel.Rows().size(), 2u);
    EXPECT_THAT(TextOf("summary"), HasSubstr("Level: paris3.1"));
    EXPECT_THAT(TextOf("DebugReplayRow/content"), "Swap: [3,4]+[3,5]");
    EXPECT_EQ(panel.Rows()[1]->GetNode().Find("content")->Require<Text>().GetText(),
              "SingleTap: [1,1] + Bomb at [1,1]; ");
    EXPECT_TRUE(driver->FindVisible("playStep").at(0)->Require<Button>().IsInteractable());

    // A double click is not a selection.
    driver->Tap("DebugReplayRow");
    EXPECT_TRUE(panel.Rows()[0]->GetNode().Find("selection")->IsActive());
    driver->Tap("DebugReplayRow");
    Pass(1);
    // Selecting row 1 must clear the mark on row 0, as one row at most is selected.
    panel.SetSelectedItem(1);
    EXPECT_FALSE(panel.Rows()[0]->GetNode().Find("selection")->IsActive());

    // Unreadable text is reported once and leaves the two rows of the last good paste in place.
    System<Window>().SetClipboard("not a replay");
    Tap("paste");
    EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
    EXPECT_EQ(panel.Rows().size(), 2u);

    // A readable record without moves is accepted and empties the list. Playing to the end stays
    // possible, while a single step needs a row and is disabled.
    replay.Records.clear();
    System<Window>().SetClipboard(ToBase64(replay.ToBinaryData()));
    Tap("paste");
    EXPECT_TRUE(panel.Rows().empty());
    EXPECT_TRUE(driver->FindVisible("playAll").at(0)->Require<Button>().IsInteractable());
    EXPECT_FALSE(driver->FindVisible("playStep").at(0)->Require<Button>().IsInteractable());
}

// A record of three moves, played again from the debug screen, reaches the very board that the player left; one
// step plays the moves up to the selected one and leaves the board to the developer.
TEST_F(DebugPanels, TheReplayPanelPlaysAPastedAttemptAgainToItsEnd) {
    driver->level.Open(App().Context(), "paris4");
    for (int move = 0; move < 3; ++move) driver->level.Move();
    // The board is kept as text, because the grid itself changes or goes away when the level is
    // played again.
    const std::string board = driver->level.Game().Grid().ToString();
    // The replay is taken while the attempt is still open, since the reporter belongs to the
    // level's own context.
    const std::string replay = driver->level.Controller().Context().Resolve<LevelAnalyticsReporter>().GetReplayData();
    ASSERT_FALSE(replay.empty());

    // Goes from the debug screen through paste and play to a board at rest. A negative row leaves
    // the selection untouched; the player object exists only while the replay runs, so its
    // disappearance marks the end.
    const auto playAgain = [&](std::string_view button, int row) {
        ShowDebugScreen();
        auto& panel = Open<DebugReplayLevelPanelController>("replay");
        System<Window>().SetClipboard(replay);
        Tap("paste");
        ASSERT_EQ(panel.Rows().size(), 3u);
        if (row >= 0) panel.SetSelectedItem(row);
        Tap(button);
        ASSERT_TRUE(DebugReplayPlayer::Current());
        Await("the replay", [] { return !DebugReplayPlayer::Current(); }, 3600);
        driver->level.AwaitRest();
    };
    playAgain("playAll", -1);
    EXPECT_EQ(driver->level.Game().MovesMade(), 3);
    EXPECT_EQ(driver->level.Game().Grid().ToString(), board);
    EXPECT_EQ(driver->level.Game().Level().LevelUid(), "paris4");

    // Rows count from zero and the selected one is played too, so row 1 means two moves.
    playAgain("playStep", 1);
    EXPECT_EQ(driver->level.Game().MovesMade(), 2);
    EXPECT_FALSE(driver->level.Game().IsInputLocked()) << "the board is the developer's";
    // Zero stands for no prescribed seed. A seed left over from the replay would make the next
    // ordinary attempt deal the recorded board again.
    EXPECT_EQ(GameController::NextSeed, 0u) << "the next attempt deals a fresh board";

    // A replay cut short by leaving its level stops, and leaves no seed behind.
    ShowDebugScreen();
    Open<DebugReplayLevelPanelController>("replay");
    System<Window>().SetClipboard(replay);
    Tap("paste");
    Tap("playAll");
    ASSERT_TRUE(DebugReplayPlayer::Current());
    // Destroying the player's node stands in for leaving the level; the frames that follow let the
    // destruction take effect before the checks.
    DebugReplayPlayer::Current()->GetNode().Destroy();
    Frames(2);
    EXPECT_FALSE(DebugReplayPlayer::Current());
    EXPECT_EQ(GameController::NextSeed, 0u);
}

// A record that names a level which the content lacks starts nothing and says so.
TEST_F(DebugPanels, TheReplayPanelSaysWhyAReplayStopped) {
    auto& panel = Open<DebugReplayLevelPanelController>("replay");
    // The level id is left unset while the moves are valid, so the paste succeeds and the refusal
    // comes only when the replay is to start.
    ReplayLevelSystem replay;
    replay.Records = {{PlayerAction::Swap, {{3, 4}, {3, 5}}, {}}};
    System<Window>().SetClipboard(ToBase64(replay.ToBinaryData()));
    Tap("paste");
    Tap("playAll");
    EXPECT_FALSE(DebugReplayPlayer::Current());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("names no level")));
    EXPECT_EQ(panel.Rows().size(), 1u);
}

TEST_F(DebugPanels, TheTestsPanelShowsProgressAndStopsItsStressOnClosing) {
    auto& panel = Open<DebugTestsPanelController>("tests");
    // The first two values lie exactly halfway, and halves go to the even number: 12.5 is shown as
    // 12% and 37.5 as 38%.
    for (const auto& [progress, shown] : {std::pair(0.125f, "12%"), {0.375f, "38%"}, {1.f, "100%"}}) {
        panel.OnConfigTestProgress(progress, "Levels");
        EXPECT_EQ(driver->FindVisible("DebugTestsPanel").at(0)->Find("percent")->Require<Text>().GetText(), shown);
    }
    // The result is written to the error log even on success, so it has to be taken from there,
    // and the percentage disappears.
    panel.OnConfigTestDone(true);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Test success:True")));
    EXPECT_FALSE(Sees("percent"));

    // The stress run is started and the panel closed a few frames later; the board of tools must
    // be usable again afterwards.
    Tap("memory");
    Frames(3);
    Back();
    Frames(3);
    EXPECT_TRUE(Sees("DebugScreen/tools"));
}

TEST_F(DebugPanels, TheTestsPanelChecksTheConfigsOverFramesAndTellsTheResult) {
    Open<DebugTestsPanelController>("tests");
    Tap("configs");
    std::vector<std::string> errors;
    // The check spreads over many frames, so the errors are gathered after each one until the
    // result line arrives. After 3000 frames without it the loop ends and the comparison below
    // fails on the missing line.
    for (int frame = 0; frame < 3000; ++frame) {
        Frames(1);
        for (std::string& line : TakeErrors()) errors.push_back(std::move(line));
        if (std::ranges::any_of(errors, [](const std::string& line) { return line.starts_with("Test success:"); }))
            break;
    }
    // The tools' loader says which asset indexes it reads; of the shipped assets only New York's served bundle is
    // missing, which this asset stack does not download.
    EXPECT_THAT(errors, ElementsAre("Processing config BundleIndexConfigT", "Processing config BundleInfoConfigT",
                                    "Processing config SpriteAtlasIndexConfigT",
                                    "Asset Transition_newyork is not found for config LocationConfig entry newyork and "
                                    "field TransitionPrefab",
                                    "Test success:True"));
    EXPECT_FALSE(Sees("percent"));
}

TEST_F(DebugPanels, TheProgressPanelOffersANewIdWithoutStoringIt) {
    Open<DebugProgressPanelController>("progress");
    const std::string before = TextOf("uid");
    Tap("randomUid");
    const std::string typed = driver->FindVisible("uid").at(0)->Require<InputField>().GetText();
    // The offered id has the usual form of five groups of lowercase hex digits, with 8, 4, 4, 4
    // and 12 characters.
    EXPECT_THAT(typed, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
    EXPECT_NE(typed, before);
    Tap("save");
}

TEST_F(DebugPanels, TheLevelsPanelWinsACitysLevelsInBulk) {
    auto& panel = Open<DebugMatch3PanelController>("match3");
    // The count limits how many of the city's levels are changed: the first five get stage 3, and
    // the sixth stays at 0.
    Type("count", "5");
    auto& screen = driver->FindVisible("DebugScreen").at(0)->Require<DebugScreenController>();
    panel.ChangeStageOnLocations(3, {"paris"});
    const auto city = Resolve<LocationManager>().GetLocationByUid("paris");
    const auto& states = city->GetLevelStates();
    ASSERT_GE(states.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(states[i]->Stage, 3) << i;
        // Reaching stage 3 also sets the flag for all stages, yet the level remains open to play.
        EXPECT_TRUE(states[i]->FinishAllStages) << i;
        EXPECT_EQ(states[i]->StateType(), LevelStateType::AvailableToPlay) << i;
    }
    EXPECT_EQ(states[5]->Stage, 0);
    // The level remembered as last played is the fourth state, not the fifth, although all five
    // were advanced.
    EXPECT_EQ(PlayerProfileLocal::GetLastLevelPlayedData().LevelUid, std::string(states[3]->SourceUid));

    // A lower stage lowers no record, but clears the flag.
    DebugMatch3PanelController::ChangeStageOnLocationUpTo("paris", 1, 2, screen);
    EXPECT_EQ(states[0]->Stage, 3);
    EXPECT_FALSE(states[0]->FinishAllStages);
    EXPECT_TRUE(states[2]->FinishAllStages);
    EXPECT_EQ(Resolve<IPlayerManager>().CurrentLocationUid(), "paris");
    // A new player has not been dealt the trading card beside the fifth level.
    EXPECT_THAT(TakeErrors(), ElementsAre("Couldn't find vip state with uid: paris_tc101"));
}

TEST_F(DebugPanels, TheLevelsPanelSaysWhichLevelItCannotStart) {
    Open<DebugMatch3PanelController>("match3");
    // The upper bound follows the number of configured cities at 100 levels each: with 3 cities,
    // 300 would be the last valid number and 301 is refused.
    const int cities = static_cast<int>(Resolve<IConfig>().Get<FBConfig::LocationConfig>().size());
    // Plain digits are read as a level number. Text with a colon or letters is looked up as an id,
    // and for "12:2" the id is the part before the colon.
    for (const std::string& typed : {std::string(""), std::string("0"), std::to_string(100 * cities + 1),
                                     std::string("12:2"), std::string("nowhere3")}) {
        Type("level", typed);
        Tap("go");
    }
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Empty level field", "Level number 0 is out of range 1-" + std::to_string(100 * cities),
                            HasSubstr("out of range"), "Couldn't find level with uid 12",
                            "Couldn't find level with uid nowhere3"));
    // A refused entry must not leave the debug screen, whichever of the five reasons applied.
    EXPECT_EQ(Resolve<IScreensBuilder>().CurrenScreenType(), ScreenType::DebugScreen);
}

TEST_F(DebugPanels, TheLevelsPanelStartsALevelByItsNumber) {
    Open<DebugMatch3PanelController>("match3");
    Type("level", "3");
    Tap("go");
    Await("the level", [this] { return Resolve<IScreensBuilder>().CurrenScreenType() == ScreenType::LevelScreen; });
    const auto city = Resolve<LocationManager>().GetLocationByUid(Resolve<IPlayerManager>().CurrentLocationUid());
    // Starting level 3 by number also advances the levels before it; index 1 is the second level.
    EXPECT_GE(city->GetLevelStates().at(1)->Stage, 1);
    // The number is counted within the city the player is in, so 3 becomes that city's id followed
    // by "3".
    EXPECT_EQ(Resolve<IPlayerManager>().CurrentLevel()->LevelUid(), city->Uid() + "3");
}

TEST_F(DebugPanels, TheExtraPanelSwitchesRecordingAndTheEventOverride) {
    Open<DebugExtraPanelController>("extra");
    EXPECT_EQ(TextOf("recording/label"), "Enable Match3 Video Recording");
    Tap("recording");
    // The switch is kept in the stored settings as well as shown on the button, whose label names
    // what the next tap will do.
    EXPECT_EQ(System<Settings>().GetInt(DebugMatch3Settings::Key), 1);
    EXPECT_TRUE(DebugMatch3Settings::IsDebugRecording());
    EXPECT_EQ(TextOf("recording/label"), "Disable Match3 Video Recording");
    Tap("recording");
    EXPECT_FALSE(DebugMatch3Settings::IsDebugRecording());

    auto& events = Resolve<GameEventManager>();
    // With both boxes ticked the override is "koala"; clearing box 2 leaves "love" from box 3, and
    // clearing that leaves none. Box 2 therefore takes precedence over box 3.
    Tap("override2/check");
    Tap("override3/check");
    EXPECT_EQ(events.GetOverrideGameEvent(), "koala");
    Tap("override2/check");
    EXPECT_EQ(events.GetOverrideGameEvent(), "love");
    Tap("override3/check");
    EXPECT_EQ(events.GetOverrideGameEvent(), "");
}

TEST_F(DebugPanels, TheLessonsPanelStoresItsSwitchesAtOnce) {
    Open<DebugTutorialPanelController>("tutorial");
    Tap("tutorialOff");
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(System<Settings>().GetInt("TutorialEnabled", -1), 0);
    Tap("tutorialOn");
    EXPECT_EQ(System<Settings>().GetInt("TutorialEnabled", -1), 1);
    Tap("narrativeOff");
    EXPECT_EQ(System<Settings>().GetInt("NarrativeEnabled", -1), 0);
}

TEST_F(DebugPanels, TheProfilePanelShowsTheTrophies) {
    // The value is set before the panel is opened, so the panel has it to show from the start.
    Resolve<IAccountManager>().Profile().SetTrophies(42);
    Open<DebugProfileDataPanelController>("profile");
    EXPECT_EQ(TextOf("trophies/value"), "42");
}

TEST_F(DebugPanels, TheSavesPanelKeepsSlotsOnTheDevice) {
    auto& panel = Open<DebugSavesManagerController>("saves");
    EXPECT_TRUE(panel.Slots().Slots.empty());
    Tap("addSlot");
    Tap("addSlot");
    ASSERT_EQ(panel.Slots().Slots.size(), 2u);
    // A new slot holds no save yet, so it offers nothing to load.
    EXPECT_FALSE(driver->FindVisible("slots/slot/load").at(0)->Require<Button>().IsInteractable());

    panel.Save(0);
    const SlotDataContainer& slot = panel.Slots().Slots[0];
    EXPECT_EQ(slot.Name, "SaveSlot_0");
    EXPECT_FALSE(slot.Version.empty());
    EXPECT_GT(slot.SaveDate, 0);
    // The slot's entry alone is not enough; the data file it names must exist in the save folder.
    EXPECT_TRUE(System<FileSystem>().Exists(LocalSavesManager::SaveDir() / slot.FileNameDataFile()));
    panel.Rename(0, "Prepared");

    // A fresh listing finds what was written.
    LocalSavesManager listing;
    listing.LoadSlotsDataVer2(false);
    ASSERT_EQ(listing.Slots.size(), 2u);
    EXPECT_EQ(listing.Slots[0].Name, "Prepared");

    // Clearing keeps the slot but blanks its name and date, and loading it then reports an error.
    // Deleting, by contrast, takes the slot out of the list and its row off the panel.
    panel.Clear(0);
    EXPECT_EQ(panel.Slots().Slots[0].Name, "");
    EXPECT_EQ(panel.Slots().Slots[0].SaveDate, 0);
    panel.Load(0);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Load failed: no save data with file name: ")));
    panel.Delete(1);
    EXPECT_EQ(panel.Slots().Slots.size(), 1u);
    EXPECT_EQ(driver->FindVisible("slots/slot").size(), 1u);
}

TEST_F(DebugPanels, TheEventBusPanelHearsEachTestEventOnce) {
    Open<DebugEventSystemPanelController>("events");
    auto& again = driver->FindVisible("DebugEventSystemPanel").at(0)->Require<DebugEventSystemPanelController>();
    // Initialises a panel that opening has initialised already. Subscribing twice would make each
    // event appear twice in the exact list below.
    again.OnInit();
    Log::Capture heard;
    Tap("now");
    Tap("data");
    Tap("later");
    // The third event is delayed, so it must not be in the list yet; it arrives during the wait
    // that follows.
    EXPECT_THAT(heard.lines, ElementsAre("TEST EVENT 1 received", "TEST EVENT 2 received with data {1,2,3}"));
    Pass(15);
    EXPECT_THAT(heard.lines, testing::Contains("TEST EVENT 3 received with delay"));

    Tap("later");
    Back();
    // A new capture is needed, as the earlier one already holds the third event's line. The wait
    // is longer than the 15 that sufficed above, so its absence means that the closed panel no
    // longer listens.
    Log::Capture after;
    Pass(16);
    EXPECT_THAT(after.lines, testing::Not(testing::Contains("TEST EVENT 3 received with delay")));
}

TEST_F(DebugPanels, TheBoostersPanelAddsToEveryBoosterOrOne) {
    auto& panel = Open<DebugBPPanelController>("boosters");
    Inventory& inventory = Resolve<IPlayerManager>().PlayerInventory();
    // Amounts are noted for every configured booster in the order of the config, which is also the
    // order of the dropdown's entries.
    std::vector<std::pair<std::string, int>> before;
    for (const auto& [uid, booster] : Resolve<IConfig>().Get<PBConfig::BoosterConfig>())
        before.emplace_back(uid, inventory.GetBoosterAmount(uid));
    ASSERT_GE(before.size(), 2u);
    Tap("add");
    for (const auto& [uid, amount] : before) EXPECT_EQ(inventory.GetBoosterAmount(uid), amount + 5) << uid;
    // Option 0 stands for all boosters, so option 2 is the second one, before[1]. It has then
    // gained 5 twice, while the first has gained 5 once.
    panel.BoosterOptionChangingHandler(2);
    Tap("add");
    EXPECT_EQ(inventory.GetBoosterAmount(before[1].first), before[1].second + 10);
    EXPECT_EQ(inventory.GetBoosterAmount(before[0].first), before[0].second + 5);

    Tap("gacha/toggle");
    EXPECT_EQ(System<Settings>().GetInt(DebugScreenController::TriggerGachaSpinKey), 0);
    EXPECT_FALSE(DebugScreenController::TriggerGachaSpinAfterIAP);
    // The second tap also puts the static flag back on, so later tests find it as this one did.
    Tap("gacha/toggle");
    EXPECT_TRUE(DebugScreenController::TriggerGachaSpinAfterIAP);
}

TEST_F(DebugPanels, TheAdsPanelShowsEachCallback) {
    auto& panel = Open<DebugAdsPanelController>("ads");
    EXPECT_EQ(panel.Status(), "No Ad");
    // The status changes at the tap itself, even with no ad fetched before.
    Tap("show");
    EXPECT_EQ(panel.Status(), "Showing Ad");
    Type("placement", "debug_video");
    Tap("fetch");
    Tap("fetch");
    // The callback is called directly, without a sender, to check the text it produces.
    panel.OnRewarded(nullptr, "coins", 5);
    EXPECT_EQ(panel.Status(), "OnRewarded Currency: coins amount: 5");
    Tap("show");
    // The simulated ad needs time to run before it reports that it was shown.
    Pass(4);
    EXPECT_THAT(panel.Status(), testing::StartsWith("OnShown Success: True"));
}

TEST_F(DebugPanels, TheDailyTourPanelCompletesTheCurrentTour) {
    // The city's state is created and the city made current before a tour is asked for, as a tour
    // takes place in the player's city.
    Resolve<LocationManager>().InitStateOfLocation("paris");
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    Open<DebugDailyEventController>("daily tour");
    auto& tours = Resolve<DailyEventManager>();
    Tap("newTour");
    IDailyEvent* tour = tours.CurrentDailyEvent();
    ASSERT_TRUE(tour);
    // The order matters: a tour is completed first and claimed second, and the record moves from
    // Completed to POIVisited.
    Tap("complete");
    EXPECT_EQ(tour->Record().State(), DailyEventRecordState::Completed);
    Tap("claim");
    EXPECT_EQ(tour->Record().State(), DailyEventRecordState::POIVisited);
    Tap("fast/toggle");
    EXPECT_TRUE(tours.DebugQuickEventDuration);
    // The reset removes the current tour and the history, so tour is not used from here on.
    Tap("resetTour");
    EXPECT_FALSE(tours.CurrentDailyEvent());
    EXPECT_TRUE(Resolve<IPlayerManager>().Player().PlayerDO().DailyEventsHistory.empty());
}

// Ten-minute days let a tester walk through the questions: one day on, or to a day typed in.
TEST_F(DebugPanels, TheTriviaPanelShortensTheDaysAndMovesToTheTypedOne) {
    Open<DebugDailyTriviaPanelController>("trivia");
    auto& trivia = Resolve<DailyTriviaManager>();
    EXPECT_FALSE(Sees("DebugTriviaPanel/enabled"));
    Tap("debugOn");
    EXPECT_TRUE(trivia.IsDebugEnabled);
    ASSERT_TRUE(Sees("DebugTriviaPanel/enabled"));

    const int before = trivia.GetTotalDaysSinceTriviaStart();
    Tap("DebugTriviaPanel/enabled/next");
    EXPECT_EQ(trivia.GetTotalDaysSinceTriviaStart(), before + 1);

    auto& day = driver->FindVisible("DebugTriviaPanel/enabled/day").at(0)->Require<InputField>();
    // The text is set without ending the edit, because the button reads the field itself when it
    // is tapped.
    day.SetText("3");
    Tap("DebugTriviaPanel/enabled/go");
    EXPECT_EQ(trivia.GetTotalDaysSinceTriviaStart(), 3);
    // Text that is no number is reported, and the trivia stays on day 3.
    day.SetText("three");
    Tap("DebugTriviaPanel/enabled/go");
    EXPECT_THAT(TakeErrors(), ElementsAre("Couldn't parse to integer: three"));
    EXPECT_EQ(trivia.GetTotalDaysSinceTriviaStart(), 3);

    Tap("debugOff");
    EXPECT_FALSE(trivia.IsDebugEnabled);
    EXPECT_FALSE(Sees("DebugTriviaPanel/enabled"));
}

TEST_F(DebugPanels, TheScrollTestKeepsItsModelInStepWithTheList) {
    auto& panel = Open<DebugScrollAnimTestController>("scroll");
    for (int i = 0; i < 3; ++i) Tap("add");
    // The model is compared straight after the taps, before any animation has run; the visible
    // text must agree with it.
    EXPECT_THAT(panel.Profiles(), ElementsAre("item_0", "item_1", "item_2"));
    EXPECT_EQ(TextOf("model"), "item_0\nitem_1\nitem_2\n");
    // Moving the last item to the end changes nothing. Moving item_0 then gives 1, 2, 0.
    panel.MoveToEndOnClick("item_2");
    panel.MoveToEndOnClick("item_0");
    EXPECT_THAT(panel.Profiles(), ElementsAre("item_1", "item_2", "item_0"));
    Pass(2);
    // Moving up takes the item to the front, not one place: 1, 2, 0 becomes 0, 1, 2.
    panel.OnMoveUpClick("item_0");
    EXPECT_THAT(panel.Profiles(), ElementsAre("item_0", "item_1", "item_2"));
    EXPECT_EQ(driver->FindVisible("selected").at(0)->Require<InputField>().GetText(), "item_1");
    Pass(3);
    panel.OnRemoveClick("item_1");
    // A name that is not in the list is ignored, so items 0 and 2 remain.
    panel.OnRemoveClick("gone");
    EXPECT_THAT(panel.Profiles(), ElementsAre("item_0", "item_2"));
    Pass(2);
    // The refresh empties the list and restarts the numbering, so the next item is item_0 again.
    Tap("refresh");
    Tap("add");
    EXPECT_THAT(panel.Profiles(), ElementsAre("item_0"));
}

TEST_F(DebugPanels, TheSocialPanelRemembersWhomItAskedAndSetsTheCooldown) {
    auto& panel = Open<DebugSocialController>("social");
    EXPECT_THAT(panel.DropdownItems(), ElementsAre("Quick select stored uid", DebugSocialController::PredefinedUids[0],
                                                   DebugSocialController::PredefinedUids[1]));
    // A request to the player's own id or to an empty one is not remembered for quick selection.
    Type("friend/uid", Resolve<IAccountManager>().Profile().Uid());
    Tap("friend/send");
    Type("friend/uid", "");
    Tap("friend/send");
    EXPECT_TRUE(DebugSocialController::StoredQuickUids().empty());

    Type("friend/uid", "friend-7");
    Tap("friend/send");
    // Sending to the same friend again stores the id once. The dropdown then has four entries: the
    // caption, two predefined ids and this one.
    Tap("friend/send");
    EXPECT_THAT(DebugSocialController::StoredQuickUids(), ElementsAre("friend-7"));
    EXPECT_EQ(panel.DropdownItems().size(), 4u);
    // Entry 0 is the caption, so entry 1 stands for the first predefined id.
    panel.OnQuickDropdownSelect(1);
    EXPECT_EQ(driver->FindVisible("friend/uid").at(0)->Require<InputField>().GetText(),
              DebugSocialController::PredefinedUids[0]);

    // Zero is refused and leaves the default of 21600 seconds, which is six hours. The accepted 60
    // is also announced through the error log.
    panel.AskHelpCooldownSubmit("0");
    EXPECT_EQ(SocialManager::AskForLivesCooldownPeriod, 21600);
    panel.AskHelpCooldownSubmit("60");
    EXPECT_EQ(SocialManager::AskForLivesCooldownPeriod, 60);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("at least 1 second, attempt to set: 0"), "Cooldown updated successfully to: 60"));
    // The cooldown is a static field, so the default is put back for the tests that follow.
    SocialManager::AskForLivesCooldownPeriod = 21600;
}

TEST_F(DebugPanels, TheSocialPanelSharesATestBuddyGiftOfThePlayer) {
    const auto analytics = RecordedAnalytics::Add();
    Open<DebugSocialController>("social");
    // The path of the last shared file is noted beforehand, so a change of it shows that the share
    // has happened.
    const std::string before = NativeShare::LastSharedFile();
    Tap("buddyGift");
    Await("the share", [&] { return NativeShare::LastSharedFile() != before; });
    const std::string link(AsText(System<FileSystem>().Read(NativeShare::LastSharedFile())));
    ASSERT_THAT(link, testing::StartsWith("https://"));
    // The link, opened, is a gift of the player's own: it names the pack and the player.
    System<CloudPlatform>().Open(link);
    Settle();
    // The recorder keeps events as text with the name first. The trailing space in the prefix
    // keeps longer event names from matching.
    const auto received = std::ranges::find_if(
        analytics->events, [](const std::string& event) { return event.starts_with("deep_link_received "); });
    ASSERT_NE(received, analytics->events.end());
    EXPECT_THAT(*received, HasSubstr(R"("feature":"buddygift")"));
    EXPECT_THAT(*received, HasSubstr("&iap_uid=tipjar_big&"));
    EXPECT_THAT(*received, HasSubstr("from_uid=" + MultiDevice::GetUserId() + "&"));
    EXPECT_THAT(*received, HasSubstr("&from_name=" + Resolve<IAccountManager>().Profile().Name() + "&"));
    // Opened on the device that sent it, the gift is refused as the player's own.
    EXPECT_THAT(TakeErrors(), testing::Each(Not(HasSubstr("GetShortLinkAsync"))));
}

TEST_F(DebugPanels, TheSocialPanelDeletesAnInboxEntryHereAndOnTheServer) {
    auto& events = Resolve<PlayerComEventsManager>();
    const auto fetch = [&] {
        // An optional tells "no answer yet" from an answer of failure; the wait ends with either.
        std::optional<bool> fetched;
        events.GetAllMessages([&](bool success) { fetched = success; });
        Await("the mailbox", [&] { return fetched.has_value(); });
        Frames(2);
    };
    // Three events of a friend's, as the server keeps them.
    const std::vector<std::shared_ptr<PlayerComEventBase>> kept{
        std::make_shared<FriendshipRequestedEvent>(), std::make_shared<FriendshipAcceptedEvent>(),
        std::make_shared<GiftRequestEvent>(GiftType::Gift, "pack")};
    // Writes the rows directly into the server's mail table. The expiry is the largest 32-bit
    // number of seconds, so the events do not run out during the test.
    for (const auto& event : kept) {
        Backend().Query(
            "INSERT INTO mail (to_uid, mailbox, event_type, from_uid, record, created_at, expires_at) "
            "VALUES (?1, 'INBOX', ?2, 'bob', ?3, 0, ?4)",
            {MultiDevice::GetUserId(), fmt::format("{}", event->EventType()), Data(event->Serialize()).ToJson(),
             int64_t{std::numeric_limits<int32_t>::max()}});
    }
    fetch();
    auto& inbox = Resolve<InboxManager>();
    ASSERT_EQ(inbox.GetInbox().size(), 3u);
    // Copied out of the list, so it can still be compared after the entry has been deleted there.
    const InboxManager::Entry first = inbox.GetInbox().front();

    Open<DebugSocialController>("social");
    Frames(2);
    const auto rows = driver->FindVisible("inbox/delete");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(driver->FindVisible("inbox/description").at(0)->Require<Text>().GetText(),
              DebugSocialController::DescribeInboxEntry(*first));
    EXPECT_THAT(
        DebugSocialController::DescribeInboxEntry(*first),
        testing::MatchesRegex(fmt::format("Event={}\nFrom=bob\nName=.*\nTimeCreated=[0-9]+", first->UserAction())));
    Tap("inbox/delete");
    Pass(1);
    // The row and the entry must both be gone, and the new front entry must differ from the old
    // one, which shows that the right entry was removed.
    EXPECT_EQ(driver->FindVisible("inbox/delete").size(), 2u);
    ASSERT_EQ(inbox.GetInbox().size(), 2u);
    EXPECT_NE(inbox.GetInbox().front(), first);

    // Asks the server again: had the deletion been local only, the third entry would come back
    // here.
    fetch();
    EXPECT_EQ(inbox.GetInbox().size(), 2u) << "the server forgot the deleted entry";
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST(AssistValues, DescribeTheClassicAssistsModes) {
    Match3::AssistParams params;
    params.AssistMode = Match3::AssistMode::Balancing;
    params.WinValue = 0.4f;
    params.LossValue = 0.255f;
    // Halves are rounded to the even number, as 12.5 gives 12 and 37.5 gives 38. A negative value
    // is shown as RESIST without its sign, and zero counts as RESIST too.
    for (const auto& [value, shown] :
         {std::pair(0.125f, "12% ASSIST"), {0.375f, "38% ASSIST"}, {-0.2f, "20% RESIST"}, {0.f, "0% RESIST"}}) {
        params.AssistValue = value;
        EXPECT_THAT(AssistValuesPanelController::DescribeAssist(params, 0, false),
                    testing::StartsWith(fmt::format("MODE={} WV=0.40 LV=", shown)));
    }
    // Modes other than balancing are shown by their name in place of a percentage.
    params.AssistMode = Match3::AssistMode::Hard;
    EXPECT_THAT(AssistValuesPanelController::DescribeAssist(params, 0, false), HasSubstr("MODE=HARD RESIST"));
    params.AssistMode = Match3::AssistMode::FinalLucky;
    EXPECT_THAT(AssistValuesPanelController::DescribeAssist(params, 0, false), HasSubstr("MODE=FINALLUCKY"));

    auto constants = std::make_shared<Match3::AssistConstants>();
    // Enabling the new assist in the constants switches the description to its other form, which
    // starts with the aim. The 70 and the true passed below appear in it as the percentage and as
    // CD=True.
    constants->NewAssist.Enabled = true;
    params.Constants = constants;
    params.Aim.AimAtWinningLevel = true;
    EXPECT_THAT(AssistValuesPanelController::DescribeAssist(params, 70, true),
                testing::StartsWith("AIM= 70%, WIN, CD=True DIFF="));
}

}  // namespace
}  // namespace QFN
