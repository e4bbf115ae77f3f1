#pragma once

// Components that play and place rigs.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace QFN {

class Rig;
struct TrackEntry;

struct AnimSoundPair {
    static void Describe(TypeBuilder<AnimSoundPair>& type);

    std::string AnimName, SoundId;
};

/// Plays a character's animations with their sounds, and goes back to its idle one after each that does not loop.
class SkeletonGraphicController : public Component {
public:
    static void Describe(TypeBuilder<SkeletonGraphicController>& type);

    void SetCurrentIdleAnimation(std::string name) { _currentIdleAnim = std::move(name); }
    /// Does nothing while locked or hidden, or for a name that the rig lacks.
    void PlayAnimation(std::string_view animName, bool loop = false);
    void PlaySoundFor(std::string_view animName) const;
    [[nodiscard]] bool isLocked() const { return _isLocked; }
    void Lock(bool value) { _isLocked = value; }
    void Freeze(bool value);
    /// Unlocks, and plays nothing.
    void Reset();

private:
    [[nodiscard]] Rig* FindRig() const;
    void ForgetEntry();
    void OnCurrentEntryComplete();

    std::string _currentIdleAnim = "Idle";
    std::vector<AnimSoundPair> _animSoundMap;
    /// The one on the same node when unbound.
    Ref<Rig> _skeletonGraphic;
    bool _isLocked = false;
    std::shared_ptr<TrackEntry> _currentTrackEntry;
};
using SkeletonUiController = SkeletonGraphicController;

/// Dresses several rigs and plays one animation on them all.
class SpineUIAnimationHandler : public Component {
public:
    static void Describe(TypeBuilder<SpineUIAnimationHandler>& type);

    void Initialize(bool overwrite, int order);
    void SetAnimation(int trackIndex, std::string_view clipName, bool loop);

    std::vector<Ref<Rig>> Animations;
};

/// Scales a rig so that what it draws is as large as a rectangle.
class SpineUIScaler : public Component {
public:
    static void Describe(TypeBuilder<SpineUIScaler>& type);

    /// False while the rig draws nothing.
    bool Refresh();

private:
    void OnEnable() override;
    Routine RefreshWhenDrawn();

    Ref<Rig> _spine;
    Ref<Node> _targetSizeRect;
};

/// Starts a loop from its beginning each time that it is enabled.
class SkeletonGraphicReinit : public Component {
public:
    static void Describe(TypeBuilder<SkeletonGraphicReinit>& type);

private:
    void OnEnable() override;

    Ref<Rig> _skeletonGraphic;
    std::string _animationName;
};

/// The part of the world that a map shows. An Object; a city's location controller is one.
class IViewportProvider {
public:
    virtual ~IViewportProvider() = default;
    /// In world space, the space of the nodes' world positions.
    [[nodiscard]] virtual Rect VisibleWorldRect() const = 0;
};

/// Stops the rig on its node while that lies outside the map's viewport.
class VisibilityController : public Component {
public:
    void SetLocationController(IViewportProvider* locationController) { _locationController = locationController; }
    [[nodiscard]] bool IsVisible();

private:
    void OnStart() override;
    void LateUpdate() override;

    Ref<IViewportProvider> _locationController;
    Ref<Rig> _skeletonGraphic;
    std::optional<Rect> _lastValidBounds;
};

}  // namespace QFN
