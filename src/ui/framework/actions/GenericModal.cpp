/*
 * Fills a message pop-up with its texts and buttons, and decides when a pressed button closes it.
 * The controller stores the callback as the current message and hands the texts to the view once
 * that is ready. The view reports a press by index, and the controller then runs the callback and
 * hides the pop-up in an order that depends on the button. The no-connection view changes only the
 * texts and what OK does first.
 */
#include "ui/framework/actions/GenericModal.h"

#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"

namespace QFN {

void GenericModalViewPresenter::Describe(TypeBuilder<GenericModalViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_title, _message, _okButton, _buttonSwitcher, OnOkButton);
}

void GenericModalViewPresenter::SetupView(const std::string& title, const std::string& message,
                                          GenericStatusButtonTypes buttonTypes) {
    _title->SetText(title);
    // An empty title hides its node; an empty message is set as it is.
    _title->SetActive(!title.empty());
    _message->SetText(message);
    _buttonSwitcher->SetCurrentState(buttonTypes);
}

void GenericModalViewPresenter::OnCloseButton() {
    OnButtonEvent(CloseIndex);
    ModalsViewPresenter::OnCloseButton();
}

void GenericModalController::SetupWithOkAndClose(std::string title, std::string description, Callback callback,
                                                 bool autocloseOnOk) {
    SetMessage(std::move(title), std::move(description),
               GenericStatusButtonTypes::ButtonTypeOk | GenericStatusButtonTypes::ButtonTypeClose,
               {std::move(callback), autocloseOnOk});
}

void GenericModalController::SetupWithClose(std::string title, std::string description, Callback callback) {
    // The false is never consulted: OnButton reads that flag for OK alone, and hides on close
    // regardless.
    SetMessage(std::move(title), std::move(description), GenericStatusButtonTypes::ButtonTypeClose,
               {std::move(callback), false});
}

void GenericModalController::SetupWithOkButton(std::string title, std::string description, Callback callback,
                                               bool autocloseOnOk) {
    SetMessage(std::move(title), std::move(description), GenericStatusButtonTypes::ButtonTypeOk,
               {std::move(callback), autocloseOnOk});
}

void GenericModalController::SetMessage(std::string title, std::string description,
                                        GenericStatusButtonTypes buttonTypes, Message message) {
    // A new object for each message, even with equal contents, so that OnButton can tell by the
    // pointer whether the message was replaced.
    _message = std::make_shared<Message>(std::move(message));
    // The texts are captured by value, because the view may become ready after this call has
    // returned.
    DoWhenReady([=, this] { View->SetupView(title, description, buttonTypes); });
}

void GenericModalController::OnButton(int index) {
    // This copy keeps the message and its callback alive if the callback sets up another one,
    // which replaces _message.
    const auto message = _message;
    const bool isOk = index == GenericModalViewPresenter::OkIndex;
    // Hidden before the callback, so that a message the callback puts up is not hidden with this
    // one.
    if (!isOk) HideModal();
    if (message->callback) message->callback(index);
    // The callback may have put up the next message, which stays.
    if (isOk && message == _message && (message->autocloseOnOk || !message->callback)) HideModal();
}

void NoConnectionModalViewPresenter::SetupView(const std::string& title, const std::string& message,
                                               GenericStatusButtonTypes buttonTypes) {
    // If either text is missing, the message moves up to the title and the default description
    // fills the body. Two empty texts thus give the default description with the title hidden.
    if (!title.empty() && !message.empty()) return GenericModalViewPresenter::SetupView(title, message, buttonTypes);
    GenericModalViewPresenter::SetupView(message, Localization->getLocalizedText(DEFAULT_NO_CONNECTION_DESC),
                                         buttonTypes);
}

// Closed first, so that a callback which tries again and fails can show it anew.
void NoConnectionModalViewPresenter::OnOkButton() {
    TriggerOnCloseClicked();
    GenericModalViewPresenter::OnOkButton();
}

}  // namespace QFN
