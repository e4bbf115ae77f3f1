#pragma once

#include "base/Data.h"

namespace RPC::Teams {
struct TeamMemberData;
}

namespace QFN {

class IInboxProfile;

class ITimeController;

/// What the game knows and shows of any player: a value, and the base of the player's own profile. Setters mark it
/// dirty, which means that the server has yet to accept it.
///
/// It travels as a flat record. In one that comes from the server every value is a text, so the readers take both.
class UserPublicProfile {
public:
    using Record = Data::Map;

    static constexpr std::string_view DefaultLocation = "paris";
    static constexpr std::string_view DefaultLevel = "paris1";
    static constexpr std::string_view DefaultCountry = "USA";

    UserPublicProfile() = default;
    explicit UserPublicProfile(const Record& record) { UserPublicProfile::Deserialize(record); }
    explicit UserPublicProfile(const RPC::Teams::TeamMemberData& member);
    /// The sender of the entry's event, else the entry's own fields; made by the inbox (InboxManager.cpp).
    explicit UserPublicProfile(const IInboxProfile& entry);
    UserPublicProfile(const UserPublicProfile&) = default;
    UserPublicProfile& operator=(const UserPublicProfile&) = default;
    virtual ~UserPublicProfile() = default;

    [[nodiscard]] const std::string& Uid() const { return _uid; }
    /// An image's address, or the name of a built-in sprite.
    [[nodiscard]] const std::string& Avatar() const { return _avatar; }
    [[nodiscard]] const std::string& FacebookAvatar() const { return _facebookAvatar; }
    /// The display name, if there is one.
    [[nodiscard]] const std::string& Name() const { return _displayName.empty() ? _name : _displayName; }
    [[nodiscard]] const std::string& DisplayName() const { return _displayName; }
    [[nodiscard]] const std::string& Country() const { return _country; }
    [[nodiscard]] const std::string& LastUnlockedLocationId() const { return _lastUnlockedLocationId; }
    [[nodiscard]] const std::string& HighestPassedLevelId() const { return _highestPassedLevelId; }
    [[nodiscard]] const std::string& LastLevelPassedId() const { return _lastLevelPassedId; }
    [[nodiscard]] int LastActiveTimeStamp() const { return _lastActiveTimestamp; }

    void SetUid(std::string_view value) { Set(_uid, value); }
    void SetAvatar(std::string_view value) { Set(_avatar, value); }
    /// Also becomes the avatar, unless the player has chosen one.
    void SetFacebookAvatar(std::string_view value);
    void SetName(std::string_view value) { Set(_name, value); }
    void SetDisplayName(std::string_view value) { Set(_displayName, value); }
    void SetCountry(std::string_view value) { Set(_country, value); }
    void SetLastUnlockedLocationId(std::string_view value) { Change(_lastUnlockedLocationId, value); }
    void SetHighestPassedLevelId(std::string_view value) { Change(_highestPassedLevelId, value); }
    void SetLastLevelPassedId(std::string_view value) { Change(_lastLevelPassedId, value); }
    void SetLastActiveTimeStamp(int value) { Change(_lastActiveTimestamp, value); }

    [[nodiscard]] virtual bool IsDirty() const { return _dirty; }
    void SetDirty() { _dirty = true; }
    void ClearDirty() { _dirty = false; }

    [[nodiscard]] virtual Record Serialize() const;
    [[nodiscard]] Record SerializeOffline() const { return Serialize(); }
    /// Leaves the profile dirty.
    virtual void Deserialize(const Record& record);
    [[nodiscard]] std::string ToString() const;

    /// What is missing or cannot be read gives the empty text, 0 or false.
    [[nodiscard]] static std::string GetConvertToString(const Record& record, std::string_view key);
    [[nodiscard]] static bool IsStringValueNull(const Record& record, std::string_view key);
    [[nodiscard]] static double GetConvertToDouble(const Record& record, std::string_view key);
    [[nodiscard]] static int GetConvertToInt(const Record& record, std::string_view key);
    [[nodiscard]] static bool GetConvertToBool(const Record& record, std::string_view key);

    [[nodiscard]] std::string GetLastSeenStatusText(const ITimeController& timeManager) const;
    [[nodiscard]] static std::string GetLocalizationKeyForLastActiveStatus(int64_t secondsSinceLastActive);
    [[nodiscard]] static std::string GetFarestActiveStatus();

protected:
    void Set(auto& field, const auto& value) {
        field = value;
        SetDirty();
    }
    void Change(auto& field, const auto& value) {
        if (field != value) Set(field, value);
    }

private:
    bool _dirty = false;
    std::string _uid;
    std::string _avatar;
    std::string _facebookAvatar;
    std::string _name;
    std::string _displayName;
    std::string _lastUnlockedLocationId;
    std::string _highestPassedLevelId;
    std::string _country{DefaultCountry};
    int _lastActiveTimestamp = 0;
    std::string _lastLevelPassedId;
};

}  // namespace QFN
