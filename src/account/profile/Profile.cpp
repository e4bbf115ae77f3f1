/*
 * Writes the player's profile to a flat record and reads it back, on top of what the public
 * profile does for its own fields. One table pairs the record's keys with the text fields and
 * drives both directions, while numbers, switches and the team are handled one by one. The display
 * name follows the linked accounts, through one fixed order of preference, until the player has
 * chosen a name.
 */
#include "account/profile/Profile.h"

#include "codec/Reflection.h"
#include "log/BDebug.h"
#include "rpc/TeamMessages.h"
#include "saved_game/WorldRecords.h"

namespace QFN {
namespace {

// Null stands for no team, whether the text can't be parsed, holds a JSON null or doesn't fit the
// team's type. The last case is logged, and the rest of the profile still loads.
std::shared_ptr<RPC::Teams::TeamData> TeamFromJson(std::string_view text) {
    const auto json = Data::FromJson(text);
    if (!json || json->IsNull()) return nullptr;
    try {
        return std::make_shared<RPC::Teams::TeamData>(Codec::FromData<RPC::Teams::TeamData>(*json));
    } catch (const DataError& error) {
        BDebug::LogWarning(LogCat::Profile, "The profile's team cannot be read: {}", error.what());
        return nullptr;
    }
}

}  // namespace

// A text field added here is both written and read; one left out is lost when the profile is
// stored.
const Profile::TextField Profile::TextFields[] = {
    {"fb_name", &Profile::_facebookName},
    {"fb_id", &Profile::_facebookId},
    {"email", &Profile::_facebookEmail},
    {"provided_email", &Profile::_providedEmail},
    {"phone_number", &Profile::_phoneNumber},
    {"current_level_id", &Profile::_currentLevelId},
    {"apple_id", &Profile::_appleId},
    {"apple_email", &Profile::_appleEmail},
    {"apple_given_name", &Profile::_appleGivenName},
    {"apple_family_name", &Profile::_appleFamilyName},
    {"google_id", &Profile::_googleId},
    {"google_email", &Profile::_googleEmail},
    {"google_display_name", &Profile::_googleDisplayName},
    {"google_avatar", &Profile::_googleAvatar},
    {"line_id", &Profile::_lineId},
    {"line_display_name", &Profile::_lineDisplayName},
};

bool Profile::IsAnyLevelPassed(const PBGame::PBLocation& location) {
    return location.TotalWins > 0 || (!location.LevelStates.empty() && location.LevelStates.front()->Stage > 0);
}

Profile::Record Profile::Serialize() const {
    Record record = UserPublicProfile::Serialize();
    for (const auto& [key, field] : TextFields) {
        record[key] = std::string_view(this->*field);
        // The two values below are written in the pass for current_level_id, so without that entry
        // in the table they would be missing from the record.
        if (field != &Profile::_currentLevelId) continue;
        record["current_level_stage"] = _currentLevelStage;
        record["notifications_enabled"] = _notificationsEnabled;
    }
    record["is_display_name_overridden"] = _isDisplayNameOverriden;
    record["current_team"] = (CurrentTeam ? Codec::ToData(*CurrentTeam) : Data()).ToJson();
    return record;
}

void Profile::Deserialize(const Record& profileData) {
    UserPublicProfile::Deserialize(profileData);
    for (const auto& [key, field] : TextFields) this->*field = GetConvertToString(profileData, key);
    _currentLevelStage = GetConvertToInt(profileData, "current_level_stage");
    // A null value leaves the switch as it was, whereas the text fields and the stage are assigned
    // from every record.
    const auto readSwitch = [&](std::string_view key, bool& field) {
        if (!IsStringValueNull(profileData, key)) field = GetConvertToBool(profileData, key);
    };
    readSwitch("is_display_name_overridden", _isDisplayNameOverriden);
    readSwitch("notifications_enabled", _notificationsEnabled);
    CurrentTeam = TeamFromJson(GetConvertToString(profileData, "current_team"));
    // Last, since only now is it known whether the player chose the name.
    CopyDisplayNameFromSocialNetwork();
}

const std::string& Profile::Email() const {
    for (const PBString* email : {&_facebookEmail, &_appleEmail, &_googleEmail}) {
        // A value that is set but empty ends the search too: an empty Facebook address hides a
        // filled Apple one.
        if (email->HasValue()) return *email;
    }
    return _providedEmail;
}

void Profile::CopyDisplayNameFromSocialNetwork() {
    if (_isDisplayNameOverriden) return;
    for (const PBString* name : {&_facebookName, &_appleGivenName, &_googleDisplayName, &_lineDisplayName}) {
        // Unlike in Email, an empty name is passed over. If all four are empty, the display name
        // stays as it is.
        if (!name->empty()) return SetDisplayName(*name);
    }
}

// The whole order is tried again, not just the new value: with a Facebook name present, a new
// Google name doesn't show, and when the Facebook name is emptied the next one takes its place.
void Profile::SetSocialName(PBString& field, std::string_view value) {
    Set(field, value);
    CopyDisplayNameFromSocialNetwork();
}

}  // namespace QFN
