#include "ui/widgets/behaviours/AboutWidgets.h"

#include "assets/loadable/AsyncImage.h"
#include "core/AppDefinesConverter.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/system/Window.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "platform/device/MultiDevice.h"
#include "ui/widgets/text/FloatingTexts.h"

namespace QFN {

void UserIdVersionWidget::Describe(TypeBuilder<UserIdVersionWidget>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_yourUid, _versionText, _userIdButton, _floatingTextEffect, _floatingTextTransform);
}

void UserIdVersionWidget::OnStart() {
    _yourUid->SetText(MultiDevice::GetUserId());
    _versionText->SetText(fmt::format("v{}({})-{}", CurrentBundleVersion::GetVersion(),
                                      CurrentBundleVersion::GetBuildCode(), CurrentBundleVersion::GetCommitHash()));
    ReplaceOnClick(_userIdButton, this, &UserIdVersionWidget::CopyUserId);
}

void UserIdVersionWidget::CopyUserId() {
    System<Window>().SetClipboard(_yourUid->GetText());
    _floatingTextEffect->PlayFloatingAnimation(_floatingTextTransform);
}

void OurGamesItem::Describe(TypeBuilder<OurGamesItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_gameImage, _goButton);
}

void OurGamesItem::InitItem(const std::string& imageUrl, std::string link) {
    ReplaceOnClick(_goButton, this, [link] { System<Window>().OpenUrl(link); });
    _gameImage->Load(imageUrl, "Avatars");
}

}  // namespace QFN
