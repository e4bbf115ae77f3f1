/*
 * Runs the manager against small configs written inline, with the game's own player as the
 * subject. Each helper call builds a new context holding its own config and manager, yet the
 * player comes from the game beneath, so membership left by one manager is what the next one
 * finds. The tests lean on that: a second call stands for a later start with changed conditions.
 * Recorded analytics show what the player's group is reported as.
 */
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/context/ScopedContext.h"
#include "platform/abtest/AbTestingManager.h"
#include "support/GameFixture.h"
#include "support/RecordedAnalytics.h"
#include "support/TestConfig.h"

namespace QFN {
namespace {

constexpr auto Always = "1 == 1";
constexpr auto Never = "1 == 2";

class AbTestTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        analytics = RecordedAnalytics::Add();
    }

    /// A manager over these tests alone, and the game's player.
    AbTestingManager& Tests(const std::string& yaml) {
        // The returned reference points into this context, so the context is kept until the
        // fixture goes. The vector holds pointers, so its growth moves no context and earlier
        // managers stay valid.
        auto& context = contexts.emplace_back(std::make_unique<ScopedContext>());
        context->AddServiceToRegister<IConfig>(TestConfig::Of("AbTestingConfig: " + yaml));
        auto& manager = context->Add<AbTestingManager>();
        context->RegisterContext(&App().Context());
        return manager;
    }
    /// One test with groups A and B, weighing 1 and 3.
    AbTestingManager& Colours(std::string_view enter, std::string_view exit) {
        // Doubled braces are fmt's escape for single ones; the two plain pairs take the
        // conditions.
        return Tests(
            fmt::format("{{colours: {{EnterConditionExpression: '{}', ExitConditionExpression: '{}', Groups: "
                        "[{{Name: A, Weight: 1, AdditionalData: {{speed: 2.5}}}}, {{Name: B, Weight: 3}}]}}}}",
                        enter, exit));
    }

    [[nodiscard]] IPlayer& Player() { return Resolve<IPlayerManager>().Player(); }
    [[nodiscard]] std::string Property() { return analytics->properties["abtest_colours"]; }

    std::vector<std::unique_ptr<ScopedContext>> contexts;
    std::shared_ptr<RecordedAnalytics> analytics;
};

TEST_F(AbTestTest, DrawsGroupsByTheirWeights) {
    auto& tests = Colours(Always, "");
    int a = 0;
    for (int draw = 0; draw < 4000; ++draw) a += tests.RollGroupFor("colours") == "A";
    // A weighs 1 of 4, hence 0.25. Over 4000 draws the standard deviation is about 0.007, so 0.03
    // leaves more than four of them.
    EXPECT_NEAR(a / 4000.0, 0.25, 0.03);

    auto& weightless = Tests("{flat: {Groups: [{Name: first}, {Name: second}]}, bare: {}}");
    // Without weights the first group is expected. An unknown test yields nothing silently, while
    // a known test without groups yields nothing and logs the one error.
    EXPECT_EQ(weightless.RollGroupFor("flat"), "first");
    EXPECT_EQ(weightless.RollGroupFor("missing"), std::nullopt);
    EXPECT_EQ(weightless.RollGroupFor("bare"), std::nullopt);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Groups are not found for ab test bare")));
}

TEST_F(AbTestTest, PlayersEnterStayAndLeaveByTheConditions) {
    Colours(Always, Always).Process();
    EXPECT_FALSE(Player().ContainsAbTest("colours")) << "both conditions hold";
    Colours("", "").Process();
    EXPECT_FALSE(Player().ContainsAbTest("colours")) << "no entry condition";

    Colours(Always, Never).Process();
    const std::optional<std::string> group = Player().GetActiveGroupFor("colours");
    ASSERT_TRUE(group);
    EXPECT_EQ(Property(), Data(*group).ToJson());
    // An empty exit condition lets nobody out, just as an empty entry condition above let nobody
    // in.
    for (int start = 0; start < 5; ++start) Colours(Always, "").Process();
    EXPECT_EQ(Player().GetActiveGroupFor("colours"), group) << "a member keeps the group";

    Colours(Always, Always).Process();
    EXPECT_FALSE(Player().ContainsAbTest("colours"));
    EXPECT_EQ(Property(), "null");

    Colours(Always, Never).Process();
    EXPECT_TRUE(Player().ContainsAbTest("colours"));
    Tests("{}").Process();
    EXPECT_FALSE(Player().ContainsAbTest("colours")) << "the test is gone";
    // A test that vanishes from the config ends the membership but does not null the reported
    // property, unlike leaving by the exit condition.
    EXPECT_NE(Property(), "null");
}

TEST_F(AbTestTest, ServesTheNumbersOfThePlayersGroup) {
    auto& tests = Colours(Always, Never);
    EXPECT_EQ(tests.GetAdditionalDataFor("colours", "speed"), 0) << "outside the test";
    Player().AddAbTestGroup("colours", "A");
    EXPECT_EQ(tests.GetAdditionalDataFor("colours", "speed"), 2.5f);
    EXPECT_EQ(tests.GetAdditionalDataFor("colours", "size"), 0);
    // The second group replaces A. The config has no C, so the number falls back to 0 and an error
    // is logged, whereas the unknown key "size" gave 0 quietly.
    Player().AddAbTestGroup("colours", "C");
    EXPECT_EQ(tests.GetAdditionalDataFor("colours", "speed"), 0);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Group with name C was not found")));
}

}  // namespace
}  // namespace QFN
