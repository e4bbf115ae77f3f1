#include "tutorial/TutorialManager.h"

#include "account/player/PlayerProfileLocal.h"
#include "config/pb/MapRecords.h"
#include "tutorial/Match3Tutorial.h"
#include "tutorial/TutorialPlaybackController.h"
#include "world/wonders/MapPlaceable.h"

namespace QFN {

bool TutorialManager::IsLevelBusyWithTutorial(std::string_view levelUid, int stage) const {
    if (!_tutorialPlaybackController || !PlayerProfileLocal::IsTutorialEnabled()) return false;
    if (stage > 0 || levelUid.empty()) return false;
    for (const Ref<BaseTutorialStepSetup>& setup : _tutorialPlaybackController->SequenceStepsSetup) {
        const auto* lesson = dynamic_cast<const Match3TutorialSetup*>(setup.Get());
        if (lesson && lesson->LevelUid() == levelUid) return !lesson->IsCompleted && !lesson->IsExitCondition();
    }
    return false;
}

std::shared_ptr<FBConfig::MapPlaceableConfigT> TutorialManager::FakeWonderConfig() {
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
    config->LevelProgressionRequirements = {1, 0, 0};
    config->RewardFb = {FBConfig::DictStringIntT{.Key = "regular", .Value = 0}};
    config->PriceFb = FBConfig::PriceT{};
    config->InstantFinishPriceFb = FBConfig::PriceT{};
    return config;
}

const std::shared_ptr<MapPlaceable>& TutorialManager::FakePlaceable() {
    static const std::shared_ptr<MapPlaceable> placeable = [] {
        auto built = std::make_shared<MapPlaceable>(FakeWonderConfig(), 0);
        built->State = MapPlaceableState::ReadyForConstruction;
        built->FallbackIcon = "b_paris_lemarais_thumbnail";
        built->FallbackName = "Le Marais";
        return built;
    }();
    return placeable;
}

const std::shared_ptr<PBConfig::MapBackgroundMaskConfig>& TutorialManager::FakeWonderMaskConfig() {
    static const std::shared_ptr<PBConfig::MapBackgroundMaskConfig> mask = [] {
        auto built = std::make_shared<PBConfig::MapBackgroundMaskConfig>();
        built->Uid = "fake_wonder_mask";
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
