#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "config/IConfig.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/screens/IScreensManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "expr/LuaManager.h"
#include "liveops/quests/ElderAchievementQuestHud.h"
#include "liveops/quests/QuestManager.h"
#include "liveops/quests/QuestsSorter.h"
#include "net/TimeManager.h"
#include "support/GameFixture.h"
#include "support/PopupFixture.h"
#include "support/TestConfig.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

// The achievement counts won levels from two on, towards five; a wonder quest and the achievement itself wait for
// markers that a test sets.
constexpr auto Quests = R"yaml(
QuestConfig:
  elder_achievement:
    Category: WC
    Location: paris
    EnableCondition: "player:IsVisited('open_elder')"
    ObjectivesFb:
      - {Uid: count, QuestId: elder_achievement, Message: poi_entity_unlocked, CompleteCondition: "false",
         ProgressCondition: "locs:GetTotalLevelsAtMinStage('paris', 0)", StartProgress: 2, ProgressiveObjective: 5}
  d_wonder:
    Category: WL
    Location: paris
    EnableCondition: "player:IsVisited('open_d')"
    ObjectivesFb:
      - {Uid: levels, QuestId: d_wonder, CompleteCondition: "false"}
)yaml";

/// The first steps taken, and every wonder of Paris restored: no wonder quest of the city comes first.
void RestoreEveryWonderOfParis(AppController& app) {
    IContext& context = app.Context();
    auto& quests = app.Managers().Get<QuestManager>();
    context.Resolve<LocationManager>().InitStateOfLocation("paris");
    WinParis(context.Resolve<LocationManager>(), context.Resolve<IPlayerManager>().Player(), 1, 30);
    quests.QuestsConditionsRefresh();
    const auto& config = context.Resolve<IConfig>().Get<FBConfig::QuestConfig>();
    for (const char* uid :
         {"paris_first_steps", "paris_notredame_restore", "paris_louvre_restore", "paris_arcdetriomphe_restore",
          "paris_sacrecoeur_restore", "paris_moulin_restore", "paris_eiffel_restore"}) {
        for (const auto& objective : config.Find(uid).ObjectivesFb()) quests.ForceClaimObjective(objective);
        if (Quest* quest = quests.GetQuest(uid)) quests.UpdateQuestProgress(*quest);
        quests.QuestsConditionsRefresh();
    }
    ASSERT_TRUE(quests.IsQuestInProgress("elder_achievement"));
}

/// The HUD's panel over the game's own quest manager, started again over the quests above.
class ElderAchievementQuestHudTest : public GameFixture {
protected:
    ElderAchievementQuestHudTest() { remindersEnabled = false; }

    void SetUp() override {
        Start();
        Panel().Hide();
        Frames(30);
    }

    void UseQuests(const std::shared_ptr<TestConfig>& config) {
        auto& objectives = App().Managers().Get<PlayerObjectivesManager>();
        objectives.Init(Player().ObjectivesProgress(), Resolve<LuaManager>(), Resolve<TimeManager>());
        App().Managers().Get<QuestManager>().Init(
            *config, objectives, Resolve<LuaManager>(), Resolve<IEventDispatcher>(), Resolve<WalletManager>(),
            Resolve<IPlayerManager>(), Resolve<MapPlaceableManager>(), Resolve<ICoroutineExecutor>(),
            Resolve<LocationManager>(), Resolve<IScreensManager>());
        // As at login: the lists of the quest views follow the same quests.
        App().Managers().Get<QuestsSorter>().Init(App().Managers().Get<QuestManager>(), Resolve<IPlayerManager>(),
                                                  *config);
        Panel().Init(App().Context());
    }
    void Mark(std::string_view marker) {
        Player().MarkAsVisited(marker);
        Frames();
    }
    /// As the HUD tells its parts when it comes and goes.
    void HudShown(bool shown) {
        Resolve<GenericHudManager>().HudShown(shown);
        Frames(30);
    }

    ElderAchievementQuestHud& Panel() {
        return Resolve<GenericHudManager>().GetNode().Find("safe/left/elder")->Require<ElderAchievementQuestHud>();
    }
    [[nodiscard]] bool Seen() { return Panel().GetNode().IsActiveInTree(); }
    std::string Count() { return Panel().GetNode().Find("bar/label")->Require<Text>().GetText(); }
    QFN::Player& Player() { return Resolve<IPlayerManager>().Player(); }
};

TEST_F(ElderAchievementQuestHudTest, ShowsTheCountWithTheHudWhileTheQuestRunsAndGoesWithIt) {
    UseQuests(TestConfig::Of(Quests));
    Mark("open_elder");
    ASSERT_TRUE(Panel().ShouldBeShown());

    HudShown(true);
    EXPECT_TRUE(Panel().IsShown());
    EXPECT_TRUE(Seen());
    EXPECT_EQ(Count(), "2/5");

    HudShown(false);
    EXPECT_FALSE(Panel().IsShown());
    EXPECT_FALSE(Seen()) << "it gives its place in the column back";
}

TEST_F(ElderAchievementQuestHudTest, StaysHiddenWhileTheQuestIsNotGoingOrTheCityHasAWonderQuest) {
    UseQuests(TestConfig::Of(Quests));
    HudShown(true);
    EXPECT_FALSE(Seen()) << "its objective has not started";

    HudShown(false);
    Mark("open_elder");
    Mark("open_d");
    HudShown(true);
    EXPECT_FALSE(Seen()) << "the city's wonder quest comes first";
}

TEST_F(ElderAchievementQuestHudTest, WithoutTheQuestItNeverShowsAlsoWhenNewConfigsDropIt) {
    // A new traveller's achievement waits for the first steps in Paris, and the city's wonder quests come first.
    HudShown(true);
    EXPECT_FALSE(Seen());

    HudShown(false);
    UseQuests(TestConfig::Of(Quests));
    Mark("open_elder");
    ASSERT_TRUE(Panel().ShouldBeShown());
    // The quests are made anew from configs that no longer hold it.
    UseQuests(TestConfig::Of("QuestConfig: {}"));
    EXPECT_THAT(TakeErrors(), testing::Contains("[Quest] Removed objectives count")) << "its record goes with it";
    HudShown(true);
    EXPECT_FALSE(Seen());
    EXPECT_FALSE(Panel().ShouldBeShown());
}

TEST_F(ElderAchievementQuestHudTest, ShowsTheShippedAchievementOnceTheCitysWondersAreUp) {
    RestoreEveryWonderOfParis(App());
    HudShown(false);
    HudShown(true);
    EXPECT_TRUE(Seen());
    EXPECT_EQ(Count(), "30/60") << "a star for each of the thirty levels won";
}

/// The shipped quests, as a player meets them on the screens of the game.
class ElderAchievementInPlayTest : public PopupFixture {
protected:
    [[nodiscard]] bool Seen() {
        const Node* elder = Resolve<GenericHudManager>().GetNode().Find("safe/left/elder");
        return elder && elder->IsActiveInTree();
    }
};

TEST_F(ElderAchievementInPlayTest, ComesWithTheHudOfTheMapOfACityWhoseWondersAreUp) {
    // On the map, with the pop-ups that its arrival brings closed as a player closes them.
    const auto openMap = [this] {
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
        Settle();
        Await("the HUD on the map", [&] {
            Resolve<IModalsManager>().HideAllModals();
            return Resolve<GenericHudManager>().IsHudVisible();
        });
        Pass(1);
    };
    ShowHudOnTheGlobe();
    openMap();
    EXPECT_FALSE(Seen()) << "the first wonder's quest is under way";

    RestoreEveryWonderOfParis(App());
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen);
    Settle();
    openMap();
    EXPECT_TRUE(Seen());
    EXPECT_EQ(Resolve<IPlayerManager>().CurrentLocationUid(), "paris");
    EXPECT_EQ(Resolve<GenericHudManager>().GetNode().Find("safe/left/elder/bar/label")->Require<Text>().GetText(),
              "30/60");
}

}  // namespace
}  // namespace QFN
