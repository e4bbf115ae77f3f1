#pragma once

#include "engine/animation/ClipPlayer.h"

namespace QFN {

/// Plays one clip when told to, and keeps its last pose. Owned by its node.
class Timeline : public ClipPlayer {
public:
    static void Describe(TypeBuilder<Timeline>& type);

    /// From the start, also when it is playing.
    void Play();
    /// Puts the nodes back to their rest.
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return _isPlaying; }
    [[nodiscard]] float Duration() const { return clip->length; }

    [[nodiscard]] ClipMap Clips() const override { return {{"clip", clip}}; }
    void Preview(std::string_view) override { Play(); }

    SharedClip clip;
    bool playOnEnable = false;
    /// At the clip's end, on Stop, or when it is disabled while playing.
    Signal<> stopped;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayFor(float seconds) override;
    void SamplePose() override;
    void Finish();

    SharedClip _shown;
    Playhead _playhead;
    bool _isPlaying = false;
};

/// A timeline that plays whenever it is switched on: what `motion:` adds to a node.
class Motion : public Timeline {
public:
    Motion() { playOnEnable = true; }
};

}  // namespace QFN
