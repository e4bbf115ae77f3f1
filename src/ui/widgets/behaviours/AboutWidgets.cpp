/*
 * Fills two small widgets: one shows the player's id and the version line, the other a game's
 * picture with a button that opens its link. The first sets itself up in OnStart, while
 * OurGamesItem waits for its owner to call InitItem.
 */
#include "ui/widgets/behaviours/AboutWidgets.h"

#include "assets/loadable/AsyncImage.h"
#include "core/AppDefinesConverter.h"
#include "core/device/MultiDevice.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/system/Window.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "ui/widgets/text/FloatingTexts.h"

namespace QFN {

void UserIdVersionWidget::Describe(TypeBuilder<UserIdVersionWidget>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_yourUid, _versionText, _userIdButton, _floatingTextEffect, _floatingTextTransform);
}

// Uses no widget state, so it works on any three strings: "1.0.9", "1611" and "abc" give
// "v1.0.9(1611)-abc".
std::string UserIdVersionWidget::VersionLine(std::string_view version, std::string_view build,
                                             std::string_view commit) {
    // The dash only leads into a commit hash; a build without one ends at the build code.
    return commit.empty() ? fmt::format("v{}({})", version, build) : fmt::format("v{}({})-{}", version, build, commit);
}

void UserIdVersionWidget::OnStart() {
    _yourUid->SetText(MultiDevice::GetUserId());
    _versionText->SetText(VersionLine(CurrentBundleVersion::GetVersion(), CurrentBundleVersion::GetBuildCode(),
                                      CurrentBundleVersion::GetCommitHash()));
    ReplaceOnClick(_userIdButton, this, &UserIdVersionWidget::CopyUserId);
}

void UserIdVersionWidget::CopyUserId() {
    // Copies the label and not a fresh id, so the clipboard holds just what the player sees; any
    // words added to the label would be copied with it.
    System<Window>().SetClipboard(_yourUid->GetText());
    _floatingTextEffect->PlayFloatingAnimation(_floatingTextTransform);
}

void OurGamesItem::Describe(TypeBuilder<OurGamesItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_gameImage, _goButton);
}

void OurGamesItem::InitItem(const std::string& imageUrl, std::string link) {
    // The link is captured by value because the tap comes after InitItem has returned.
    ReplaceOnClick(_goButton, this, [link] { System<Window>().OpenUrl(link); });
    _gameImage->Load(imageUrl, "Avatars");
}

}  // namespace QFN
