/*
 * Holds the private side of the player's profile and gives access to each field through a getter
 * and a setter. Setters hand the value to a shared helper instead of assigning the field, and four
 * of them, for the names from linked accounts, also renew the display name. Serialize and
 * Deserialize extend the public profile's versions, so a record carries both sets of fields.
 */
#pragma once

#include "account/profile/UserPublicProfile.h"
#include "codec/Record.h"

namespace PBGame {
// Declared only, which is enough for a reference; code that looks inside has to include the saved
// game's records.
struct PBLocation;
}

namespace RPC::Teams {
// A shared pointer can be held to a type that is only declared, but whoever reads the team's
// fields needs its full definition.
struct TeamData;
}

namespace QFN {

/// The player's own profile: the public one, with the linked accounts, contact details and team. The one in use is a
/// TamSprigProfile, owned by the account manager.
class Profile : public UserPublicProfile {
public:
    // True after one win, or when the first level in the location's list is past stage 0. It needs
    // no profile.
    [[nodiscard]] static bool IsAnyLevelPassed(const PBGame::PBLocation& location);

    [[nodiscard]] Record Serialize() const override;
    // The base part is read first and the display name is settled last, so the name may differ
    // from the one in the record if a linked account supplies another.
    void Deserialize(const Record& profileData) override;

    /// That of the first linked account that has set one, even to nothing; else the one that the player gave.
    [[nodiscard]] const std::string& Email() const;
    /// Takes the first name that a linked account has, unless the player has chosen one.
    void CopyDisplayNameFromSocialNetwork();

    // The text getters return references into the profile, not copies. Copy the text if it has to
    // outlast the profile or the next change to the field.
    [[nodiscard]] const std::string& FacebookName() const { return _facebookName; }
    [[nodiscard]] const std::string& FacebookId() const { return _facebookId; }
    [[nodiscard]] const std::string& FacebookEmail() const { return _facebookEmail; }
    [[nodiscard]] const std::string& ProvidedEmail() const { return _providedEmail; }
    [[nodiscard]] const std::string& PhoneNumber() const { return _phoneNumber; }
    [[nodiscard]] const std::string& CurrentLevelId() const { return _currentLevelId; }
    [[nodiscard]] const std::string& AppleId() const { return _appleId; }
    [[nodiscard]] const std::string& AppleEmail() const { return _appleEmail; }
    [[nodiscard]] const std::string& AppleGivenName() const { return _appleGivenName; }
    [[nodiscard]] const std::string& AppleFamilyName() const { return _appleFamilyName; }
    [[nodiscard]] const std::string& GoogleId() const { return _googleId; }
    [[nodiscard]] const std::string& GoogleEmail() const { return _googleEmail; }
    [[nodiscard]] const std::string& GoogleDisplayName() const { return _googleDisplayName; }
    [[nodiscard]] const std::string& GoogleAvatar() const { return _googleAvatar; }
    [[nodiscard]] const std::string& LineId() const { return _lineId; }
    [[nodiscard]] const std::string& LineDisplayName() const { return _lineDisplayName; }
    [[nodiscard]] int CurrentLevelStage() const { return _currentLevelStage; }
    [[nodiscard]] bool NotificationsEnabled() const { return _notificationsEnabled; }
    [[nodiscard]] bool IsDisplayNameOverriden() const { return _isDisplayNameOverriden; }

    // This setter and those for the Apple given name, the Google display name and the Line display
    // name may change the display name as well.
    void SetFacebookName(std::string_view value) { SetSocialName(_facebookName, value); }
    void SetFacebookId(std::string_view value) { Set(_facebookId, value); }
    void SetFacebookEmail(std::string_view value) { Set(_facebookEmail, value); }
    void SetProvidedEmail(std::string_view value) { Set(_providedEmail, value); }
    void SetPhoneNumber(std::string_view value) { Set(_phoneNumber, value); }
    // Set it together with the stage before the profile is sent, or the record pairs one level
    // with another's stage.
    void SetCurrentLevelId(std::string_view value) { Change(_currentLevelId, value); }
    void SetAppleId(std::string_view value) { Set(_appleId, value); }
    void SetAppleEmail(std::string_view value) { Set(_appleEmail, value); }
    void SetAppleGivenName(std::string_view value) { SetSocialName(_appleGivenName, value); }
    // A plain field: the display name is taken from the Apple given name alone.
    void SetAppleFamilyName(std::string_view value) { Set(_appleFamilyName, value); }
    void SetGoogleId(std::string_view value) { Set(_googleId, value); }
    void SetGoogleEmail(std::string_view value) { Set(_googleEmail, value); }
    void SetGoogleDisplayName(std::string_view value) { SetSocialName(_googleDisplayName, value); }
    void SetGoogleAvatar(std::string_view value) { Set(_googleAvatar, value); }
    void SetLineId(std::string_view value) { Set(_lineId, value); }
    void SetLineDisplayName(std::string_view value) { SetSocialName(_lineDisplayName, value); }
    void SetCurrentLevelStage(int value) { Change(_currentLevelStage, value); }
    void SetNotificationsEnabled(bool value) { Change(_notificationsEnabled, value); }
    // Switching this off doesn't bring back a linked account's name by itself. That happens at the
    // next CopyDisplayNameFromSocialNetwork, which a change of one of the four names also runs.
    void SetIsDisplayNameOverriden(bool value) { Set(_isDisplayNameOverriden, value); }

    /// Null without a team.
    std::shared_ptr<RPC::Teams::TeamData> CurrentTeam;

private:
    using TextField = std::pair<const char*, PBString Profile::*>;
    // Pointers to members, so that one table serves every profile object.
    static const TextField TextFields[];

    void SetSocialName(PBString& field, std::string_view value);

    // A PBString can lack a value, which differs from holding an empty one; Email depends on the
    // difference.
    PBString _facebookName;
    PBString _facebookId;
    PBString _facebookEmail;
    PBString _providedEmail;
    PBString _phoneNumber;
    PBString _currentLevelId;
    PBString _appleId;
    PBString _appleEmail;
    PBString _appleGivenName;
    PBString _appleFamilyName;
    PBString _googleId;
    PBString _googleEmail;
    PBString _googleDisplayName;
    PBString _googleAvatar;
    PBString _lineId;
    PBString _lineDisplayName;
    int _currentLevelStage = 0;
    // Follows the notifications switch once ProfileUpdater monitors it, and is false until then
    // unless a record says otherwise.
    bool _notificationsEnabled = false;
    // Starts as false, so linked accounts name the player until a choice is recorded.
    bool _isDisplayNameOverriden = false;
};

}  // namespace QFN
