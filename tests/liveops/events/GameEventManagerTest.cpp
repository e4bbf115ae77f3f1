#include "account/login/IAccountManager.h"
#include "liveops/events/CollectionGameEvent.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/events/GameEventMatch3Managers.h"
#include "match3/model/BoardPicture.h"
#include "match3/model/TileRules.h"
#include "support/LevelFixture.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

using namespace Match3;
using enum GameEventStatus;

class GameEventManagerTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        PassLevels(5);
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris5");
        Events().Process();
    }

    [[nodiscard]] GameEventManager& Events() { return Resolve<GameEventManager>(); }
    /// The collection of the day.
    [[nodiscard]] CollectionGameEvent& Collection() {
        GameEventBase* found = Events().GetHighestPriorityEvent([](GameEventBase& gameEvent) {
            return gameEvent.GameplayType() == GameEventGameplayType::Collection && gameEvent.Status() == Active;
        });
        EXPECT_TRUE(found);
        return dynamic_cast<CollectionGameEvent&>(*found);
    }

    /// A board on which swapping (1, 1) and (1, 2) lines up three tiles of that colour, and whose goal they are.
    void OpenBoardOf(TileKinds kind) {
        static const std::vector<std::pair<char, TileKinds>> letters = {
            {'G', TileKinds::Green}, {'Y', TileKinds::Yellow}, {'B', TileKinds::Blue},
            {'R', TileKinds::Red},   {'P', TileKinds::Purple}, {'W', TileKinds::White}};
        char target = '?';
        std::string fillers;
        std::vector<TileKinds> used = {kind};
        for (const auto& [letter, each] : letters) {
            if (each == kind) {
                target = letter;
            } else if (fillers.size() < 3) {
                fillers += letter;
                used.push_back(each);
            }
        }
        const std::string picture = fmt::format("{0} {1} {2} {0} / {1} {3} {1} {2} / {3} {2} {3} {0} / {2} {0} {2} {1}",
                                                fillers[0], fillers[1], fillers[2], target);
        OpenBoard({.Picture = picture,
                   .Goals = {{ToGoalType(kind), 3}},
                   .Moves = 10,
                   .LevelUid = "paris6",
                   .UsedKinds = used});
    }
};

TEST_F(GameEventManagerTest, BuildsTheShippedEventsAndLaunchesThoseWhoseWindowIsOpen) {
    ASSERT_EQ(Events().Events().size(), 8u);
    const int active = static_cast<int>(std::ranges::count(Events().Events(), Active, &GameEventBase::Status));
    EXPECT_EQ(active, 2) << "the weekly fair and the collection of the day";
    EXPECT_EQ(Events().FindGameEventByUid("tulipfair")->Status(), Active);
    EXPECT_EQ(Collection().GetTimeLeft() <= std::chrono::hours(24), true);
    EXPECT_EQ(Events().FindGameEventByUid(""), nullptr);
}

TEST_F(GameEventManagerTest, AWonLevelHandsTheCollectedTilesToTheCollectionOfTheDay) {
    CollectionGameEvent& collection = Collection();
    const std::string uid = collection.Uid();
    const TileKinds kind = CollectionGameEventExtensions::ToTileKind(collection.GetCurrentMilestoneTarget());
    ASSERT_NE(kind, TileKinds::None);
    OpenBoardOf(kind);
    auto& bridge = InLevel<IGameEventMatch3Manager>();
    ASSERT_EQ(bridge.GetGameplayType(), GameEventGameplayType::Collection);
    EXPECT_EQ(bridge.ActiveGameEventUid(), uid);
    EXPECT_TRUE(bridge.IsPossibleToCollectGameEventScores());

    Swap({1, 1}, {1, 2});
    Settle();
    GameEventBase* gameEvent = Events().FindGameEventByUid(uid);
    ASSERT_TRUE(gameEvent);
    EXPECT_GE(gameEvent->CurrentScore(), 3);
    EXPECT_EQ(gameEvent->CurrentScore(), bridge.LastCollectedScores());
    EXPECT_EQ(gameEvent->State->FailedAttempts, 0) << "a win takes back the attempt that its first move counted";
}

TEST_F(GameEventManagerTest, ALevelPlaysForNoEventOnceItsFinalStageIsReached) {
    const auto counters = Events().GetMatch3DataFor("paris2");
    ASSERT_TRUE(counters);
    EXPECT_TRUE(counters->HasAny());
    StateOf("paris2").Stage = 3;
    EXPECT_FALSE(Events().CanLabelsBeGatheredAtLevel("paris2"));
    EXPECT_EQ(Events().GetMatch3DataFor("nowhere"), nullptr);
}

}  // namespace
}  // namespace QFN
