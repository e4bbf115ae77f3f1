/*
 * Fills and shows two overlay panels whose content changes with each use. The question's click
 * handlers are attached once, in OnStart, and look up the stored callbacks at the moment of the
 * click, so a new Setup takes effect without attaching anything again. The panel for errors and
 * notices works the other way round: each setup call writes the texts, picks the look and shows
 * the panel itself, or hides it when there is no message.
 */
#include "social/teams/ui/SocialOverlays.h"

#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

void DialogScreen::Describe(TypeBuilder<DialogScreen>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_closeButton, _titleText, _descriptionText, _yesButtonText, _noButtonText, _yesButton, _noButton);
}

void DialogScreen::OnStart() {
    ReplaceOnClick(_yesButton.Get(), this, [this] {
        // A copy runs, not the member, because the callback may set the dialog up anew and so
        // replace _yesCallback while it is still executing. The first yes of KickHandler does just
        // that. An empty callback makes the click do nothing.
        if (auto callback = _yesCallback) callback();
    });
    // Shared by the no button and the close button, so closing the dialog counts as a no.
    const auto no = [this] {
        if (auto callback = _noCallback) callback();
    };
    ReplaceOnClick(_noButton.Get(), this, no);
    ReplaceOnClick(_closeButton.Get(), this, no);
}

void DialogScreen::Setup(const std::string& title, const std::string& description, const std::string& yesText,
                         const std::string& noText, std::function<void()> yesCallback,
                         std::function<void()> noCallback) {
    _titleText->SetTextId(title);
    _descriptionText->SetTextId(description);
    _yesButtonText->SetTextId(yesText);
    _noButtonText->SetTextId(noText);
    _yesCallback = std::move(yesCallback);
    _noCallback = std::move(noCallback);
}

void DialogScreen::SetupRawText(const std::string& title, const std::string& description, const std::string& yesText,
                                const std::string& noText, std::function<void()> yesCallback,
                                std::function<void()> noCallback) {
    _titleText->SetRawText(title);
    _descriptionText->SetRawText(description);
    _yesButtonText->SetRawText(yesText);
    _noButtonText->SetRawText(noText);
    _yesCallback = std::move(yesCallback);
    _noCallback = std::move(noCallback);
}

void ErrorScreen::Describe(TypeBuilder<ErrorScreen>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_closeButton, _titleText, _messageText, _errorLook, _infoLook);
    type.Optional({"_errorLook", "_infoLook"});
}

void ErrorScreen::OnStart() { ReplaceOnClick(_closeButton.Get(), this, &ErrorScreen::Hide); }

void ErrorScreen::SetupError(const std::string& errorText) { ShowError(errorText, true); }

void ErrorScreen::SetupErrorRaw(const std::string& errorTextRaw) { ShowError(errorTextRaw, false); }

void ErrorScreen::ShowError(const std::string& error, bool isTextId) {
    _titleText->SetTextId(TEAM_ERROR_TITLE);
    if (error.empty()) {
        BDebug::LogWarning(LogCat::Social, "Attempt to show error screen with empty error, force hiding");
        return Hide();
    }
    // The title is a text id in both cases; only the message may be finished text.
    if (isTextId)
        _messageText->SetTextId(error);
    else
        _messageText->SetRawText(error);
    BDebug::LogWarning(LogCat::Social, "{}", error);
    ShowLook(true);
    Show();
}

void ErrorScreen::SetupInfoMessage(const std::string& titleText, const std::string& infoText) {
    _titleText->SetTextId(titleText);
    if (infoText.empty()) {
        BDebug::LogWarning(LogCat::Social, "Attempt to show info screen with empty error, force hiding");
        return Hide();
    }
    _messageText->SetTextId(infoText);
    ShowLook(false);
    Show();
}

// Sets both lists each time, so a notice after an error undoes the error's look. Either list may
// be empty, as both are optional.
void ErrorScreen::ShowLook(bool isError) {
    for (Node* node : _errorLook) node->SetActive(isError);
    for (Node* node : _infoLook) node->SetActive(!isError);
}

}  // namespace QFN
