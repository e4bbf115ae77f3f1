#pragma once

#include <cstdlib>

#include "engine/system/FileSystem.h"

namespace QFN {

/// Has the next sound device that the test opens write what it plays into the file `heard`, as raw samples.
struct DiskAudio {
    DiskAudio() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
    }

    const TemporaryFolder folder;
    const Path heard = folder.path / "heard.raw";
};

}  // namespace QFN
