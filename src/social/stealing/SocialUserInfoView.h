#pragma once

#include "engine/scene/Component.h"
#include "rpc/SocialMessages.h"

namespace QFN {

class AsyncAvatar;
class Text;

/// Another player in the mascot's views: name, trophies and avatar. A template may leave out the last two.
class SocialUserInfoView : public Component {
public:
    static void Describe(TypeBuilder<SocialUserInfoView>& type);

    void Setup(const RPC::Social::SocialUserInfo& userInfo);

private:
    Ref<Text> _userName;
    Ref<Text> _trophiesNumber;
    Ref<AsyncAvatar> _asyncAvatar;
};

}  // namespace QFN
