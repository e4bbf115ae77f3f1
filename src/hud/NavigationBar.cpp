/*
 * Builds a trail of tabs by cloning two template nodes, one for a tab and one for a splitter,
 * under the bar's own node. Setup clears the old trail first, and each clone is remembered in
 * `_gos` so that the next Clear can destroy it.
 */
#include "hud/NavigationBar.h"

#include "assets/loadable/AsyncLoadable.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/behaviours/ButtonBehaviours.h"

namespace QFN {

void UiNavigationBarElementIconAndText::Describe(TypeBuilder<UiNavigationBarElementIconAndText>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_image, _text, _button, _buttonSound);
    type.Optional({"_buttonSound"});
}

void UiNavigationBarElementIconAndText::Fill(const NavigationTabParams& tabParams, IContext*) {
    // A Location tab asks for its image even with an empty name; another tab without a name leaves
    // the image as it is.
    if (tabParams.ScreenType == POIScreenType::Location || !tabParams.IconImageName.empty())
        _image->Show(tabParams.IconImageName);
    _text->SetRawText(tabParams.Name);
    if (!tabParams.PressAction) return;
    // The action is copied into the handler, since `tabParams` may be gone by the time of the
    // press.
    ReplaceOnClick(_button.Get(), this, [action = tabParams.PressAction] { action(); });
    if (!_buttonSound) _buttonSound = GetNode().Get<ButtonSound>();
    if (_buttonSound) _buttonSound->Refresh();
}

void UiNavigationBarControllerIconAndText::Describe(TypeBuilder<UiNavigationBarControllerIconAndText>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_navigationBarElement, _splitter);
}

void UiNavigationBarControllerIconAndText::Setup(const std::vector<NavigationTabParams>& iconAndTextList) {
    Clear();
    // Splitters go only between tabs, so three tabs make five nodes and one tab makes no splitter.
    for (size_t i = 0; i < iconAndTextList.size(); ++i) {
        if (i > 0) CreateSplitter();
        CreateNavigationBarElement(iconAndTextList[i]);
    }
}

void UiNavigationBarControllerIconAndText::Clear() {
    for (const auto& node : _gos)
        if (node) node->Destroy();
    _gos.clear();
}

void UiNavigationBarControllerIconAndText::CreateNavigationBarElement(const NavigationTabParams& tabParams) {
    CreateElement(*_navigationBarElement).Require<UiNavigationBarElementIconAndText>().Fill(tabParams, _context);
}

void UiNavigationBarControllerIconAndText::CreateSplitter() { CreateElement(*_splitter); }

Node& UiNavigationBarControllerIconAndText::CreateElement(const Node& original) {
    Node& element = original.Clone(&GetNode());
    // A template may be kept inactive, and its clone would then stay unseen without this.
    element.SetActive(true);
    _gos.emplace_back(&element);
    return element;
}

}  // namespace QFN
