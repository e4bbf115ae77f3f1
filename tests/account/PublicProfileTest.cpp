// What the game knows of any player, as it reads it from a file or from the server's texts.
#include "account/profile/TamSprigProfile.h"
#include "base/Log.h"

namespace QFN {
namespace {

using Record = UserPublicProfile::Record;

// Empty texts and the words for null, in either case, count as missing, so the three records must
// give the same defaults. A freshly read profile is dirty even if nothing was in the record.
TEST(PublicProfile, ReadsAnEmptyOrNullishRecordAsTheDefaults) {
    for (const Record& record : {Record{}, Record{{"country", ""}, {"last_unlocked_location_id", "None"}},
                                 Record{{"country", "null"}, {"highest_passed_level_id", "Null"}}}) {
        const UserPublicProfile profile(record);
        EXPECT_TRUE(profile.IsDirty());
        EXPECT_EQ(profile.Uid() + profile.Name() + profile.Avatar(), "");
        EXPECT_EQ(profile.Country(), "USA");
        EXPECT_EQ(profile.LastUnlockedLocationId(), "paris");
        EXPECT_EQ(profile.HighestPassedLevelId() + profile.LastLevelPassedId(), "paris1paris1");
        EXPECT_EQ(profile.LastActiveTimeStamp(), 0);
    }
}

TEST(PublicProfile, ReadsNumbersAndFlagsFromTextsToo) {
    Log::Capture log;
    const Record record{{"half", "2.5"},  {"odd half", "3.5"}, {"number", 7}, {"yes", "yes"},
                        {"True", "True"}, {"one", 1},          {"zero", "0"}, {"null", Data()}};
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Adding a half and cutting
    // would turn 2.5 into 3.
    EXPECT_EQ(UserPublicProfile::GetConvertToInt(record, "half"), 2);
    EXPECT_EQ(UserPublicProfile::GetConvertToInt(record, "odd half"), 4);
    EXPECT_EQ(UserPublicProfile::GetConvertToInt(record, "number"), 7);
    EXPECT_EQ(UserPublicProfile::GetConvertToInt(record, "missing"), 0);
    EXPECT_EQ(UserPublicProfile::GetConvertToDouble(record, "null"), 0);
    EXPECT_TRUE(UserPublicProfile::GetConvertToBool(record, "True"));
    EXPECT_TRUE(UserPublicProfile::GetConvertToBool(record, "one"));
    EXPECT_FALSE(UserPublicProfile::GetConvertToBool(record, "zero"));
    EXPECT_FALSE(UserPublicProfile::GetConvertToBool(record, "missing"));
    // Checked before the bad value is read: a missing or null entry is normal and logs nothing,
    // whereas "yes" reads as false and is reported.
    EXPECT_THAT(log.errors, testing::IsEmpty());
    EXPECT_FALSE(UserPublicProfile::GetConvertToBool(record, "yes"));
    EXPECT_EQ(log.Count("Invalid string value yes of key yes"), 1);
}

// Each limit belongs to the nearer bucket, so 86400 seconds is still today and 86401 is yesterday.
// A negative age, as when the clocks disagree, counts as online.
TEST(PublicProfile, TellsHowLongAgoThePlayerWasSeen) {
    const std::pair<int64_t, const char*> ages[] = {
        {-5, "ONLINE"},
        {60, "ONLINE"},
        {61, "SEEN_TODAY"},
        {86400, "SEEN_TODAY"},
        {86401, "SEEN_YESTERDAY"},
        {172800, "SEEN_YESTERDAY"},
        {172801, "SEEN_THIS_WEEK"},
        {604800, "SEEN_THIS_WEEK"},
        {604801, "SEEN_WEEKS_AGO"},
        {2419200, "SEEN_WEEKS_AGO"},
        {2419201, "SEEN_A_WHILE_AGO"},
    };
    for (const auto& [seconds, bucket] : ages)
        EXPECT_EQ(UserPublicProfile::GetLocalizationKeyForLastActiveStatus(seconds),
                  std::string("SOCIAL_ACTIVE_STATUS_") + bucket)
            << seconds;
}

// The Facebook picture is remembered in all cases but shown only when the avatar is empty or a
// stock one. The profile becomes dirty only if the avatar shown has changed.
TEST(PublicProfile, TakesTheFacebookPictureOnlyInPlaceOfADefaultAvatar) {
    for (const char* avatar : {"", "avatar_fennec", "own.png"}) {
        UserPublicProfile profile;
        if (*avatar) profile.SetAvatar(avatar);
        profile.ClearDirty();
        profile.SetFacebookAvatar("face.png");
        // Compared as a string_view, since comparing two char pointers would compare addresses.
        const bool isOwn = avatar == std::string_view("own.png");
        EXPECT_EQ(profile.Avatar(), isOwn ? "own.png" : "face.png") << avatar;
        EXPECT_EQ(profile.IsDirty(), !isOwn) << avatar;
        EXPECT_EQ(profile.FacebookAvatar(), "face.png");
    }
}

// Setting the same count again leaves the profile clean. A lower count is still accepted, from 10
// to 7, but is logged.
TEST(PublicProfile, CountsTrophiesDownOnlyWithAWarning) {
    Log::Capture log;
    TamSprigProfile profile;
    profile.SetTrophies(5);
    profile.SetTrophies(10);
    EXPECT_THAT(log.errors, testing::IsEmpty());
    profile.ClearDirty();
    profile.SetTrophies(10);
    EXPECT_FALSE(profile.IsDirty());
    profile.SetTrophies(7);
    EXPECT_EQ(std::pair(profile.Trophies, profile.IsDirty()), std::pair(7, true));
    EXPECT_EQ(log.Count("Trophies down to 7 from:10"), 1);

    TamSprigProfile read;
    read.Trophies = 3;
    // The new key supplies the 12, and the unreadable text under the old key becomes 0, not the 3
    // held before. Null visit data reads as an empty collection, while a profile that never had
    // any writes null.
    read.Deserialize({{"new_trophies", "12"}, {"trophies", "x"}, {"visit_data", Data()}});
    EXPECT_EQ(std::pair(read.Trophies, read.old_Trophies), std::pair(12, 0));
    EXPECT_TRUE(read.UidToFriendsVisitData->FilterFriendsBy([](const auto&) { return true; }).empty());
    EXPECT_TRUE(TamSprigProfile().Serialize().at("visit_data").IsNull());
}

}  // namespace
}  // namespace QFN
