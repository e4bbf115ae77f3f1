/*
 * Turns a player's public fields into a flat record and back, and words how long ago the player
 * was active. The readers take a text or a typed value: the int reader builds on the double one,
 * and so does the bool reader for anything but a text. Loading goes through the setters.
 */
#include "account/profile/UserPublicProfile.h"

#include "account/profile/DefaultAvatars.h"
#include "engine/assets/TextId.h"
#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "rpc/TeamMessages.h"

namespace QFN {
namespace {

// NaN is caught first because clamping would let it through, and casting it to int is undefined.
// Clamping before the cast does the same for large values: 3e9 gives 2147483647.
int ClampToInt(double value) {
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

std::string TextOr(const Data::Map& record, std::string_view key, std::string_view fallback) {
    return UserPublicProfile::IsStringValueNull(record, key) ? std::string(fallback)
                                                             : UserPublicProfile::GetConvertToString(record, key);
}

std::string LastActiveText(int64_t seconds) {
    return System<Translator>().Translate(UserPublicProfile::GetLocalizationKeyForLastActiveStatus(seconds));
}

}  // namespace

UserPublicProfile::UserPublicProfile(const RPC::Teams::TeamMemberData& member)
    : _dirty(true), _uid(member.Uid), _avatar(member.Avatar), _name(member.Name), _country(member.Country) {}

void UserPublicProfile::SetFacebookAvatar(std::string_view value) {
    // Assigned directly, so a new Facebook picture alone does not make the profile dirty; only
    // taking it as the avatar does.
    _facebookAvatar = value;
    if (_avatar.empty() || DefaultAvatars::IsDefaultAvatar(_avatar)) SetAvatar(value);
}

UserPublicProfile::Record UserPublicProfile::Serialize() const {
    return {{"uid", _uid},
            {"avatar", _avatar},
            {"name", Name()},
            {"display_name", _displayName},
            {"last_unlocked_location_id", _lastUnlockedLocationId},
            {"highest_passed_level_id", _highestPassedLevelId},
            {"last_level_passed_id", _lastLevelPassedId}};
}

void UserPublicProfile::Deserialize(const Record& record) {
    SetName(GetConvertToString(record, "name"));
    SetUid(GetConvertToString(record, "uid"));
    SetAvatar(GetConvertToString(record, "avatar"));
    SetDisplayName(GetConvertToString(record, "display_name"));
    // A missing id falls back to the first city or level, while a missing name, uid or avatar
    // above becomes empty.
    SetLastUnlockedLocationId(TextOr(record, "last_unlocked_location_id", DefaultLocation));
    SetHighestPassedLevelId(TextOr(record, "highest_passed_level_id", DefaultLevel));
    SetLastLevelPassedId(TextOr(record, "last_level_passed_id", DefaultLevel));
    SetCountry(TextOr(record, "country", DefaultCountry));
    SetLastActiveTimeStamp(ClampToInt(GetConvertToDouble(record, "last_action_time")));
}

std::string UserPublicProfile::ToString() const {
    return fmt::format(
        "dirty: {}\nuid: {}\navatar: {}\nname: {}\ndisplay_name: {}\nlastUnlockedLocationId: {}\n"
        "highestPassedLevelId: {}\nlastLevelPassedId: {}\ncountry: {}\nlastActiveTimestamp: {}\n",
        _dirty, _uid, _avatar, _name, _displayName, _lastUnlockedLocationId, _highestPassedLevelId, _lastLevelPassedId,
        _country, _lastActiveTimestamp);
}

std::string UserPublicProfile::GetConvertToString(const Record& record, std::string_view key) {
    const Data value = record.GetOr(key);
    return value.IsList() || value.IsMap() ? value.ToJson() : value.ToText();
}

bool UserPublicProfile::IsStringValueNull(const Record& record, std::string_view key) {
    const std::string text = GetConvertToString(record, key);
    // The match is exact: "NULL" counts as a real value.
    return text.empty() || text == "null" || text == "Null" || text == "None";
}

double UserPublicProfile::GetConvertToDouble(const Record& record, std::string_view key) {
    const Data value = record.GetOr(key);
    if (value.IsString()) return ParseNumber<double>(value.AsString()).value_or(0);
    // A bool becomes 1 or 0, and any other kind gives 0.
    return value.IsNumber() ? value.AsDouble() : value.IsBool() && value.AsBool();
}

int UserPublicProfile::GetConvertToInt(const Record& record, std::string_view key) {
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return ClampToInt(std::nearbyint(GetConvertToDouble(record, key)));
}

bool UserPublicProfile::GetConvertToBool(const Record& record, std::string_view key) {
    if (!record.GetOr(key).IsString()) return GetConvertToDouble(record, key) != 0;
    const std::string text = GetConvertToString(record, key);
    if (text == "1" || text == "True" || text == "true") return true;
    // A text such as "2" is logged and read as false, although the number 2 is true.
    if (text != "0" && text != "False" && text != "false")
        BDebug::LogError(LogCat::General, "Invalid string value {} of key {}", text, key);
    return false;
}

std::string UserPublicProfile::GetLocalizationKeyForLastActiveStatus(int64_t secondsSinceLastActive) {
    constexpr int Day = 86400;
    // The first bound that fits wins, so the rows must stay in ascending order. Bounds are
    // inclusive: 60 seconds is online, 61 is today. They measure elapsed time, not calendar days,
    // and a negative time counts as online.
    static constexpr std::pair<int, const char*> UpTo[] = {
        {60, "SOCIAL_ACTIVE_STATUS_ONLINE"},
        {Day, "SOCIAL_ACTIVE_STATUS_SEEN_TODAY"},
        {2 * Day, "SOCIAL_ACTIVE_STATUS_SEEN_YESTERDAY"},
        {7 * Day, "SOCIAL_ACTIVE_STATUS_SEEN_THIS_WEEK"},
        {28 * Day, "SOCIAL_ACTIVE_STATUS_SEEN_WEEKS_AGO"},
    };
    for (const auto& [seconds, textId] : UpTo) {
        if (secondsSinceLastActive <= seconds) return textId;
    }
    return "SOCIAL_ACTIVE_STATUS_SEEN_A_WHILE_AGO";
}

std::string UserPublicProfile::GetLastSeenStatusText(const ITimeController& timeManager) const {
    // A timestamp still at 0 gives a span of decades, and so the last text.
    return LastActiveText(static_cast<int64_t>(timeManager.CurrentTimeStamp()) - LastActiveTimeStamp());
}

// INT_MAX lies beyond the 28-day bound, so this picks the text after the table.
std::string UserPublicProfile::GetFarestActiveStatus() { return LastActiveText(INT_MAX); }

}  // namespace QFN
