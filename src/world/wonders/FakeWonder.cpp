/*
 * Builds the placeholder wonder by hand: a config record, the one `MapPlaceable` made from it and
 * the mask that covers it on the map. The placeable and the mask are function statics, made on
 * first use and shared from then on, so `IsFakePlaceable` can recognise the wonder by its address.
 * The uid "fake_wonder" ties the three together.
 */
#include "world/wonders/FakeWonder.h"

#include "config_records/MapRecords.h"
#include "world/wonders/MapPlaceable.h"

namespace QFN {

std::shared_ptr<FBConfig::MapPlaceableConfigT> FakeWonder::FakeWonderConfig() {
    auto config = std::make_shared<FBConfig::MapPlaceableConfigT>();
    config->Uid = "fake_wonder";
    config->LocationUid = "paris";
    config->LevelUid = "paris1";
    config->Position = FBConfig::PointT{.X = 90, .Y = 1366};
    config->Size = FBConfig::PointT{.X = 120, .Y = 120};
    config->BlueprintUid = "";
    config->QuestUid = "";
    config->BlueprintObjectiveUid = "";
    config->Fake = false;
    // Three entries are needed: with another count `MapPlaceable` keeps its default price of 10 in
    // each tier.
    config->LevelProgressionRequirements = {1, 0, 0};
    // The zero entry keeps the reward list from being empty, which the constructor of
    // `MapPlaceable` logs as an error.
    config->RewardFb = {FBConfig::DictStringIntT{.Key = "regular", .Value = 0}};
    config->PriceFb = FBConfig::PriceT{};
    config->InstantFinishPriceFb = FBConfig::PriceT{};
    return config;
}

const std::shared_ptr<MapPlaceable>& FakeWonder::FakePlaceable() {
    static const std::shared_ptr<MapPlaceable> placeable = [] {
        auto built = std::make_shared<MapPlaceable>(FakeWonderConfig(), 0);
        // Set by hand, since the registry's updates walk only the wonders in its own lists.
        built->State = MapPlaceableState::ReadyForConstruction;
        built->FallbackIcon = "b_paris_lemarais_thumbnail";
        // A text id: the story shows the quarter by the name that the lessons give it.
        built->FallbackName = "TUTORIAL_STORY_WONDER_NAME";
        return built;
    }();
    return placeable;
}

const std::shared_ptr<PBConfig::MapBackgroundMaskConfig>& FakeWonder::FakeWonderMaskConfig() {
    static const std::shared_ptr<PBConfig::MapBackgroundMaskConfig> mask = [] {
        auto built = std::make_shared<PBConfig::MapBackgroundMaskConfig>();
        built->Uid = "fake_wonder_mask";
        // Must equal the `Uid` set in `FakeWonderConfig`.
        built->PlaceableUid = "fake_wonder";
        built->MaskUid = "paris_fake_wonder";
        PBConfig::MaskData part;
        part.FragmentUid = "paris_map_01";
        part.TextureIndex = 0;
        part.X = -0.0037f;
        part.Y = 0.1456f;
        part.Z = 0.9675f;
        part.W = 0.9675f;
        part.Offset = {-0.07856f, 0.1271f};
        part.Scale = {1.1186f, 0.941f};
        built->MaskData.push_back(std::move(part));
        return built;
    }();
    return mask;
}

}  // namespace QFN
