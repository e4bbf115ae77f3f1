#pragma once

#include "base/Log.h"
#include "engine/runtime/Runtime.h"

namespace QFN {

/// A runtime to step, the log, and a place to note what happened in which order.
class CoreTest : public testing::Test, public Object {
public:
    void Frames(int count) {
        while (count-- > 0) runtime.Step();
    }
    void Play(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

    /// A callback that adds to the story.
    auto Note(std::string text) {
        return [this, text] { story += text; };
    }
    std::string Told() { return std::exchange(story, {}); }

    std::string story;
    Runtime runtime;
    Log::Capture log;
};

}  // namespace QFN
