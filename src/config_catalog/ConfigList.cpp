/*
 * Lists the configs that the app loads, and derives from a listing its key, its root table and its
 * file. The record name and the kind drive all of this: the name goes into the key and the schema
 * lookups, and the kind decides between the protobuf serializer and the table writer. InPlace and
 * Unpacked are treated alike here.
 */
#include "config_catalog/ConfigList.h"

#include "base/Data.h"
#include "config_records/ConfigSerializer.h"
#include "config_tables/TableSchema.h"

namespace QFN {

std::span<const ConfigListing> ConfigListing::AppList() {
    using enum ConfigKind;
    // An entry without a kind takes the member's default, Protobuf, so dropping the kind from a
    // table config would change both its key and its file format. Names go into keys and schema
    // lookups exactly as spelt here: VIPProductsMetaConfg gives the key FBVIPProductsMetaConfg.
    // Static storage keeps the returned span valid after the call.
    static constexpr ConfigListing list[] = {
        {"BundleIndexConfig", Unpacked},
        {"SpriteAtlasIndexConfig", Unpacked},
        {"BundleInfoConfig", Unpacked},
        {"IAPStoreMarketItemConfig", InPlace},
        {"IAPCategoryConfig"},
        {"IAPPromotionConfig"},
        {"IAPStoreCategoryConfig"},
        {"IAPStoreVirtualItemConfig"},
        {"IAPStoreVirtualItemPackConfig"},
        {"OfferConfig"},
        {"ResourceExchangeConfig"},
        {"MysteryBoxConfig"},
        {"MysteryBoxMapConfig"},
        {"ResourcesLocationConfig"},
        {"TradingCardConfig", InPlace},
        {"LocationConfig", InPlace},
        {"BoosterConfig"},
        {"AnimatedDecorationConfig"},
        {"MiscObjectDecorationConfig"},
        {"SpawnDecorationConfig"},
        {"SpawnConfig"},
        {"HelpingHandsConfig"},
        {"FeedbackConfig"},
        {"BehaviorConfig"},
        {"ExpansionConfig"},
        {"DistrictConfig"},
        {"WonderConfig"},
        {"DecorationConfig"},
        {"LandmarkConfig"},
        {"BuildingsShopCategoryConfig"},
        {"HouseConfig"},
        {"ShopConfig"},
        {"CommunityConfig"},
        {"CitySpawnDecorationConfig"},
        {"WorldCityGlobalSettingsConfig"},
        {"DialogsConfig"},
        {"AnimationsConfig"},
        {"PrebuildingConfig"},
        {"POILocationConfig", InPlace},
        {"POITextConfig", InPlace},
        {"POICategoryConfig", InPlace},
        {"POIEntityConfig", Unpacked},
        {"POIContentConfig", Unpacked},
        {"GachaConfig", InPlace},
        {"QuestConfig", InPlace},
        {"QuestCategoryConfig"},
        {"LevelConfig", InPlace},
        {"LeadLevelConfig"},
        {"Match3AwardsConfig"},
        {"Match3SpecialVoiceoversConfig"},
        {"TutorialConfig"},
        {"VideoCaptionConfig"},
        {"LivesConfig"},
        {"BoosterOfferConfig"},
        {"AssistConfig"},
        {"HintSystemConfig"},
        {"SuperBoostProgressConfig"},
        {"SuperBoostConfig"},
        {"GoalScoreConfig"},
        {"LockItemConfig", InPlace},
        {"ResourcesConfig"},
        {"ScreenConfig", InPlace},
        {"TransitionTipsConfig", InPlace},
        {"AdsConfig", InPlace},
        {"GiftsConfig"},
        {"FakeUsersConfig"},
        {"GiftPacksConfig"},
        {"OurGamesConfig"},
        {"OurNewsConfig"},
        {"LocalNotificationsConfig"},
        {"LocalPushNotificationsTimingConfig", InPlace},
        {"PeopleConfig"},
        {"GameUpdateConfig", InPlace},
        {"DailyEventConfig"},
        {"LevelNarrativeConfig"},
        {"LevelBundleConfig"},
        {"MapPlaceableConfig", Unpacked},
        {"NarrativeDialogConfig"},
        {"AudioMixerConfig"},
        {"MapBackgroundMaskConfig"},
        {"DeviceGradingConfig"},
        {"AnimalsOnMapConfig"},
        {"CountriesTiersConfig"},
        {"FurryPalsConfig"},
        {"FurryPalsMetaConfig"},
        {"NotificationsMetaConfig"},
        {"LevelAdsConfig"},
        {"SystemConfig", InPlace},
        {"LevelAssistWeightsConfig"},
        {"GameEventConfig"},
        {"GameEventMetaConfig"},
        {"PassportConfig"},
        {"CompetitionGameEventConfig"},
        {"DailyTriviaConfig"},
        {"NewsConfig", InPlace},
        {"ArtSelfieConfig"},
        {"ArtSelfieSubjectConfig", InPlace},
        {"MiscConfig"},
        {"UnifiedPromotionConfig", InPlace},
        {"PackModalVisualOverrideConfig"},
        {"IAPBasketConfig"},
        {"TipJarConfig"},
        {"StealsConfig"},
        {"VIPProductsConfg"},
        {"VIPProductsMetaConfg", InPlace},
        {"ThemeConfig", InPlace},
        {"ThemeMetaConfig", InPlace},
        {"WeekendTourScheduleConfig"},
        {"DefaultNamesConfig", InPlace},
        {"AbTestingConfig"},
        {"EndlessTreasureConfig"},
        {"PropellerTargetingConfig"},
        {"RaceGameEventConfig"},
        {"RaceStageConfig"},
        {"BattlePassConfig"},
        {"PlayerSkillConfig", InPlace},
        {"IceBreakerConfig", InPlace},
    };
    return list;
}

// Searches AppList alone, so TextConfig, which has a listing outside it, gives nothing.
std::optional<ConfigListing> ConfigListing::Find(std::string_view recordName) {
    const auto found = std::ranges::find(AppList(), recordName, &ConfigListing::recordName);
    return found == AppList().end() ? std::nullopt : std::optional(*found);
}

// LevelConfig, which is InPlace, gives FBLevelConfig, while the protobuf QuestCategoryConfig keeps
// its bare name. ConfigUtils::GetKey builds the same two forms from a type, so a change to the
// prefix has to be made in both places.
std::string ConfigListing::Key() const {
    return fmt::format("{}{}", kind == ConfigKind::Protobuf ? "" : "FB", recordName);
}

const FBConfig::TableSchema& ConfigListing::RootTable() const {
    // The root table is named after the record, so LevelConfig looks for LevelConfigDict. The kind
    // is not consulted; a name without such a table throws.
    if (const auto* root = FBConfig::TableSchema::Find(fmt::format("{}Dict", recordName))) return *root;
    throw std::logic_error(fmt::format("{} is no FlatBuffers config", recordName));
}

Bytes ConfigListing::Write(const Data& records) const {
    if (kind == ConfigKind::Protobuf) {
        const auto serializer = PBConfig::ConfigSerializer::Find(recordName).value();
        return serializer.Serialize(serializer.FromData(records));
    }
    // The keys are views, so the uids they point to have to outlive the map. They compare as text,
    // not as numbers: the uids 2, 10 and 1 come out as 1, 10, 2.
    std::map<std::string_view, Data> sorted;
    for (const auto& [uid, fields] : records.AsMap()) {
        // A record may repeat its uid but not contradict it. Under the key 7, a Uid of 7 or none
        // passes, and a Uid of 8 fails.
        if (const Data& own = fields["Uid"]; !own.IsNull() && own.AsString() != uid)
            own.Fail(fmt::format("The Uid {} differs from the record's key {}", own.AsString(), uid));
        // The list written below has no keys, so the uid has to be stored in the record itself,
        // even where the input left it out.
        sorted.emplace(uid, fields).first->second.Set("Uid", uid);
    }
    Data root;
    Data::List& values = root.Set("Values", {}).AsList();
    for (auto& record : sorted) values.push_back(std::move(record.second));
    return RootTable().Write(root);
}

}  // namespace QFN
