#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Data.h"
#include "base/Math.h"
#include "engine/animation/Ease.h"

namespace QFN {

/// A call that a clip makes when it passes a time.
struct ClipEvent {
    /// The built-in event that plays the sound named by its argument.
    static constexpr std::string_view Sound = "sound";

    float time = 0;
    /// The node whose components are called; empty for the player's own.
    std::string target;
    std::string name;
    std::vector<Data> arguments;
};

/// One property of some nodes over time.
struct ClipTrack {
    struct Key {
        float time = 0;
        Vec4 value{};
        /// Of the way from the key before.
        Ease ease = Ease::InOutSine;
        /// In place of `value`, for a field that is no number: a sprite's name, a text.
        std::string text;
    };

    /// `lapTime` starts again with each loop of the clip, and `totalTime` does not.
    [[nodiscard]] float TimeWithin(float lapTime, float totalTime) const;
    [[nodiscard]] Vec4 ValueAt(float time) const;
    [[nodiscard]] const Key& KeyAt(float time) const;

    /// A path for Node::Find, in which names may end in `*`; empty for the player's own node.
    std::string target;
    /// Empty for the node itself or, failing that, the first of its components that has the field.
    std::string component;
    std::string field;
    /// In order of time, and never empty.
    std::vector<Key> keys;
    /// How much later than the first of several targets the last one starts.
    float spread = 0;
    /// Above 0, the track repeats by itself from `loopStart`.
    float loopLength = 0;
    float loopStart = 0;
};

/// Tracks and events, read from the notation of docs/motion.md. Shared by all who play it, and never changed.
struct Clip {
    /// Throws DataError.
    [[nodiscard]] static Clip Read(const Data& written);

    std::vector<ClipTrack> tracks;
    /// In order of time.
    std::vector<ClipEvent> events;
    float length = 0;
    bool loop = false;
    /// The keys that make a clip a state (`next`, `to`, `when`...), for the player to read.
    Data settings;
};

/// A clip as a component's field. Instances of a template share the reading of it.
struct SharedClip {
    [[nodiscard]] static SharedClip FromData(const Data& written);

    const Clip& operator*() const;
    const Clip* operator->() const { return &**this; }

    std::shared_ptr<const Clip> clip;
};

using ClipMap = OrderedMap<std::string, SharedClip>;

/// How far one playing of a clip has come. Whoever owns it keeps the clip alive.
class Playhead {
public:
    /// What Advance stopped for.
    struct Stop {
        const ClipEvent* event = nullptr;
        bool lapEnded = false;
    };

    Playhead() = default;
    /// Events before `startTime` are skipped.
    Playhead(const Clip& clip, bool loop, float startTime = 0);

    /// Moves on, taking from `seconds` what it uses, but only as far as the next event or the end of a lap. Nothing
    /// once the seconds are used up. Callers loop, so they handle each stop with no playhead code on the stack.
    std::optional<Stop> Advance(float& seconds);

    [[nodiscard]] float LapTime() const { return _lapTime; }
    /// Runs on after the end.
    [[nodiscard]] double TotalTime() const { return _totalTime; }
    [[nodiscard]] bool IsFinished() const { return _finished; }

private:
    const Clip* _clip = nullptr;
    bool _loop = false, _finished = false;
    float _lapTime = 0;
    double _totalTime = 0;
    size_t _nextEvent = 0;
};

}  // namespace QFN
