#pragma once

#include "config_records/Values.h"
#include "core/ui/ContextedUiBehaviour.h"

namespace QFN {

class GenericResourceProvider;
class Rig;

/// Loads a character by its template's name and plays its rig in place, with the skin and the starting animation of
/// its animation data. Owned by its node.
class AsyncLoadableSpineAnimation : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<AsyncLoadableSpineAnimation>& type);

    void Show(std::string assetName, PBConfig::AnimationData animationData, bool refreshLocalTransformData);
    void SetTimeScale(float timeScale);
    void ReleaseCachedAsset();
    void ReleaseAsset();
    [[nodiscard]] Rig* Animation() const { return _animation.Get(); }

private:
    void InitWithContextInternal(IContext& context) override;
    void OnDestroy() override;
    void OnLoaded(const std::shared_ptr<const class Template>& asset, const std::string& assetName);

    float _timeScale = 1;
    Ref<Rig> _animation;
    std::string _requestedAsset;
    PBConfig::AnimationData _animationData;
    bool _refreshLocalTransformData = false;
    GenericResourceProvider* _genericResourceProvider = nullptr;
    std::optional<std::string> _loadedAsset;
};

/// Switches its own node off, for an animation's event.
class SelfDisabler : public Component {
public:
    static void Describe(TypeBuilder<SelfDisabler>& type);
    void Disable();
};

}  // namespace QFN
