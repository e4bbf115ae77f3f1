/*
 * Finds the art of a race and shows one picture of it at a time. The visual settings turn their
 * lists into maps on the first lookup. The renderer hides what it has made, then wakes the wanted
 * picture or makes it from a template, which comes either from those settings or straight from the
 * event's resource pack. Finding, hiding and animating work only on pictures already made.
 * InitWithContext must run before the first refresh, which needs the resource manager.
 */
#include "liveops/races/ui/EventPictureRenderer.h"

#include "core/context/IContext.h"
#include "core/events/IGameEventResourceManager.h"
#include "engine/animation/Rig.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"

namespace QFN {

void VisualType_SpritePair::Describe(TypeBuilder<VisualType_SpritePair>& type) {
    QFN_MEMBERS(PlaceIndex, ViewOverride);
}

void StringGameObjectPair::Describe(TypeBuilder<StringGameObjectPair>& type) { QFN_MEMBERS(Uid, Prefab); }

void RaceEventVisualConfig::Describe(TypeBuilder<RaceEventVisualConfig>& type) {
    QFN_MEMBERS(_viewOverridesByPlaceIndexList, _raceEventPrefabs, FinishLineColor, ShowEventIcon);
}

std::shared_ptr<const Template> RaceEventVisualConfig::FindPrefabByName(const std::string& prefabName) const {
    // Built once, so later changes to the list are not seen. If two entries share a name, the
    // later one wins.
    if (!_prefabsMap) {
        _prefabsMap.emplace();
        for (const StringGameObjectPair& pair : _raceEventPrefabs) (*_prefabsMap)[pair.Uid] = pair.Prefab.Shared();
    }
    const auto found = _prefabsMap->find(prefabName);
    // An entry whose template is absent is treated like a name that was never listed.
    if (found == _prefabsMap->end() || !found->second) {
        BDebug::LogError(LogCat::General, "Prefab {} not found in the collection", prefabName);
        return nullptr;
    }
    return found->second;
}

std::optional<std::string> RaceEventVisualConfig::GetViewOverride(int placeIndex) const {
    // Built on the first call, as for the templates; a place listed twice keeps its later icon.
    if (!_viewOverridesByPlaceIndexDict) {
        _viewOverridesByPlaceIndexDict.emplace();
        for (const VisualType_SpritePair& pair : _viewOverridesByPlaceIndexList)
            (*_viewOverridesByPlaceIndexDict)[pair.PlaceIndex] = pair.ViewOverride;
    }
    const auto found = _viewOverridesByPlaceIndexDict->find(placeIndex);
    if (found == _viewOverridesByPlaceIndexDict->end()) {
        BDebug::LogError(LogCat::Events, "No view override found for place index {}", placeIndex);
        return std::nullopt;
    }
    return found->second;
}

void EventPictureRenderer::Describe(TypeBuilder<EventPictureRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_pictureHolderTransform, _boneFollowerGraphic, _pictureSiblingIndex, _followLocalScale,
                _followBoneRotation, _followSkeletonFlip, _followZPosition, _followXYPosition, _boneToFollowName);
    // Only the follower may be left unset, and Show tests it before use.
    type.Optional({"_boneFollowerGraphic"});
}

void EventPictureRenderer::InitWithContext(IContext& context) {
    _resourceManager = context.Link<IGameEventResourceManager>();
}

void EventPictureRenderer::RefreshFromRaceConfig(const std::string& eventUid, const std::string& prefabName) {
    Show(eventUid, prefabName, true);
}

void EventPictureRenderer::Refresh(const std::string& eventUid, const std::string& prefabName) {
    Show(eventUid, prefabName, false);
}

void EventPictureRenderer::Show(const std::string& eventUid, const std::string& prefabName, bool fromRaceConfig) {
    // Everything is hidden before the lookup, so a template that cannot be found leaves the holder
    // without a visible picture rather than with the previous one.
    for (const auto& [key, picture] : _eventPictures)
        if (picture) picture->SetActive(false);
    // The key does not tell the two sources apart: within one event, a name stands for one
    // picture, whichever refresh made it.
    const std::string key = eventUid + "_" + prefabName;
    // A remembered picture whose node is gone fails the second test, so it is made anew and its
    // entry overwritten.
    if (const Ref<Node>* known = _eventPictures.Find(key); known && *known) {
        (*known)->SetActive(true);
        return;
    }
    std::shared_ptr<const Template> prefab;
    if (fromRaceConfig) {
        // Without the settings asset the template stays null and the method ends below.
        if (const auto config = _resourceManager->GetGenericAsset<RaceEventVisualConfig>(eventUid, SettingsAssetName))
            prefab = config->FindPrefabByName(prefabName);
    } else {
        prefab = _resourceManager->GetGenericAsset<Template>(eventUid, prefabName);
    }
    if (!prefab) return;

    Node& picture = prefab->Instantiate(_pictureHolderTransform);
    // The default of -1 leaves the picture where instantiation put it among its siblings.
    if (_pictureSiblingIndex >= 0) picture.SetSiblingIndex(_pictureSiblingIndex);
    picture.SetActive(true);
    if (_boneFollowerGraphic) {
        _boneFollowerGraphic->rig = picture.GetInChildren<Rig>();
        _boneFollowerGraphic->followLocalScale = _followLocalScale;
        _boneFollowerGraphic->followBoneRotation = _followBoneRotation;
        _boneFollowerGraphic->followFlip = _followSkeletonFlip;
        _boneFollowerGraphic->followZPosition = _followZPosition;
        _boneFollowerGraphic->followXYPosition = _followXYPosition;
        // An empty name keeps the bone that the follower already has.
        if (!_boneToFollowName.empty()) _boneFollowerGraphic->boneName = _boneToFollowName;
    }
    _eventPictures[key] = &picture;
}

// Gives null both for a picture never made and for one whose node is gone.
Node* EventPictureRenderer::Find(const std::string& eventUid, const std::string& prefabName) const {
    const Ref<Node>* found = _eventPictures.Find(eventUid + "_" + prefabName);
    return found ? found->Get() : nullptr;
}

void EventPictureRenderer::HideEventPicture(const std::string& eventUid, const std::string& prefabName) {
    if (Node* picture = Find(eventUid, prefabName)) picture->SetActive(false);
}

void EventPictureRenderer::SetSpineAnimClipIfCan(const std::string& eventUid, const std::string& prefabName,
                                                 const std::string& animationName) {
    // Call this after a refresh: a picture not yet made, or one without a rig, is passed over
    // silently and the clip is not remembered for later.
    if (Node* picture = Find(eventUid, prefabName))
        if (Rig* rig = picture->GetInChildren<Rig>()) rig->SetAnimation(0, animationName, true);
}

}  // namespace QFN
