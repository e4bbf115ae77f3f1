#include "core/motion/SkeletonUiRandomPlayer.h"

#include "base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "util/EnumerableExtensions.h"

namespace QFN {

void SkeletonUiRandomPlayer::Describe(TypeBuilder<SkeletonUiRandomPlayer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_skeletonView);
}

void SkeletonUiRandomPlayer::PlayRandomSequentialMix(std::vector<std::string> animNames,
                                                     const std::vector<float>& weights, int track) {
    StopMetaTrack();
    _trackToUse = track;
    _animNames = std::move(animNames);
    for (size_t i = 0; i < std::min(weights.size(), _animNames.size()); ++i) _weights[_animNames[i]] = weights[i];
    if (!_skeletonView->IsEnabled()) return;
    // The shared generator is not reseeded from the game's clock here: what is drawn after it, boards too, would then
    // follow the seconds since the start.
    PlayNext();
}

void SkeletonUiRandomPlayer::StopMetaTrack() {
    Detach();
    _animNames.clear();
    _weights.clear();
    _trackToUse = 0;
}

void SkeletonUiRandomPlayer::ClearTracks() {
    if (_skeletonView) _skeletonView->ClearTracks();
}

void SkeletonUiRandomPlayer::PlayNext() {
    const auto weightOf = [this](const std::string& name) { return _weights.GetOr(name); };
    const std::string name = _weights.empty() ? GetRandomItem(_animNames) : GetRandomItemByWeight(_animNames, weightOf);
    Detach();
    if (!_skeletonView->HasAnimation(name)) return Log::Error("Can not find animation {} in {}", name, GetNode().name);
    // On track 0 the new animation replaces the old one anyway, and blends from it.
    if (_trackToUse != 0) _skeletonView->ClearTrack(0);
    _currentTrackEntry = _skeletonView->SetAnimation(_trackToUse, name, false);
    _currentTrackEntry->completed.Add(this, &SkeletonUiRandomPlayer::PlayNext);
}

void SkeletonUiRandomPlayer::Detach() {
    if (const auto entry = std::exchange(_currentTrackEntry, nullptr)) entry->completed.RemoveAll(this);
}

}  // namespace QFN
