/*
 * Puts a player's picture into an AsyncImage, with a fallback sprite for when it can't be had, and
 * sets the country's flag. Both widgets ask IsShown before they load an address they were given.
 * AsyncAvatar then loads its default avatar in place of a refused one and takes its fallback from
 * an injected service, while SocialAvatar starts no load at all and shows the sprite its caller
 * passed.
 */
#include "ui/widgets/avatars/AsyncAvatar.h"

#include "account/profile/DefaultAvatars.h"
#include "assets/images/PlayerPictures.h"
#include "assets/loadable/AsyncImage.h"
#include "assets/resources/GenericResourceProvider.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "util/Countries.h"

namespace QFN {
namespace {

constexpr auto AvatarsTag = "Avatars";

/// One of the game's own avatars, or a picture on its own server: an address that another player chose is never
/// fetched.
bool IsShown(std::string_view avatar) {
    // A built-in name has to match exactly, case included; everything else is left to the server
    // check.
    return std::ranges::count(DefaultAvatars::Names, avatar) > 0 || PlayerPictures::IsOwnServerFile(avatar);
}

}  // namespace

void AsyncAvatar::Describe(TypeBuilder<AsyncAvatar>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_avatarImage, _defaultAvatar, _flagImage);
    type.Optional({"_flagImage"});
}

// Setting up the picture or the flag needs these services, which is why SetupAvatar and
// SetupCountry both begin with LazyInit.
void AsyncAvatar::InitWithContextInternal(IContext& context) { context.Inject(_flagsLoader, _genericResourceProvider); }

void AsyncAvatar::Setup(const AvatarInfo& avatarInfo) {
    SetupAvatar(avatarInfo.AvatarUrl);
    SetupCountry(avatarInfo.Country);
}

void AsyncAvatar::SetupAvatar(const std::string& avatarUrl) {
    LazyInit();
    if (!_avatarImage)
        return BDebug::LogError(LogCat::General, "AsyncImage is not setup for AsyncAvatar: {}", GetNode().name);
    _avatarImage->Load(IsShown(avatarUrl) ? avatarUrl : _defaultAvatar, AvatarsTag,
                       Bind(this, [this](const std::string&) {
                           // Runs later than SetupAvatar, so it is bound to this widget, whose
                           // members it uses.
                           _avatarImage->ReplaceSprite(_genericResourceProvider->GetFallbackOfflineAvatar());
                       }));
}

void AsyncAvatar::SetupCountry(std::string_view country) {
    LazyInit();
    if (!_flagImage) return;
    // A row of a list is used again for another player: one without a country must not keep the last one's flag.
    if (country.empty() || !_flagsLoader) {
        _flagImage->sprite = {};
        return;
    }
    // The country may come as a name as well as a code, so it is converted before the loader gets
    // it.
    _flagImage->sprite = _flagsLoader->GetSmallCountryFlag(Util::ConvertCountryNameToCountryCode(country));
}

void AsyncAvatar::ManualStop() {
    // Also runs when the context is taken away, by which time the image may be unlinked.
    if (_avatarImage) _avatarImage->Stop();
}

void SocialAvatar::Describe(TypeBuilder<SocialAvatar>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_image, _nameText);
}

void SocialAvatar::Init(const std::string& avatar, std::string_view name, Asset<Sprite> fallbackAvatar) {
    _nameText->SetText(name);
    if (!IsShown(avatar)) {
        // A load begun for an earlier player may still be under way and could replace the fallback
        // when it ends.
        _image->Stop();
        return _image->ReplaceSprite(fallbackAvatar.Shared());
    }
    // The callback holds its own copy of the fallback, since it can run after Init has returned.
    _image->Load(avatar, AvatarsTag, Bind(this, [this, fallbackAvatar](const std::string&) {
                     _image->ReplaceSprite(fallbackAvatar.Shared());
                 }));
}

}  // namespace QFN
