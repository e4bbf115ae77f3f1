/*
 * Plays one clip through a playhead and a bound pose. Play and Stop reset that shared state,
 * PlayFor carries the playhead from stop to stop, and SamplePose reads it. Ending in whatever way
 * goes through Finish, while a restart by Play reports no end.
 */
#include "engine/animation/Timeline.h"

#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void Timeline::Describe(TypeBuilder<Timeline>& type) {
    type.Extends<ClipPlayer>();
    QFN_MEMBERS(clip, playOnEnable, Play, Stop);
}

void Timeline::Play() {
    Interrupt();
    Invalidate();
    _shown = clip;
    _pose.Bind(GetNode(), _shown);
    _playhead = Playhead(*_shown, _shown->loop);
    _isPlaying = true;
}

void Timeline::Stop() {
    Interrupt();
    _shown = {};
    _playhead = {};
    _pose.Reset();
    Finish();
}

void Timeline::OnEnable() {
    ClipPlayer::OnEnable();
    if (playOnEnable) Play();
}

void Timeline::OnDisable() {
    ClipPlayer::OnDisable();
    _shown = {};
    _playhead = {};
    _pose.ResetRelative();
    Finish();
}

void Timeline::PlayFor(float seconds) {
    if (!_shown.clip || !IsMoving(*_shown, _playhead)) return;
    Invalidate();
    for (const uint64_t epoch = Epoch(); MayGoOn(epoch);) {
        const auto stop = _playhead.Advance(seconds);
        if (!stop) return;
        if (stop->event) Fire(*stop->event);
        if (!stop->lapEnded || !_playhead.IsFinished()) continue;
        // Comes before Finish, so the handlers of `stopped` run after the last pose.
        WritePose();
        Finish();
    }
}

void Timeline::SamplePose() { _pose.Sample(*_shown, _playhead.LapTime(), _playhead.TotalTime()); }

void Timeline::Finish() {
    // The flag falls before the signal goes out, so a handler may call Play and its new `true`
    // survives.
    if (std::exchange(_isPlaying, false)) stopped.EmitGuarded("The end of a timeline");
}

}  // namespace QFN
