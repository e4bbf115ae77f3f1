/*
 * Evaluates condition strings against mock game objects and checks the boolean results. The
 * fixture owns the player, locations, builder and lives bindings, and Evaluate builds a manager
 * around them for one expression, so whatever a test stores in a mock beforehand is what the
 * expression reads. The captured log tells a condition that is false from one that could not be
 * evaluated.
 */
#include <gmock/gmock.h>

#include "app/GameTypes.h"
#include "base/Log.h"
#include "economy/lives/LivesLuaBindings.h"
#include "engine/runtime/TypeRegistry.h"
#include "expr/IBuilder.h"
#include "expr/LuaManager.h"
#include "tools/configtest/Mocks.h"

namespace QFN::Testers::Mocks {
namespace {

// The conditions of the configs, evaluated as the config check binds them.
class MocksTest : public testing::Test {
protected:
    MocksTest() { RegisterGameTypes(TypeRegistry::Shared()); }

    bool Evaluate(std::string_view expression) {
        // The bindings hold plain pointers to the fixture's members, which outlive this local
        // manager.
        LuaManager conditions(ConditionBindings{
            .builder = static_cast<IBuilder*>(&builder),
            .locationManager = &locations,
            .livesLuaBindings = static_cast<ILivesLuaBindings*>(&lives),
        });
        conditions.SetPlayer(Expr::BoundObject(&player));
        return conditions.EvaluateExpression(expression);
    }

    MockPlayer player;
    MockLocationManager locations;
    FakeBuilder builder;
    FakeLivesLuaBindings lives;
    Log::Capture log;
};

TEST_F(MocksTest, APlayerWhoHasSeenEverythingAndOwnsNothingInCitiesThatAreAllClosed) {
    const std::pair<std::string_view, bool> cases[] = {
        {"player:IsVisited('StoreModal') && player:HasCompletedTutorialStep('first_swap')", true},
        {"player.IsPayer || player:HasUnlockedPOI('paris_louvre') || player:GetNumberOfSessions() > 0", false},
        {"player.CurrentLocationUid == '' && player.MaxLives == 0", true},
        {"locs:HasLevelsByPredicate('paris', 'stage >= 1')", true},
        {"locs:IsLocationUnlocked('paris') || locs:GetUnlockedLocationsCount() > 0", false},
        {"locs:GetLastUnlockedLocation() == '' && locs:GetLocationUidByOrder(1) == ''", true},
        {"builder:HasBuilding('paris_notredame')", true},
        {"lives:alreadyAppliedLifeLifter() && !lives:notAppliedLifeLifter()", true},
    };
    for (const auto& [expression, expected] : cases) EXPECT_EQ(Evaluate(expression), expected) << expression;
    // A failed evaluation also comes back false, so only the empty log proves that the false cases
    // were really computed.
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(MocksTest, StoredValuesAreReadBackAndWhatNoConditionMayAskFails) {
    player.MaxLives = 7;
    player.CurrentLocationUid = "rome";
    EXPECT_TRUE(Evaluate("player.MaxLives == 7 && player.CurrentLocationUid == 'rome'"));
    EXPECT_THAT(log.errors, testing::IsEmpty());

    EXPECT_FALSE(Evaluate("player:HasPurchased('starter_pack')"));
    // Were an empty uid returned, this comparison would be true. It is false because the call
    // itself fails, and the log below names the function.
    EXPECT_FALSE(Evaluate("locs:GetFirstUnclaimedLocation() == ''"));
    EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("HasPurchased is not implemented"),
                                                 testing::HasSubstr("GetFirstUnclaimedLocation is not implemented")));
}

}  // namespace
}  // namespace QFN::Testers::Mocks
