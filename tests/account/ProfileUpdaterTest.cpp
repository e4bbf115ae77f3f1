// The player's profile follows the game: levels passed, trophies, the furthest level.
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/profile/ProfileManager.h"
#include "account/profile/TamSprigProfile.h"
#include "support/GameFixture.h"
#include "world/WinParis.h"

namespace QFN {
namespace {

// Runs a started game in which Paris is already set up, so a test can win levels at once. Wins go
// through the real city and player objects, and the tests then read the account's profile to see
// what followed.
class ProfileUpdates : public GameFixture {
protected:
    ProfileUpdates() {
        Start();
        Cities().InitStateOfLocation("paris");
    }
    // Quits here, while the members of the fixture still exist.
    ~ProfileUpdates() override { Quit(); }

    LocationManager& Cities() { return Resolve<ILocationManager>(); }
    TamSprigProfile& Profile() { return Resolve<IAccountManager>().Profile(); }
    // Wins the levels from first to last, both included, at the given stage. Stage 1 is a first
    // win.
    void Win(int first, int last, int stage = 1) {
        WinParis(Cities(), Resolve<IPlayerManager>().Player(), first, last, stage);
    }
};

// Every stage won is one trophy: three first wins add 3, and a second stage on level 1 adds
// another.
TEST_F(ProfileUpdates, CountTrophiesAndRememberOnlyTheFurthestLevel) {
    const int trophies = Profile().Trophies;
    Win(1, 3);
    EXPECT_EQ(Profile().Trophies, trophies + 3);
    EXPECT_EQ(Profile().LastLevelPassedId() + " " + Profile().HighestPassedLevelId(), "paris3 paris3");
    EXPECT_EQ(Profile().LastUnlockedLocationId(), "paris");
    const float sortOrder = ProfileManager::HighestPassedLevelSortOrder();
    EXPECT_GT(sortOrder, 0);

    // Replaying an earlier level moves the last level passed back to "paris1", while the highest
    // one and its sort order stay put.
    Win(1, 1, 2);
    EXPECT_EQ(Profile().Trophies, trophies + 4);
    EXPECT_EQ(Profile().LastLevelPassedId() + " " + Profile().HighestPassedLevelId(), "paris1 paris3");
    EXPECT_EQ(ProfileManager::HighestPassedLevelSortOrder(), sortOrder);

    Win(4, 100);
    EXPECT_GT(ProfileManager::HighestPassedLevelSortOrder(), sortOrder);
    EXPECT_EQ(Profile().LastUnlockedLocationId(), "newyork");
    // The furthest level passed is still in Paris, but New York stays the furthest city.
    Win(100, 100, 2);
    EXPECT_EQ(Profile().LastUnlockedLocationId() + " " + Profile().HighestPassedLevelId(), "newyork paris100");
}

// A player without a name gets one word of each list, run together; an empty list makes none and says which it is.
TEST_F(ProfileUpdates, ANewNameTakesAWordOfEachListAndAnEmptyListIsNamed) {
    // The config served, the name the profile arrives with, the name expected, and the error
    // expected, or null for none.
    struct Case {
        const char *names, *given, *name, *error;
    };
    for (const Case& row : {
             Case{"{default: {FirstWord: [Sunny], SecondWord: [Fox]}}", "", "SunnyFox", nullptr},
             Case{"{default: {SecondWord: [Fox]}}", "", "", "First Word column is missing"},
             Case{"{default: {FirstWord: [Sunny]}}", "Kept", "Kept", "Second Word column is missing"},
             Case{"{}", "", "", "First Word column is missing"},
         }) {
        SCOPED_TRACE(row.names);
        ServeConfig("DefaultNamesConfig", row.names);
        // The type needs its namespace here, because the fixture's method of the same name hides
        // it.
        QFN::Profile profile;
        Resolve<IProfileManager>().DeserializeProfile(profile, Data::Map{{"display_name", row.given}});
        EXPECT_EQ(profile.DisplayName(), row.name);
        // A generated name must not pass for one that the player chose.
        EXPECT_FALSE(profile.IsDisplayNameOverriden());
        const std::vector<std::string> errors = TakeErrors();
        if (row.error) {
            // Stops the test if the count is wrong, so the line below never indexes an empty list.
            // With both lists missing, only the first is reported.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_THAT(errors[0], testing::HasSubstr(row.error));
        } else {
            EXPECT_EQ(errors, std::vector<std::string>());
        }
    }
}

}  // namespace
}  // namespace QFN
