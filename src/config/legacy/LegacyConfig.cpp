/*
 * Runs the protobuf configs on the synchronous path: one resolver per name in a fixed list, all
 * sharing a manifest with its own file format. The constructor builds the resolvers, and Init
 * reads the manifest and makes them reachable by key. Answers come through ProcessServerConfig or,
 * over the JSON channel, through OnConfigLoaded; both parse, register, save the manifest and then
 * signal completion. Both kinds of request take their hashes from HashesWith, so they ask for the
 * same set of configs and differ at most in the texts.
 */
#include "config/legacy/LegacyConfig.h"

#include "base/Data.h"
#include "base/Log.h"
#include "config/ConfigUtils.h"
#include "config/ConfigsLoader.h"
#include "config/loading/ConfigResolvers.h"
#include "config/serializers/ProtobufSerializer.h"
#include "config_records/BundleRecords.h"
#include "core/localization/LanguageHelper.h"
#include "engine/runtime/Runtime.h"
#include "net/commands/CoreCommands.h"
#include "net/json/RPCFactory.h"

namespace QFN {
namespace {

using Contents = ConfigManifest::Contents;

// One string, split at single spaces. Each line has to end with a space: without the first one,
// IAPStoreVirtualItemConfig and IAPStoreVirtualItemPackConfig would join into one name. The space
// at the very end is trimmed before the split.
constexpr std::string_view RecordNames =
    "IAPStoreMarketItemConfig IAPCategoryConfig IAPPromotionConfig IAPStoreCategoryConfig IAPStoreVirtualItemConfig "
    "IAPStoreVirtualItemPackConfig OfferConfig ResourceExchangeConfig MysteryBoxConfig MysteryBoxMapConfig "
    "ResourcesLocationConfig TradingCardConfig BoosterConfig AnimatedDecorationConfig MiscObjectDecorationConfig "
    "SpawnDecorationConfig SpawnConfig HelpingHandsConfig FeedbackConfig BehaviorConfig ExpansionConfig "
    "DistrictConfig WonderConfig DecorationConfig LandmarkConfig BuildingsShopCategoryConfig HouseConfig ShopConfig "
    "CommunityConfig CitySpawnDecorationConfig WorldCityGlobalSettingsConfig DialogsConfig AnimationsConfig "
    "PrebuildingConfig POILocationConfig POITextConfig POICategoryConfig GachaConfig QuestConfig QuestCategoryConfig "
    "LevelConfig LeadLevelConfig Match3AwardsConfig Match3SpecialVoiceoversConfig TutorialConfig VideoCaptionConfig "
    "LivesConfig BoosterOfferConfig AssistConfig HintSystemConfig SuperBoostProgressConfig SuperBoostConfig "
    "GoalScoreConfig LockItemConfig ResourcesConfig AdsConfig GiftsConfig FakeUsersConfig GiftPacksConfig "
    "OurGamesConfig OurNewsConfig LocalNotificationsConfig PeopleConfig GameUpdateConfig DailyEventConfig "
    "LevelNarrativeConfig LevelBundleConfig MapPlaceableConfig NarrativeDialogConfig AudioMixerConfig "
    "MapBackgroundMaskConfig DeviceGradingConfig AnimalsOnMapConfig CountriesTiersConfig FurryPalsConfig "
    "FurryPalsMetaConfig NotificationsMetaConfig LevelAdsConfig LevelAssistWeightsConfig GameEventConfig "
    "GameEventMetaConfig PassportConfig CompetitionGameEventConfig DailyTriviaConfig NewsConfig ArtSelfieConfig "
    "MiscConfig UnifiedPromotionConfig PackModalVisualOverrideConfig IAPBasketConfig TipJarConfig StealsConfig "
    "VIPProductsConfg VIPProductsMetaConfg ThemeConfig ThemeMetaConfig WeekendTourScheduleConfig DefaultNamesConfig "
    "AbTestingConfig EndlessTreasureConfig PropellerTargetingConfig RaceGameEventConfig RaceStageConfig ";

Contents ContentsOf(const PBConfig::ConfigsManifest& manifest) {
    Contents contents{.Version = manifest.Version, .VersionCode = manifest.VersionCode};
    // A manifest without a metadata map is still valid: it keeps its version and lists no configs.
    if (!manifest.Metadata) return contents;
    for (const auto& [key, entry] : *manifest.Metadata) {
        // A key whose value is absent is kept, with the hash and type of a default entry, rather
        // than dropped.
        const PBConfig::ConfigMetadata metadata = entry.value_or(PBConfig::ConfigMetadata{});
        contents.Metadata.push_back({key, metadata.Hash, metadata.ConfigType});
    }
    return contents;
}

// No value means that the bytes did not decode, which differs from a manifest that decodes but
// lists nothing.
std::optional<Contents> ReadManifest(Bytes bytes) {
    const auto manifest = ProtobufSerializer::DeserializeBytes<PBConfig::ConfigsManifest>(bytes);
    return manifest ? std::optional(ContentsOf(*manifest)) : std::nullopt;
}

Bytes WriteManifest(const Contents& contents) {
    PBConfig::ConfigsManifest manifest{.Version = contents.Version, .VersionCode = contents.VersionCode};
    // The map is created even for no entries. Entries go in by uid, so if one uid occurs twice the
    // later entry wins.
    auto& metadata = manifest.Metadata.emplace();
    for (const auto& entry : contents.Metadata)
        metadata[entry.Uid] = PBConfig::ConfigMetadata{entry.Hash, entry.ConfigType};
    return Codec::Encode(manifest);
}

// The format ties the shared manifest code to this file name and to the two converters above,
// which have to mirror each other: a field added to one is lost on the next save unless the other
// has it too.
constexpr ConfigManifest::Format ManifestFormat{"ConfigManifest.bin", ReadManifest, WriteManifest,
                                                " was not found on LegacyConfig Manifest"};

}  // namespace

LegacyConfig::LegacyConfig() : _configsManifest(std::make_shared<ConfigManifest>(ManifestFormat)) {
    // The resolvers get the manifest here, before its file has been read. They share the one
    // object, so what Init loads into it later reaches them all.
    for (const std::string_view name : Split(Trim(RecordNames), ' '))
        _configTypes.emplace_back(std::make_shared<ProtobufConfigResolver>(name))->Init(_configsManifest);
}

void LegacyConfig::Init() {
    // The manifest comes first, since a config can be read as soon as its resolver is registered.
    // Until then HasConfig is false for these keys.
    _configsManifest->Load();
    for (const auto& resolver : _configTypes) _configs.Add(resolver->GetName(), resolver);
}

void LegacyConfig::LoadVitalConfigs() { _loaded = _loaded || !ConfigsLoader::WaitForRPCCall(); }

ConfigHashes LegacyConfig::GetExistingMetaConfigs() const {
    return HashesWith(std::array{ConfigsLoader::GetTextConfigKey()});
}

void LegacyConfig::SendLoadConfigsCommand() const { RpcCommands::Send<LoadConfigsCommand>(GetExistingMetaConfigs()); }

void LegacyConfig::ProcessServerConfig(const ConfigsAnswer& configs) {
    for (const auto& resolver : _configTypes) {
        if (!configs.contains(resolver->GetName())) continue;
        // Parsed at once, on the caller's thread. Adding the resolver again changes nothing after
        // Init, and makes the config reachable if Init has not run.
        resolver->Parse(configs);
        _configs.Add(resolver->GetName(), resolver);
    }
    // Saved once after all the entries, and not for an empty answer, which still sets _loaded and
    // signals completion.
    if (!configs.empty()) _configsManifest->Save();
    _loaded = true;
    OnLoadingCompleted();
}

ConfigHashes LegacyConfig::PrepareLoadRequest(std::span<const std::string> textKeys) {
    // Replaces the hashes in memory with those of the stored manifest, whereas
    // GetExistingMetaConfigs asks with the ones in memory.
    _configsManifest->Load();
    return HashesWith(textKeys);
}

void LegacyConfig::AddLoadRequest(IRPCService& rpcService) {
    // The temporary array lives until the call returns, which is long enough: the keys are copied
    // into the request before that.
    QueueLoadRequest(rpcService, std::array{ConfigsLoader::GetTextConfigKey()});
}

void LegacyConfig::AddLoadRequestInitialConfig(IRPCService& rpcService) {
    QueueLoadRequest(rpcService, LanguageHelper::WithEveryCode("TextConfig"));
}

void LegacyConfig::QueueLoadRequest(IRPCService& rpcService, std::span<const std::string> textKeys) {
    const auto onAnswer = [this](const RPCResponse& answer) { OnConfigLoaded(answer.IsDelivered(), answer.Result); };
    rpcService.AddRequest(RPCFactory::Config(PrepareLoadRequest(textKeys), Bind(this, onAnswer)));
}

void LegacyConfig::OnConfigLoaded(bool success, const Data& result) {
    // Nothing is parsed or saved after a failed delivery, so the configs stay as they were.
    if (!success) return OnLoadingFailed();
    for (const auto& resolver : _configTypes) {
        // Caught per config, so that one entry of the wrong shape does not keep the others from
        // loading. The failed one is not registered by this call.
        try {
            resolver->Parse(result);
            _configs.Add(resolver->GetName(), resolver);
        } catch (const DataError& error) {
            Log::Error("{}: {}", resolver->GetName(), error.what());
        }
    }
    // Has to run before the save, which then stores the hashes of these files together with those
    // of the configs.
    EnquequeRequiredFiles(result);
    _configsManifest->Save();
    OnLoadingCompleted();
}

void LegacyConfig::ValidateAllConfigsPresent(const PBConfig::ConfigsManifest& configsManifest,
                                             const Path& configsStreamingAssetsPath) const {
    _configsManifest->ValidateAllConfigsPresent(ContentsOf(configsManifest), configsStreamingAssetsPath,
                                                NamesOf(_configTypes));
}

// The configs come first, then the required files, then the texts that the caller names.
ConfigHashes LegacyConfig::HashesWith(std::span<const std::string> textKeys) const {
    std::vector<std::string> keys = NamesOf(_configTypes);
    keys.emplace_back(ConfigUtils::RequiredFilesKey);
    keys.insert(keys.end(), textKeys.begin(), textKeys.end());
    return _configsManifest->GetHashes(keys);
}

void LegacyConfig::EnquequeRequiredFiles(const Data& result) {
    for (const auto& [key, entry] : ConfigFileLoader::FromLegacyAnswer(result, ConfigUtils::RequiredFilesKey)) {
        // An entry that is turned down here is not written and keeps its old hash, so the next
        // request still asks with the old one.
        if (!ConfigFileLoader::IsSafeToStore(key, entry)) continue;
        // The answer's Base64 text is passed on as it came. The hash is updated only after the
        // write: if that throws FileError, the manifest does not claim a file that was not stored.
        ConfigUtils::SaveConfigBase64(System<FileSystem>(), entry.Filename, result[key]["data"].AsString());
        _configsManifest->UpdateHash(key, entry.Hash);
    }
}

}  // namespace QFN
