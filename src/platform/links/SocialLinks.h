// The game's pages on outside services, as their own apps open them.
#pragma once

namespace QFN::SocialLinks {

inline constexpr auto KVRNFacebookFbAppUri = "fb://page/tamsprig";
inline constexpr auto KVRNFacebookGroupFbAppUri = "fb://group/tamsprig.travellers";
inline constexpr auto KVRNInstagramAppUrl = "instagram://user?username=tamsprig";
/// The store page of the studio's other game.
inline constexpr auto CritterluxUrl = "https://play.google.com/store/apps/details?id=com.quillfen.critterlux";

}  // namespace QFN::SocialLinks
