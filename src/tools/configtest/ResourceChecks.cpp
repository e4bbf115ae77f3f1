// The assets that the configs name: each routine walks one config and asks the asset stack for every sprite, template,
// level file or clip that a record names, so that a name that loads nothing of its kind is reported with the record
// and field that name it. Each name is tried once a run, whichever routine names it first.
#include "account/level/LevelConfigExtension.h"
#include "assets/IAssetsManager.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "config_records/BuildingRecords.h"
#include "config_records/EconomyRecords.h"
#include "config_records/LevelRecords.h"
#include "config_records/MapRecords.h"
#include "config_records/OfferRecords.h"
#include "config_records/SocialRecords.h"
#include "config_records/StoreRecords.h"
#include "config_records/TravelRecords.h"
#include "config_tables/CityTables.h"
#include "config_tables/LevelTables.h"
#include "config_tables/POITables.h"
#include "config_tables/QuestTables.h"
#include "config_tables/StoreTables.h"
#include "config_tables/TradingCardTables.h"
#include "core/routines/CoroutineUtils.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "tools/configtest/ConfigTester.h"

namespace QFN::Testers {
namespace {

// The type_info objects live until the program ends, so a probe can hold a plain pointer to one.
// Taking the address of such a reference gives the address of the type_info object itself.
const std::type_info& SpriteKind = typeid(Sprite);
const std::type_info& TemplateKind = typeid(Template);
// Level files are asked for as raw bytes, so the check is that the file can be loaded, not that
// its contents make a playable level.
const std::type_info& LevelFileKind = typeid(Bytes);
/// A clip is a shared motion, which the asset stack keeps as data under "motion/" and its name.
const std::type_info& ClipKind = typeid(Data);

// "walk" becomes "motion/walk". An empty name stays empty instead of turning into the bare prefix
// "motion/", which would hide that no clip was named.
std::string ClipName(std::string_view name) { return name.empty() ? "" : fmt::format("motion/{}", name); }

/// The probes of one plain field of every record of a config.
template <class Record>
std::function<std::vector<ConfigTesterBehaviour::RecordProbes>()> FieldOf(
    const IConfig& config, std::function<std::vector<ConfigTesterBehaviour::AssetProbe>(const Record&)> probesOf) {
    // The result is called later, from ProbeRecords. It holds a copy of probesOf, whereas config
    // is held by reference and must still exist when the call comes.
    return [&config, probesOf] {
        std::vector<ConfigTesterBehaviour::RecordProbes> records;
        for (const auto& [uid, record] : config.Get<Record>()) {
            // Some tables give their records through a pointer and others give them directly. The
            // compile-time test dereferences the first kind, so probesOf receives a const Record&
            // in both cases and the callers need not care.
            if constexpr (requires { *record; }) {
                records.push_back({std::string(uid), probesOf(*record)});
            } else {
                records.push_back({std::string(uid), probesOf(record)});
            }
        }
        return records;
    };
}

}  // namespace

// The common walk behind most of these routines. The name and the record function are taken by
// value because this is a coroutine: its callers pass temporaries and return at once, and
// references to those would dangle after the first suspension. The asset manager is held as a bare
// pointer and has to outlive the routine.
Routine ConfigTesterBehaviour::ProbeRecords(IAssetsManager* assetsManager, std::string configName, bool writesChecking,
                                            std::function<std::vector<RecordProbes>()> records) {
    if (writesChecking) Log::Warning("Checking {}", configName);
    // All probes are collected before the first suspension. That gives the total for the progress
    // and means that the config tables are not being iterated while assets load.
    const std::vector<RecordProbes> walk = records();
    float index = 0;
    for (const RecordProbes& record : walk) {
        // Probes are awaited one after another, so one record's assets are finished before the
        // next record starts. A probe's own entry, such as an objective's uid, replaces the
        // record's uid in the report; without one the record's uid is used.
        for (const AssetProbe& probe : record.probes)
            co_await ProbeAsset(assetsManager, *probe.type, probe.name, configName,
                                probe.entry.empty() ? record.uid : probe.entry, probe.label);
        // Progress counts records, not probes, so a record without probes still moves it on.
        ReportProgress(index, walk.size(), configName);
        ++index;
    }
}

// Tries four sprites and one template per city. This and the similar functions below are not
// coroutines themselves: they build the walk and hand on the routine that ProbeRecords returns.
Routine ConfigTesterBehaviour::TestLocationConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(assetsManager, "LocationConfig", true,
                        FieldOf<FBConfig::LocationConfig>(*_config, [](const FBConfig::LocationConfig& city) {
                            // The last string of each probe is the field name shown in a report.
                            // It plays no part in finding the asset.
                            return std::vector<AssetProbe>{
                                {city.CityListImageName(), &SpriteKind, "CityListNameImage"},
                                {city.CityListLockedImage(), &SpriteKind, "CityListLockedImage"},
                                {city.IconName(), &SpriteKind, "IconName"},
                                {city.FlagImage(), &SpriteKind, "FlagImage"},
                                {city.TransitionPrefab(), &TemplateKind, "TransitionPrefab"}};
                        }));
}

Routine ConfigTesterBehaviour::TestNarrativeDialogConfigResources(IAssetsManager* assetsManager) {
    // The lambda refers to the config object itself, not to this local name, so it stays usable
    // after the function has returned, for as long as the config exists.
    const IConfig& config = *_config;
    return ProbeRecords(assetsManager, "NarrativeDialogConfig", true, [&config] {
        // A character who speaks in many dialogs is tried once.
        std::vector<std::string> characters;
        // This walk is written out instead of using FieldOf because the list of characters has to
        // carry over from one dialog to the next.
        std::vector<RecordProbes> records;
        for (const auto& [uid, dialog] : config.Get<PBConfig::NarrativeDialogConfig>()) {
            // The entry is added before the phrases are read, so a dialog that brings no new
            // character still counts towards the progress. The reference remains valid because the
            // vector does not grow again until the next dialog.
            RecordProbes& record = records.emplace_back(RecordProbes{std::string(uid), {}});
            for (const PBConfig::Phrase& phrase : dialog->Dialog) {
                // If dialogs A and B both use the same prefab, it is probed under A, and a report
                // names A alone.
                if (std::ranges::find(characters, phrase.CharacterPrefab) != characters.end()) continue;
                characters.push_back(phrase.CharacterPrefab);
                record.probes.push_back({phrase.CharacterPrefab, &TemplateKind, "CharacterPrefab"});
            }
        }
        return records;
    });
}

// Gathers the quest's character icon and the thumbnail of each objective. Thumbnails carry the
// objective's uid, so a report leads to the objective and not just to its quest.
Routine ConfigTesterBehaviour::TestQuestConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(
        assetsManager, "QuestConfig", true,
        FieldOf<FBConfig::QuestConfig>(*_config, [](const FBConfig::QuestConfig& quest) {
            std::vector<AssetProbe> probes;
            // An empty icon is left out here because whether a quest needs one depends on its
            // category, which TestQuestConfig decides.
            if (!quest.CharacterIcon().empty()) probes.push_back({quest.CharacterIcon(), &SpriteKind, "CharacterIcon"});
            for (const FBConfig::QuestObjectiveConfig& objective : quest.ObjectivesFb()) {
                const bool isCard = objective.ObjectiveCategory() == "Vip";
                // The objective decides what kind of asset its thumbnail names. With the thumbnail
                // "Chef", a "Vip" objective asks for the template "CharacterChef", an objective
                // with the parameter "Spine" asks for the template "Chef", and others ask for the
                // sprite "Chef".
                if (objective.ObjectiveCategoryParameter() != "Spine" && !isCard) {
                    probes.push_back({objective.Thumbnail(), &SpriteKind, "Thumbnail", objective.Uid()});
                } else {
                    probes.push_back({isCard ? "Character" + objective.Thumbnail() : objective.Thumbnail(),
                                      &TemplateKind, "Thumbnail (Spine)", objective.Uid()});
                }
            }
            return probes;
        }));
}

// Probes the characters and clips that objective actions name in their parameters. It awaits the
// probes directly inside the nested walk, since it also reports missing actions and parameters on
// the way.
Routine ConfigTesterBehaviour::TestQuestObjectiveConfigResources(IAssetsManager* assetsManager) {
    // The objectives are stored inside the quests, so the quest table is the one named in reports
    // and progress.
    const std::string configName = "QuestConfig";
    const auto quests = _config->Get<FBConfig::QuestConfig>();
    float index = 0;
    for (const auto& [questUid, quest] : quests) {
        for (const FBConfig::QuestObjectiveConfig& objective : quest.ObjectivesFb()) {
            const std::string uid = objective.Uid();
            // TestQuestObjectiveConfig has the same rule and wording, so when both routines run,
            // such an objective is reported by both.
            if (objective.ActionsLength() == 0) {
                LogError("Actions are not set for QuestConfig {0}", uid);
                continue;
            }
            for (const FBConfig::ObjectiveAction& action : objective.Actions()) {
                if (action.ActionParamsLength() == 0) {
                    LogError("ActionParams in {0} are not set for QuestObjectiveConfig {1}", action.Uid(), uid);
                    // Skips this action alone; the objective's other actions are still tried.
                    continue;
                }
                for (const FBConfig::DictStringString& param : action.ActionParams()) {
                    // Only "character" and "anim" name assets: the first a template, the second a
                    // clip that ClipName places under "motion/". Other keys are passed over. The
                    // parameter value doubles as the label, so a report shows the name as written
                    // in the config, without the prefix.
                    if (param.Key() == "character")
                        co_await ProbeAsset(assetsManager, TemplateKind, param.Value(), configName, uid, param.Value());
                    if (param.Key() == "anim")
                        co_await ProbeAsset(assetsManager, ClipKind, ClipName(param.Value()), configName, uid,
                                            param.Value());
                }
            }
        }
        ReportProgress(index, quests.size(), configName);
        ++index;
    }
}

// Checks that an animation is present and that its skin and start animation are filled in. Whether
// the template really has a skin or animation of that name is not tried.
void ConfigTesterBehaviour::CheckAnimation(std::string_view fieldName, const FBConfig::AnimationData& animation,
                                           std::string_view uid) {
    // Leaves before the fields are read, as an absent animation has none. One message then stands
    // for the whole animation.
    if (!animation) {
        Log::Error("{} is null for TradingCardConfig item {}", fieldName, uid);
        return;
    }
    // The two fields are tested independently, so an animation lacking both gives two messages.
    if (animation.Skin().empty()) Log::Error("{} Skin is empty for TradingCardConfig item {}", fieldName, uid);
    if (animation.StartAnimation().empty())
        Log::Error("{} StartAnimation is empty for TradingCardConfig item {}", fieldName, uid);
}

// Tries a card's two templates and then looks at its three animations. It is a coroutine of its
// own because the animation checks are not probes and so do not fit ProbeRecords.
Routine ConfigTesterBehaviour::TestTradingCardConfigResources(IAssetsManager* assetsManager) {
    const std::string configName = "TradingCardConfigs";
    Log::Warning("Checking {}", configName);
    const auto cards = _config->Get<FBConfig::TradingCardConfig>();
    float index = 0;
    for (const auto& [cardUid, card] : cards) {
        // The uid is read from the record, not from the table key, so that a record with an empty
        // uid field can be noticed. The remaining checks run even then.
        const std::string uid = card.Uid();
        if (uid.empty()) Log::Error("Uid is empty for TradingCardConfig item");
        co_await ProbeAsset(assetsManager, TemplateKind, card.Prefab(), configName, uid, "Prefab");
        co_await ProbeAsset(assetsManager, TemplateKind, card.AnimationPrefab(), configName, uid, "AnimationPrefab");
        CheckAnimation("OpenAnimation", card.OpenAnimation(), uid);
        CheckAnimation("AcceptedAnimation", card.AcceptedAnimation(), uid);
        CheckAnimation("CloseAnimation", card.CloseAnimation(), uid);
        ReportProgress(index, cards.size(), configName);
        // Gives up a frame after each card, in addition to any waiting done by the probes.
        co_await NextFrame();
        ++index;
    }
}

// The sprite name is passed on as the record has it, without a filter for empty names. The
// routines for POI entities and market items do filter.
Routine ConfigTesterBehaviour::TestHelpingHandsConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(assetsManager, "HelpingHandsConfig", true,
                        FieldOf<PBConfig::HelpingHandsConfig>(*_config, [](const PBConfig::HelpingHandsConfig& hand) {
                            return std::vector<AssetProbe>{
                                {hand.DropItemOverrideSpriteName, &SpriteKind, "DropItemOverrideSpriteName"}};
                        }));
}

Routine ConfigTesterBehaviour::TestLevelConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(
        assetsManager, "LevelConfig", true,
        FieldOf<FBConfig::LevelConfig>(*_config, [](const FBConfig::LevelConfig& level) {
            std::vector<AssetProbe> probes;
            // One level may stand for several files, and each gets its own probe. A file "a12" of
            // a level in "paris" is asked for as "Levels/paris/a12", so moving a level to another
            // city also changes where its files are expected.
            for (const std::string& file : LevelConfigExtension::TrueFileNames(level))
                probes.push_back({"Levels/" + level.LocationUid() + "/" + file, &LevelFileKind, "FileName"});
            return probes;
        }));
}

// Passes false, so no opening line is logged for this config; the progress still names it.
Routine ConfigTesterBehaviour::TestPOIEntityConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(assetsManager, "POIEntityConfig", false,
                        FieldOf<FBConfig::POIEntityConfigT>(*_config, [](const FBConfig::POIEntityConfigT& entity) {
                            // An entity without an icon gives no probe. Which types need one is
                            // settled in TestPOIEntityConfig, and probing an empty name here would
                            // also touch the types that may lack it.
                            return entity.Icon.empty() ? std::vector<AssetProbe>{}
                                                       : std::vector<AssetProbe>{{entity.Icon, &SpriteKind, "Icon"}};
                        }));
}

// Both fields are asked for as sprites, whatever their names suggest. An asset of another kind
// under the same name does not satisfy the probe.
Routine ConfigTesterBehaviour::TestPOICategoryConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(assetsManager, "POICategoryConfig", false,
                        FieldOf<FBConfig::POICategoryConfig>(*_config, [](const FBConfig::POICategoryConfig& category) {
                            return std::vector<AssetProbe>{
                                {category.MapPrefab(), &SpriteKind, "MapPrefab"},
                                {category.MapPrefabContent(), &SpriteKind, "MapPrefabContent"}};
                        }));
}

Routine ConfigTesterBehaviour::TestIAPStoreMarketItemConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(
        assetsManager, "IAPStoreMarketItemConfig", true,
        FieldOf<FBConfig::IAPStoreMarketItemConfig>(*_config, [](const FBConfig::IAPStoreMarketItemConfig& item) {
            // The icon is optional for a market item, so an empty one yields an empty list and the
            // item just counts towards the progress.
            return item.Icon().empty() ? std::vector<AssetProbe>{}
                                       : std::vector<AssetProbe>{{item.Icon(), &SpriteKind, "Icon"}};
        }));
}

// The thumbnail is probed for all categories, with no exception for an empty one.
Routine ConfigTesterBehaviour::TestIAPCategoryConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(assetsManager, "IAPCategoryConfig", true,
                        FieldOf<PBConfig::IAPCategoryConfig>(*_config, [](const PBConfig::IAPCategoryConfig& category) {
                            return std::vector<AssetProbe>{{category.Thumbnail, &SpriteKind, "Thumbnail"}};
                        }));
}

// A promotion is shown from a template, so its one asset is tried as such and not as a sprite.
Routine ConfigTesterBehaviour::TestIAPPromotionConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(
        assetsManager, "IAPPromotionConfig", true,
        FieldOf<PBConfig::IAPPromotionConfig>(*_config, [](const PBConfig::IAPPromotionConfig& promotion) {
            return std::vector<AssetProbe>{{promotion.Prefab, &TemplateKind, "Prefab"}};
        }));
}

// Virtual items and the packs that follow pass their icon on unfiltered, in contrast to the market
// items above.
Routine ConfigTesterBehaviour::TestIAPStoreVirtualItemConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(
        assetsManager, "IAPStoreVirtualItemConfig", true,
        FieldOf<PBConfig::IAPStoreVirtualItemConfig>(*_config, [](const PBConfig::IAPStoreVirtualItemConfig& item) {
            return std::vector<AssetProbe>{{item.Icon, &SpriteKind, "Icon"}};
        }));
}

Routine ConfigTesterBehaviour::TestIAPStoreVirtualItemPackConfig(IAssetsManager* assetsManager) {
    return ProbeRecords(assetsManager, "IAPStoreVirtualItemPackConfig", true,
                        FieldOf<PBConfig::IAPStoreVirtualItemPackConfig>(
                            *_config, [](const PBConfig::IAPStoreVirtualItemPackConfig& pack) {
                                return std::vector<AssetProbe>{{pack.Icon, &SpriteKind, "Icon"}};
                            }));
}

// The report names the table as "OfferConfig", after the record type, not after this method.
Routine ConfigTesterBehaviour::TestOffersConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(assetsManager, "OfferConfig", true,
                        FieldOf<PBConfig::OfferConfig>(*_config, [](const PBConfig::OfferConfig& offer) {
                            return std::vector<AssetProbe>{{offer.Thumbnail, &SpriteKind, "Thumbnail"}};
                        }));
}

// The shared walk for building-like records. The caller chooses which image fields to try and how
// to treat animations, while level templates are tried for all of them. A type used here must have
// Thumbnail, FinalImage, Levels and Animations, even when the caller asks for none of them,
// because those lines are compiled for each type.
template <class Building>
Routine ConfigTesterBehaviour::TestBuildingResources(IAssetsManager* assetsManager, std::string configName,
                                                     std::vector<std::string> images, BuildingAnimations animations) {
    // The lambda copies the image list and the animation mode, since it runs after this call's
    // arguments may be gone.
    return ProbeRecords(assetsManager, configName, true,
                        FieldOf<Building>(*_config, [images, animations](const Building& building) {
                            std::vector<AssetProbe> probes;
                            for (const std::string& field : images) {
                                // Turns a field name into the record's value. A name that matches
                                // no case below leaves this empty and is still probed, so a new
                                // image field needs its own line here as well as an entry in the
                                // caller's list.
                                std::string name;
                                if (field == "Thumbnail") name = building.Thumbnail;
                                if (field == "FinalImage") name = building.FinalImage;
                                // Compiled only for types that have a FlagImage. Such a type must
                                // have a CollectImage too, even if its caller does not list that
                                // field.
                                if constexpr (requires { building.FlagImage; }) {
                                    if (field == "FlagImage") name = building.FlagImage;
                                    if (field == "CollectImage") name = building.CollectImage;
                                }
                                probes.push_back({name, &SpriteKind, field});
                            }
                            // A building has one template for each of its levels, and all are
                            // tried under the single label "Levels".
                            for (const PBConfig::PlaceableLevelConfig& level : building.Levels)
                                probes.push_back({level.Prefab, &TemplateKind, "Levels"});
                            // For three animations of which one has an empty prefab, All gives
                            // three probes, NotEmpty gives two and None gives none. All is thus
                            // for buildings where an animation entry must name a prefab, and
                            // NotEmpty for those where it may be blank.
                            if (animations == BuildingAnimations::None) return probes;
                            for (const PBConfig::BuildingAnimationsConfig& animation : building.Animations)
                                if (animations == BuildingAnimations::All || !animation.AnimationsPrefab.empty())
                                    probes.push_back({animation.AnimationsPrefab, &TemplateKind, "Animations"});
                            return probes;
                        }));
}

// Wonders are the one kind for which all four images are tried.
Routine ConfigTesterBehaviour::TestWondersConfigResources(IAssetsManager* assetsManager) {
    return TestBuildingResources<PBConfig::WonderConfig>(assetsManager, "WonderConfig",
                                                         {"Thumbnail", "FinalImage", "FlagImage", "CollectImage"},
                                                         BuildingAnimations::All);
}

// Landmarks use a flag but leave CollectImage out of the list, so that field is not probed for
// them.
Routine ConfigTesterBehaviour::TestLandmarksConfigResources(IAssetsManager* assetsManager) {
    return TestBuildingResources<PBConfig::LandmarkConfig>(
        assetsManager, "LandmarkConfig", {"Thumbnail", "FinalImage", "FlagImage"}, BuildingAnimations::All);
}

// Houses and shops are held to the same rule: two images, and a prefab for each animation entry.
Routine ConfigTesterBehaviour::TestHouseConfigResources(IAssetsManager* assetsManager) {
    return TestBuildingResources<PBConfig::HouseConfig>(assetsManager, "HouseConfig", {"Thumbnail", "FinalImage"},
                                                        BuildingAnimations::All);
}

Routine ConfigTesterBehaviour::TestShopConfigResources(IAssetsManager* assetsManager) {
    return TestBuildingResources<PBConfig::ShopConfig>(assetsManager, "ShopConfig", {"Thumbnail", "FinalImage"},
                                                       BuildingAnimations::All);
}

// Community buildings may have animation entries without a prefab; those are left out instead of
// probed.
Routine ConfigTesterBehaviour::TestCommunityConfigResources(IAssetsManager* assetsManager) {
    return TestBuildingResources<PBConfig::CommunityConfig>(assetsManager, "CommunityConfig",
                                                            {"Thumbnail", "FinalImage"}, BuildingAnimations::NotEmpty);
}

// Only the thumbnail is tried as an image, so a decoration's FinalImage is not examined.
Routine ConfigTesterBehaviour::TestDecorationConfigResources(IAssetsManager* assetsManager) {
    return TestBuildingResources<PBConfig::DecorationConfig>(assetsManager, "DecorationConfig", {"Thumbnail"},
                                                             BuildingAnimations::NotEmpty);
}

// With no images and no animations, the level templates are all that is tried.
Routine ConfigTesterBehaviour::TestPrebuildingConfigResources(IAssetsManager* assetsManager) {
    return TestBuildingResources<PBConfig::PrebuildingConfig>(assetsManager, "PrebuildingConfig", {},
                                                              BuildingAnimations::None);
}

// Here the prefab sits on the record itself and not in a list of levels, so the shared building
// walk does not apply. The miscellaneous decorations below work the same way.
Routine ConfigTesterBehaviour::TestAnimatedDecorationConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(
        assetsManager, "AnimatedDecorationConfig", true,
        FieldOf<PBConfig::AnimatedDecorationConfig>(*_config, [](const PBConfig::AnimatedDecorationConfig& decoration) {
            return std::vector<AssetProbe>{{decoration.Prefab, &TemplateKind, "Prefab"}};
        }));
}

Routine ConfigTesterBehaviour::TestMiscObjectDecorationConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(assetsManager, "MiscObjectDecorationConfig", true,
                        FieldOf<PBConfig::MiscObjectDecorationConfig>(
                            *_config, [](const PBConfig::MiscObjectDecorationConfig& decoration) {
                                return std::vector<AssetProbe>{{decoration.Prefab, &TemplateKind, "Prefab"}};
                            }));
}

// Tries the picture of each shop category. The buildings sold under it are covered by the routines
// for their own configs.
Routine ConfigTesterBehaviour::TestBuildingsShopCategoryConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(assetsManager, "BuildingsShopCategoryConfig", true,
                        FieldOf<PBConfig::BuildingsShopCategoryConfig>(
                            *_config, [](const PBConfig::BuildingsShopCategoryConfig& shelf) {
                                return std::vector<AssetProbe>{{shelf.Thumbnail, &SpriteKind, "Thumbnail"}};
                            }));
}

Routine ConfigTesterBehaviour::TestBoosterConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(assetsManager, "BoosterConfig", true,
                        FieldOf<PBConfig::BoosterConfig>(*_config, [](const PBConfig::BoosterConfig& booster) {
                            return std::vector<AssetProbe>{{booster.Thumbnail, &SpriteKind, "Thumbnail"}};
                        }));
}

// The sprite is the one asset probed for a lead level; other fields of the record are not looked
// at.
Routine ConfigTesterBehaviour::TestLeadLevelConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(assetsManager, "LeadLevelConfig", true,
                        FieldOf<PBConfig::LeadLevelConfig>(*_config, [](const PBConfig::LeadLevelConfig& level) {
                            return std::vector<AssetProbe>{{level.DropItemSprite, &SpriteKind, "DropItemSprite"}};
                        }));
}

Routine ConfigTesterBehaviour::TestSpawnConfigResources(IAssetsManager* assetsManager) {
    return ProbeRecords(assetsManager, "SpawnConfig", true,
                        FieldOf<PBConfig::SpawnConfig>(*_config, [](const PBConfig::SpawnConfig& walker) {
                            std::vector<AssetProbe> probes{{walker.Prefab, &TemplateKind, "Prefab"},
                                                           {walker.Icon, &TemplateKind, "Icon"}};
                            // A skin is labelled with its own name, because a walker may have
                            // several and a shared label would not tell which one failed.
                            for (const std::string& skin : walker.Skins) probes.push_back({skin, &SpriteKind, skin});
                            for (const PBConfig::AnimationPairData& pair : walker.Animations) {
                                // Both directions of a pair are needed, so each pair gives two
                                // probes. The asset name carries the "motion/" prefix, while the
                                // label keeps the bare name: "walk" is asked for as "motion/walk"
                                // and reported as "walk".
                                probes.push_back({ClipName(pair.Forward), &ClipKind, pair.Forward});
                                probes.push_back({ClipName(pair.Backward), &ClipKind, pair.Backward});
                            }
                            return probes;
                        }));
}

// Written as its own loop because two plain field checks go along with the icon probe.
Routine ConfigTesterBehaviour::TestResourcesLocationConfigResources(IAssetsManager* assetsManager) {
    const std::string configName = "ResourcesLocationConfig";
    const auto resources = _config->Get<PBConfig::ResourcesLocationConfig>();
    float index = 0;
    for (const auto& [resourceUid, resource] : resources) {
        const std::string uid(resourceUid);
        co_await ProbeAsset(assetsManager, SpriteKind, resource->Icon, configName, uid, "Icon");
        // The location is checked for being filled in, not for being a city in LocationConfig.
        if (resource->LocationUid.empty()) Log::Error("LocationUid is empty in ResourcesLocationConfig {}", uid);
        if (resource->Name.empty()) Log::Error("Name is empty in ResourcesLocationConfig {}", uid);
        ReportProgress(index, resources.size(), configName);
        ++index;
    }
}

// Looks up the people's images in one shared atlas, which is loaded once before the walk, instead
// of probing each image as an asset of its own.
Routine ConfigTesterBehaviour::TestPeopleConfigResources(IAssetsManager* assetsManager) {
    const std::string configName = "PeopleConfig";
    Log::Warning("Checking {}", configName);
    const auto people = _config->Get<PBConfig::PeopleConfig>();
    // A shared slot for the loaded atlas. The callback holds its own share of it, so the slot
    // still exists if the load finishes after this routine has been dropped.
    const auto found = std::make_shared<std::shared_ptr<const SpriteAtlas>>();
    const auto load = assetsManager->LoadAsync<SpriteAtlas>("GenericAtlas", AssetLoadPriority::InQueue);
    // The callback is attached before the wait, and the slot is read only after it. Reading it
    // earlier would find it empty and look like a missing atlas.
    load.Then(this, [found](const IAssetLoaded<SpriteAtlas>& loaded) { *found = loaded.Get(); });
    co_await WaitForPromiseDone(load);
    // Taking a share of the atlas keeps it loaded while the loop searches it.
    const std::shared_ptr<const SpriteAtlas> atlas = *found;
    // Without the atlas no image can be found, so one message replaces what would be an error for
    // each person.
    if (!atlas) {
        Log::Error("CharacterAtlas not found");
        co_return;
    }
    float index = 0;
    for (const auto& [uid, person] : people) {
        // A person may have no image. One that is named must be in the atlas, where a lookup that
        // finds nothing tests false. The loop does not suspend, so the whole table is walked in
        // one go once the atlas is there.
        if (!person->Image.empty() && !atlas->GetSprite(person->Image))
            LogError("Sprite {0} not found in CharactersAtlas for PeopleConfig {1}", person->Image, uid);
        ReportProgress(index, people.size(), configName);
        ++index;
    }
}

}  // namespace QFN::Testers
