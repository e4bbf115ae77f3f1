/*
 * Gathers the templates, sprites and sound contexts that the held level needs into one pack, and
 * hands them out again by key. CacheResources fills a new pack, swaps it with the kept one and
 * then disposes of the old. CacheLevelResources adds the part that depends on the level's config,
 * tiles, effects and goals, while cell overlays and sound contexts go in whatever the level is.
 * The getters don't load anything themselves: they look up what an earlier CacheResources call
 * named.
 */
#include "level/screen/Match3ResourceProvider.h"

#include "account/level/LevelConfigExtension.h"
#include "base/OrderedMap.h"
#include "board/render/LevelHolder.h"
#include "board/render/Match3ResourceHelper.h"
#include "board/render/effects/CreatureEffects.h"
#include "board/render/fx/FxType.h"
#include "config/IConfig.h"
#include "config_records/LevelRecords.h"
#include "config_records/SocialRecords.h"
#include "core/audio/AudioContextSettings.h"
#include "core/audio/AudioProxy.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"
#include "match3/model/SpawnerSettings.h"

namespace QFN {

void Match3ResourceProvider::OnInitializeByContext(IContext& context) {
    context.Inject(_resourceHelper, _config, _spawnerSettingsManager, _levelHolder);
}

// CacheResources tests the config before it looks at the level, so after this a call names just
// the overlays and sound contexts.
void Match3ResourceProvider::OnReleaseByContext(IContext&) { _config = {}; }

void Match3ResourceProvider::CacheResources(IResourceCache& cache) {
    // The next level's pack is named before the last one's is let go, so that what both need stays loaded.
    PreloadPack pack;
    // CacheLevelResources dereferences the holder, the level and the config without a test of its
    // own, so this condition has to stay in front of it.
    if (_levelHolder && _levelHolder->level && _config) CacheLevelResources(pack, cache);
    for (const Match3::CellOverlayType overlay : EnumValues<Match3::CellOverlayType>()) {
        if (overlay == Match3::CellOverlayType::None) continue;
        pack.AddResourceToPreload<Template>(this, ToTemplateName(overlay), cache);
    }
    pack.AddResourceToPreload<AudioContextSettings>(this, Match3ResKeys::Match3SoundsContext, cache);
    pack.AddResourceToPreload<AudioContextSettings>(this, Match3ResKeys::Match3VoiceoverContext, cache);
    // After the swap the local pack holds the former resources, so the next line lets go of those
    // and not of the ones just named.
    std::swap(PreloadedResourcePack, pack);
    pack.DisposeResources();
    UnloadDead();
}

void Match3ResourceProvider::CacheLevelResources(PreloadPack& pack, IResourceCache& cache) {
    const ILevel& level = *_levelHolder->level;
    std::string helpingHandsUid, dropItemSprite;
    // A trading card names its helper itself and has no lead-level record to ask. For other levels
    // that record, found by the level's own uid, gets the first say on the drop item's picture.
    if (!level.TradingCardConfig()) {
        helpingHandsUid = level.Config().PoiEntityUid();
        if (const auto lead = _config->Get<PBConfig::LeadLevelConfig>().Find(level.Config().Uid()))
            dropItemSprite = lead->DropItemSprite;
    } else {
        helpingHandsUid = level.TradingCardConfig().HelpingHandsUid();
    }

    if (!helpingHandsUid.empty()) {
        // A helper uid without a record is passed over without a log, and a picture from the
        // lead-level record is still loaded further down.
        if (const auto helper = _config->Get<PBConfig::HelpingHandsConfig>().Find(helpingHandsUid)) {
            if (helper->SpriteName.empty()) {
                BDebug::LogError(LogCat::Match3, "Character sprite is not specified in HelpingHandConfig {}",
                                 helper->Uid);
            } else {
                // Stored under a fixed key, so whoever asks GetSprite for the helper needn't know
                // which sprite this level's helper has.
                pack.AddResourceToPreloadWithKey<Sprite>(this, Match3ResKeys::HelpingHandSprite, helper->SpriteName,
                                                         cache);
            }
            // The helper's own drop item only fills a gap: with a lead-level sprite set it isn't
            // read. The error is logged when neither record names one.
            if (dropItemSprite.empty()) {
                dropItemSprite = helper->DropItemOverrideSpriteName;
                if (dropItemSprite.empty())
                    BDebug::LogError(LogCat::Match3,
                                     "Character drop item sprite is not specified in HelpingHandConfig {}",
                                     helper->Uid);
            }
            pack.AddResourceToPreload<Template>(this, Match3ResKeys::HelpingHands, cache);
        }
    }
    if (!dropItemSprite.empty())
        pack.AddResourceToPreloadWithKey<Sprite>(this, Match3ResKeys::DropItemOverrideSprite, dropItemSprite, cache);

    const Match3::SharedSpawnerSettings& spawners = _spawnerSettingsManager->SpawnerSettings;
    // Tiles and effects can share a template, and the set makes sure that each name goes into the
    // pack once.
    OrderedSet<std::string> templates;
    bool hasAnimals = false;
    for (const Match3::TileResourceInfo& info : _resourceHelper->GetTileResourceInfos(level, spawners)) {
        templates.insert(info.PrefabName);
        hasAnimals = hasAnimals || HasAny(info.State, Match3::TileLayerState::Animal);
    }
    const auto animal = static_cast<Match3::AnimalSkin>(level.AnimalSkin());
    // The animal's template depends on a tile with an animal layer, its sprite below on an animal
    // goal above zero. A level with animal tiles but a goal of 0 gets the template and no sprite.
    // An empty name means there is nothing to load for that skin.
    if (const std::string name = Match3::ToTemplateName(animal); !name.empty() && hasAnimals) templates.insert(name);
    for (const Match3::FxType type : _resourceHelper->GetUsedFxTypes(
             level, *_config, spawners, LevelConfigExtension::TrueEligibleBoosts(level.Config()))) {
        if (std::string name = Match3::ToTemplateName(type); !name.empty()) templates.insert(std::move(name));
    }
    for (const std::string& name : templates) pack.AddResourceToPreload<Template>(this, name, cache);

    if (const std::string sprite = Match3::ToSpriteName(animal);
        !sprite.empty() && level.Goals.GetGoalValue(Match3::GoalType::Animal) > 0)
        pack.AddResourceToPreload<Sprite>(this, sprite, cache);
}

std::shared_ptr<const Sprite> Match3ResourceProvider::GetSprite(std::string_view key) const {
    return GetPreloaded<Sprite>(key);
}

std::shared_ptr<const Template> Match3ResourceProvider::GetPrefab(std::string_view key) const {
    return GetPreloaded<Template>(key);
}

std::shared_ptr<const AudioContextSettings> Match3ResourceProvider::GetAudioContext(std::string_view key) const {
    return GetPreloaded<AudioContextSettings>(key);
}

// Takes the sound contexts out of AudioProxy, which is given plain pointers, so this has to run
// while the settings are still alive.
void Match3ResourceProvider::OnDisposeResources() {
    for (const auto& settings : GetAllPreloaded<AudioContextSettings>()) AudioProxy::RemoveContext(settings.get());
}

}  // namespace QFN
