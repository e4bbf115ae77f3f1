/*
 * Places a mark for each listed city on the Earth, turns the globe to a chosen one and plays the
 * intro. Init prepares it for a show and InitLocations adds the marks; PlayIntro then starts an
 * animation whose end event leads, by way of an optional turn to the start city, to FinishIntro
 * and onIntroFinished. Two uids drive how the marks look: _nextLocationUid is the selected city
 * and _currentLocationUid the one with the big mark. The shared flag GlobeHelper::IsIntroFinished
 * keeps Update from showing marks before the intro is over.
 */
#include "world/globe/Globe.h"

#include "account/player/PlayerProfileLocal.h"
#include "assets/bundles/LocationBundleManager.h"
#include "core/events/IEventDispatcher.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "engine/runtime/TypeBuilder.h"
#include "hud/GenericHudManager.h"
#include "log/BDebug.h"
#include "ui/framework/locks/LockManager.h"
#include "world/cities/LocationManager.h"
#include "world/globe/GlobeResourceProvider.h"
#include "world/globe/GlobeRotation.h"
#include "world/globe/LocationItem.h"
#include "world/globe/SafeMapOpener.h"

namespace QFN {
namespace {

/// The cosine of the widest angle from the camera at which a mark still shows.
constexpr float MarkFacingLimit = 0.7f;

// A vector too short to have a direction gives zero, where normalizing it would divide by almost
// nothing.
Vec3 DirectionOf(Vec3 vector) { return glm::length(vector) > 1e-5f ? glm::normalize(vector) : Vec3(0); }

}  // namespace

void Globe::Describe(TypeBuilder<Globe>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_mainCamera, _earth, _starsParticles, _marksParent, _yawOffsetCenter, _pitchOffsetCenter,
                _selectThreshold, _skipAnimationSpeed, _targetAfricaCurve, _useTargetAfricaCurve, _earthAnimTransform,
                OnIntroAnimFinished);
    type.Optional({"_earthAnimTransform"});
    type.NeedsTriggers("", {"PlayShort", "PlayLong"});
    type.NeedsEvents("", {"OnIntroAnimFinished"});
}

void Globe::Init(IContext& context, StartLocationGetter startLocationGetter) {
    // An empty getter leaves the earlier one in place.
    if (startLocationGetter) _startLocationGetter = std::move(startLocationGetter);
    context.Inject(_eventDispatcher, _locationManager, _lockManager, _locationBundleManager, _resourceProvider);
    _hudManager = context.TryResolve<GenericHudManager>();
    _animator = GetNode().Get<Animator>();
    _rotation = GetNode().Get<GlobeRotation>();

    using enum EarthMarkState;
    const auto show = [this](EarthMarkState state) {
        return [this, state](const auto& event) { SetLoadingState(event.LocationUid, state); };
    };
    // Init runs on each show, and without this the load handlers would pile up.
    _eventDispatcher->Unsubscribe(this);
    _eventDispatcher->AddListener<LocationLoadStarted>(this, show(Loading));
    _eventDispatcher->AddListener<FailedToLoadLocationBecauseOfNoConnection>(this, show(Loading));
    _eventDispatcher->AddListener<LocationLoadEnded>(this, show(Unlocked));
    Reset();
}

void Globe::Reset() {
    GlobeHelper::IsIntroFinished = _isIntroInProgress = _isAnimationSkipped = false;
    // A turn left over from the last show would go on writing its angles into the rotation that is
    // reset below.
    _introTurn.Kill();
    _animator->Rebind();
    _starsParticles->SetActive(false);
    _currentLocationUid.clear();
    _nextLocationUid.clear();
    _rotation->Reset();
    HideMarks();
}

void Globe::InitLocations(std::span<const FBConfig::LocationConfig> locationConfigs) {
    for (const auto& config : locationConfigs) {
        // Marks outlive a show, so a repeated call adds only the cities that are new. Those
        // without a marker point get no mark and cannot be selected.
        if (!_locations.contains(config.Uid()) && config.MarkerPoint() && IsCityListed(config, *_locationManager))
            Place(config);
    }
    UpdateLocationsMarks(false);
}

void Globe::Place(const FBConfig::LocationConfig& config) {
    const FBConfig::Point3 marker = config.MarkerPoint();
    const Vec3 point(marker.X(), marker.Y(), marker.Z());  // In radii of the Earth.

    // Created inactive, so that the camera, the city and the icon are set before it can appear.
    Node& node = _resourceProvider->GetPreloaded<Template>("LocationMark")->InstantiateInactive(_marksParent);
    node.name = config.LocationName();
    node.SetPosition3D(point * _earth->radius);
    auto& mark = node.Require<EarthMark>();
    mark.SetCamera(_mainCamera);
    mark.Setup(_locationManager->GetLocationByUid(config.Uid()), _lockManager);
    mark.SetIconSprite(config.IconName());
    mark.OnLocationSelected.Add(this, [this](const std::string& uid) { onSelectLocation(uid); });
    mark.OnLocationAppears.Add(this, [this](const std::string& uid) { onLocationAppears(uid); });
    mark.OnLocationDissapears.Add(this, [this](const std::string& uid) { onLocationDissapears(uid); });

    // The arctangent keeps the camera a little nearer to the equator than the city is.
    const Vec3 direction = DirectionOf(point);
    // Before the offsets, a city towards +Z has a yaw of 0 and one towards +X a yaw of 90. For the
    // pitch, a height of 0.5, which is 30 degrees of latitude, gives about -26.6, and a pole at
    // height 1 gives -45.
    _locations[config.Uid()] = {.yaw = glm::degrees(std::atan2(direction.x, direction.z)) + _yawOffsetCenter,
                                .pitch = -glm::degrees(std::atan(direction.y)) + _pitchOffsetCenter,
                                .mark = &mark};
}

void Globe::Update() {
    if (!GlobeHelper::IsIntroFinished) return;
    const Vec3 centre = _earth->GetNode().WorldPosition();
    const Vec3 towardsCamera = DirectionOf(_mainCamera->GetNode().WorldPosition() - centre);
    for (const auto& [uid, location] : _locations) {
        const Vec3 outwards = DirectionOf(location.mark->GetNode().WorldPosition() - centre);
        // The limit of 0.7 is an angle of about 45.6 degrees, measured at the Earth's centre
        // between the mark and the camera.
        location.mark->SetShown(glm::dot(towardsCamera, outwards) > MarkFacingLimit);
    }
}

std::optional<std::string> Globe::PickLocation(Vec2 screen) const {
    const auto hit = _earth->Raycast(_mainCamera->ScreenPointToRay(screen));
    if (!hit) return {};
    std::optional<std::string> nearest;
    // Starting from the threshold means that a tap farther than this from all marks picks nothing.
    float best = _selectThreshold;
    for (const auto& [uid, location] : _locations) {
        const float cosine = glm::dot(DirectionOf(*hit), DirectionOf(location.mark->GetNode().WorldPosition()));
        // The length of the arc along the surface: on a radius of 100, an angle of 0.1 radians is
        // 10 units. Without the clamp, rounding could push the cosine past 1 and make the distance
        // NaN, which passes the comparison below and would win over a nearer city.
        const float distance = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * _earth->radius;
        if (distance >= best) continue;
        best = distance;
        nearest = uid;
    }
    return nearest;
}

Node* Globe::GetMarkerByLocationUid(std::string_view uid) const {
    const Location* location = _locations.Find(uid);
    return location ? &location->mark->GetNode() : nullptr;
}

bool Globe::IsLocationMarkVisible(std::string_view uid) const {
    const Location* location = _locations.Find(uid);
    return location && location->mark->IsActiveAndEnabled();
}

// Moves the selection but leaves the big mark where it is until HighlightLocationMark. For an
// unknown uid it logs, keeps the old selection and returns null, and the callers then do not turn
// the globe.
const Globe::Location* Globe::Select(const std::string& uid) {
    const Location* location = _locations.Find(uid);
    if (location) {
        _nextLocationUid = uid;
        UpdateLocationsMarks(false);
    } else if (_locations.empty()) {
        BDebug::LogError(LogCat::General, "Location list is empty");
    } else {
        BDebug::LogError(LogCat::General, "Couldn't find location with uid: {}, please report full stack trace", uid);
    }
    return location;
}

void Globe::GoToLocation(const std::string& uid) {
    if (const Location* location = Select(uid)) _rotation->GoToCoordinates(location->yaw, location->pitch, uid);
}

void Globe::GoToLocationWithSpeed(const std::string& uid, float yawSmoothTime, float pitchSmoothTime) {
    if (const Location* location = Select(uid))
        _rotation->GoToCoordinatesWithSpeed(location->yaw, location->pitch, yawSmoothTime, pitchSmoothTime, uid);
}

void Globe::HighlightLocationMark(const std::string& uid) {
    _currentLocationUid = _nextLocationUid = uid;
    UpdateLocationsMarks(true);
}

void Globe::UpdateLocationsMarks(bool smooth) {
    using enum EarthMarkState;
    for (const auto& [uid, location] : _locations) {
        const EarthMarkState open = _locationBundleManager->IsLocationBeingLoaded(uid) ? Loading : Unlocked;
        // The lock goes before the loading state: a locked city shows as locked even while its
        // bundle loads.
        location.mark->SetState(_lockManager->IsLocked(uid, LockItemType::Location) ? Locked : open);
        location.mark->SetSelected(uid == _nextLocationUid);
        location.mark->SetBig(uid == _currentLocationUid, smooth);
    }
}

void Globe::SetLoadingState(const std::string& uid, EarthMarkState state) {
    const Location* location = _locations.Find(uid);
    // Load events can name a city that has no mark or is locked; neither may change its look.
    if (location && !_lockManager->IsLocked(uid, LockItemType::Location)) location->mark->SetState(state);
}

void Globe::HideMarks() {
    for (const auto& [uid, location] : _locations) location.mark->SetActive(false);
}

void Globe::PlayIntro(const std::string& locationUid) {
    _isIntroInProgress = true;
    _rotation->ResetTargetZoomToDefault();
    GlobeHelper::IsIntroFinished = false;
    _currentLocationUid = locationUid;
    _starsParticles->SetActive(true);
    if (_hudManager) _hudManager->BlockHud(true);
    HideMarks();
    // The long intro needs all three: the tutorial enabled, no wins in "paris", and a stage of
    // "paris1" that is not above 0.
    const bool isNewcomer = PlayerProfileLocal::IsTutorialEnabled() && _locationManager->GetTotalWins("paris") == 0 &&
                            _locationManager->GetLevelStage("paris1") <= 0;
    // An earlier skip may have left the animator at the faster speed.
    _animator->SetFloat("Speed", 1);
    _animator->SetTrigger(isNewcomer ? "PlayLong" : "PlayShort");
}

// The animation still runs to its end, only at another speed, so its end event arrives as usual;
// the flag then leaves out the turn that would follow.
void Globe::SkipAnimation() {
    _animator->SetFloat("Speed", _skipAnimationSpeed);
    _isAnimationSkipped = true;
}

void Globe::OnIntroAnimFinished() {
    _rotation->ResetTargetZoomToDefault();
    _rotation->ResetTargetCoordOffset();
    if (_earthAnimTransform) _earthAnimTransform->SetAngles({0, 0, 0});
    // Asked only now, so a city picked during the animation is the one the globe turns to.
    const Location* start = _startLocationGetter ? _locations.Find(_startLocationGetter()) : nullptr;
    if (_targetAfricaCurve.Empty() || _isAnimationSkipped || !_useTargetAfricaCurve || !start) return FinishIntro();

    // Coming round from the east: a turn of less than a quarter goes once more round the Earth.
    const float from = _rotation->TargetYaw();
    // From 200 to a city at 50 the difference is 150, so the globe turns straight back to 50. From
    // 100 it is only 50, so the target becomes -310 and the turn 410 degrees.
    const float to = from - start->yaw < 90 ? start->yaw - 360 : start->yaw;
    const float length = _targetAfricaCurve.Keys().back().time;
    // The tween's value is the time on the curve, and the last key sets its duration: a curve
    // ending at 1.5 takes 1.5 seconds. The ease is linear because the curve already shapes the
    // motion.
    _introTurn = Tweens::Value(this, 0.0f, length, length,
                               [this, from, to](float time) {
                                   _rotation->SetIntroRotation(Lerp(from, to, _targetAfricaCurve.Evaluate(time)));
                               })
                     .SetEase(Ease::Linear)
                     .OnComplete(this, &Globe::FinishIntro);
}

void Globe::FinishIntro() {
    HideMarks();
    // Set before the signal, so listeners already find the intro over. The marks hidden above
    // return through Update, as far as they face the camera.
    GlobeHelper::IsIntroFinished = true;
    _starsParticles->SetActive(false);
    // Comes before the signal as well: a listener that goes to a city selects its mark anew, and
    // that choice has to be the last.
    SetSelectedAnimation(_locationManager->GetLastUnlockedLocation());
    onIntroFinished();
    if (_hudManager) {
        _hudManager->BlockHud(false);
        _hudManager->ShowHudDelayed();
    }
    _isIntroInProgress = false;
}

// Changes the marks alone and not _nextLocationUid, so the next UpdateLocationsMarks replaces this
// selection.
void Globe::SetSelectedAnimation(const std::string& uid) {
    for (const auto& [cityUid, location] : _locations) location.mark->SetSelected(cityUid == uid);
}

}  // namespace QFN
