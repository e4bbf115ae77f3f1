/*
 * Plays levels on the real screen by touch and compares what is drawn with the attempt, the
 * inventory and the level's services. LevelScreenTest supplies a four by four board, turns cells
 * and nodes into screen points, and finds booster buttons by their uid. A test opens a level,
 * touches it through the driver or the finger, waits for the board to rest and then reads the
 * result; reading sooner would meet a move still being played. LevelScreenInAWindowTest runs
 * layout checks on top of this in a tall and in a wide window, measuring in screen pixels.
 */
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "base/Random.h"
#include "board/render/IGridController.h"
#include "board/render/TileController.h"
#include "board/render/TileResourceSelector.h"
#include "board/render/TileView.h"
#include "board/render/fx/FxType.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "core/audio/AudioContextSettings.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/motion/ShineEffectController.h"
#include "core/screens/IScreensManager.h"
#include "economy/wallet/Transaction.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Particles.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "level/LoadLevelCommands.h"
#include "level/reports/LevelAnalyticsReporter.h"
#include "level/screen/Boosts.h"
#include "level/screen/GoalPanel.h"
#include "level/screen/InputController.h"
#include "level/screen/LevelRevealer.h"
#include "level/screen/LevelScreenPresenter.h"
#include "level/screen/Match3ResourceProvider.h"
#include "level/screen/TurnsPanel.h"
#include "social/teams/ISocialManager.h"
#include "support/HeardSounds.h"
#include "support/LevelFixture.h"
#include "support/RecordedAnalytics.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/views/PopupFactory.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

using namespace Match3;

/// Red matches in row 1 when (1, 1) and (1, 2) swap; (0, 0) and (1, 0) match nothing.
constexpr auto FourByFour = "G Y B G / Y R Y B / R B R G / B G B Y";

// Carries the name alone and leaves the other settings at their defaults, which is enough to make
// a handler without going through the booster bar.
[[nodiscard]] PBConfig::BoosterConfig Shovel() {
    PBConfig::BoosterConfig config;
    config.EnumName = "Shovel";
    return config;
}

class LevelScreenTest : public LevelFixture {
protected:
    // The default goal of 999 reds is out of reach, so a match does not end the level. The
    // picture's last row is row 0: swapping the B at (1, 1) with the R above it at (1, 2) turns
    // row 1 from R B R into R R R.
    void OpenBoard(int moves = 20, GoalState goals = {{GoalType::Red, 999}}) {
        LevelFixture::OpenBoard({.Picture = FourByFour, .Goals = std::move(goals), .Moves = moves});
    }

    [[nodiscard]] static Vec2 PointOf(Coords cell) { return LevelPlayer::PointOf(cell); }
    // The centre of the node goes through the view that the renderer draws this node with, so the
    // point is right for nodes on different canvases and can be tapped directly.
    [[nodiscard]] static Vec2 PointOf(const Node& node) {
        return System<Renderer>().ViewOf(node).WorldToScreen(Vec3(node.WorldRect().Center(), 0));
    }
    [[nodiscard]] static TileView& ViewAt(Coords cell) { return *InLevel<TileController>().GetTileViewByCoord(cell); }
    [[nodiscard]] static std::string MovesShown() {
        return Controller().GetNode().Find("moves/number")->Require<Text>().GetText();
    }
    // Looks through the buttons under the current controller at each call. An unknown uid throws
    // with its name, so the test stops there and does not tap a wrong button.
    [[nodiscard]] static BoostButton& Button(std::string_view uid) {
        for (BoostButton* button : Controller().GetNode().GetAllInChildren<BoostButton>())
            if (button->Id() == uid) return *button;
        throw std::logic_error(fmt::format("No button for {}", uid));
    }
    [[nodiscard]] static EasyTouchInputController& Touches() {
        return Controller().GetNode().Require<EasyTouchInputController>();
    }
    /// Whether the button's face is drawn grey, as one that cannot be used.
    [[nodiscard]] static bool LooksGrey(const BoostButton& button) {
        // The grey material sits on the button's face where it has one, and otherwise on the
        // button's own node. A missing or disabled material group counts as not grey, whatever
        // value it holds.
        const Ref<Node>& face = button.GetNode().Require<QFN::Button>().face;
        const auto* grey = (face ? *face : button.GetNode()).Get<MaterialGroup>();
        return grey && grey->IsEnabled() && grey->material.GetFloat("_Grey") == 1;
    }
    [[nodiscard]] Inventory& Items() { return Resolve<IPlayerManager>().PlayerInventory(); }

    /// The boosters of the first Paris levels, unlocked, one of each.
    void OwnBoosters() {
        // The boosters must be unlocked as well as owned, hence the levels passed first. The
        // difference is added, so the stock ends at one from any start: three hammers get -2, and
        // an empty slot gets 1.
        PassLevels(30);
        for (const auto* uid : {"shovel", "shuffle", "balloon", "wind"})
            Items().AddBooster(uid, 1 - Items().GetBoosterAmount(uid));
    }
};

// The mailbox, the steals and the friends' requests are polled in the background, but not while a board is played
// with nothing over it.
TEST_F(LevelScreenTest, TheBackgroundPollsWaitWhileTheBoardIsPlayedWithNothingOverIt) {
    const ISocialManager& social = Resolve<ISocialManager>();
    EXPECT_TRUE(social.IsAllowedUpdateInboxFromServer()) << "off the level's screen";
    OpenBoard();
    EXPECT_FALSE(social.IsAllowedUpdateInboxFromServer()) << "the board in play";
    // This pop-up merely serves as something standing over the board. Closing it below must stop
    // the polls again, so the answer follows what is on top and not just which screen is open.
    Resolve<GenericModalFactory>().ShowNoConnectionModal();
    Settle();
    EXPECT_TRUE(social.IsAllowedUpdateInboxFromServer()) << "a pop-up over the board";
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    EXPECT_FALSE(social.IsAllowedUpdateInboxFromServer()) << "the board in play again";
}

TEST_F(LevelScreenTest, TheScreenChoosesTheLevelControllerAndKeepsItForTheNextLevel) {
    OpenBoard();
    auto& presenter = *Controller().GetNode().GetInParents<LevelScreenCombinedViewPresenter>();
    EXPECT_EQ(presenter.CurrentScreen(), ScreenType::LevelScreen);
    EXPECT_EQ(presenter.CurrentLevelController(), &Controller());
    EXPECT_TRUE(presenter.IsLevelLoaded());
    EXPECT_EQ(AudioProxy::CurrentMusicId(), "LevelTune") << "the city's level music";

    // The address is kept to show that a second level reuses the controller. The count of four
    // below would grow if opening a level added controllers to the screen again.
    LevelController* first = &Controller();
    OpenBoard();
    EXPECT_EQ(&Controller(), first);
    EXPECT_EQ(Controller().GetNode().GetAll<LevelControllerBase>().size(), 4) << "one for each kind of level, once";
    EXPECT_TRUE(LevelControllerWrapper().IsInSameGroup(ScreenType::MayorLevelScreen));
    EXPECT_FALSE(LevelControllerWrapper().IsInSameGroup(ScreenType::MapScreen));
}

// The moves' plate and the character's frame take the tone of the stage that the level is played at, as its start
// pop-up showed it, and the next level its own.
TEST_F(LevelScreenTest, TheMovesAndTheCharacterTakeTheToneOfTheStagePlayed) {
    for (const auto& [stage, tone] :
         {std::pair{Stage::Better, "blue"}, {Stage::Good, "purple"}, {Stage::Complete, "gold"}, {Stage::Best, "red"}}) {
        // The levels are opened one after another with no return to the map, so a tone left over
        // from the round before would show, such as blue where purple is due.
        Open("paris3", stage);
        const Node& screen = Controller().GetNode();
        EXPECT_EQ(screen.Find("moves/plate")->Require<Image>().sprite.Name(), fmt::format("panel_{}", tone))
            << static_cast<int>(stage);
        EXPECT_EQ(screen.Find("character/frame")->Require<Image>().sprite.Name(), fmt::format("slot_{}", tone))
            << static_cast<int>(stage);
    }
}

TEST_F(LevelScreenTest, ASwipeMovesTheTilesWithinTwoFramesAndCountsOneMove) {
    OpenBoard();
    // Read before the finger goes down, as the tile may follow the finger from then on.
    const Vec2 before = ViewAt({1, 1}).GetNode().Position();
    Input& input = System<Input>();
    input.PointerDown(PointOf({1, 1}));
    Frames();
    // The finger is still down when the position is compared two frames later. The slide must
    // therefore start from the movement itself and not wait for the release.
    input.PointerMove(PointOf({1, 2}));
    Frames(2);
    EXPECT_NE(ViewAt({1, 1}).GetNode().Position(), before) << "the tile has not begun to slide";
    input.PointerUp(PointOf({1, 2}));
    Finger().AwaitRest();

    EXPECT_EQ(Attempt().MovesMade(), 1);
    EXPECT_EQ(MovesShown(), "19");
    // The goal's count follows later than the move counter, so time is given before it is read.
    // One match of three reds takes it from 999 to 996.
    Pass(3);
    EXPECT_EQ(InLevel<GoalResourcesPanel>().ItemFor(GoalType::Red)->Count, 999 - 3);
}

TEST_F(LevelScreenTest, ARefusedSwapSlidesBackCostingNothingAndLeavesTheBoardOpen) {
    OpenBoard();
    const Vec2 first = ViewAt({0, 0}).GetNode().Position(), second = ViewAt({1, 0}).GetNode().Position();
    HeardSounds heard;
    // The recorder is a local object that the audio proxy is pointed at. It is taken out again
    // right after the swap, so that the proxy does not keep a pointer to it past the end of the
    // test.
    AudioProxy::SetInstances(nullptr, nullptr, &heard);
    Swap({0, 0}, {1, 0});
    AudioProxy::SetInstances(nullptr, nullptr, nullptr);
    EXPECT_EQ(heard.ids, (std::vector<std::string>{"TileSwap", "TileSwapCancel"}));
    EXPECT_EQ(ViewAt({0, 0}).GetNode().Position(), first);
    EXPECT_EQ(ViewAt({1, 0}).GetNode().Position(), second);
    EXPECT_EQ(Attempt().MovesMade(), 0);
    EXPECT_EQ(MovesShown(), "20");
    EXPECT_FALSE(Attempt().IsInputLocked());
    // A swap that does match is played last, to show that the refused one left the board taking
    // moves.
    Swap({1, 1}, {1, 2});
    EXPECT_EQ(Attempt().MovesMade(), 1);
}

TEST_F(LevelScreenTest, ADiagonalOrFarSwipeSwapsOnlyAlongARowOrColumnWithTheNeighbour) {
    OpenBoard();
    // The target differs in both column and row, so it names no neighbour to trade with and no
    // move is counted.
    Finger().Touch(PlayerInputSwap{{{1, 1}, {2, 2}}});
    Finger().AwaitRest();
    EXPECT_EQ(Attempt().MovesMade(), 0);
    // Three rows up, but only the neighbour above takes part.
    Finger().Touch(PlayerInputSwap{{{1, 1}, {1, 3}}});
    Finger().AwaitRest();
    // The long swipe is played as (1, 1) with (1, 2), which is the swap that matches, so it counts
    // as one move.
    EXPECT_EQ(Attempt().MovesMade(), 1);
}

TEST_F(LevelScreenTest, TouchesHeldLongerGiveASelectionThenALongHold) {
    OpenBoard();
    std::vector<std::string> heard;
    Object listener;
    auto& input = InLevel<IInputController>();
    input.OnTileSelected.Add(&listener, [&](Coords) { heard.emplace_back("selected"); });
    input.OnTileLongHoldEvent.Add(&listener, [&](Coords) { heard.emplace_back("held"); });
    // Presses one cell for the given time and returns a copy of what was heard. The log is emptied
    // first, so each result belongs to a single press.
    const auto hold = [&](double seconds) {
        heard.clear();
        System<Input>().PointerDown(PointOf({0, 3}));
        Pass(seconds);
        System<Input>().PointerUp(PointOf({0, 3}));
        Frames(2);
        return heard;
    };
    // A press of 0.7 seconds is long enough to select but not to hold, and one of 1.1 seconds
    // gives both in that order. The second threshold lies between the two.
    EXPECT_EQ(hold(0.7), std::vector<std::string>{"selected"});
    Pass(1);
    EXPECT_EQ(hold(1.1), (std::vector<std::string>{"selected", "held"}));
    EXPECT_EQ(Attempt().MovesMade(), 0);
}

TEST_F(LevelScreenTest, ABoosterIsSpentOnlyByTheMoveThatItMakes) {
    OwnBoosters();
    OpenBoard();
    BoostButton& shovel = Button("shovel");
    Finger().AwaitRest();
    driver->Tap(PointOf(shovel.GetNode()));
    ASSERT_TRUE(shovel.Pressed());
    // The pressed look and the armed booster are separate states, one in the button and one in the
    // touch controller. They have to change together, when the booster is taken up and again when
    // it is used.
    EXPECT_TRUE(Touches().State().Boost);
    Pass(0.3);
    Shot("booster-pressed");

    // This tap picks the target. The booster leaves the stock with it, not with the earlier tap on
    // the button.
    driver->Tap(PointOf({2, 2}));
    Finger().AwaitRest();
    EXPECT_EQ(Items().GetBoosterAmount("shovel"), 0);
    EXPECT_FALSE(shovel.Pressed());
    EXPECT_FALSE(Touches().State().Boost);
    EXPECT_EQ(Attempt().MovesMade(), 0) << "a booster costs no move";
}

// A booster bought for coins from its empty slot is one in stock, which the slot holds and its button puts down again.
TEST_F(LevelScreenTest, ABoosterBoughtFromItsEmptySlotIsInStockHeldAndPutDownByItsButton) {
    OwnBoosters();
    for (const std::string uid : {"shovel", "balloon", "wind"}) {
        SCOPED_TRACE(uid);
        // Taking away the whole stock empties the slot, so that a tap on the button offers a
        // purchase and does not take the booster up.
        Items().AddBooster(uid, -Items().GetBoosterAmount(uid));
        Resolve<IWalletManager>().TransactionController().MakeTransaction(
            Transaction().Earn("regular", 1000).AddTag(TransactionTag::Debug).SetIsHidden(true));
        OpenBoard();
        BoostButton& button = Button(uid);
        Finger().AwaitRest();
        driver->Tap(PointOf(button.GetNode()));
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::OutOfMovesBoosterOfferModal));
        Tap("OutOfMovesBoosterOfferModal/buy");
        EXPECT_EQ(Items().GetBoosterAmount(uid), 1);
        // The inventory answers for items and for boosters separately. A purchase booked as an
        // item would leave the slot empty although the coins were spent.
        EXPECT_EQ(Items().GetItemCount(uid), 0) << "not an item that no slot counts";
        // The purchase arms the booster at once. The next tap on its button therefore puts it
        // down, and with one in stock it must not open the offer again.
        ASSERT_TRUE(button.Pressed());
        driver->Tap(PointOf(button.GetNode()));
        Settle();
        EXPECT_FALSE(button.Pressed());
        EXPECT_FALSE(Touches().State().Boost);
        EXPECT_FALSE(IsOpen(ModalsType::OutOfMovesBoosterOfferModal)) << "no second offer";
    }
}

TEST_F(LevelScreenTest, TheBarLocksOnlyABoosterNotReachedYetThatThePlayerDoesNotOwn) {
    // After the eighth level the hammer is reached and the shuffle is not.
    PassLevels(8);
    const auto& locks = Resolve<ILockManager>();
    // The table below depends on these two facts. If the levels that unlock the boosters move, the
    // test stops here and does not fail in confusing ways further down.
    ASSERT_FALSE(locks.IsLocked("shovel", LockItemType::Booster));
    ASSERT_TRUE(locks.IsLocked("shuffle", LockItemType::Booster));
    struct Case {
        const char* uid;
        int owned;
        // The first three say which child node of the button is visible; the last covers both
        // whether it takes taps and whether it is drawn in colour.
        bool lock, count, add, usable;
    };
    const Case cases[] = {
        {"shovel", 0, false, false, true, false},   // open, none: a way to buy
        {"shovel", 2, false, true, false, true},    // open, some
        {"shuffle", 0, true, false, false, false},  // not reached, none
        {"shuffle", 1, false, true, false, true},   // a prize of a booster not reached yet
    };
    OpenBoard();
    // The first round changes the stock under an open bar and refreshes it, and the second opens
    // the level again for each case. Both paths must arrive at the same look.
    for (const bool reopened : {false, true}) {
        for (const Case& c : cases) {
            // Adds the difference to the present stock, since the rounds before have left other
            // amounts: going from 2 to 0 adds -2.
            Items().AddBooster(c.uid, c.owned - Items().GetBoosterAmount(c.uid));
            // Once as the level opens, once as the count changes under an open bar.
            if (reopened)
                OpenBoard();
            else
                InLevel<IBoostButtonsController>().Refresh();
            const BoostButton& button = Button(c.uid);
            const Node& node = button.GetNode();
            const auto shown = [&node](std::string_view path) { return node.Find(path)->IsActive(); };
            const std::string what = fmt::format("{} x{}{}", c.uid, c.owned, reopened ? " reopened" : "");
            EXPECT_EQ(button.IsShownLocked(), c.lock) << what;
            EXPECT_EQ(shown("lock"), c.lock) << what;
            EXPECT_EQ(shown("count"), c.count) << what;
            if (c.count) EXPECT_EQ(node.Find("count")->Require<Text>().GetText(), std::to_string(c.owned)) << what;
            EXPECT_EQ(shown("add"), c.add) << what;
            EXPECT_EQ(node.Require<QFN::Button>().IsInteractable(), c.usable) << what;
            EXPECT_EQ(LooksGrey(button), !c.usable) << what;
        }
    }
}

TEST_F(LevelScreenTest, APrizeOfABoosterNotReachedYetIsUsedAndThenShowsEmptyUntilTheNextLevel) {
    // No levels are passed here, so the booster is owned while the lock manager still holds it
    // locked.
    Items().AddBooster("shuffle", 1);
    OpenBoard();
    BoostButton& shuffle = Button("shuffle");
    ASSERT_TRUE(Resolve<ILockManager>().IsLocked("shuffle", LockItemType::Booster))
        << "it comes after the first levels";
    driver->Tap(PointOf(shuffle.GetNode()));
    Finger().AwaitRest();
    ASSERT_TRUE(shuffle.Pressed()) << "the prize is the player's to use";
    ASSERT_TRUE(Touches().State().Boost);
    driver->Tap(PointOf({1, 1}));
    Finger().AwaitRest();
    EXPECT_EQ(Items().GetBoosterAmount("shuffle"), 0);
    EXPECT_FALSE(shuffle.Pressed());
    // The button does not go back to its lock during the level, although the booster is still not
    // reached. The lock is shown again when the next level opens and finds none in stock.
    EXPECT_FALSE(shuffle.IsShownLocked()) << "used up, not locked";
    EXPECT_FALSE(shuffle.GetNode().Find("lock")->IsActive());
    EXPECT_TRUE(shuffle.GetNode().Find("add")->IsActive()) << "empty, as any booster that none is left of";

    // None left, it is not picked up, whatever asks.
    Resolve<IEventDispatcher>().TriggerEvent(BoosterBoughtEvent(std::string("shuffle"), true));
    Finger().AwaitRest();
    driver->Tap(PointOf(shuffle.GetNode()));
    Finger().AwaitRest();
    EXPECT_FALSE(shuffle.Pressed());
    EXPECT_FALSE(Touches().State().Boost);

    OpenBoard();
    EXPECT_TRUE(Button("shuffle").IsShownLocked()) << "the next level shows it as it is: not reached yet";
}

TEST_F(LevelScreenTest, ANewPlayersHammersWaitForTheirLevelLockedInTheBar) {
    // A new player starts with three hammers, taught on the level after the seventh.
    ASSERT_EQ(Items().GetBoosterAmount("shovel"), 3);
    // One round is far below the threshold, one just below it and one on it. The number handed to
    // PassLevels is the total won, so 7 means one level more than the round before and not seven
    // more.
    for (const int won : {1, 6, 7}) {
        PassLevels(won);
        OpenBoard();
        BoostButton& hammer = Button("shovel");
        const bool reached = won == 7;
        const std::string what = fmt::format("after {} levels", won);
        EXPECT_EQ(hammer.IsShownLocked(), !reached) << what;
        EXPECT_EQ(hammer.GetNode().Find("lock")->IsActive(), !reached) << what;
        EXPECT_EQ(hammer.GetNode().Find("count")->IsActive(), reached) << what;
        EXPECT_EQ(LooksGrey(hammer), !reached) << what;
        driver->Tap(PointOf(hammer.GetNode()));
        Finger().AwaitRest();
        EXPECT_EQ(hammer.Pressed(), reached) << what;
        // A tap on the lock says when the hammers open.
        const auto& bar = dynamic_cast<const BoostButtonsController&>(InLevel<IBoostButtonsController>());
        // The bar gives an empty text when no lock tip is due, so the same check covers both
        // outcomes.
        EXPECT_EQ(bar.ShownLockReason(), reached ? "" : "Hammer\nWin level 7 to unlock") << what;
        // Puts the hammer down again, so that the next round does not begin with it armed and the
        // stock can still be compared with 3.
        if (hammer.Pressed()) driver->Tap(PointOf(hammer.GetNode()));
        Finger().AwaitRest();
        EXPECT_EQ(Items().GetBoosterAmount("shovel"), 3) << what;
    }
}

TEST_F(LevelScreenTest, ABoosterMoveThatTheGameRefusesSpendsNothing) {
    OwnBoosters();
    OpenBoard();
    // The handler is made and started directly, because the bar would not let a second use begin
    // while the first is played.
    const auto handler = BoostHandlerBase::MakeHandler("shovel", Shovel());
    handler->Init(InLevel<IGridController>(), InLevel<IInputController>(), Attempt(), Resolve<IPlayerManager>());
    InputState state;
    // The second comes while the first is being played, and the game refuses it.
    Promise<bool> first = handler->Start({2, 2}, state), second = handler->Start({3, 2}, state);
    Finger().AwaitRest();
    // The promises are read after the board has come to rest. Each tells whether its move was
    // played, and only the one that was may take from the stock of one.
    EXPECT_TRUE(first.Value());
    EXPECT_FALSE(second.Value());
    EXPECT_EQ(Items().GetBoosterAmount("shovel"), 0);
    EXPECT_FALSE(Attempt().IsInputLocked());
}

// A booster whose move fails says so, with the message and the stack that met it, and spends nothing.
TEST_F(LevelScreenTest, ABoosterMoveThatFailsIsLoggedWithItsStackAndSpendsNothing) {
    // Stands in for a booster whose move throws as it starts. It carries the shovel's id, so any
    // spending would show in the shovel's stock.
    class Failing : public BoostHandlerBase {
    public:
        Failing() : BoostHandlerBase(BoosterItem::Shovel) { Id = "shovel"; }

    protected:
        Promise<bool> OnStart(Coords, InputState&) override { throw std::runtime_error("no such board"); }
    };
    OwnBoosters();
    OpenBoard();
    (void)TakeErrors();
    const auto handler = std::make_shared<Failing>();
    handler->Init(InLevel<IGridController>(), InLevel<IInputController>(), Attempt(), Resolve<IPlayerManager>());
    // Arms the failing handler in the touch controller without the bar, so the tap on a cell that
    // follows is what starts it.
    Touches().OnBoostEnabled(BoostWrapper(nullptr, handler));
    TapCell({2, 2});
    Frames(2);
    // Exactly one error is accepted, holding both the text of the exception and a line of the
    // stack. Errors from before the tap were taken out above and do not count.
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::AllOf(testing::HasSubstr("Exception after input no such board "),
                                                    testing::HasSubstr("  at "))));
    EXPECT_EQ(Items().GetBoosterAmount("shovel"), 1);
    EXPECT_TRUE(Touches().State().Boost) << "the booster waits for a touch that works";
}

TEST_F(LevelScreenTest, ABoosterTouchOffTheBoardPutsTheBoosterDown) {
    OwnBoosters();
    OpenBoard();
    BoostButton& balloon = Button("balloon");
    driver->Tap(PointOf(balloon.GetNode()));
    ASSERT_TRUE(balloon.Pressed());
    // The sky between the panels and the board.
    driver->Tap(PointOf(Coords{0, 3}) + Vec2(0, 400));
    Frames(2);
    // A touch that meets no cell cancels: the button comes up, nothing stays armed and the stock
    // is left as it was.
    EXPECT_FALSE(balloon.Pressed());
    EXPECT_FALSE(Touches().State().Boost);
    EXPECT_EQ(Items().GetBoosterAmount("balloon"), 1);
}

TEST_F(LevelScreenTest, PressingASecondBoosterFinishesTheFirst) {
    OwnBoosters();
    OpenBoard();
    BoostButton &shovel = Button("shovel"), &wind = Button("wind");
    driver->Tap(PointOf(shovel.GetNode()));
    Frames(2);
    driver->Tap(PointOf(wind.GetNode()));
    EXPECT_FALSE(shovel.Pressed());
    EXPECT_TRUE(wind.Pressed());
    // The touch controller holds one booster at a time, so taking up the second has to replace the
    // first and not wait behind it.
    EXPECT_EQ(Touches().State().Boost->Item(), BoosterItem::Wind);
    // A tap on the button of the booster that is up puts it down at no cost, which leaves the way
    // free for the first one again.
    driver->Tap(PointOf(wind.GetNode()));
    Frames(2);
    EXPECT_FALSE(wind.Pressed());
    EXPECT_EQ(Items().GetBoosterAmount("wind"), 1);
    driver->Tap(PointOf(shovel.GetNode()));
    EXPECT_TRUE(shovel.Pressed()) << "a booster that was put down can be chosen again";
}

// As the month's players aim a booster: its button, then the tile that the bot would move.
TEST_F(LevelScreenTest, TheDriverAimsABoosterThatIsUpAtATileAndSpendsIt) {
    OwnBoosters();
    OpenBoard();
    driver->Tap(PointOf(Button("shovel").GetNode()));
    ASSERT_TRUE(Touches().State().Boost);
    // No cell is given with the command, so the driver chooses the target itself. Its answer is
    // printed if the command was refused.
    const Data answer = driver->Execute("tap-cell");
    ASSERT_TRUE(answer["ok"].AsBool()) << answer.ToJson();
    EXPECT_EQ(Items().GetBoosterAmount("shovel"), 0);
    EXPECT_FALSE(Touches().State().Boost);
}

TEST_F(LevelScreenTest, TheMovesCounterCountsDownAndRefusesWhatIsNoNumber) {
    OpenBoard(5);
    auto& turns = InLevel<TurnsPanelController>();
    turns.ReduceTextNumber();
    EXPECT_EQ(MovesShown(), "4");
    // The counter is set to 0 and reduced once more. It has to stay at 0, as there is no -1 to
    // show.
    turns.Setup(0);
    turns.ReduceTextNumber();
    EXPECT_EQ(MovesShown(), "0");
}

// A band of light in the shape of the last goal's picture sweeps across it again and again.
TEST_F(LevelScreenTest, TheLastGoalLeftShinesInTheShapeOfItsPicture) {
    // One match of three finishes the reds, while 999 blues cannot be finished. Blue is thus
    // certain to be the last goal left.
    OpenBoard(10, {{GoalType::Red, 3}, {GoalType::Blue, 999}});
    const GoalResourceItem& blue = *InLevel<GoalResourcesPanel>().ItemFor(GoalType::Blue);
    // Looked up anew at each call, because the shine does not exist until the goal becomes the
    // last one.
    const auto shineOf = [&] { return blue.GetNode().GetInChildren<ShineEffectController>(); };
    EXPECT_EQ(shineOf(), nullptr);
    Swap({1, 1}, {1, 2});
    driver->Await("the reds to land", [&] { return shineOf() != nullptr; });
    Shot("last-goal");
    Node& shine = shineOf()->GetNode();
    EXPECT_EQ(shine.Require<Image>().sprite, blue.GetSprite());
    auto& band = shine.Require<ShineEffector>();
    // The offset is kept in quarters, so -0.5 is stored as -2. Nine different values from -4 to 4
    // show that the band travels the whole way from -1 to 1 within 150 frames and skips no
    // quarter.
    std::set<int> offsets;
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        offsets.insert(static_cast<int>(std::round(band.YOffset * 4)));
    }
    EXPECT_EQ(offsets, (std::set{-4, -3, -2, -1, 0, 1, 2, 3, 4})) << "from below the picture to above it";
}

// A goal's sparkles burst as it is hit and die down, and leave its count to be read between two moves.
TEST_F(LevelScreenTest, AGoalsSparklesBurstAtItsHitAndDieDown) {
    // With 30 reds wanted, a match of three hits the goal without completing it, so the sparkles
    // seen are those of a hit.
    OpenBoard(10, {{GoalType::Red, 30}, {GoalType::Blue, 999}});
    const GoalResourceItem& red = *InLevel<GoalResourcesPanel>().ItemFor(GoalType::Red);
    const auto& sparkles = red.GetNode().Find("face/hit")->Require<Particles>();
    // The reveal may set off sparkles of its own. These have to be gone first, or the count after
    // the hit would prove nothing.
    Frames(180);
    EXPECT_EQ(sparkles.Count(), 0) << "the panel's reveal has long ended";
    Swap({1, 1}, {1, 2});
    // The burst belongs to the arrival of the reds at the panel and not to the swap, so the wait
    // is for the number to leave 30.
    driver->Await("the reds to land",
                  [&] { return red.GetNode().Find("face/amount")->Require<Text>().GetText() != "30"; });
    Frames(2);
    EXPECT_GT(sparkles.Count(), 0);
    Frames(180);
    EXPECT_EQ(sparkles.Count(), 0) << "three seconds after the hit";

    // So do those of the moves, which a revealed tile of moves hits.
    auto& turns = InLevel<TurnsPanelController>();
    const auto& movesSparkles = turns.GetNode().Find("hit")->Require<Particles>();
    // Played directly on the panel, as this board has no tile that would give moves.
    turns.PlayHit();
    Frames(2);
    EXPECT_GT(movesSparkles.Count(), 0);
    Frames(180);
    EXPECT_EQ(movesSparkles.Count(), 0) << "three seconds after the moves' hit";
}

TEST_F(LevelScreenTest, AWonLevelsCelebrationCanBeSkipped) {
    // A single match reaches the goal and leaves nine moves over, which leads to the celebration.
    OpenBoard(10, {{GoalType::Red, 3}});
    const Node& skip = *Controller().GetNode().Find("skipper/skip");
    EXPECT_FALSE(skip.IsActiveInTree()) << "nothing to skip before the celebration";
    // The touch is sent without waiting for the board to rest, so that the celebration can be
    // caught while it runs.
    Finger().Touch(PlayerInputSwap{{{1, 1}, {1, 2}}});
    driver->Await("the celebration", [&] { return skip.IsActiveInTree(); });
    EXPECT_FALSE(Attempt().IsLevelEnded());

    // While the win is recorded, a tap only says so.
    auto& skipper = InLevel<ILevelSkipper>();
    // While skipping is blocked, a tap brings up the title and leaves the skipper unset. The same
    // tap after unblocking ends the level, and the win must still stand.
    skipper.BlockSkippingWithLocalizedText("WIN_RECORDING_KEY");
    driver->Tap(PointOf(skip));
    EXPECT_FALSE(skipper.Skipped());
    EXPECT_TRUE(Sees("skipTitle"));
    skipper.UnblockSkipping();
    driver->Tap(PointOf(skip));
    Frames(3);
    EXPECT_TRUE(InLevel<ILevelSkipper>().Skipped());
    EXPECT_TRUE(Attempt().IsLevelEnded());
    EXPECT_TRUE(Attempt().HasWon());
}

// A won level's pop-up stands on the level's screen, over its background, laid out on the pop-ups' canvas; it goes
// back among the pop-ups as it hides, and the screen's canvas takes the size that it had once the screen is left.
TEST_F(LevelScreenTest, TheSuccessPopUpStandsOnTheScreenWhileShownAndAmongThePopUpsOnceHidden) {
    auto& popups = Resolve<PopupManager>();
    Canvas& popupsCanvas = popups.GetNode().Require<Canvas>();
    const Vec2 popupsSize = popupsCanvas.ReferenceSize();
    // A size that the level's canvas does not have, as the check further down makes sure.
    // Otherwise the change of size when the pop-up moves over could not be seen.
    popupsCanvas.SetReferenceSize({1000, 2000});
    PassLevels(2);
    // The one move both uses up the moves and reaches the goal, and this has to count as a win.
    OpenBoard(1, {{GoalType::Red, 3}});
    Node& screenRoot = *Controller().GetNode().Parent();
    Canvas& screenCanvas = screenRoot.Require<Canvas>();
    const Vec2 screenSize = screenCanvas.ReferenceSize();
    ASSERT_NE(screenSize, Vec2(1000, 2000));

    Swap({1, 1}, {1, 2});
    Await("the success pop-up", [&] { return IsOpen(ModalsType::LevelSuccess); });
    // The reference is used again after the pop-up has hidden. This works because the node is
    // moved back among the pop-ups and not destroyed.
    Node& view = *driver->FindVisible("LevelSuccessModal").front();
    EXPECT_EQ(view.Parent(), &screenRoot);
    EXPECT_EQ(screenCanvas.ReferenceSize(), Vec2(1000, 2000));
    EXPECT_TRUE(Sees("LevelCanvas/background"));

    Tap("LevelSuccessModal/skip");
    Await("the map", [&] { return Resolve<IScreensManager>().GetCurrentScreenType() == ScreenType::MapScreen; });
    EXPECT_EQ(view.Parent(), &popups.GetRootTransform());
    EXPECT_NE(&popups.GetRootTransform(), &popups.GetNode()) << "the pop-ups' own node, not the layer's";
    EXPECT_EQ(screenCanvas.ReferenceSize(), screenSize);
    // The manager's canvas gets back the size read at the start, since the test had changed it by
    // hand.
    popupsCanvas.SetReferenceSize(popupsSize);
}

TEST_F(LevelScreenTest, TheGoalPanelListsColoursFromWhiteToGreenInTwoRows) {
    // The goals are handed over with green first, so the order read back must come from the
    // panel's own sorting.
    OpenBoard(20, {{GoalType::Green, 2}, {GoalType::Red, 5}, {GoalType::Blue, 3}});
    std::vector<GoalType> listed;
    for (const GoalViewData& goal : InLevel<GoalViewHelper>().GetGoalsViewData()) listed.push_back(goal.Type);
    EXPECT_EQ(listed, (std::vector{GoalType::Red, GoalType::Blue, GoalType::Green}));

    const auto& items = InLevel<GoalResourcesPanel>().AllItems();
    ASSERT_EQ(items.size(), 3);
    // The parent of an item is its row: the first two goals share one and the third begins
    // another.
    EXPECT_EQ(items[0]->GetNode().Parent(), items[1]->GetNode().Parent());
    EXPECT_NE(items[1]->GetNode().Parent(), items[2]->GetNode().Parent());
    EXPECT_TRUE(items[2]->GetNode().IsActiveInTree());
}

TEST_F(LevelScreenTest, FinishingAllGoalsAnnouncesEachUnitOnce) {
    OpenBoard(20, {{GoalType::Red, 2}, {GoalType::Blue, 3}});
    std::vector<GoalType> filled;
    Object listener;
    Resolve<IEventDispatcher>().AddListener<GoalUiItemFilled>(
        &listener, [&](const GoalUiItemFilled& event) { filled.push_back(event.Data); });
    auto& panel = InLevel<GoalResourcesPanel>();
    panel.SetAllGoalsFinished();
    // The second call finds the goals finished already and must add no events. The counts stay at
    // 2 and 3, one for each unit wanted, where a repeat would give 4 and 6.
    panel.SetAllGoalsFinished();
    Frames(2);
    EXPECT_EQ(std::ranges::count(filled, GoalType::Red), 2);
    EXPECT_EQ(std::ranges::count(filled, GoalType::Blue), 3);
    for (const auto& item : panel.AllItems()) EXPECT_TRUE(item->IsCompleted());
}

TEST_F(LevelScreenTest, AnAddedMovesCountShowsOnlyItsEnd) {
    OpenBoard(5);
    auto& turns = InLevel<TurnsPanelController>();
    // The call returns how long its animation lasts. The new count is set after half a second of
    // those two, and the wait of 2 that follows runs past the moment when the stopped animation
    // would have written its own number.
    EXPECT_FLOAT_EQ(turns.AnimateNewMoves(5, 5), 2);
    Pass(0.5);
    turns.Setup(7);
    EXPECT_EQ(MovesShown(), "7");
    Pass(2);
    EXPECT_EQ(MovesShown(), "7") << "the count that was stopped came back";
}

// The reveal, the cascades and the celebration, under taps, swipes and the back key.
TEST_F(LevelScreenTest, RandomTouchesNeverLockTheBoard) {
    // Counts the runs in which the board could be checked. Without it the test would pass even if
    // each run had left or ended its level.
    int stillPlaying = 0;
    for (const uint64_t seed : {3u, 11u, 29u}) {
        Settle();
        // StateOf is called for its effect and its result dropped. The comma puts it before
        // GetLevelState, which an order of separate arguments would not promise.
        const LevelRemoteData data(
            Resolve<IConfig>().GetFromDictionary<FBConfig::LevelConfig>("paris1"),
            (std::ignore = StateOf("paris1"), Resolve<ILocationManager>().GetLevelState("paris1")), false);
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::LevelScreen, std::make_shared<LoadLevelAsyncCommand>(data));
        // The random touches begin straight after the screen is asked for, without settling first,
        // so they also fall into the loading and the reveal. The fixed seeds repeat the same runs.
        driver->Monkey(900, seed);
        Settle();
        // The touches may have left the level or finished it. There is then no controller, or no
        // game in progress, and nothing to ask about the input lock.
        if (LevelController* level = LevelPlayer::FindController(); level && !level->GameController->GameEnded()) {
            Finger().AwaitRest();
            EXPECT_FALSE(Attempt().IsInputLocked()) << seed;
            ++stillPlaying;
        }
    }
    EXPECT_GT(stillPlaying, 0) << "every run left the level, so none was checked";
}

TEST_F(LevelScreenTest, EachBoosterIsUsedByItsOwnTouches) {
    struct Case {
        const char* uid;
        std::vector<Coords> taps;
    };
    const Case cases[] = {
        {"shovel", {{0, 0}}},
        {"shuffle", {{3, 3}}},
        {"balloon", {{2, 1}}},
        // A first tile, then the one that it trades places with.
        {"wind", {{0, 0}, {3, 3}}},
    };
    OwnBoosters();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.uid);
        OpenBoard();
        BoostButton& button = Button(test.uid);
        driver->Tap(PointOf(button.GetNode()));
        ASSERT_TRUE(button.Pressed());
        for (const Coords cell : test.taps) {
            // The stock is checked before each tap, so for the wind it is checked twice: choosing
            // the first tile must not spend the booster yet.
            EXPECT_EQ(Items().GetBoosterAmount(test.uid), 1) << "spent before its move";
            driver->Tap(PointOf(cell));
        }
        Finger().AwaitRest();
        EXPECT_EQ(Items().GetBoosterAmount(test.uid), 0);
        EXPECT_FALSE(button.Pressed());
        EXPECT_FALSE(Attempt().IsInputLocked());
    }
}

TEST_F(LevelScreenTest, ARevealWithoutPanelsEndsAtOnceAndTellsNobody) {
    // Counts how often it is told of a reveal. It belongs to the test and is added to the bare
    // revealer alone.
    struct Observer : Object, ILevelRevealObserver {
        void OnLevelRevealStart() override { ++told; }
        int told = 0;
    } observer;
    OpenBoard();
    auto& revealer = Node::Create("bare", &Controller().GetNode()).Add<LevelRevealer>();
    revealer.AddObserver(&observer);
    bool done = false;
    // The callback has to come before the call returns, as no frame passes before the flag is
    // read.
    revealer.Reveal([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(observer.told, 0);

    // The screen's own revealer tells its goal panel, whose items then grow in.
    auto& panel = InLevel<GoalResourcesPanel>();
    // Hidden at once and then revealed, the first item is still at scale 0 when read in the same
    // frame: its growth has been prepared but has not begun.
    InLevel<ILevelRevealer>().HideInstant();
    InLevel<ILevelRevealer>().Reveal();
    EXPECT_EQ(panel.AllItems()[0]->GetNode().Child(0).Scale().x, 0);
}

TEST_F(LevelScreenTest, TheBoosterBarIsBuiltAnewAfterTheScreenWasLeft) {
    OwnBoosters();
    OpenBoard();
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    Settle();
    OpenBoard();
    // Four buttons mean that the bar was neither left empty after the visit to the map nor filled
    // a second time beside the old one.
    EXPECT_EQ(Controller().GetNode().GetAllInChildren<BoostButton>().size(), 4);
    BoostButton& shovel = Button("shovel");
    driver->Tap(PointOf(shovel.GetNode()));
    driver->Tap(PointOf({2, 2}));
    Finger().AwaitRest();
    EXPECT_EQ(Items().GetBoosterAmount("shovel"), 0);
    EXPECT_EQ(shovel.Pressed(), false);
}

TEST_F(LevelScreenTest, TheBoosterBarWaitsWhileAMoveIsPlayed) {
    OwnBoosters();
    OpenBoard();
    // Two frames after the touch the swap is still being played, which the check on the input lock
    // confirms before the button is tried.
    Finger().Touch(PlayerInputSwap{{{1, 1}, {1, 2}}});
    Frames(2);
    ASSERT_TRUE(Attempt().IsInputLocked());
    BoostButton& shovel = Button("shovel");
    driver->Tap(PointOf(shovel.GetNode()));
    EXPECT_FALSE(shovel.Pressed());
    Finger().AwaitRest();
    // The earlier tap must have been dropped, not kept for later. Had it armed the booster after
    // the move, this tap would put it down again and the check would fail.
    driver->Tap(PointOf(shovel.GetNode()));
    EXPECT_TRUE(shovel.Pressed());
}

TEST_F(LevelScreenTest, TheLevelsReportCountsOnlyTheBoostersUsed) {
    // Added before the level opens, so that the events sent during it and at its end are recorded.
    const auto analytics = RecordedAnalytics::Add();
    OwnBoosters();
    OpenBoard();
    // The shovel is taken up and then replaced by the wind without being used. The wind needs the
    // two tiles that follow, so two boosters were pressed and one was used.
    driver->Tap(PointOf(Button("shovel").GetNode()));
    driver->Tap(PointOf(Button("wind").GetNode()));
    driver->Tap(PointOf({0, 0}));
    driver->Tap(PointOf({3, 3}));
    Finger().AwaitRest();
    ASSERT_EQ(Items().GetBoosterAmount("wind"), 0);
    Move();
    // Leaving after a move ends the attempt, and the level's event is looked for once everything
    // has settled.
    Controller().Leave();
    Settle();
    const auto level =
        std::ranges::find_if(analytics->events, [](const std::string& event) { return event.starts_with("level {"); });
    ASSERT_NE(level, analytics->events.end());
    EXPECT_THAT(*level, testing::HasSubstr(R"("count_boosters_used":1)"));
}

TEST_F(LevelScreenTest, ATapOnAPowerUpFiresItAsAMove) {
    // The dash in the last row is the power-up at (0, 0). The other tiles are those of the usual
    // board, so (1, 1) is a plain one.
    LevelFixture::OpenBoard({.Picture = "G Y B G / Y R Y B / R B R G / - G B Y", .Moves = 20});
    TapCell({1, 1});
    EXPECT_EQ(Attempt().MovesMade(), 0) << "a plain tile does nothing when tapped";
    TapCell({0, 0});
    EXPECT_EQ(Attempt().MovesMade(), 1);
    EXPECT_EQ(MovesShown(), "19");
}

TEST_F(LevelScreenTest, TheMoveThatLetsATickingBombGoOffIsKeptInTheReplay) {
    // The marked tile, a G in the top left corner, starts with one tick left. A single swap
    // elsewhere runs it out with 19 moves still to play, so the loss is put down to the bomb and
    // not to the moves.
    LevelFixture::OpenBoard(
        {.Picture = "Gt Y B G / Y R Y B / R B R G / B G B Y", .Legend = {{'t', "TickingCount=1"}}, .Moves = 20});
    Swap({1, 1}, {1, 2});
    Settle();
    EXPECT_EQ(Attempt().GetCurrentLoseOutcome(), LevelOutcome::TickingBombExpired);
    EXPECT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));

    // The replay is read back from the bytes that the reporter would hand on. Its one record shows
    // that a move is written down even when it ends the game.
    ReplayLevelSystem replay;
    replay.SetFromBinaryData(InLevel<LevelAnalyticsReporter>().GetReplayData());
    ASSERT_EQ(replay.Records.size(), 1u);
    EXPECT_EQ(replay.Records[0].PlayerAction, PlayerAction::Swap);
    EXPECT_EQ(replay.Records[0].Positions, (std::vector<Coords>{{1, 1}, {1, 2}}));
}

// The board that a level deals follows from the generator's seed alone: what the views draw as they are made (a
// particle system's start, as in an effect that a level preloads) leaves it as it is.
TEST_F(LevelScreenTest, ALevelDealsTheSameBoardWhateverEffectsTheViewsMade) {
    GameController::NextSeed = 0;
    // Goes to the map, seeds the generator, makes the given number of effects and opens the level.
    // The result pairs the attempt's seed with the board as text, so a difference shows whether
    // the seed or the dealing changed.
    const auto deal = [this](int effects) {
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
        Settle();
        // Seeded after the map has settled, so draws made by the map's views do not count, and
        // before the effects, so theirs would.
        Random::Seed(11);
        Node& holder = Node::Create("effects");
        for (int made = 0; made < effects; ++made)
            Asset<Template>(ToTemplateName(FxType::BackgroundRemove))->Instantiate(&holder);
        Open("paris3");
        holder.Destroy();
        return std::pair(Attempt().AttemptRandom().Seed, Attempt().Grid().ToString());
    };
    // The first deal also loads what the level needs. The repeat without effects shows that this
    // does not matter, so a difference in the last deal could come from the effects alone.
    const auto plain = deal(0);
    EXPECT_EQ(deal(0), plain) << "the pools and templates of the first time are still loaded";
    EXPECT_EQ(deal(3), plain);
}

TEST_F(LevelScreenTest, TheLevelsPackHoldsWhatItsBoardShowsAndIsRenewedForTheNextLevel) {
    Open("paris15");
    const auto& pack = InLevel<IMatch3SharedResourceProvider>();
    // The addresses are compared: the interface and the class must lead to the same provider, and
    // not to a second one with the same contents.
    EXPECT_EQ(&pack, &Controller().Context().Resolve<Match3ResourceProvider>()) << "the screen's own provider";
    for (const std::string& name : {ToPrefabName(TileLayerState::Normal), ToPrefabName(TileLayerState::Sticker),
                                    std::string("Cat"), std::string("prefabs/WallOverlay")})
        EXPECT_TRUE(pack.GetPrefab(name)) << name;
    EXPECT_TRUE(pack.GetSprite("Cat_Sprite")) << "the animal of an Animal goal";
    const auto voices = pack.GetAudioContext(Match3ResKeys::Match3VoiceoverContext);
    ASSERT_TRUE(voices);
    EXPECT_EQ(voices->MixerName, "Voiceover");

    Open("paris3");
    // The animal was there for the level before, so its absence shows that the pack is replaced
    // and not added to.
    EXPECT_FALSE(InLevel<IMatch3SharedResourceProvider>().GetPrefab("Cat")) << "a board without animals";
    EXPECT_TRUE(InLevel<IMatch3SharedResourceProvider>().GetPrefab(ToPrefabName(TileLayerState::Sticker)));

    // Leaving for the map and coming back must fill the pack again, with both its prefabs and its
    // sounds.
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    Settle();
    OpenBoard();
    EXPECT_TRUE(InLevel<IMatch3SharedResourceProvider>().GetPrefab(ToPrefabName(TileLayerState::Normal)));
    EXPECT_TRUE(InLevel<IMatch3SharedResourceProvider>().GetAudioContext(Match3ResKeys::Match3SoundsContext));
}

TEST_F(LevelScreenTest, ALevelsOwnDropItemPictureComesBeforeTheCitys) {
    // Served before the level opens, and for paris3 alone, so paris4 below has no picture of its
    // own to use.
    ServeConfig("LeadLevelConfig", "{paris3: {DropItemSprite: coin}}");

    Open("paris3");
    const auto coin = FindAsset<Sprite>("coin");
    // Asked for in two places: the pack under its override key, and the selector that gives the
    // goal its picture. Both must lead to the very same sprite.
    EXPECT_EQ(InLevel<IMatch3SharedResourceProvider>().GetSprite(Match3ResKeys::DropItemOverrideSprite), coin);
    EXPECT_EQ(InLevel<TileResourceSelector>().GetGoalSprite(GoalType::DropItems).Shared(), coin);

    Open("paris4");
    EXPECT_NE(InLevel<TileResourceSelector>().GetGoalSprite(GoalType::DropItems).Shared(), coin)
        << "another level's own is gone";
}

/// The level in a phone's window and in a laptop's.
class LevelScreenInAWindowTest : public LevelScreenTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    // The window's size has to be set before the base set-up, which starts the game with these
    // options.
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        LevelScreenTest::SetUp();
    }
};

// However many goals a level has, in one row or two, each goal's number stands under its picture, clear of every
// picture, and inside the panel, however small the window draws it.
TEST_P(LevelScreenInAWindowTest, EachGoalsNumberStandsUnderItsPictureInsideThePanel) {
    // The numbers run from one digit to three, so narrow and wide ones are measured. The loop
    // takes the first one, two, three and then all four of them.
    const std::vector<std::pair<GoalType, int>> all{
        {GoalType::Red, 45}, {GoalType::Blue, 1}, {GoalType::Green, 16}, {GoalType::Yellow, 120}};
    for (size_t count = 1; count <= all.size(); ++count) {
        SCOPED_TRACE(fmt::format("{} goals", count));
        GoalState goals;
        for (size_t i = 0; i < count; ++i) goals.AddNewGoal(all[i].first, all[i].second);
        OpenBoard(20, goals);
        Pass(2);
        // Gives the rectangle in screen pixels as the renderer draws it, so parts under different
        // parents can be compared directly.
        const auto onScreen = [](const Node& node) {
            return System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix());
        };
        const Node* plate = Controller().GetNode().Find("goals/plate");
        ASSERT_TRUE(plate);
        const Rect card = onScreen(*plate);
        std::vector<Rect> icons, numbers;
        for (const Ref<GoalResourceItem>& item : InLevel<GoalResourcesPanel>().AllItems()) {
            ASSERT_TRUE(item && item->GetNode().IsActiveInTree());
            icons.push_back(onScreen(*item->GetNode().Find("icon")));
            numbers.push_back(onScreen(*item->GetNode().Find("amount")));
        }
        ASSERT_EQ(icons.size(), count);
        for (size_t i = 0; i < count; ++i) {
            // A part lies wholly inside the panel just when cutting it to the panel changes
            // nothing.
            for (const Rect& part : {icons[i], numbers[i]})
                EXPECT_EQ(Intersection(part, card), part) << "goal " << i << " inside the panel";
            // Screen y grows upwards here, so the picture's lower edge must not be below the
            // number's upper edge. One pixel is allowed for rounding: with a number ending at 100,
            // a picture that starts at 99.5 still passes.
            EXPECT_GT(icons[i].y, numbers[i].Max().y - 1) << "goal " << i << "'s number under its picture";
            EXPECT_NEAR(icons[i].Center().x, numbers[i].Center().x, 1) << "goal " << i;
            for (size_t other = 0; other < count; ++other) {
                EXPECT_FALSE(numbers[i].Overlaps(icons[other])) << "goal " << i << "'s number on picture " << other;
                if (other != i) EXPECT_FALSE(numbers[i].Overlaps(numbers[other])) << i << " and " << other;
            }
        }
        Shot(fmt::format("goals-{}-{}x{}", count, GetParam()[0], GetParam()[1]));
    }
}

// A wide window draws the level for its height, and the goals in its left column as large as a tall window of a
// phone's width draws them, where their numbers stood some 12 pixels high; in two rows too they keep clear of the
// moves, the character and the meter under them.
TEST_P(LevelScreenInAWindowTest, TheGoalsNumbersReadAsLargeInAWideWindowAsInATallOne) {
    // Two goals and five give the panel a short and a long list, and the numbers from 10 to 14 all
    // have two digits, so their heights compare fairly.
    for (const size_t count : {2U, 5U}) {
        SCOPED_TRACE(fmt::format("{} goals", count));
        GoalState goals;
        const std::array kinds{GoalType::Red, GoalType::Blue, GoalType::Green, GoalType::Yellow, GoalType::Purple};
        for (size_t i = 0; i < count; ++i) goals.AddNewGoal(kinds[i], static_cast<int>(10 + i));
        OpenBoard(20, goals);
        Pass(2);
        for (const Ref<GoalResourceItem>& item : InLevel<GoalResourcesPanel>().AllItems()) {
            ASSERT_TRUE(item);
            EXPECT_GE(Screen::BoundsOf(*item->GetNode().Find("amount")).height, 16) << "pixels of a goal's number";
        }
        // Measured after the goals are in place, since the panel's extent is what the neighbouring
        // parts have to keep clear of in both cases.
        const std::optional<Rect> panel = driver->Bounds("hud/top/goals");
        ASSERT_TRUE(panel);
        for (const char* part : {"hud/top/moves", "hud/top/character", "hud/top/superBoost"}) {
            const std::optional<Rect> rect = driver->Bounds(part);
            ASSERT_TRUE(rect) << part;
            EXPECT_FALSE(rect->Overlaps(*panel)) << part << " on the goals";
        }
        Shot(fmt::format("goals-large-{}-{}x{}", count, GetParam()[0], GetParam()[1]));
    }
}

// A locked booster's tip, tapped, stands whole on the screen over whichever button was tapped, where a wide window's
// upright bar at the right edge let the tip run off the window's side.
TEST_P(LevelScreenInAWindowTest, ALockedBoostersTipStandsWholeOnTheScreen) {
    PassLevels(1);
    OpenBoard();
    const auto& bar = dynamic_cast<const BoostButtonsController&>(InLevel<IBoostButtonsController>());
    const Rect screen = Screen::SafeRect();
    int tapped = 0;
    for (const char* id : {"shovel", "shuffle", "balloon", "wind"}) {
        BoostButton& button = Button(id);
        // A booster that is open would be taken up by the tap and would show no tip. The count of
        // tapped buttons makes sure that not all of them were passed over.
        if (!button.IsShownLocked()) continue;
        driver->Tap(PointOf(button.GetNode()));
        Finger().AwaitRest();
        ASSERT_NE(bar.ShownLockReason(), "") << id;
        ++tapped;
        Pass(0.6);  // grown to its size
        const std::optional<Rect> tip = driver->Bounds("lockTip");
        ASSERT_TRUE(tip) << id;
        // One pixel of slack on each side allows for rounding at the edge of the safe area.
        EXPECT_GE(tip->x, screen.x - 1) << id << "'s tip runs off the left";
        EXPECT_LE(tip->Max().x, screen.Max().x + 1) << id << "'s tip runs off the right";
        EXPECT_GE(tip->y, screen.y - 1) << id;
        EXPECT_LE(tip->Max().y, screen.Max().y + 1) << id;
        Shot(fmt::format("lock-tip-{}-{}x{}", id, GetParam()[0], GetParam()[1]));
    }
    EXPECT_GT(tapped, 0) << "no booster was locked";
}

// Behind the board, the city's skyline runs from one edge of the window to the other, in a wide window too, with no
// stretch of bare horizon between its houses.
TEST_P(LevelScreenInAWindowTest, TheCitysSkylineRunsFromEdgeToEdge) {
    for (const std::string_view level : {"paris4", "newyork4"}) {
        SCOPED_TRACE(level);
        Open(level);
        Pass(1);
        const Node* skyline = nullptr;
        // The node is searched for by its name through the scene's tree, and the check after it
        // stops the test if there is none, before its children are read.
        System<Scene>().Top().ForEachInTree(
            [&](Node& node) {
                if (node.name == "skyline") skyline = &node;
            },
            false);
        ASSERT_TRUE(skyline);
        std::vector<std::pair<float, float>> spans;
        for (const Node* building : skyline->Children()) {
            const Rect bounds =
                System<Renderer>().ViewOf(*building).ScreenBounds(building->LocalRect(), building->WorldMatrix());
            spans.emplace_back(bounds.x, bounds.Max().x);
        }
        // Sorted by their left edges, the buildings can be checked for gaps in one pass from left
        // to right.
        std::ranges::sort(spans);
        const float width = static_cast<float>(GetParam()[0]);
        ASSERT_FALSE(spans.empty());
        EXPECT_LE(spans.front().first, 0) << "the left edge";
        // Reached is the furthest right edge so far. With spans of -10 to 200, 190 to 400 and 420
        // to 960, the overlap gives no gap and the third begins 20 past 400, so the widest gap is
        // 20. Taking the larger edge keeps a small building in front of a wide one from pulling
        // the mark back.
        float reached = spans.front().second, widestGap = 0;
        for (const auto& [left, right] : spans) {
            widestGap = std::max(widestGap, left - reached);
            reached = std::max(reached, right);
        }
        EXPECT_GE(reached, width) << "the right edge";
        // A twentieth of the width is let through: 48 pixels in a window 960 wide, 27 in one of
        // 540.
        EXPECT_LT(widestGap, 0.05f * width);
        Shot(fmt::format("skyline-{}-{}x{}", level, GetParam()[0], GetParam()[1]));
    }
}

// The board is as large as its panels let it: under the moves and the goals and over the booster bar in a tall window,
// and as high as a wide one with them beside it, where its cells are no smaller than a tall window of the same width
// draws them. Nothing that the player reads stands on it or off the screen.
TEST_P(LevelScreenInAWindowTest, TheBoardTakesAllTheRoomThatItsPanelsLeave) {
    const bool wide = GetParam()[0] > GetParam()[1];
    // Paris's has nine rows of seven cells, New York's seven of eight.
    for (const auto& [level, tall, inWide] :
         {std::tuple{"paris4", 50.0f, 58.0f}, std::tuple{"newyork4", 58.0f, 65.0f}}) {
        SCOPED_TRACE(level);
        Open(level);
        Pass(2);
        Shot(fmt::format("board-{}-{}x{}", level, GetParam()[0], GetParam()[1]));
        // The distance between the centres of two neighbours in a row is the size of a cell on the
        // screen.
        const float cell = glm::distance(PointOf(Coords{0, 0}), PointOf(Coords{1, 0}));
        EXPECT_GE(cell, wide ? inWide : tall) << "pixels a cell";
        const Rect board = Screen::BoundsOf(InLevel<IGridController>().Transform());
        // In the wide window of 540 pixels' height the board must be more than 459 high. The tall
        // one has no such rule, as panels stand above and below the board there.
        if (wide) EXPECT_GT(board.height, 0.85f * static_cast<float>(GetParam()[1]));
        for (const char* part : {"hud/top/moves", "hud/top/goals", "hud/top/character", "hud/top/levelTitle",
                                 "hud/top/superBoost", "hud/bottom/bar"}) {
            const std::optional<Rect> rect = driver->Bounds(part);
            ASSERT_TRUE(rect) << part;
            EXPECT_FALSE(rect->Overlaps(board)) << part << " on the board";
            // Cutting the part to the safe area must leave it unchanged, so even a part that is
            // partly outside fails.
            EXPECT_EQ(Intersection(*rect, Screen::SafeRect()), *rect) << part << " off the screen";
        }
    }
}

// Both windows have the same two sides, swapped, so each layout test runs once upright and once on
// its side.
INSTANTIATE_TEST_SUITE_P(Windows, LevelScreenInAWindowTest,
                         testing::Values(std::array{540, 960}, std::array{960, 540}));

}  // namespace
}  // namespace QFN
