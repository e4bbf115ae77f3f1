#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "base/Math.h"
#include "base/OrderedMap.h"
#include "config_tables/CityTables.h"
#include "core/context/Service.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "world/globe/EarthMark.h"

namespace QFN {

class GenericHudManager;

class Camera;
class GlobeResourceProvider;
class GlobeRotation;
class IContext;
class IEventDispatcher;
class LocationBundleManager;
class LocationManager;
class Sphere;

struct GlobeHelper {
    /// The globe takes no input until then.
    static inline bool IsIntroFinished = false;
};

/// The Earth with a mark on each city. It plays the intro, turns to a city and finds the one under a tap; what a tap
/// means is for the screen's view to decide, which keeps it from its first show on.
class Globe : public Component {
public:
    static void Describe(TypeBuilder<Globe>& type);

    using StartLocationGetter = std::function<std::string()>;

    /// At each visit, with that visit's context. The getter names the city that the end of the intro turns to; one
    /// given before stays in force without a new one.
    void Init(IContext& context, StartLocationGetter startLocationGetter = {});
    /// Back to before the intro. The marks stay.
    void Reset();
    /// Gives a mark to each of these cities that has none yet and may be seen.
    void InitLocations(std::span<const FBConfig::LocationConfig> locationConfigs);

    void PlayIntro(const std::string& locationUid);
    void SkipAnimation();
    /// The end event of the intro's animation: a last turn to the start city, when one is set up, then the end.
    void OnIntroAnimFinished();
    void FinishIntro();
    [[nodiscard]] bool IsIntroInProgress() const { return _isIntroInProgress; }

    void GoToLocation(const std::string& uid);
    void GoToLocationWithSpeed(const std::string& uid, float yawSmoothTime, float pitchSmoothTime);
    void HighlightLocationMark(const std::string& uid);
    /// The city at or near a point of the screen.
    [[nodiscard]] std::optional<std::string> PickLocation(Vec2 screen) const;
    /// Null for a city without a mark.
    [[nodiscard]] Node* GetMarkerByLocationUid(std::string_view uid) const;
    [[nodiscard]] bool IsLocationMarkVisible(std::string_view uid) const;

    Signal<> onIntroFinished;
    Signal<const std::string&> onSelectLocation, onLocationAppears, onLocationDissapears;

private:
    struct Location {
        /// Where the camera goes for it.
        float yaw = 0, pitch = 0;
        Ref<EarthMark> mark;
    };

    void Update() override;
    void Place(const FBConfig::LocationConfig& config);
    /// Makes it the selected city. Null, with an error line, if it has no mark.
    const Location* Select(const std::string& uid);
    void UpdateLocationsMarks(bool smooth);
    void SetLoadingState(const std::string& uid, EarthMarkState state);
    void HideMarks();
    /// Only the mark of this city shows that it is the one selected.
    void SetSelectedAnimation(const std::string& uid);

    Ref<Camera> _mainCamera;
    Ref<Sphere> _earth;
    Ref<Node> _starsParticles, _marksParent;
    float _yawOffsetCenter = 0, _pitchOffsetCenter = 0;
    /// How far from a city a tap may be, along the ground.
    float _selectThreshold = 150;
    float _skipAnimationSpeed = 4;
    /// The ease of the turn to the start city after the intro's animation; its last key is the turn's length.
    Curve _targetAfricaCurve;
    bool _useTargetAfricaCurve = false;
    /// What the intro's animation turns and scales.
    Ref<Node> _earthAnimTransform;

    Ref<Animator> _animator;
    Ref<GlobeRotation> _rotation;
    Service<IEventDispatcher> _eventDispatcher;
    Service<LocationManager> _locationManager;
    Service<LockManager> _lockManager;
    Service<GenericHudManager> _hudManager;
    Service<LocationBundleManager> _locationBundleManager;
    Service<GlobeResourceProvider> _resourceProvider;

    OrderedMap<std::string, Location> _locations;
    bool _isIntroInProgress = false, _isAnimationSkipped = false;
    StartLocationGetter _startLocationGetter;
    Tween _introTurn;
    /// The cities whose marks are big and selected.
    std::string _currentLocationUid, _nextLocationUid;
};

}  // namespace QFN
