#pragma once

#include "assets/resources/ResourceProviderBase.h"
#include "engine/render/Material.h"

namespace QFN {

class IConfig;
struct Sprite;
struct SpriteAtlas;

/// One of the app-wide atlases. A sprite is packed only once, so one that lies in another atlas is found there.
class SharedAtlas {
public:
    SharedAtlas() = default;
    explicit SharedAtlas(ICachedResource<SpriteAtlas> atlas) : _atlas(std::move(atlas)) {}

    /// Null, silently, if there is none.
    [[nodiscard]] std::shared_ptr<const Sprite> GetSprite(std::string_view name) const;
    /// Whether there is one, without counting a miss: for probing optional sprites such as animation frames.
    [[nodiscard]] bool HasSprite(std::string_view name) const;

private:
    ICachedResource<SpriteAtlas> _atlas;
};

class IOfflineAvatarProvider {
public:
    virtual ~IOfflineAvatarProvider() = default;
    [[nodiscard]] virtual std::shared_ptr<const Sprite> GetFallbackOfflineAvatar() const = 0;
    [[nodiscard]] virtual std::shared_ptr<const Sprite> GetDefaultAvatar(std::string_view avatarName) const = 0;
};

/// The resources that the whole app shares, and the provider to ask for any other on demand. Owned by the global
/// context.
class GenericResourceProvider : public ResourceProviderBase, public IOfflineAvatarProvider {
public:
    static constexpr std::string_view FallbackOfflineAvatar = "avatar_fennec";
    static constexpr std::string_view DefaultAutoAvatar = "avatar_fennec";
    /// The template that stands in for a picture while it loads.
    static constexpr const char* LoadingIndicator = "ImageLoadingActivity_P";

    void CacheResources(IResourceCache& resourceCache) override;

    [[nodiscard]] const SharedAtlas& GetGenericAtlas() const { return _genericAtlasCached; }
    [[nodiscard]] const SharedAtlas& GetFlagAtlas() const { return _genericAtlasCached; }
    [[nodiscard]] const SharedAtlas& GetCharactersAtlas() const { return _genericAtlasCached; }
    [[nodiscard]] const SharedAtlas& GetCurrencyAtlas() const { return _currencyAtlasCached; }
    [[nodiscard]] const SharedAtlas& GetGenericEventsAtlas() const { return _genericGameEventAtlasCached; }
    /// Plain until the cache has loaded them.
    [[nodiscard]] Material GetGrayedOutMaterial() const;
    [[nodiscard]] Material GetDefaultSkeletonMaterial() const;

    std::shared_ptr<const Sprite> GetFallbackOfflineAvatar() const override;
    std::shared_ptr<const Sprite> GetDefaultAvatar(std::string_view avatarName) const override;

private:
    SharedAtlas _genericAtlasCached, _currencyAtlasCached, _genericGameEventAtlasCached;
    ICachedResource<Material> _grayOutMaterial, _defaultSkeletonMaterial;
};

/// The app-wide resources that configs name. Owned by the global context.
class GenericConfigDependentResourceProvider : public ResourceProviderBase {
public:
    void CacheResources(IResourceCache& resourceCache) override;

    /// The icon of a category of points of interest, and its background. Either may be null.
    [[nodiscard]] std::pair<std::shared_ptr<const Sprite>, std::shared_ptr<const Sprite>> GetCategorySprites(
        const std::string& categoryUid) const;

private:
    void OnInitializeByContext(IContext& context) override;

    Service<IConfig> _config;
};

/// Flags of cities and countries. Owned by the app context.
class FlagsLoader : public Object {
public:
    FlagsLoader(Service<IConfig> config, const GenericResourceProvider& genericResourceProvider)
        : _flagsAtlas(genericResourceProvider.GetFlagAtlas()), _config(std::move(config)) {}

    /// Both are null for what is empty or unknown.
    [[nodiscard]] std::shared_ptr<const Sprite> GetFlagByLocationUid(std::string_view locationUid) const;
    [[nodiscard]] std::shared_ptr<const Sprite> GetSmallCountryFlag(std::string_view countryCode) const;

private:
    SharedAtlas _flagsAtlas;
    Service<IConfig> _config;
};

/// Portraits of the story's characters. Owned by the app context.
class CharactersIconsLoader : public Object {
public:
    explicit CharactersIconsLoader(const GenericResourceProvider& genericResourceProvider)
        : _atlas(genericResourceProvider.GetCharactersAtlas()) {}

    [[nodiscard]] std::shared_ptr<const Sprite> GetCharacterSprite(std::string_view uid) const {
        return _atlas.GetSprite(uid);
    }

private:
    SharedAtlas _atlas;
};

}  // namespace QFN
