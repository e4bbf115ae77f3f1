/*
 * Loads a character template by name, places a copy under its own node and starts its animation.
 * Show stores the settings, starts the load and leaves the rest to OnLoaded, which applies them
 * when the template arrives. Two things are released separately: the cached template, tracked by
 * _loadedAsset, and the children made from it.
 */
#include "liveops/quests/AsyncLoadableSpineAnimation.h"

#include "assets/resources/GenericResourceProvider.h"
#include "engine/animation/Rig.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"

namespace QFN {

void AsyncLoadableSpineAnimation::Describe(TypeBuilder<AsyncLoadableSpineAnimation>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_timeScale);
}

void AsyncLoadableSpineAnimation::InitWithContextInternal(IContext& context) {
    _genericResourceProvider = context.Link<GenericResourceProvider>();
}

void AsyncLoadableSpineAnimation::Show(std::string assetName, PBConfig::AnimationData animationData,
                                       bool refreshLocalTransformData) {
    // Has to come first, because the load below needs the provider that initialization links.
    LazyInit();
    _requestedAsset = assetName;
    _animationData = std::move(animationData);
    _refreshLocalTransformData = refreshLocalTransformData;
    // Lets go of the previous template's cache entry only; its character stays on the node until
    // OnLoaded replaces it.
    ReleaseCachedAsset();
    _genericResourceProvider->CacheAndLoadAsync<Template>(this, assetName)
        .Then(this, [this, assetName](const std::shared_ptr<const Template>& asset) { OnLoaded(asset, assetName); })
        .Catch(this, [assetName](const std::exception& error) {
            BDebug::LogError(LogCat::Skeleton, "Couldn't load the animation {}: {}", assetName, error.what());
        });
    // Recorded when the load starts, not when it ends, so a following Show or OnDestroy also
    // releases a load still under way.
    _loadedAsset = assetName;
}

void AsyncLoadableSpineAnimation::OnLoaded(const std::shared_ptr<const Template>& asset, const std::string& assetName) {
    // Clears the node before the checks, so a missing template leaves it empty rather than with
    // the old character.
    ReleaseAsset();
    if (!asset) return BDebug::LogError(LogCat::Skeleton, "Missing animation asset {}", assetName);
    Node& made = asset->Instantiate(&GetNode());
    Rig* rig = made.GetInChildren<Rig>(true);
    if (!rig) {
        made.Destroy();
        return BDebug::LogError(LogCat::Skeleton, "The asset {} has no skeletal animation", assetName);
    }
    if (_refreshLocalTransformData) {
        made.SetScale(Vec2{1, 1});
        made.SetPosition(Vec2{});
    }
    if (!_animationData.Skin.empty()) rig->SetSkin(_animationData.Skin);
    // An unknown start animation is skipped, and the character is still kept.
    if (rig->HasAnimation(_animationData.StartAnimation)) {
        rig->SetToSetupPose();
        rig->SetAnimation(0, _animationData.StartAnimation, true);
    }
    _animation = rig;
    // Picks up a speed that was set while this template was loading.
    rig->speed = _timeScale;
}

void AsyncLoadableSpineAnimation::SetTimeScale(float timeScale) {
    _timeScale = timeScale;
    if (_animation) _animation->speed = timeScale;
}

void AsyncLoadableSpineAnimation::ReleaseAsset() {
    // Loops over a copy, because destroying a child can change the node's own list. Everything
    // under the node goes, not just what OnLoaded made.
    for (Node* child : std::vector(GetNode().Children())) child->Destroy();
    _animation = {};
}

void AsyncLoadableSpineAnimation::ReleaseCachedAsset() {
    if (_loadedAsset && _genericResourceProvider) _genericResourceProvider->ReleaseCached(*_loadedAsset);
    _loadedAsset.reset();
}

void AsyncLoadableSpineAnimation::OnDestroy() {
    ReleaseCachedAsset();
    ContextedUiBehaviour::OnDestroy();
}

void SelfDisabler::Disable() { GetNode().SetActive(false); }

void SelfDisabler::Describe(TypeBuilder<SelfDisabler>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(Disable);
}

}  // namespace QFN
