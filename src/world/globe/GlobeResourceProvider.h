#pragma once

#include "assets/resources/ResourceProviderBase.h"
#include "core/audio/AudioContextSettings.h"
#include "engine/scene/Template.h"

namespace QFN {

/// What the globe screen has ready when it opens. Owned by its view's context.
class GlobeResourceProvider : public ResourceProviderBase {
public:
    static constexpr auto VoiceoverContext = "Audio/GlobeVoiceoverContextSettings";

    void CacheResources(IResourceCache& cache) override {
        Preload<Template>(cache, {"LocationMark", "Globe"});
        Preload<AudioContextSettings>(cache, {VoiceoverContext});
    }
};

}  // namespace QFN
