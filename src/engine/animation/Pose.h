#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/animation/Clip.h"
#include "engine/scene/Node.h"

namespace QFN {

/// Writes what clips say into a node tree, and takes it back when they stop saying it. Owned by a clip player.
///
/// Position, rotation, size, scale and alpha are relative to the node's rest, which is whatever the template, a layout
/// or code last gave it; several tracks and several players add up. Any other field is simply set, and the track that
/// started last wins.
class Pose {
public:
    Pose();
    ~Pose();

    /// What a relative track says when it leaves the node at rest; nothing for a track that sets a field.
    [[nodiscard]] static std::optional<float> NeutralOf(const ClipTrack& track);
    /// The node's scale without what clips add to it: what code that sets the scale should start from.
    [[nodiscard]] static Vec3 RestingScale(Node& node);
    /// The node's position without what clips add to it: what code that moves the node should start from.
    [[nodiscard]] static Vec3 RestingPosition(Node& node);
    /// The node's transform into the world with what clips add to it and to its ancestors taken off: where it stands
    /// at rest.
    [[nodiscard]] static Mat4 RestingWorldMatrix(const Node& node);
    /// The transform into the world of `node` resting under `parent` at that position and scale.
    [[nodiscard]] static Mat4 RestingWorldMatrixUnder(const Node& parent, const Node& node, Vec3 position, Vec3 scale);
    /// The nodes below `root` that a path of Node::Find reaches, in which names may end in `*`.
    [[nodiscard]] static std::vector<Node*> FindTargets(Node& root, std::string_view path);

    /// Finds a clip's nodes and fields; needed before sampling it. Returns what it could not find.
    std::vector<std::string> Bind(Node& root, const SharedClip& clip);

    /// Adds a clip to what the next Write shows.
    void Sample(const Clip& clip, float lapTime, float totalTime);
    /// Whatever was driven before and was not sampled since goes back to its rest.
    void Write();

    /// The next seconds of writes start from the present pose.
    void StartBlend(float seconds);
    void AdvanceBlend(float seconds) { _blendLeft = std::max(_blendLeft - seconds, 0.0f); }
    [[nodiscard]] bool IsBlending() const { return _blendLeft > 0; }

    /// What is driven now stays as it is until it is driven again or reset.
    void Keep();
    void Reset();
    /// Leaves the fields to the next Write, since setting them could switch nodes on or off.
    void ResetRelative();

private:
    class Channel;
    class RelativeChannel;
    class FieldChannel;

    struct BoundTrack {
        const ClipTrack* track;
        Channel* channel;
        float delay;
    };
    struct BoundClip {
        SharedClip clip;
        std::vector<BoundTrack> tracks;
        /// Every track has found its one node.
        bool isSettled = false;
    };

    /// None if the node has no such field.
    std::vector<Channel*> ChannelsFor(Node& node, const ClipTrack& track);

    std::vector<std::unique_ptr<Channel>> _channels;
    std::map<const Clip*, BoundClip> _clips;
    float _blendLeft = 0, _blendLength = 0;
};

}  // namespace QFN
