// A race's art: its visual settings, which its resource pack brings, and the component that shows one picture of an
// event at a time.
#pragma once

#include "base/Math.h"
#include "base/OrderedMap.h"
#include "core/context/Service.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

class BoneFollower;
class IContext;
class IGameEventResourceManager;
class Template;

/// The reward icon that a prize place shows in place of the default one.
struct VisualType_SpritePair {
    static void Describe(TypeBuilder<VisualType_SpritePair>& type);
    int PlaceIndex = 0;
    std::string ViewOverride;
};

/// A view template of the race, by name.
struct StringGameObjectPair {
    static void Describe(TypeBuilder<StringGameObjectPair>& type);
    std::string Uid;
    Asset<Template> Prefab;
};

/// The data asset "race_game_event_settings" of a race's resource pack; the code never makes one. Its templates are
/// named as the race screens ask for them: "<stage>_event_picture", "<stage>_fennec_picture",
/// "<stage>_leaderboard_event_picture", "<race>_chest_icon" and "RaceProgressRenderer".
struct RaceEventVisualConfig {
    static void Describe(TypeBuilder<RaceEventVisualConfig>& type);

    /// Null, logged, for a name that the config lacks.
    [[nodiscard]] std::shared_ptr<const Template> FindPrefabByName(const std::string& prefabName) const;
    /// The reward icon of a zero-based prize place; none, logged, for a place without one.
    [[nodiscard]] std::optional<std::string> GetViewOverride(int placeIndex) const;

    std::vector<VisualType_SpritePair> _viewOverridesByPlaceIndexList;
    std::vector<StringGameObjectPair> _raceEventPrefabs;
    Color FinishLineColor{1, 1, 1, 1};
    /// The rows of the start-level race panel show the race's icon.
    bool ShowEventIcon = false;

private:
    mutable std::optional<std::map<int, std::string>> _viewOverridesByPlaceIndexDict;
    mutable std::optional<std::map<std::string, std::shared_ptr<const Template>>> _prefabsMap;
};

/// Makes the pictures of events under a holder, keeps each one it made, and shows one at a time. Owned by its node;
/// the pictures live as long as the holder.
class EventPictureRenderer : public Component {
public:
    static constexpr auto SettingsAssetName = "race_game_event_settings";

    static void Describe(TypeBuilder<EventPictureRenderer>& type);

    void InitWithContext(IContext& context);
    /// The picture of that name among the race's visual settings.
    void RefreshFromRaceConfig(const std::string& eventUid, const std::string& prefabName);
    /// The picture that the event's resource pack holds under that name.
    void Refresh(const std::string& eventUid, const std::string& prefabName);
    void HideEventPicture(const std::string& eventUid, const std::string& prefabName);
    void SetSpineAnimClipIfCan(const std::string& eventUid, const std::string& prefabName,
                               const std::string& animationName);

private:
    void Show(const std::string& eventUid, const std::string& prefabName, bool fromRaceConfig);
    [[nodiscard]] Node* Find(const std::string& eventUid, const std::string& prefabName) const;

    Ref<Node> _pictureHolderTransform;
    Ref<BoneFollower> _boneFollowerGraphic;
    int _pictureSiblingIndex = -1;
    bool _followLocalScale = false, _followBoneRotation = true, _followSkeletonFlip = false, _followZPosition = true,
         _followXYPosition = true;
    std::string _boneToFollowName = "child";
    Service<IGameEventResourceManager> _resourceManager;
    OrderedMap<std::string, Ref<Node>> _eventPictures;
};

}  // namespace QFN
