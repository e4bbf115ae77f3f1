// The covers over the sites of the wonders that are not inaugurated yet, drawn by the background fragments' material.
#pragma once

#include <map>

#include "config/ConfigDictionary.h"
#include "config/IConfig.h"
#include "config_records/MapRecords.h"
#include "engine/render/Texture.h"
#include "world/map/city/CityObjectViews.h"

namespace QFN {

class IEventDispatcher;
class MapPlaceableManager;
class MapResourceProvider;
struct PlaceableInaugurationStarted;
struct PlaceableReadyToConstructionEvent;

/// Decides which wonder covers each shown background fragment carries, in which of its material's three slots, and
/// fades them as the wonders advance. A component of the city view.
class BuildingsView : public Component {
public:
    static void Describe(TypeBuilder<BuildingsView>& type);

    /// Once, with the city view's map of the views on screen.
    void Init(IContext& context, const std::map<CityObjectPtr, Ref<BaseCityView>>& objectsViewMap);
    /// Sets the covers of one background fragment; any other view is left alone.
    void ShowBuilding(BaseCityView& view);
    /// Cleans the brush mask of every fragment on screen.
    void ResetOnScreenChange();
    /// Fades the covers of the tutorial's stand-in wonder, as at an inauguration.
    void FakeWonderReveal(const std::string& fakeWonderUid);
    /// Where the wonder's covers are drawn now: each fragment and the slot.
    [[nodiscard]] std::vector<std::pair<Ref<SpriteRenderer>, int>> GetMaskApplicationByPlaceableUid(
        std::string_view placeableUid) const;

    static constexpr int MaskSlots = 3;
    static constexpr int BrushMaskSize = 255;

private:
    void OnDestroy() override;
    void SetupBackgroundMaskConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs);
    void OnPlaceableReadyToConstruction(const PlaceableReadyToConstructionEvent& event);
    void OnPlaceableInaugurationStarted(const PlaceableInaugurationStarted& event);
    void FadeOut(std::string_view placeableUid);
    void AddFakeWonderMask();
    [[nodiscard]] bool ShouldShowMask(const PBConfig::MapBackgroundMaskConfig& mask) const;
    [[nodiscard]] float DarknessOf(std::string_view placeableUid, const Material& material) const;
    static void ResetMasks(SpriteRenderer& renderer);
    static void CleanBrushMask(SpriteRenderer& renderer);

    float _maskFadingOutTime = 1.5f;
    float _maskFadingInTime = 0.5f;
    float _maskDelayBeforeFadingOutTime = 3.5f;
    Asset<Texture> _fabricTexture;
    std::map<std::string, std::vector<std::string>, std::less<>> _maskToShowOnFragmentUid;
    const std::map<CityObjectPtr, Ref<BaseCityView>>* _objectsViewMap = nullptr;
    Service<MapResourceProvider> _masksProvider;
    Service<IConfig> _config;
    ConfigDictionary<PBConfig::MapBackgroundMaskConfig> _mapBackgroundMaskConfigs;
    Service<MapPlaceableManager> _mapPlaceableManager;
    Service<IEventDispatcher> _eventDispatcher;
};

/// Rides on a paint brush that sweeps over a wonder as it opens: every frame it wipes the brush mask of the background
/// fragment under the brush's tip, so that the strokes show the wonder through its cover. The strokes are cleaned when
/// the brush's motion ends.
class GrayBuildingController : public Component {
public:
    static void Describe(TypeBuilder<GrayBuildingController>& type);

    /// The end of the brush's motion.
    void OnBrushAnimationComplete();

private:
    void OnEnable() override;
    void Update() override;
    [[nodiscard]] SpriteRenderer* FragmentUnder(Vec2 point) const;

    int _pathWidth = 3;
    /// The tip of the brush, which it follows.
    Ref<Node> spineAnimationLocator;
    Ref<Node> mapFragment;
    Ref<SpriteRenderer> rend;
    std::shared_ptr<Texture> tex;
    Ref<Component> cityView;
    std::vector<std::shared_ptr<Texture>> modifyTexture2Ds;
    bool _finished = false;
};

}  // namespace QFN
