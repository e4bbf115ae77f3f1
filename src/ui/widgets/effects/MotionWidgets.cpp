/*
 * Moves, draws and spawns things over time, mostly from Update or a routine. The fall animator is
 * configured by chained setters, runs while it is enabled, and clears its whole state when it
 * completes. The line animator works in a coroutine that adds a point per step, while the particle
 * scaler and the bullets change only when called.
 */
#include "ui/widgets/effects/MotionWidgets.h"

#include "engine/animation/Particles.h"
#include "engine/render/Shapes.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

namespace QFN {

void ParticleSystemEmitterSizeScaler::Describe(TypeBuilder<ParticleSystemEmitterSizeScaler>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_psSpheres, _psRectangles, SetParticlesEmitterSize);
    type.Optional({"_psSpheres", "_psRectangles"});
}

void ParticleSystemEmitterSizeScaler::SetParticlesEmitterSize(int x, int y) {
    // The authored values are captured on the first call, and empty lists mean that this has not
    // happened yet. Later calls multiply these defaults and not the current values, so repeated
    // calls do not add up.
    if (_defaultSpheres.empty() && _defaultRectangles.empty()) {
        for (const auto& system : _psSpheres)
            _defaultSpheres.push_back({system->radius, system->shapeScale, system->burst});
        for (const auto& system : _psRectangles)
            _defaultRectangles.push_back({system->radius, system->shapeScale, system->burst});
    }
    // For 3 by 2 cells the side is 2: spheres get twice the radius and 2 * 2 - 1 = 3 times the
    // burst, rectangles a shape scaled by (3, 2) and 6 times the burst. One cell leaves everything
    // at its defaults. Sizes start at 1, as a side of 0 would make the sphere factor -1.
    const int side = std::min(x, y);
    for (size_t i = 0; i < _psSpheres.size(); ++i) {
        _psSpheres[i]->radius = _defaultSpheres[i].radius * side;
        _psSpheres[i]->burst = _defaultSpheres[i].burst * (2 * side - 1);
    }
    for (size_t i = 0; i < _psRectangles.size(); ++i) {
        _psRectangles[i]->shapeScale = _defaultRectangles[i].shapeScale * Vec2(x, y);
        _psRectangles[i]->burst = _defaultRectangles[i].burst * x * y;
    }
}

void UIParticleSystemActivator::Describe(TypeBuilder<UIParticleSystemActivator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(uiParticleSystem, PlayParticle, StopParticle);
}

void UIParticleSystemActivator::PlayParticle() { uiParticleSystem->Play(); }

void UIParticleSystemActivator::StopParticle() { uiParticleSystem->Stop(); }

FallRotateAnimator& FallRotateAnimator::Setup() {
    _fall.speed = _fall.startSpeed;
    return *this;
}

// Ends in Setup, because Update moves the node by speed and not by startSpeed.
FallRotateAnimator& FallRotateAnimator::SetTranslation(float startSpeedX, float startSpeedY, float acceleration) {
    _fall.startSpeed = {startSpeedX, startSpeedY};
    _fall.acceleration = acceleration;
    return Setup();
}

FallRotateAnimator& FallRotateAnimator::SetRotation(float startRotation, float rotationSpeed) {
    GetNode().SetRotation(startRotation);
    _fall.rotationSpeed = rotationSpeed;
    return *this;
}

FallRotateAnimator& FallRotateAnimator::SetLifetime(float seconds) {
    _fall.lifeTime = seconds;
    return *this;
}

FallRotateAnimator& FallRotateAnimator::OnDone(std::function<void()> callback) {
    _fall.onDone = std::move(callback);
    return *this;
}

void FallRotateAnimator::Update() {
    const float seconds = Time::Delta();
    Node& node = GetNode();
    // The node moves with the speed from before this frame's acceleration. From rest at -3750 and
    // frames of 0.1 seconds, the first frame moves it by 0 and the second by -37.5.
    node.SetPosition(node.Position() + _fall.speed * seconds);
    _fall.speed.y += _fall.acceleration * seconds;
    if (_fall.rotationSpeed != 0) node.SetRotation(node.Rotation() + _fall.rotationSpeed * seconds);
    // A negative lifetime means no end, so it is not counted down. This stays the last step, since
    // ForceComplete clears _fall and the callback may fill it again.
    if (_fall.lifeTime >= 0 && (_fall.lifeTime -= seconds) < 0) ForceComplete();
}

void FallRotateAnimator::ForceComplete() {
    GetNode().SetAngles(Vec3(0));
    Stop();
    // _fall is emptied before the callback runs, so the callback can set up and run the next fall
    // without having it wiped.
    if (const auto onDone = std::exchange(_fall, {}).onDone) onDone();
}

void RotateAnimator::Describe(TypeBuilder<RotateAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rotationSpeed);
}

RotateAnimator& RotateAnimator::SetRotation(float rotationSpeed) {
    _rotationSpeed = rotationSpeed;
    return *this;
}

void RotateAnimator::Update() {
    // Speeds of up to 0.001 either way count as standing still. fmod keeps the angle from growing
    // without end: 350 plus 20 becomes 10.
    if (std::abs(_rotationSpeed) > 0.001f)
        GetNode().SetRotation(std::fmod(GetNode().Rotation() + _rotationSpeed * Time::Delta(), 360.0f));
}

void TestLineAnimator::Describe(TypeBuilder<TestLineAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_line, _arrowTip, _numOfSteps, _delayBetweenSteps);
}

void TestLineAnimator::GenerateLine(Node& startPos, Node& endPos, std::function<void()> onComplete) {
    StartRoutine(Draw(&startPos, &endPos, std::move(onComplete)));
}

void TestLineAnimator::Reset() { _line->points.clear(); }

Routine TestLineAnimator::Draw(Ref<Node> start, Ref<Node> end, std::function<void()> onComplete) {
    // At least two steps, because the fraction below divides by steps - 1.
    const int steps = std::max(_numOfSteps, 2);
    _arrowTip->SetActive(false);
    for (int i = 0; i < steps; ++i) {
        // Both places are read again at each step, so the line follows nodes that move while it is
        // drawn.
        const Vec3 from = start->WorldPosition(), to = end->WorldPosition();
        // A place at the origin has no direction and cannot be normalized. The rotation is then
        // none, and the points stay at the start.
        const bool hasWay = glm::length(from) * glm::length(to) > 0;
        const glm::quat none(1, 0, 0, 0), whole = hasWay ? glm::quat(glm::normalize(from), glm::normalize(to)) : none;
        // The start is turned about the origin, so each point keeps the start's distance from it.
        // With 20 steps the fraction goes from 0 to 1 in steps of 1/19.
        const Vec3 point = glm::slerp(none, whole, static_cast<float>(i) / (steps - 1)) * from;
        // At the first step this also cuts off the points of an earlier line.
        _line->points.resize(i + 1);
        _line->points[i] = _line->worldSpace ? point : _line->GetNode().ToLocal(point);

        // Measured from the arrow's previous place, so it has to come before the arrow is moved.
        const Vec3 heading = point - _arrowTip->WorldPosition();
        // The x axis serves as the up direction, so a heading along it gives no orientation, and
        // the arrow keeps its last one.
        if (i > 0 && glm::length(Vec2(heading.y, heading.z)) > 0)
            _arrowTip->SetWorldOrientation(glm::quatLookAtLH(glm::normalize(heading), Vec3(1, 0, 0)));
        _arrowTip->SetActive(i > 0);
        _arrowTip->SetWorldPosition(point);
        co_await Seconds(_delayBetweenSteps);
    }
    if (onComplete) onComplete();
}

void BulletsController::Describe(TypeBuilder<BulletsController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_enabledBulletOriginal, _disabledBulletOriginal, _selectorOriginal);
}

void BulletsController::SetBullets(const std::vector<bool>& visited, int selectedBulletNumber) {
    Clear();
    for (const bool wasVisited : visited) CreateBullet(wasVisited ? *_enabledBulletOriginal : *_disabledBulletOriginal);
    // An index outside the row, such as -1, shows no selector. The selector is a child of its
    // bullet and not in _gos, so it goes when the bullet is destroyed.
    if (selectedBulletNumber >= 0 && selectedBulletNumber < std::ssize(_gos))
        _selectorOriginal->Instantiate(_gos[selectedBulletNumber]).SetActive(true);
}

void BulletsController::Clear() {
    for (Node* bullet : std::exchange(_gos, {}))
        if (bullet) bullet->Destroy();
}

Node& BulletsController::CreateBullet(const Template& original) {
    Node& bullet = original.Instantiate(&GetNode());
    bullet.SetActive(true);
    _gos.emplace_back(&bullet);
    return bullet;
}

}  // namespace QFN
