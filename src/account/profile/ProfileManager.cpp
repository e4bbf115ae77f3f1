/*
 * Fills the gaps in the player's profile, keeps a copy in a local file and sends it to the server
 * when it has changed. A record read from the file or passed in goes through DeserializeProfile,
 * which supplies a country, an avatar and a name where they are lacking. Sending goes through
 * UpdateLocalUserProfileIfNeeded, which also runs when the connection comes back, so a change that
 * failed to go out gets another try. Init has to come before anything that uses the account, the
 * network or the configuration.
 */
#include "account/profile/ProfileManager.h"

#include "account/login/IAccountManager.h"
#include "account/profile/DefaultAvatars.h"
#include "account/profile/TamSprigProfile.h"
#include "base/Random.h"
#include "config/IConfig.h"
#include "config_records/SocialRecords.h"
#include "config_tables/LevelTables.h"
#include "config_tables/SocialTables.h"
#include "core/device/PlatformUtil.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/Tasks.h"
#include "engine/system/Settings.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "net/json/RPCFactory.h"

namespace QFN {
namespace {

// The spelling is part of the stored settings: under another key, values already saved would not
// be found.
constexpr auto SortOrderKey = "DistictLevelPlayed";

}  // namespace

Path ProfileFile::LocalPath() { return System<FileSystem>().PersistentFolder() / "profile.json"; }

void ProfileFile::WriteLater(const Path& file, const Data::Map& record) {
    // The text is made before the job is queued, so later changes to the record don't reach the
    // file. The file system is captured by reference and has to outlive the job.
    System<Workers>().Enqueue(Lane::Files, [&files = System<FileSystem>(), file, json = Data(record).ToJson()] {
        files.Replace(file, AsBytes(json));
    });
}

std::optional<Data::Map> ProfileFile::Read(const FileSystem& files, const Path& file) {
    // A missing file is read as no bytes, so it ends as nothing, just like a damaged one.
    const auto json = Data::FromJson(AsText(files.TryRead(file).value_or(Bytes())));
    return json && json->IsMap() ? std::optional(json->AsMap()) : std::nullopt;
}

float ProfileManager::HighestPassedLevelSortOrder() { return System<Settings>().GetFloat(SortOrderKey); }

void ProfileManager::SetHighestPassedLevelSortOrder(float sortOrder) {
    System<Settings>().SetFloat(SortOrderKey, sortOrder);
}

void ProfileManager::Init(IContext& context) {
    // Drops the subscription to the network service held so far, before Inject supplies one. On
    // the first call there is none, and Restart does nothing.
    Restart();
    _context = &context;
    context.Inject(_account, _network, _config);
    _network->OnConnectionRestored.Add(this, &ProfileManager::OnConnectionRestored);
}

// Only unsubscribes; a restored connection sends nothing more until the next Init.
void ProfileManager::Restart() {
    if (_network) _network->OnConnectionRestored.RemoveAll(this);
}

void ProfileManager::UpdateLocalUserProfileIfNeeded() {
    if (!_account->Profile().IsDirty()) return;
    // One snapshot serves the file, the request and the comparison in the answer.
    const Data::Map sent = _account->Profile().Serialize();
    SaveProfileLocally(sent);
    const auto onAnswer = [this, sent](const RPCResponse& response) {
        // If the trophies go from 7 to 8 while the request is under way, the answer confirms only
        // 7. The records then differ, and the profile stays dirty for the next send.
        if (response.IsDelivered() && _account->Profile().Serialize() == sent) _account->Profile().ClearDirty();
    };
    auto& channel = _context->Resolve<IRPCService>();
    channel.AddRequest(RPCFactory::UpdateProfile(sent, Bind(this, onAnswer)));
    channel.ExecuteRequests();
    _account->StoreOfflineInfo();
}

void ProfileManager::SaveProfileLocally(const Data::Map& record) {
    ProfileFile::WriteLater(ProfileFile::LocalPath(), record);
}

Profile ProfileManager::LoadProfileLocally() {
    Profile profile;
    // Without a file the record is empty, and the profile still gets a country, an avatar and, if
    // the words are configured, a name.
    DeserializeProfile(profile,
                       ProfileFile::Read(System<FileSystem>(), ProfileFile::LocalPath()).value_or(Data::Map()));
    return profile;
}

void ProfileManager::DeserializeProfile(Profile& profile, const Data::Map& profileData) {
    profile.Deserialize(profileData);
    // The player's own country, where the server has none yet, is the device's region, which the server takes from
    // every request and the ranks show: "USA" only stands for another player whose record names none.
    if (UserPublicProfile::IsStringValueNull(profileData, "country"))
        profile.SetCountry(PlatformUtil::GetCurrentCountryCode());
    // The avatar comes first, so that it goes out with a generated name.
    CheckDefaultAvatar(profile);
    CheckDisplayName(profile);
}

void ProfileManager::CheckDisplayName(Profile& profile) {
    const auto names = _config->TryGetDefaultFromDictionary<FBConfig::DefaultNamesConfig>();
    const std::vector<std::string> first = names.FirstWord().ToList(), second = names.SecondWord().ToList();
    // Tested before the name, so a missing column is logged even for a profile that needs no name.
    if (first.empty() || second.empty()) {
        return BDebug::LogError(LogCat::General,
                                "DefaultNamesConfig {} Word column is missing, display name will not be generated",
                                first.empty() ? "First" : "Second");
    }
    // Deserialize has already tried the linked accounts' names, so an empty name here means that
    // none of them helped.
    if (!profile.DisplayName().empty()) return;
    const std::string firstWord = Random::Pick(first);
    // The words are joined without a space: "Sunny" and "Fox" give "SunnyFox".
    profile.SetDisplayName(firstWord + Random::Pick(second));
    // A generated name isn't the player's choice, so a linked account's name may still replace it.
    profile.SetIsDisplayNameOverriden(false);
    UpdateLocalUserProfileIfNeeded();
}

void ProfileManager::CheckDefaultAvatar(Profile& profile) {
    if (!profile.Avatar().empty() && profile.Avatar() != DefaultAvatars::OldAutoAvatar) return;
    // Not the face of a traveller who races and ranks beside the player, unless they wear every one.
    std::vector<std::string_view> free;
    const auto cast = _config->Get<PBConfig::FakeUsersConfig>();
    for (const std::string_view avatar : DefaultAvatars::Names) {
        const auto worn = [avatar](const auto& entry) { return entry.second->AvatarUrl == avatar; };
        // If the cast wears three of the twelve pictures, nine are left to draw from.
        if (std::ranges::none_of(cast, worn)) free.push_back(avatar);
    }
    profile.SetAvatar(std::string(free.empty() ? Random::Pick(DefaultAvatars::Names) : Random::Pick(free)));
}

std::string ProfileManager::GetLevelName(const UserPublicProfile& profile) const {
    return std::string(_config->Get<FBConfig::LevelConfig>().Find(profile.HighestPassedLevelId()).Name());
}

std::string ProfileManager::GetCityName(const UserPublicProfile& profile) const {
    const auto city = _config->Get<FBConfig::LocationConfig>().Find(profile.LastUnlockedLocationId());
    // A city that the configuration doesn't know gets a fixed placeholder text.
    return city ? _context->Resolve<ILocalizationManager>().getLocalizedText(city.LocationName()) : "CityName";
}

}  // namespace QFN
