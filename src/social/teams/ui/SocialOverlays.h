// The social pop-up's own overlays: a yes-or-no question, and a panel for an error or a notice.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace QFN {

class Button;
class LocalizedTextPro;

/// A yes-or-no question. It never closes by itself: its callbacks hide it, or set it up anew, as they please.
class DialogScreen : public Component {
public:
    static void Describe(TypeBuilder<DialogScreen>& type);

    /// The four texts are text ids.
    void Setup(const std::string& title, const std::string& description, const std::string& yesText,
               const std::string& noText, std::function<void()> yesCallback, std::function<void()> noCallback);
    /// The four texts are shown as they are.
    void SetupRawText(const std::string& title, const std::string& description, const std::string& yesText,
                      const std::string& noText, std::function<void()> yesCallback, std::function<void()> noCallback);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

protected:
    void OnStart() override;

private:
    Ref<Button> _closeButton;
    Ref<LocalizedTextPro> _titleText, _descriptionText, _yesButtonText, _noButtonText;
    Ref<Button> _yesButton, _noButton;
    std::function<void()> _yesCallback, _noCallback;
};

/// A panel with a title, a message and a close button, for a failed team operation or a notice. The two wear
/// different looks, so that a notice never reads as a failure.
class ErrorScreen : public Component {
public:
    static constexpr auto TEAM_INFO_TITLE = "TEAM_INFO_SCREEN_TITLE";
    static constexpr auto TEAM_ERROR_TITLE = "TEAM_ERROR_TITLE";

    static void Describe(TypeBuilder<ErrorScreen>& type);

    /// A text id; an empty one hides the panel.
    void SetupError(const std::string& errorText);
    /// A finished text; an empty one hides the panel.
    void SetupErrorRaw(const std::string& errorTextRaw);
    void SetupInfoMessage(const std::string& titleText, const std::string& infoText);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

protected:
    void OnStart() override;

private:
    void ShowError(const std::string& error, bool isTextId);
    void ShowLook(bool isError);

    Ref<Button> _closeButton;
    Ref<LocalizedTextPro> _titleText, _messageText;
    /// What shows only with an error, and only with a notice.
    std::vector<Ref<Node>> _errorLook, _infoLook;
};

}  // namespace QFN
