/*
 * Shows a walker's figure, moves it each frame and turns it to match its order. An order joins an
 * animation pair and a direction; from it a SpawnState is derived, which fixes the mirroring and
 * the animation that the skeleton player is given. Activate must come before SetAnimation and
 * SetTranslation, and starts a routine that moves the figure until Disactivate or Delete. Loop
 * ends and steps go out as signals, whose listeners may hide or show the figure again in the
 * middle of a step.
 */
#include "world/walkers/Spawn.h"

#include <cmath>
#include <stdexcept>

#include "base/Random.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/animation/Rig.h"
#include "engine/runtime/Runtime.h"
#include "world/map/city/AnimatedPictures.h"
#include "world/map/location/LocationController.h"

namespace QFN {

const SpawnState SpawnState::Default{};

SpawnState::SpawnState(bool isBack, bool isFlip, bool isIdle, const PBConfig::AnimationPairData& animation)
    : IsBack(isBack),
      IsFlip(isFlip),
      IsIdle(isIdle),
      AnimationName(isBack ? animation.Backward : animation.Forward),
      NotDefault(true) {}

// Left and down is front, left and up is back mirrored, right and up is back, right and down is
// front mirrored. So (0.6, -0.8) gives front mirrored, and a zero direction falls into the first
// case.
SpawnState SpawnState::DefineForMap(const SpawnOrder& order) {
    const Vec2 d = order.Direction;
    // NaN fails every comparison and would end in the last case as if it were a real direction, so
    // it is refused first.
    if (std::isnan(d.x) || std::isnan(d.y) || !order.Animation) throw std::runtime_error("Can't define Spawn State!");
    const bool idle = order.Animation->Velocity == 0;
    if (d.x <= 0 && d.y <= 0) return {false, false, idle, *order.Animation};
    if (d.x <= 0) return {true, true, idle, *order.Animation};
    if (d.y >= 0) return {true, false, idle, *order.Animation};
    return {false, true, idle, *order.Animation};
}

// Tests one component at a time, which suffices for unit directions along the axes: (0.995, 0)
// still counts as (1, 0). A diagonal, zero or NaN direction matches nothing and throws.
SpawnState SpawnState::DefineForCity(const SpawnOrder& order) {
    constexpr float Tolerance = 0.01f;
    const Vec2 d = order.Direction;
    if (!order.Animation) throw std::runtime_error("Can't define Spawn State!");
    const bool idle = order.Animation->Velocity == 0;
    if (std::abs(d.x - 1) < Tolerance) return {true, false, idle, *order.Animation};
    if (std::abs(d.y + 1) < Tolerance) return {false, true, idle, *order.Animation};
    if (std::abs(d.x + 1) < Tolerance) return {false, false, idle, *order.Animation};
    if (std::abs(d.y - 1) < Tolerance) return {true, true, idle, *order.Animation};
    throw std::runtime_error("Can't define Spawn State!");
}

SkeletonGraphicWrapper::SkeletonGraphicWrapper(Rig& graphic) : _graphic(&graphic), _transform(&graphic.GetNode()) {}

std::vector<std::string> SkeletonGraphicWrapper::SkeletonData() const {
    std::vector<std::string> names;
    for (const auto& [name, skin] : _graphic->skins) names.emplace_back(name);
    return names;
}

void SkeletonGraphicWrapper::Initialize(bool) {
    if (_graphic) _graphic->Restart();
}

void SkeletonGraphicWrapper::SetInitialData(const PBConfig::AnimationData& data) {
    if (!_graphic) return;
    // An empty name leaves the skin that the rig already wears.
    if (!data.Skin.empty()) _graphic->SetSkin(data.Skin);
    _graphic->startingAnimation = data.StartAnimation;
    _graphic->startingLoop = data.StartingLoop;
}

void SkeletonGraphicWrapper::SetActive(bool active) {
    if (_transform) _transform->SetActive(active);
}

SpawnBase::SpawnBase(std::shared_ptr<ISkeletonWrapper> skeleton, std::shared_ptr<const PBConfig::SpawnConfig> config)
    : _skeleton(std::move(skeleton)), _config(std::move(config)) {
    if (_skeleton && _skeleton->Exists()) {
        // Taken once, so the node must have its final scale before the figure is made. Mirroring
        // negates x only: (0.5, 0.5, 1) becomes (-0.5, 0.5, 1).
        _normalScale = _skeleton->LocalScale();
        _flippedScale = {-_normalScale.x, _normalScale.y, _normalScale.z};
        _skeleton->SetSpawn(this);
    }
}

void SpawnBase::InitializeByContext(IContext& context) {
    if (const auto location = context.TryResolve<IScaleProvider>()) Scale = location->Scale();
    context.Inject(_player, _executor);
}

Vec2 SpawnBase::CurrentPosition() const {
    return _skeleton && _skeleton->Exists() ? Vec2(_skeleton->Position()) : Vec2(0);
}

// Looks for pairs of exactly this type, then for the default of its family, and picks one at
// random. An unlisted type containing the walk prefix falls back to WALK_DEFAULT, anything else to
// IDLE_DEFAULT.
std::optional<PBConfig::AnimationPairData> SpawnBase::GetAnimation(const std::string& animationType) const {
    const auto ofType = [&](std::string_view type) {
        std::vector<const PBConfig::AnimationPairData*> found;
        for (const auto& pair : _config->Animations) {
            if (pair.AnimationType == type) found.push_back(&pair);
        }
        return found;
    };
    auto candidates = ofType(animationType);
    if (candidates.empty())
        candidates =
            ofType(SpawnConst::IsWalkAnimation(animationType) ? SpawnConst::WALK_DEFAULT : SpawnConst::IDLE_DEFAULT);
    // A kind without either default has nothing to show.
    if (candidates.empty()) return std::nullopt;
    return *Random::Pick(candidates);
}

void SpawnBase::Activate(const std::string& animationType, Vec2 startPosition, Vec2 direction) {
    if (_activated) throw std::logic_error("Spawn already is activated");
    if (!_skeleton || !_skeleton->Exists()) throw std::logic_error("The walker's figure is gone");
    _activated = true;
    _skeleton->SetActive(true);
    _order.Animation = GetAnimation(animationType);
    _order.Direction = direction;
    // The state comes before the scale and the starting animation, as both are read from it.
    _currentState = DefineState(_order);
    SetPosition(*_skeleton, startPosition);
    ApplyScale();
    _skeleton->SetSpawnType(_config->Type);
    _lockAnimationCompletedEvent = true;
    PBConfig::AnimationData data;
    if (auto skin = SelectSkin(_skeleton->SkeletonData())) data.Skin = std::move(*skin);
    data.StartAnimation = _currentState.AnimationName;
    data.StartingLoop = true;
    _player->Activate(*_skeleton, data);
    SubscribeLoops();
    // Its first step runs at once, and may already end the walk that showed the figure, hide it, and even show it
    // again; the routine is kept only while it moves the figure of this show.
    _transition.Stop();
    // Raised before the routine starts, because the routine compares its own number with this one
    // at once.
    const int activation = ++_activation;
    RoutineHandle transition = _executor->StartCoroutine(this, TransitionRoutine(activation));
    // If the first step of show 1 hides the figure and shows it again, the counter is 2 on return;
    // `_transition` then already holds the routine of show 2, and the one from show 1 is stopped.
    if (_activated && _activation == activation)
        _transition = std::move(transition);
    else
        transition.Stop();
}

void SpawnBase::Disactivate() {
    // Cleared first, so that a step in progress, whose listener may have called this, finds the
    // flag down at its next check.
    _activated = false;
    if (_skeleton && _skeleton->Exists()) _skeleton->SetActive(false);
    _currentState = _previusState = SpawnState::Default;
    _transition.Stop();
    UnsubscribeLoops();
}

void SpawnBase::SetAnimation(const std::string& animationType) {
    if (!_activated) throw std::logic_error("Activate spawn first!");
    _order.Animation = GetAnimation(animationType);
    // The new state is worked out before the exchange, so if DefineState throws, both states stay
    // as they were.
    _previusState = std::exchange(_currentState, DefineState(_order));
    ApplyState();
}

void SpawnBase::SetTranslation(Vec2 direction) {
    if (!_activated) throw std::logic_error("Activate spawn first!");
    _order.Direction = direction;
    _previusState = std::exchange(_currentState, DefineState(_order));
    ApplyState();
}

void SpawnBase::ApplyScale() {
    _skeleton->SetLocalScale(_currentState.IsFlip ? _flippedScale : _normalScale);
    _skeleton->FlipX(!_currentState.IsFlip);
}

void SpawnBase::ApplyState() {
    if (!_skeleton || !_skeleton->Exists()) return;
    ApplyScale();
    const bool turned = _currentState.IsBack != _previusState.IsBack;
    // A change of mirroring alone needs only the scale, and the loop runs on undisturbed. Going
    // from (-0.6, -0.8) to (0.6, -0.8) keeps the front animation and stops here.
    if (!turned && _currentState.AnimationName == _previusState.AnimationName) return;
    _lockAnimationCompletedEvent = true;
    PBConfig::AnimationData data;
    data.StartAnimation = _currentState.AnimationName;
    data.StartingLoop = true;
    turned ? _player->PlayInversed(*_skeleton, data) : _player->Play(*_skeleton, data);
}

void SpawnBase::Delete() {
    _activated = false;
    if (_skeleton) {
        // Unsubscribing reaches the rig through the wrapper, so it is done before the node is
        // destroyed and the wrapper dropped. A second call finds no wrapper and skips this block.
        UnsubscribeLoops();
        if (_skeleton->Exists()) {
            _skeleton->State().ClearTracks();
            _skeleton->Transform().Destroy();
        }
        _skeleton = nullptr;
        _player = {};
    }
    _transition.Stop();
    AnimationCompleted.Clear();
    Transition.Clear();
}

void SpawnBase::SubscribeLoops() {
    // Removing first keeps a single subscription however often the figure is shown.
    UnsubscribeLoops();
    _skeleton->State().completed.Add(this, &SpawnBase::OnLoopCompleted);
}

void SpawnBase::UnsubscribeLoops() {
    if (_skeleton && _skeleton->Exists()) _skeleton->State().completed.Remove(this, &SpawnBase::OnLoopCompleted);
}

void SpawnBase::OnLoopCompleted(const TrackEntry&) {
    // The first loop after each start is the one that the start cut short.
    if (std::exchange(_lockAnimationCompletedEvent, false)) return;
    AnimationCompleted();
}

Routine SpawnBase::TransitionRoutine(int activation) {
    // A hidden figure, or one shown again since, takes no more steps of this show.
    while (_activated && _activation == activation) {
        // The order is read anew each frame, so a new animation or direction takes effect without
        // restarting the routine.
        const float offset = CalculateOffset(GetVelocity(_order));
        if (!_skeleton || !_skeleton->Exists()) co_return;
        OnTransition(*_skeleton, _order.Direction * offset);
        // Sent after the move, so listeners see the new position; an idle figure sends 0.
        Transition(offset);
        co_await NextFrame();
    }
}

std::optional<std::string> MapSpawn::SelectSkin(const std::vector<std::string>& skinNames) {
    std::vector<const std::string*> candidates;
    for (const auto& name : skinNames) {
        // A skin named "default" is passed over, so a figure with no other gets no choice of skin.
        if (!name.empty() && name != "default") candidates.push_back(&name);
    }
    if (candidates.empty()) return std::nullopt;
    return *Random::Pick(candidates);
}

// With scale 0.5, velocity 100 and a frame of 0.02 seconds the step is 1, which the routine
// multiplies by the direction.
float MapSpawn::CalculateOffset(float velocity) { return Scale * velocity * Time::Delta(); }

}  // namespace QFN
