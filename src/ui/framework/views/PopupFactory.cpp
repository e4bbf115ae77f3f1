/*
 * Builds generic pop-ups out of templates: a window, a content body inside it and a row of buttons
 * inside the body. The factory methods make the window, set the texts, move the body in and then
 * add the row at the body's anchor. Window and buttons share one callback, which gets the index of
 * the button pressed. The rest are small components: a presenter that slides in and out, a canvas
 * helper, and one that hides an object while a modal is shown.
 */
#include "ui/framework/views/PopupFactory.h"

#include "base/Log.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/actions/SmallBehaviours.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {
namespace {

template <class T>
T& Make(const char* name, Node* parent) {
    return Asset<Template>(name)->Instantiate<T>(parent);
}

// An empty title or description is not set, which leaves the text that the template came with. The
// body is handed in ready made, so a caller can bring its own.
GenericPopupController& MakeWindow(std::string_view title, std::string_view description,
                                   GenericPopupContentController& body, Node* parent) {
    GenericPopupController& window = PopupFactory::CreatePopup(parent);
    if (!title.empty()) window.setTitle(title);
    if (!description.empty()) body.setContentText(description);
    window.setContentHolder(body);
    return window;
}

}  // namespace

void IPopupButtonController::Describe(TypeBuilder<IPopupButtonController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(buttons, texts);
}

void IPopupButtonController::setFont(const Asset<Font>& font) {
    for (const auto& text : texts) text->GetText().font = font;
}

// Text, button and answer go by the same index: with two ids, the second fills texts[1] and
// buttons[1] and answers 1. The template needs at least as many buttons and texts as there are
// ids, or at() throws. A backIndex outside the range, such as -1, gives no button the back-button
// component.
void IPopupButtonController::Connect(std::initializer_list<std::string_view> textIds, int backIndex,
                                     const OnButtonPressed& onButtonPressed) {
    for (int index = 0; index < std::ssize(textIds); ++index) {
        texts.at(index)->SetTextId(textIds.begin()[index]);
        // Each handler takes its own copy of the callback, as the reference that was passed in may
        // be gone by the time of the click.
        if (onButtonPressed) buttons.at(index)->onClick.Add(this, [onButtonPressed, index] { onButtonPressed(index); });
        if (index == backIndex) buttons.at(index)->GetNode().Add<InvokeButtonClickOnBackButtonPress>();
    }
}

GenericPopupSingleButtonController& GenericPopupSingleButtonController::Create(Node* parent,
                                                                               std::string_view buttonText,
                                                                               const OnButtonPressed& onButtonPressed) {
    auto& row = Make<GenericPopupSingleButtonController>("GenericPopup_SingleButton_P", parent);
    // The single button has index 0 and is also the one for the back button.
    row.Connect({buttonText}, 0, onButtonPressed);
    return row;
}

void GenericPopupSinglePayButtonController::Describe(TypeBuilder<GenericPopupSinglePayButtonController>& type) {
    type.Extends<IPopupButtonController>();
    QFN_MEMBERS(priceText);
}

GenericPopupSinglePayButtonController& GenericPopupSinglePayButtonController::Create(
    Node* parent, std::string_view buttonText, const PopupPrice& price, const OnButtonPressed& onButtonPressed) {
    auto& row = Make<GenericPopupSinglePayButtonController>("GenericPopup_SinglePayButton_P", parent);
    // The -1 leaves the back button without effect on this row, so that it cannot press the button
    // that pays.
    row.Connect({buttonText}, -1, onButtonPressed);
    // Shows one amount: the regular price if it is at least 1, else the premium one. Regular 100
    // with premium 5 shows 100, and regular 0 with premium 5 shows 5.
    row.priceText->SetText(std::to_string(price.GetOr(price.GetOr("regular") >= 1 ? "regular" : "premium")));
    return row;
}

// Inverting picks another template and nothing else: button1Name still belongs to index 0 and
// button2Name to index 1, so callers read the answers in the same way for both layouts.
GenericPopupDualButtonController& GenericPopupDualButtonController::Create(Node* parent, std::string_view button1Name,
                                                                           std::string_view button2Name,
                                                                           int cancelButtonIndex,
                                                                           const OnButtonPressed& onButtonPressed,
                                                                           bool buttonsInverted) {
    auto& row = Make<GenericPopupDualButtonController>(
        buttonsInverted ? "GenericPopup_DualButtonInv_P" : "GenericPopup_DualButton_P", parent);
    row.Connect({button1Name, button2Name}, cancelButtonIndex, onButtonPressed);
    return row;
}

void GenericPopupContentController::Describe(TypeBuilder<GenericPopupContentController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(contentText, buttonsAnchor);
}

GenericPopupContentController& GenericPopupContentController::Create() {
    // Made without a parent, because its window may not exist yet; setContentHolder moves it in
    // later.
    return Make<GenericPopupContentController>("GenericPopupContent_P", nullptr);
}

void GenericPopupContentController::setContentText(std::string_view text, TextArgs args) {
    if (!contentText)
        return Log::Error("refference didn't set: [LocalizedText.contentText] in GenericPopupContentController");
    contentText->SetTextId(text, std::move(args));
}

void GenericPopupController::Describe(TypeBuilder<GenericPopupController>& type) {
    type.Extends<Component>();
    // WindowButtonPressed is a method, yet it is registered here along with the fields.
    QFN_MEMBERS(titleText, headerIconT, innerWindow, WindowButtonPressed);
}

// Keeps the answer that a press on the window itself will give. Until this is called, such a press
// does nothing.
void GenericPopupController::setupWindowButton(OnButtonPressed callback, int index) {
    onButtonPressed = std::move(callback);
    code = index;
}

void GenericPopupController::WindowButtonPressed() {
    if (onButtonPressed) onButtonPressed(code);
}

void GenericPopupController::setTitle(std::string_view title, TextArgs args) {
    titleText->SetTextId(title, std::move(args));
}

void GenericPopupController::setHeaderFont(const Asset<Font>& font) { titleText->GetText().font = font; }

void GenericPopupController::setHeaderIcon(std::string_view iconPrefabName) {
    const auto icon = FindAsset<Template>(iconPrefabName);
    // An unknown icon name leaves the header as it was, with the icon's holder not switched on.
    if (!icon) return;
    headerIconT->SetActive(true);
    icon->Instantiate(headerIconT);
}

void GenericPopupController::setContentHolder(GenericPopupContentController& contentHolder) {
    // Moves the body under innerWindow; a row of buttons attached to the body's anchor moves along
    // with it.
    contentHolder.GetNode().SetParent(innerWindow);
    _contentHolder = &contentHolder;
}

GenericPopupController& PopupFactory::CreatePopup(Node* parent) {
    return Make<GenericPopupController>("GenericPopup_P", parent);
}

GenericPopupController& PopupFactory::CreateSingleButtonPopup(std::string_view title, std::string_view description,
                                                              const OnButtonPressed& onButtonPressed, Node* parent,
                                                              std::string_view buttonText,
                                                              const std::optional<PopupPrice>& okayPressPrice,
                                                              GenericPopupContentController& body) {
    GenericPopupController& window = MakeWindow(title, description, body, parent);
    // The window answers 0, the same as the one button, so the callback cannot tell the two
    // presses apart.
    window.setupWindowButton(onButtonPressed, 0);
    // It is the presence of a price that chooses the paying row, not its amount: a price of 0
    // still gets it.
    if (okayPressPrice) {
        window.SetButtonsController(GenericPopupSinglePayButtonController::Create(body.buttonsAnchor, buttonText,
                                                                                  *okayPressPrice, onButtonPressed));
    } else {
        window.SetButtonsController(
            GenericPopupSingleButtonController::Create(body.buttonsAnchor, buttonText, onButtonPressed));
    }
    return window;
}

GenericPopupController& PopupFactory::CreateDualButtonPopup(std::string_view title, std::string_view description,
                                                            const OnButtonPressed& onButtonPressed, Node* parent,
                                                            int cancelButtonIndex, std::string_view button1Text,
                                                            std::string_view button2Text, bool buttonsInverted,
                                                            GenericPopupContentController& body) {
    GenericPopupController& window = MakeWindow(title, description, body, parent);
    // A press on the window itself answers like the second button, with index 1.
    window.setupWindowButton(onButtonPressed, 1);
    window.SetButtonsController(GenericPopupDualButtonController::Create(
        body.buttonsAnchor, button1Text, button2Text, cancelButtonIndex, onButtonPressed, buttonsInverted));
    return window;
}

void PopupManager::Describe(TypeBuilder<PopupManager>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_root);
    // The other components here list no optional members; this one may be without its _root.
    type.Optional({"_root"});
}

// The size is read from the canvas on this component's own node, so the two belong on the same
// node.
Vec2 PopupManager::GetCanvasScalerResolution() const { return GetNode().Require<Canvas>().ReferenceSize(); }

void GenericPopupViewPresenter::Describe(TypeBuilder<GenericPopupViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_actionButton);
}

void GenericPopupViewPresenter::InitView() {
    // Slides the pop-up to its final height; OnHide sends it back to the start over the same time.
    Tweens::MoveLocalY(GetNode(), FINAL_POS_Y, DURATION);
    ReplaceOnClick(_actionButton, this, [this] { OnAtionButtonClicked(); });
}

void GenericPopupViewPresenter::OnHide() { Tweens::MoveLocalY(GetNode(), START_POS_Y, DURATION); }

void HideIfPopup::Describe(TypeBuilder<HideIfPopup>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_objectToHide);
}

void HideIfPopup::Init(Service<IModalsManager> modalsManager) {
    _modalsManager = std::move(modalsManager);
    // Hidden at first, so that the object does not show before the first Update has asked the
    // manager.
    _objectToHide->SetActive(false);
}

void HideIfPopup::Update() {
    // Asks anew at each update instead of listening for changes. Before Init there is no manager,
    // and the object is left as it is.
    if (_modalsManager) _objectToHide->SetActive(!_modalsManager->IsShowingAModal());
}

}  // namespace QFN
