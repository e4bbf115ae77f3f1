/*
 * Turns parts of the interface, or a camera, to follow the tracked orientation. The tracker's
 * signal merely records a target; Update calls Refresh, which starts one turn at a time through
 * the virtual RotateAction, and a target that changes meanwhile is taken up after OnRotated.
 * RotateAction needs both the old and the new orientation, so the current one is moved on after it
 * returns. The overlay also listens to screen, feed and tutorial changes to decide whether its
 * frames show.
 */
#include "ui/widgets/orientation/OrientationRotator.h"

#include "ui/framework/ITutorialPlaybackController.h"

#include "core/events/IEventDispatcher.h"
#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/actions/NavigationActions.h"

namespace QFN {

namespace {

// What filled the height must fit across the width once it lies on its side. For 1200 by 1600,
// leaving portrait gives 0.75 and coming back gives 1.33, so the two cancel out. The orientations
// must differ: an equal pair does not count as a flip and would get a ratio.
float ScaleFactor(DeviceOrientation from, DeviceOrientation to, Vec2 size) {
    if (IOrientationTracker::IsRotationFlip(from, to)) return 1;
    return IsPortrait(from) ? size.x / size.y : size.y / size.x;
}

bool Lists(const std::vector<Ref<Node>>& nodes, Node* node) {
    return std::ranges::count(nodes, node, &Ref<Node>::Get) > 0;
}

void Play(Tween tween, bool instant) {
    tween.SetEase(Ease::InOutSine);
    // An instant change goes through the same tween, carried to its end at once.
    if (instant) tween.Complete();
}

}  // namespace

void OrientationRotator::Describe(TypeBuilder<OrientationRotator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_objectsToRotate, _objectsToPreventReanchoring, _objectsToPreventRotation);
    type.AllOptional();
}

void OrientationRotator::InitWithContextInternal(IContext& context) {
    _orientationTracker = context.TryResolve<IOrientationTracker>();
    if (!_orientationTracker) return SetEnabled(false);
    _orientationTracker->OrientationChanged.Add(this, &OrientationRotator::CheckCurrentRotation);
    CheckCurrentRotation();
}

void OrientationRotator::CheckCurrentRotation() {
    _targetDeviceRotation =
        _orientationTracker ? _orientationTracker->GetCurrentDeviceOrientation() : DeviceOrientation::Portrait;
}

void OrientationRotator::OnEnable() {
    LazyInit();
    // The target may have changed while the component was off, so it catches up without animation.
    CheckCurrentRotation();
    Refresh(true);
}

void OrientationRotator::Refresh(bool instant) {
    if (!OrientationTracker::ENABLED || _inTransition || _currentDeviceRotation == _targetDeviceRotation) return;
    _rotatedChildren.clear();
    _inTransition = true;
    RotateAction(instant);
    _currentDeviceRotation = _targetDeviceRotation;
    // An instant turn also holds off the next one for Duration.
    Rx::Invoke(this, Duration, &OrientationRotator::OnRotated);
}

void OrientationRotator::RotateAction(bool instant) {
    RotateChildren(_currentDeviceRotation, _targetDeviceRotation, instant);
}

void OrientationRotator::OnChildrenChanged() {
    // The variants, which turn something else, have turned no children.
    const bool turnsChildren = typeid(*this) == typeid(OrientationRotator);
    // New children are taken to be laid out upright, so they are turned from portrait, at once.
    // Those turned already are skipped through _rotatedChildren, which keeps its entries until the
    // next turn.
    if (turnsChildren && _currentDeviceRotation != DeviceOrientation::Portrait)
        RotateChildren(DeviceOrientation::Portrait, _currentDeviceRotation, true);
}

void OrientationRotator::RotateChildren(DeviceOrientation from, DeviceOrientation to, bool instant) {
    // A list of nodes to rotate replaces the children, and the exclusions are then not consulted.
    std::vector<Ref<Node>> nodes = _objectsToRotate;
    for (Node* child : GetNode().Children())
        if (_objectsToRotate.empty() && !Lists(_objectsToPreventRotation, child)) nodes.emplace_back(child);
    for (Node* node : nodes) {
        if (!node || Lists(_rotatedChildren, node)) continue;
        _rotatedChildren.emplace_back(node);
        RotateToDirection(from, to, *node, instant);
    }
}

float OrientationRotator::TurnAngle() const {
    // This is zero once the two orientations agree, so it has to be read during RotateAction.
    return glm::degrees(IOrientationTracker::GetAngleOfRotationFromTo(_currentDeviceRotation, _targetDeviceRotation));
}

float OrientationRotator::GetScaleFactor(DeviceOrientation from, DeviceOrientation to) const {
    const Vec2 size = GetNode().Size();
    // While the node has no area, the screen's proportions stand in for its own.
    return size.x * size.y > 0 ? ScaleFactor(from, to, size) : GetScaleFactorBasedOnScreen(from, to);
}

float OrientationRotator::GetScaleFactorBasedOnScreen(DeviceOrientation from, DeviceOrientation to) {
    return ScaleFactor(from, to, Screen::Size());
}

// The position jumps to its new place while rotation and scale run over Duration. From Portrait to
// LandscapeRight at scale 0.75, a node at (100, 0) lands at (0, 75). Each change builds on the
// node's present values, so turning back restores them.
void OrientationRotator::RotateToDirection(DeviceOrientation from, DeviceOrientation to, Node& node, bool instant) {
    const float angle = IOrientationTracker::GetAngleOfRotationFromTo(from, to), scale = GetScaleFactor(from, to);
    if (!Lists(_objectsToPreventReanchoring, &node))
        node.SetLocalPosition(Vec2(glm::angleAxis(angle, Vec3(0, 0, 1)) * node.LocalPosition()) * scale);
    Play(Tweens::Rotate(node, node.Rotation() + glm::degrees(angle), Duration), instant);
    Play(Tweens::Scale(node, node.Scale() * Vec3(scale, scale, 1), Duration), instant);
}

void OrientationRotator::RotateCamera(Node& camera, bool instant) const {
    Play(Tweens::Rotate(camera, camera.Rotation() - TurnAngle(), Duration), instant);
}

void CameraOrientationRotator::Describe(TypeBuilder<CameraOrientationRotator>& type) {
    type.Extends<OrientationRotator>();
    QFN_MEMBERS(_camera);
}

void CameraOrientationRotator::RotateAction(bool instant) {
    RotateCamera(_camera->GetNode(), instant);
    const float from = _camera->fieldOfView;
    // At 1200 by 1600, a field of 60 degrees becomes 60 / 0.75 = 80 in landscape, and the way back
    // gives 60 again.
    const float to = from / GetScaleFactorBasedOnScreen(_currentDeviceRotation, _targetDeviceRotation);
    Play(Tweens::Value(_camera, from, to, Duration,
                       [camera = _camera](float degrees) { camera->fieldOfView = degrees; }),
         instant);
}

void MapCameraOrientationRotator::Describe(TypeBuilder<MapCameraOrientationRotator>& type) {
    type.Extends<OrientationRotator>();
    QFN_MEMBERS(_camera);
}

void MapCameraOrientationRotator::RotateAction(bool instant) {
    // The interface is not a Component, so the node is reached by a cast, which throws
    // std::bad_cast if the camera is not one.
    RotateCamera(dynamic_cast<Component&>(*_camera).GetNode(), instant);
    const Vec2 screen = Screen::Size();
    // This scale is absolute and set at once, not tweened: 1200 by 1600 gives about 1.26 in
    // landscape.
    _camera->SetFieldOfViewScale(IsPortrait(_targetDeviceRotation) ? 1 : screen.y / screen.x * 0.53f + 0.55f);
}

void LandscapeOrientationOverlay::Describe(TypeBuilder<LandscapeOrientationOverlay>& type) {
    type.Extends<OrientationRotator>();
    QFN_MEMBERS(_holder, _leftFrame, _rightFrame, _frameHolder, _defaultWidth);
}

void LandscapeOrientationOverlay::InitWithContextInternal(IContext& context) {
    OrientationRotator::InitWithContextInternal(context);
    CalculateFilling();
    if (const auto events = context.TryResolve<IEventDispatcher>()) {
        // Unsubscribing first lets initialisation run again without a second listener.
        events->Unsubscribe(this);
        events->AddListener<POIScreenChanged>(this, [this](const POIScreenChanged& event) {
            _isWanderfeedShown = event.Data == POIScreenType::Wanderfeed;
            RefreshVisibility();
        });
    }
    context.Resolve<IScreensManager>().OnScreenChanged.Add(this, [this](ScreenType screen, auto*, auto*) {
        _lastType = screen;
        RefreshVisibility();
    });
    if (const auto tutorial = context.TryResolve<ITutorialPlaybackController>()) {
        tutorial->ShouldBeHiddenBySideOverlay().Unsubscribe(this);
        tutorial->ShouldBeHiddenBySideOverlay().Subscribe(this, [this](bool hidden) {
            _tutorialForce = hidden;
            RefreshVisibility();
        });
    }
    RefreshVisibility();
}

void LandscapeOrientationOverlay::CalculateFilling() {
    // With a default of 2200 and a node 1600 wide, each frame gets 300.
    const float width = (_defaultWidth - GetNode().Size().x) / 2;
    _leftFrame->SetWidth(width);
    _rightFrame->SetWidth(width);
}

void LandscapeOrientationOverlay::RefreshVisibility() {
    const bool isInFeed = _lastType == ScreenType::POIScreen && _isWanderfeedShown && !_tutorialForce;
    _frameHolder->SetActive(OrientationTracker::ENABLED && IsLandscape(_targetDeviceRotation) && !isInFeed);
}

void LandscapeOrientationOverlay::RotateAction(bool instant) {
    // The target is already the new orientation, so the frames appear or vanish as the turn
    // starts. OnRotated checks again, since the target may have changed during the turn.
    RefreshVisibility();
    RotateToDirection(_currentDeviceRotation, _targetDeviceRotation, *_holder, instant);
}

void LandscapeOrientationOverlay::OnRotated() {
    OrientationRotator::OnRotated();
    RefreshVisibility();
}

}  // namespace QFN
