#pragma once

#include "engine/animation/Rig.h"

namespace QFN {

/// Has a rig play animations one after another, each drawn at random.
class SkeletonUiRandomPlayer : public Component {
public:
    static void Describe(TypeBuilder<SkeletonUiRandomPlayer>& type);

    /// Without weights all are equally likely.
    void PlayRandomSequentialMix(std::vector<std::string> animNames, const std::vector<float>& weights = {},
                                 int track = 0);
    /// The running animation plays to its end.
    void StopMetaTrack();
    void ClearTracks();

private:
    void PlayNext();
    void Detach();

    Ref<Rig> _skeletonView;

    Rig::Entry _currentTrackEntry;
    std::vector<std::string> _animNames;
    OrderedMap<std::string, float> _weights;
    int _trackToUse = 0;
};

}  // namespace QFN
