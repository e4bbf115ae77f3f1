#pragma once

// Plain windows that stand outside the modals manager: whoever makes one destroys it.

#include "base/Math.h"
#include "base/OrderedMap.h"
#include "core/localization/TextFormat.h"
#include "engine/runtime/Asset.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class Font;
class IModalsManager;
class LocalizedTextPro;
class Text;

/// Gets the index of the button. Make it with Bind.
using OnButtonPressed = std::function<void(int)>;
/// Amounts by currency.
using PopupPrice = OrderedMap<std::string, int64_t>;

/// A row of buttons, which report their places in it.
class IPopupButtonController : public Component {
public:
    static void Describe(TypeBuilder<IPopupButtonController>& type);

    void setFont(const Asset<Font>& font);

protected:
    /// The back key clicks the button of `backIndex`, if there is one.
    void Connect(std::initializer_list<std::string_view> textIds, int backIndex,
                 const OnButtonPressed& onButtonPressed);

private:
    std::vector<Ref<Button>> buttons;
    std::vector<Ref<LocalizedTextPro>> texts;
};

class GenericPopupSingleButtonController : public IPopupButtonController {
public:
    static GenericPopupSingleButtonController& Create(Node* parent, std::string_view buttonText,
                                                      const OnButtonPressed& onButtonPressed);
};

class GenericPopupSinglePayButtonController : public IPopupButtonController {
public:
    static void Describe(TypeBuilder<GenericPopupSinglePayButtonController>& type);
    static GenericPopupSinglePayButtonController& Create(Node* parent, std::string_view buttonText,
                                                         const PopupPrice& price,
                                                         const OnButtonPressed& onButtonPressed);

private:
    Ref<Text> priceText;
};

class GenericPopupDualButtonController : public IPopupButtonController {
public:
    static GenericPopupDualButtonController& Create(Node* parent, std::string_view button1Name,
                                                    std::string_view button2Name, int cancelButtonIndex,
                                                    const OnButtonPressed& onButtonPressed, bool buttonsInverted);
};

/// A window's body.
class GenericPopupContentController : public Component {
public:
    static void Describe(TypeBuilder<GenericPopupContentController>& type);
    static GenericPopupContentController& Create();

    void setContentText(std::string_view text, TextArgs args = {});

    Ref<Node> buttonsAnchor;

private:
    Ref<LocalizedTextPro> contentText;
};

class GenericPopupController : public Component {
public:
    static void Describe(TypeBuilder<GenericPopupController>& type);

    /// What the window's own button reports.
    void setupWindowButton(OnButtonPressed callback, int index);
    void setupWindowButton(int index) { code = index; }
    void WindowButtonPressed();
    void setTitle(std::string_view title, TextArgs args = {});
    void setHeaderFont(const Asset<Font>& font);
    void setButtonsFont(const Asset<Font>& font) { buttonsController->setFont(font); }
    void setHeaderIcon(std::string_view iconPrefabName);
    void setContentHolder(GenericPopupContentController& contentHolder);
    void SetButtonsController(IPopupButtonController& controller) { buttonsController = &controller; }
    [[nodiscard]] GenericPopupContentController* content() const { return _contentHolder; }

private:
    Ref<LocalizedTextPro> titleText;
    Ref<Node> headerIconT;
    Ref<Node> innerWindow;
    Ref<IPopupButtonController> buttonsController;
    Ref<GenericPopupContentController> _contentHolder;
    OnButtonPressed onButtonPressed;
    int code = 0;
};

/// Titles and texts are ids. The body is what `Create` of some content controller made.
namespace PopupFactory {

GenericPopupController& CreatePopup(Node* parent);
GenericPopupController& CreateSingleButtonPopup(
    std::string_view title, std::string_view description, const OnButtonPressed& onButtonPressed, Node* parent,
    std::string_view buttonText, const std::optional<PopupPrice>& okayPressPrice = {},
    GenericPopupContentController& body = GenericPopupContentController::Create());
GenericPopupController& CreateDualButtonPopup(
    std::string_view title, std::string_view description, const OnButtonPressed& onButtonPressed, Node* parent,
    int cancelButtonIndex, std::string_view button1Text, std::string_view button2Text, bool buttonsInverted = false,
    GenericPopupContentController& body = GenericPopupContentController::Create());

}  // namespace PopupFactory

/// The layer of the pop-ups. A component of the main scene.
class PopupManager : public Component {
public:
    static void Describe(TypeBuilder<PopupManager>& type);

    /// Where the pop-ups' views stand: `_root`, else the manager's own node.
    [[nodiscard]] Node& GetRootTransform() const { return _root ? *_root : GetNode(); }
    /// The reference size of the canvas that the pop-ups are laid out on.
    [[nodiscard]] Vec2 GetCanvasScalerResolution() const;

private:
    Ref<Node> _root;
};

/// A view with one button, which slides in from above.
class GenericPopupViewPresenter : public ViewPresenter {
public:
    static constexpr float FINAL_POS_Y = 300, START_POS_Y = 2000, DURATION = 0.3f;

    static void Describe(TypeBuilder<GenericPopupViewPresenter>& type);
    void InitView();

    Signal<> OnAtionButtonClicked;

private:
    void OnHide() override;

    Ref<Button> _actionButton;
};

/// Hides a node, other than its own, while a pop-up is shown.
class HideIfPopup : public Component {
public:
    static void Describe(TypeBuilder<HideIfPopup>& type);
    void Init(Service<IModalsManager> modalsManager);

private:
    void Update() override;

    Ref<Node> _objectToHide;
    Service<IModalsManager> _modalsManager;
};

}  // namespace QFN
