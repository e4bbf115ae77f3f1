#pragma once

#include <deque>

#include "engine/animation/ClipPlayer.h"

namespace QFN {

/// One playing, present or queued, of an animation on a rig's track. Shared by the rig and whoever asked for it.
struct TrackEntry {
    [[nodiscard]] float Duration() const { return clip->length; }
    /// Seconds since it started.
    [[nodiscard]] float Time() const { return static_cast<float>(playhead.TotalTime()); }

    int track = 0;
    /// Empty for an empty animation.
    std::string name;
    SharedClip clip;
    bool loop = false;
    float delay = 0;
    float speed = 1;
    /// Seconds over which it takes over from the pose before it.
    float blend = 0;
    Playhead playhead;
    /// At the end of each lap.
    Signal<const TrackEntry&> completed;
};

/// A character whose bones are the nodes below it, with named animations on tracks that play together, and skins.
/// Owned by its node. It needs no initialising, and keeps its tracks while it is inactive.
class Rig : public ClipPlayer {
public:
    using Entry = std::shared_ptr<TrackEntry>;

    static void Describe(TypeBuilder<Rig>& type);

    /// Replaces what the track plays and has queued. An unknown name is logged, and plays as an empty animation.
    Entry SetAnimation(int track, std::string_view name, bool loop);
    /// Follows the track's last entry: at the end of its lap or, with a delay, that long after it started.
    Entry AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    /// Eases the track's bones back to their rest.
    Entry SetEmptyAnimation(int track, float blendSeconds = 0);
    /// What the track moved goes back to its rest.
    void ClearTrack(int track);
    void ClearTracks();
    /// Null if the track is clear.
    [[nodiscard]] Entry Current(int track = 0) const;
    /// Puts the bones to their rest, in the present skin; the tracks go on.
    void SetToSetupPose();
    /// Starts afresh with `startingAnimation`.
    void Restart();

    [[nodiscard]] bool HasAnimation(std::string_view name) const { return animations.contains(name); }
    /// Seconds; 0 if there is none of that name.
    [[nodiscard]] float DurationOf(std::string_view name) const { return animations.GetOr(name)->length; }

    [[nodiscard]] bool HasSkin(std::string_view name) const { return skins.contains(name); }
    [[nodiscard]] const std::string& Skin() const { return _skin; }
    /// Empty for none. An unknown one is logged.
    void SetSkin(std::string_view name);

    [[nodiscard]] float Alpha() const;
    void SetAlpha(float alpha);
    /// Around all that it draws now, in its node's space.
    [[nodiscard]] Rect LocalBounds() const;

    [[nodiscard]] bool Provides(Need::Kind kind, std::string_view name) const override;
    [[nodiscard]] ClipMap Clips() const override;
    void Preview(std::string_view name) override;

    ClipMap animations;
    /// A skin is a clip without time: the sprites, colours and active flags that differ from the template's.
    ClipMap skins;
    /// Plays on track 0 when the rig is first enabled, unless something has been set by then.
    std::string startingAnimation;
    bool startingLoop = true;
    float blend = 0.1f;
    bool frozen = false;
    /// An entry began, or reached the end of a lap.
    Signal<const TrackEntry&> started, completed;

protected:
    void OnWake() override;

private:
    /// The playing entry, then the queued ones.
    using Track = std::deque<Entry>;

    void PlayFor(float seconds) override;
    void SamplePose() override;
    void PlayTrack(int index, float seconds);
    [[nodiscard]] Entry MakeEntry(int track, std::string_view name, bool loop) const;
    Entry Replace(const Entry& entry);
    void Begin(const Entry& entry, bool follows);

    std::map<int, Track> _tracks;
    std::string _skin;
    bool _isSkinBound = false;
};

/// Keeps its node on a bone of a rig that lies elsewhere in the tree. Owned by its node.
class BoneFollower : public Component {
public:
    static void Describe(TypeBuilder<BoneFollower>& type);

    Ref<Rig> rig;
    std::string boneName;
    bool followXYPosition = true, followZPosition = true, followBoneRotation = true, followLocalScale = false;
    /// Mirrors the node when the rig is mirrored.
    bool followFlip = false;

private:
    void LateUpdate() override;
};

}  // namespace QFN
