#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config_tables/CityTables.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Signal.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "ui/widgets/behaviours/MaterialSwapper.h"

namespace QFN {

class AsyncLoadableImage;
class IConfig;
class Image;
class LocationManager;
struct Sprite;
class Template;
class Text;

/// Cities up to this number are shown even while they are locked.
inline constexpr int MinNumberOfCities = 20;

[[nodiscard]] bool IsCityListed(const FBConfig::LocationConfig& config, LocationManager& locationManager);
/// Without the placeholder.
[[nodiscard]] std::vector<FBConfig::LocationConfig> CitiesInOrder(const IConfig& config);

/// One city as a list shows it.
struct LocationItem {
    /// The cities that the lists show now, in order. A tap on one hands its uid to `onClick`.
    [[nodiscard]] static std::vector<LocationItem> List(const IConfig& config, LocationManager& locationManager,
                                                        const std::function<void(const std::string&)>& onClick);
    [[nodiscard]] bool ExtendedItem() const { return !Match3Mechanics.empty(); }

    std::string LocationUid, Title, Number, Thumbnail;
    bool Unlocked = false, CanBePreviewed = false;
    /// How many levels have been won once, twice and three times.
    int ClassicProgress = 0, MediumProgress = 0, HardProgress = 0;
    std::vector<std::string> Match3Mechanics;
    std::string FillerOverride;
    bool Highlighted = false;
    std::function<void()> ClickAction;
};

/// A piece of the board that a city introduces.
struct M3MechanicConfig {
    static void Describe(TypeBuilder<M3MechanicConfig>& type);

    std::string Uid;
    Asset<QFN::Sprite> Sprite;
    std::string TitleUid, DescriptionUid;
};

/// Scenery between two rows of the cities panel.
struct FillerConfig {
    static void Describe(TypeBuilder<FillerConfig>& type);

    std::string Uid;
    float Weight = 1;
    Asset<Template> Prefab;
};

/// The data asset of this name.
class LocationsPanelMapping {
public:
    static void Describe(TypeBuilder<LocationsPanelMapping>& type);

    [[nodiscard]] const M3MechanicConfig* FindMechanic(std::string_view uid) const;
    /// The one of that uid, or else one drawn by weight.
    [[nodiscard]] FillerConfig PickFiller(std::string_view uid) const;

private:
    std::vector<M3MechanicConfig> _m3MechanicConfigsList;
    std::vector<FillerConfig> _fillerConfigsList;
};

/// What a city's card on the globe and its row in the panel share.
class LocationItemViewBase : public Component {
public:
    static void Describe(TypeBuilder<LocationItemViewBase>& type);

protected:
    void ShowItem(LocationItem item);

    LocationItem _locationItem;

private:
    void OnClick();

    Ref<Text> _titleText, _progressText;
    Ref<AsyncLoadableImage> _thumbnail;
    MaterialSwapper _grayscaleSwapper;
    Ref<Image> _classicStar, _mediumStar, _hardStar, _globalProgressImage;
    std::vector<Ref<Node>> _unlockedObjects, _previewObjects, _lockedObjects;
};

/// A mechanic's picture, which may answer a tap.
class M3MechanicItem : public Component {
public:
    static void Describe(TypeBuilder<M3MechanicItem>& type);

    void Setup(const M3MechanicConfig& config, bool isLocked = false);

private:
    Ref<Image> _image;
};

}  // namespace QFN
