#include "world/map/markers/PlayerPin.h"

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "engine/runtime/TypeBuilder.h"
#include "ui/widgets/avatars/AsyncAvatar.h"

namespace QFN {

void PlayerPin::Describe(TypeBuilder<PlayerPin>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_avatar);
}

void PlayerPin::InitWithContextInternal(IContext& context) { _accountManager = context.TryResolve<IAccountManager>(); }

void PlayerPin::OnEnable() {
    LazyInit();
    Refresh();
}

// The profile tells no one of a new picture: the pin looks each frame, which costs a comparison of two short texts.
void PlayerPin::Update() { Refresh(); }

void PlayerPin::Refresh() {
    if (!_accountManager || !_avatar) return;
    const std::string& avatar = _accountManager->Profile().Avatar();
    if (_shown && avatar == _shownAvatar) return;
    _shown = true;
    _shownAvatar = avatar;
    // The player's own picture, without the flag that tells other players apart.
    _avatar->SetupAvatar(avatar);
}

}  // namespace QFN
