/*
 * Indexes the config records of points of interest by entity and by city, and builds the objects
 * from them at first request. SetupPOIConfig drops indexes and built objects together and fills
 * the indexes anew. GetLocation gets its entities through GetEntity, so a city's list and a direct
 * request share the same objects. The player manager sits in the shared services, where entities
 * built later find it.
 */
#include "world/poi/POIManager.h"

#include <algorithm>

#include "log/BDebug.h"

namespace QFN {

POIManager::POIManager(IConfig& config, IEventDispatcher& eventDispatcher, const LockManager& lockManager,
                       const ILocalizationManager& localizationManager)
    : _services(std::make_shared<POIServices>(POIServices{
          .config = &config,
          .eventDispatcher = &eventDispatcher,
          .lockManager = &lockManager,
          .localizationManager = &localizationManager,
      })) {
    FollowConfig(config, this, &POIManager::SetupPOIConfig);
}

// Takes the handler off, so that no later config update reaches a destroyed manager.
POIManager::~POIManager() { IConfig::OnConfigUpdated.Remove(this, &POIManager::SetupPOIConfig); }

void POIManager::SetupPOIConfig(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs
             .Overlaps<FBConfig::POIContentConfigT, FBConfig::POIEntityConfigT, FBConfig::POILocationConfig>()) {
        return;
    }
    // Entities and cities already handed out live on with their holders, since they are shared
    // pointers, but the next request builds new objects from the new config.
    _entitiesDict.clear();
    _entityToContentsMap.clear();
    _locationsDict.clear();
    _locationToEntitiesMap.clear();
    for (const auto& [uid, entity] : config.Get<FBConfig::POIEntityConfigT>()) {
        // The bare lookup creates an empty list. It lets the content loop below recognize the
        // entity, and lets GetEntity build one that has no content. Entities therefore have to be
        // walked before contents.
        _entityToContentsMap[uid];
        _locationToEntitiesMap[entity->PoiLocationUid].push_back(entity);
    }
    for (const auto& [uid, content] : config.Get<FBConfig::POIContentConfigT>()) {
        const auto list = _entityToContentsMap.find(content->PoiEntityUid);
        if (list == _entityToContentsMap.end()) {
            BDebug::LogError(LogCat::Poi, "Exception while trying to add content {} to entity {}. {}", uid,
                             content->PoiEntityUid, "no such entity");
            continue;
        }
        list->second.push_back(content);
    }
}

void POIManager::SetupPlayerState(IPlayerManager& playerManager) {
    // Stored before the loop and kept across config changes, so entities rebuilt later are bound
    // as well. Cities need no step of their own because they hold these same entities.
    _services->playerManager = &playerManager;
    for (const auto& [uid, entity] : _entitiesDict) entity->Setup(&playerManager);
}

POIEntityPtr POIManager::GetEntity(std::string_view entityUid) {
    if (const auto cached = _entitiesDict.GetOr(entityUid)) return cached;
    const auto record = _services->config->GetFromDictionary<FBConfig::POIEntityConfigT>(entityUid);
    const auto contents = _entityToContentsMap.find(entityUid);
    // A failed lookup returns before anything is cached, so the uid is looked up again next time.
    if (!record || contents == _entityToContentsMap.end()) return nullptr;

    // Sorts a copy, which leaves the index in config order. Items with equal row and column keep
    // that order, as the sort is stable.
    auto ordered = contents->second;
    std::ranges::stable_sort(ordered, [](const auto& a, const auto& b) {
        return std::pair(a->Row, a->Column) < std::pair(b->Row, b->Column);
    });
    std::vector<POIContentRow> rows;
    for (const auto& content : ordered) {
        auto item = POIContentFactory::CreateContent(content, *_services->config, *_services->localizationManager);
        if (!item) continue;
        // Rows count from 1 without gaps; an item whose row is not open yet opens the next one.
        if (!rows.empty() && std::cmp_greater_equal(rows.size(), content->Row)) {
            rows.back().push_back(std::move(item));
        } else {
            rows.push_back({std::move(item)});
        }
    }
    auto entity = std::make_shared<POIEntity>(record, std::move(rows), _services);
    entity->Setup(_services->playerManager);
    _entitiesDict[entityUid] = entity;
    return entity;
}

POILocationPtr POIManager::GetLocation(std::string_view locationUid) {
    if (const auto cached = _locationsDict.GetOr(locationUid)) return cached;
    const auto record = _services->config->GetFromDictionary<FBConfig::POILocationConfig>(locationUid);
    const auto records = _locationToEntitiesMap.find(locationUid);
    if (!record || records == _locationToEntitiesMap.end()) return nullptr;

    auto ordered = records->second;
    std::ranges::stable_sort(ordered, {}, [](const auto& entity) { return entity->SortOrder; });
    std::vector<POIEntityPtr> entities;
    for (const auto& entityRecord : ordered) {
        // An entity that cannot be built is left out of the city instead of failing the whole
        // city.
        if (auto entity = GetEntity(entityRecord->Uid)) entities.push_back(std::move(entity));
    }
    // The text may be missing; POILocation checks for that when its quotation or author is read.
    auto text = _services->config->GetFromDictionary<FBConfig::POITextConfig>(record.TextUid());
    auto location =
        std::make_shared<POILocation>(record, std::move(text), std::move(entities), *_services->localizationManager);
    _locationsDict[locationUid] = location;
    return location;
}

}  // namespace QFN
