#pragma once

// The message pop-ups. GenericModalFactory shows them.

#include "ui/framework/modals/BaseModalsController.h"
#include "ui/widgets/behaviours/Switches.h"

namespace QFN {

class Text;

QFN_FLAGS(GenericStatusButtonTypes, int, ButtonTypeOk = 2, ButtonTypeClose = 4);

/// Shows the buttons of a message that its state asks for; each button's node is marked with the kinds it stands for.
class GenericStatusButtonSwitcher : public GameObjectSetActiveSwitcher<GenericStatusButtonTypes> {
public:
    static void Describe(TypeBuilder<GenericStatusButtonSwitcher>& type) {
        type.Extends<GameObjectSetActiveSwitcher<GenericStatusButtonTypes>>();
    }
};

class GenericModalViewPresenter : public ModalsViewPresenter {
public:
    static constexpr int CloseIndex = 0;
    static constexpr int OkIndex = 1;

    static void Describe(TypeBuilder<GenericModalViewPresenter>& type);
    virtual void SetupView(const std::string& title, const std::string& message, GenericStatusButtonTypes buttonTypes);

    Signal<int> OnButtonEvent;

protected:
    virtual void OnOkButton() { OnButtonEvent(OkIndex); }
    void OnCloseButton() override;

private:
    Ref<Text> _title;
    Ref<Text> _message;
    Ref<Button> _okButton;
    Ref<GenericStatusButtonSwitcher> _buttonSwitcher;
};

class GenericModalController : public BaseModalsController<GenericModalViewPresenter> {
public:
    /// Gets the index of the button. Make it with Bind.
    using Callback = std::function<void(int)>;

    void SetupWithOkAndClose(std::string title, std::string description, Callback callback, bool autocloseOnOk);
    void SetupWithClose(std::string title, std::string description, Callback callback);
    void SetupWithOkButton(std::string title, std::string description, Callback callback, bool autocloseOnOk);
    [[nodiscard]] bool CanBypassTransition() const override { return true; }

private:
    struct Message {
        Callback callback;
        bool autocloseOnOk;
    };

    void SetMessage(std::string title, std::string description, GenericStatusButtonTypes buttonTypes, Message message);
    void OnSetView() override { View->OnButtonEvent.Add(this, &GenericModalController::OnButton); }
    void OnButton(int index);

    std::shared_ptr<const Message> _message = std::make_shared<Message>();
};

/// The same pop-up with a text of its own for when none is given. OK closes it too.
class NoConnectionModalViewPresenter : public GenericModalViewPresenter {
public:
    static constexpr std::string_view DEFAULT_NO_CONNECTION_DESC = "DEFAULT_NO_CONNECTION_DESC";

    void SetupView(const std::string& title, const std::string& message, GenericStatusButtonTypes buttonTypes) override;

private:
    void OnOkButton() override;
};

class NoConnectionModalController : public GenericModalController {};

}  // namespace QFN
