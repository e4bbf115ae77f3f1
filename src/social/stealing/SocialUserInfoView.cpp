/*
 * Shows one player's name, trophies and avatar in a template, skipping trophies or avatar where
 * the template has no place for them.
 */
#include "social/stealing/SocialUserInfoView.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "ui/widgets/avatars/AvatarInfo.h"

namespace QFN {

void SocialUserInfoView::Describe(TypeBuilder<SocialUserInfoView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_userName, _trophiesNumber, _asyncAvatar);
    // Has to agree with Setup, which tests these two for null but uses _userName untested.
    type.Optional({"_trophiesNumber", "_asyncAvatar"});
}

void SocialUserInfoView::Setup(const RPC::Social::SocialUserInfo& userInfo) {
    _userName->SetText(userInfo.Name);
    if (_trophiesNumber) _trophiesNumber->SetText(std::to_string(userInfo.Trophies));
    if (_asyncAvatar) _asyncAvatar->Setup(AvatarInfo(userInfo.Avatar, userInfo.Country));
}

}  // namespace QFN
