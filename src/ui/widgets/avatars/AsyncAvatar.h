// The widgets that show a player's picture.
#pragma once

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Asset.h"
#include "ui/widgets/avatars/AvatarInfo.h"

namespace QFN {

class AsyncImage;
class FlagsLoader;
class GenericResourceProvider;
class Image;
class Text;

/// The picture, or the fennec where there is none to be had, and the flag of the player's country. The template
/// `Avatar` has one.
class AsyncAvatar : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<AsyncAvatar>& type);

    void Setup(const AvatarInfo& avatarInfo);
    void SetupAvatar(const std::string& avatarUrl);
    /// An empty one shows no flag.
    void SetupCountry(std::string_view country);
    void ManualStop();

private:
    void InitWithContextInternal(IContext& context) override;
    void UnInitWithContextInternal(IContext*) override { ManualStop(); }

    Ref<AsyncImage> _avatarImage;
    std::string _defaultAvatar = "avatar_fennec";
    Ref<Image> _flagImage;
    Service<FlagsLoader> _flagsLoader;
    Service<GenericResourceProvider> _genericResourceProvider;
};

/// The picture with the player's name.
class SocialAvatar : public Component {
public:
    static void Describe(TypeBuilder<SocialAvatar>& type);

    void Init(const std::string& avatar, std::string_view name, Asset<Sprite> fallbackAvatar);

private:
    Ref<AsyncImage> _image;
    Ref<Text> _nameText;
};

}  // namespace QFN
