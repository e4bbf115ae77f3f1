#pragma once

#include "account/profile/Profile.h"
#include "core/context/IContext.h"
#include "engine/system/FileSystem.h"

namespace QFN {

class IAccountManager;
class IConfig;
class INetworkStatusObserver;

/// A profile's record as a JSON file.
namespace ProfileFile {

/// "profile.json" in the data folder: the profile as it was last sent.
[[nodiscard]] Path LocalPath();

/// On the files' worker; a failure is logged.
void WriteLater(const Path& file, const Data::Map& record);
/// Nothing unless the file holds an object.
[[nodiscard]] std::optional<Data::Map> Read(const FileSystem& files, const Path& file);

}  // namespace ProfileFile

/// Completes, stores and sends the player's profile. Resolved from the global context.
class IProfileManager {
public:
    virtual ~IProfileManager() = default;

    /// Stores and sends a dirty profile. It stays dirty until the server has taken it as it then is.
    virtual void UpdateLocalUserProfileIfNeeded() = 0;
    /// The profile as it was last sent.
    [[nodiscard]] virtual Profile LoadProfileLocally() = 0;
    /// Also gives a name and an avatar to a profile that lacks them.
    virtual void DeserializeProfile(Profile& profile, const Data::Map& profileData) = 0;
    virtual void Restart() = 0;
};

/// Owned by the global context.
class ProfileManager : public Object, public IProfileManager {
public:
    /// Kept in the stored settings, since the first screen depends on it.
    [[nodiscard]] static float HighestPassedLevelSortOrder();
    static void SetHighestPassedLevelSortOrder(float sortOrder);

    void Init(IContext& context);
    void Restart() override;

    void UpdateLocalUserProfileIfNeeded() override;
    Profile LoadProfileLocally() override;
    void DeserializeProfile(Profile& profile, const Data::Map& profileData) override;

    void CheckDisplayName(Profile& profile);
    void CheckDefaultAvatar(Profile& profile);
    [[nodiscard]] std::string GetLevelName(const UserPublicProfile& profile) const;
    [[nodiscard]] std::string GetCityName(const UserPublicProfile& profile) const;

private:
    void OnConnectionRestored() { UpdateLocalUserProfileIfNeeded(); }
    static void SaveProfileLocally(const Data::Map& record);

    Ref<IContext> _context;
    Service<IAccountManager> _account;
    Service<INetworkStatusObserver> _network;
    Service<IConfig> _config;
};

}  // namespace QFN
