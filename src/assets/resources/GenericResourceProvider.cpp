/*
 * Registers the app's shared atlases, materials, templates and audio settings with the resource
 * cache, and looks up sprites in them. CacheResources sets the handles, and the getters read
 * through them, falling back to a general asset search or a plain material while a handle gives
 * nothing. A second provider preloads the sprites that the category config names, and FlagsLoader
 * turns locations and country codes into sprites of the generic atlas.
 */
#include "assets/resources/GenericResourceProvider.h"

#include "config/IConfig.h"
#include "config_tables/CityTables.h"
#include "config_tables/POITables.h"
#include "core/audio/AudioContextSettings.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/audio/AudioMixer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"

namespace QFN {
namespace {

constexpr const char* GenericResKeys[] = {"Mixers/Generic", "Mixers/MasterMixer", "Mixers/Match3",
                                          "Mixers/Music",   "Mixers/Sounds",      "Mixers/Voiceover"};
constexpr const char* CategoryForeground = "CategorySpriteFg_";
constexpr const char* CategoryBackground = "CategorySpriteBg_";

// Copies the material out of the cache, or gives a default one while the handle is empty.
Material OrPlain(const ICachedResource<Material>& handle) {
    const auto material = handle.Get();
    return material ? *material : Material();
}

}  // namespace

// The asset search serves both a sprite that is packed elsewhere and an atlas that is not there
// yet.
std::shared_ptr<const Sprite> SharedAtlas::GetSprite(std::string_view name) const {
    const auto atlas = _atlas.Get();
    auto sprite = atlas ? atlas->GetSprite(name) : nullptr;
    return sprite ? sprite : FindAsset<Sprite>(name);
}

// Looks in the atlas first and then among all assets, as GetSprite does. The two have to stay in
// step, because CurrencyIconsLoader asks here before it fetches a frame.
bool SharedAtlas::HasSprite(std::string_view name) const {
    const auto atlas = _atlas.Get();
    return (atlas && atlas->GetSprite(name)) || System<AssetLibrary>().Contains(AssetKind::Sprite, name);
}

void GenericResourceProvider::CacheResources(IResourceCache& resourceCache) {
    const auto atlas = [&](const char* name) {
        return SharedAtlas(resourceCache.CacheResource<SpriteAtlas>(this, name));
    };
    _genericAtlasCached = atlas("GenericAtlas");
    _currencyAtlasCached = atlas("CurrencyAtlas");
    _genericGameEventAtlasCached = atlas("GenericEventsAtlas");
    _grayOutMaterial = resourceCache.CacheResource<Material>(this, "Sprites-GrayscaleWithAnim");
    _defaultSkeletonMaterial = resourceCache.CacheResource<Material>(this, "SkeletonGraphicDefaultGeneric");

    PreloadedResourcePack.DisposeResources();
    Preload<Template>(resourceCache, {"MapContainerTemplate", "TapHand", "TutorialPrefabR", "HudPrefab", "WalletPrefab",
                                      LoadingIndicator});
    Preload<AudioContextSettings>(resourceCache, {"GenericMusicContextSettings", "GenericSoundsContextSettings",
                                                  "GenericVoiceoverContextSettings"});
    // As plain data: GetPreloaded reads each as whichever class its feature asks for.
    Preload<Data>(resourceCache, {"OverlayEffectSettings", "BannersConfig"});
    for (const char* mixer : GenericResKeys) Preload<AudioMixer>(resourceCache, {mixer});
}

Material GenericResourceProvider::GetGrayedOutMaterial() const { return OrPlain(_grayOutMaterial); }

Material GenericResourceProvider::GetDefaultSkeletonMaterial() const { return OrPlain(_defaultSkeletonMaterial); }

std::shared_ptr<const Sprite> GenericResourceProvider::GetFallbackOfflineAvatar() const {
    return GetDefaultAvatar(FallbackOfflineAvatar);
}

std::shared_ptr<const Sprite> GenericResourceProvider::GetDefaultAvatar(std::string_view avatarName) const {
    return _genericAtlasCached.GetSprite(avatarName);
}

// CacheResources reads _config, so the injection has to come first.
void GenericConfigDependentResourceProvider::OnInitializeByContext(IContext& context) { context.Inject(_config); }

void GenericConfigDependentResourceProvider::CacheResources(IResourceCache& resourceCache) {
    // Comes before the loop, which fills the same pack; afterwards it would dispose of what was
    // just added.
    PreloadedResourcePack.DisposeResources();
    const auto add = [&](const std::string& key, std::string_view sprite) {
        if (sprite.empty()) return;
        PreloadedResourcePack.AddResourceToPreloadWithKey<Sprite>(this, key, std::string(sprite), resourceCache);
    };
    // The prefixes keep the two sprites of a category apart in one pack: uid "park" gives
    // "CategorySpriteFg_park" and "CategorySpriteBg_park", the keys that GetCategorySprites asks
    // for.
    for (const auto& [uid, category] : _config->Get<FBConfig::POICategoryConfig>()) {
        add(CategoryForeground + uid, category.MapPrefabContent());
        add(CategoryBackground + uid, category.MapPrefab());
    }
}

std::pair<std::shared_ptr<const Sprite>, std::shared_ptr<const Sprite>>
GenericConfigDependentResourceProvider::GetCategorySprites(const std::string& categoryUid) const {
    return {GetPreloaded<Sprite>(CategoryForeground + categoryUid),
            GetPreloaded<Sprite>(CategoryBackground + categoryUid)};
}

// The constructor copied the atlas, so a FlagsLoader has to be built after
// GenericResourceProvider::CacheResources has set it.
std::shared_ptr<const Sprite> FlagsLoader::GetFlagByLocationUid(std::string_view locationUid) const {
    const auto location = _config->Get<FBConfig::LocationConfig>().Find(locationUid);
    return location ? _flagsAtlas.GetSprite(location.FlagImage()) : nullptr;
}

// The code "fr" asks for "small_fr", with its letter case unchanged. Without the test, an empty
// code would search for "small_".
std::shared_ptr<const Sprite> FlagsLoader::GetSmallCountryFlag(std::string_view countryCode) const {
    return countryCode.empty() ? nullptr : _flagsAtlas.GetSprite(fmt::format("small_{}", countryCode));
}

}  // namespace QFN
