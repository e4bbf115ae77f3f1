// A small pop-up that asks the player to confirm or decline, with texts and callbacks of the caller's.
#pragma once

#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class Animator;
class LocalizedTextPro;

// The view as the controller sees it. The controller is written against this interface, so another
// view can stand in for the one below if it keeps the same rules.
class IGenericInteractableDialogViewPresenter : public ModalsViewPresenter {
public:
    // Replaces both callbacks; empty ones are allowed and make the buttons do nothing but sound in
    // the view below.
    virtual void SetupCallbacks(std::function<void()> onAccept, std::function<void()> onDecline) = 0;
    /// A null header hides the header line.
    virtual void SetupDialogLocalizationIds(const std::string& dialogTextLocalizationId,
                                            const std::string& acceptButtonTitleLocalizationId,
                                            const std::string& declineButtonTitleLocalizationId,
                                            const std::optional<std::string>& headerLocalizedText) = 0;
    /// The first three are shown as they are; the header is still a text id.
    virtual void SetupDialogText(const std::string& dialogTextLocalizedText,
                                 const std::string& acceptButtonTitleLocalizedText,
                                 const std::string& declineButtonTitleLocalizedText,
                                 const std::optional<std::string>& headerLocalizedText) = 0;
    // Switches on the shine by the accept button. It lasts until the view is hidden.
    virtual void HighlightAcceptButton() = 0;
};

// The view with its buttons, texts and shine. It decides nothing: it reports a tap through the
// callbacks and leaves closing to the controller.
class GenericInteractableDialogViewPresenter final : public IGenericInteractableDialogViewPresenter {
public:
    static void Describe(TypeBuilder<GenericInteractableDialogViewPresenter>& type);

    void SetupCallbacks(std::function<void()> onAccept, std::function<void()> onDecline) override;
    void SetupDialogLocalizationIds(const std::string& dialogTextLocalizationId,
                                    const std::string& acceptButtonTitleLocalizationId,
                                    const std::string& declineButtonTitleLocalizationId,
                                    const std::optional<std::string>& headerLocalizedText) override;
    void SetupDialogText(const std::string& dialogTextLocalizedText, const std::string& acceptButtonTitleLocalizedText,
                         const std::string& declineButtonTitleLocalizedText,
                         const std::optional<std::string>& headerLocalizedText) override;
    // Ignores its text. The header is set through the last argument of the two dialog setups.
    void SetupHeaderText(std::string_view) {}
    void HighlightAcceptButton() override;
    // Starts the hide animation, if there is an animator, and then hides as the base does.
    void Hide() override;

private:
    void OnHide() override;
    // Shared by both setups, which is why the header is a text id in either of them.
    void SetupHeader(const std::optional<std::string>& headerTextId);
    void OnAccept();
    void OnDecline();

    Ref<LocalizedTextPro> _headerText, _dialogText, _acceptButtonTitle, _declineButtonTitle;
    Ref<Button> _acceptButton, _declineButton;
    // May be null, unlike the other references.
    Ref<Animator> _animator;
    Ref<Node> _shineHolder;
    // The controller's handlers, not the caller's functions; empty between a hide and the next
    // show.
    std::function<void()> _onAccept, _onDecline;
};

// The side that features talk to. Texts and the highlight may be asked for before the view exists,
// as they are put off until it is ready; callbacks are kept here and read when something happens.
class GenericInteractableDialogController : public BaseModalsController<IGenericInteractableDialogViewPresenter> {
public:
    // Takes its strings by value, since they have to outlive the call until the view is ready.
    void SetupDialogLocalizationIds(std::string dialogTextLocalizationId, std::string acceptButtonTitleLocalizationId,
                                    std::string declineButtonTitleLocalizationId,
                                    std::optional<std::string> headerLocalizedTextId);
    void SetupDialogText(std::string dialogTextLocalizedText, std::string acceptButtonTitleLocalizedText,
                         std::string declineButtonTitleLocalizedText, std::optional<std::string> headerLocalizedText);
    void HighlightAcceptButton();
    /// Each may be empty. Accept and decline do not run the manual close.
    void SetupCallbacks(std::function<void()> onAccept, std::function<void()> onDecline,
                        std::function<void()> onManualClose, std::function<void()> onHide);

private:
    void OnShow() override;
    void OnHide() override;
    // The player's closing without an answer; accept and decline go round it to the base's
    // version.
    void OnCloseButton() override;
    void OnAccept();
    void OnDecline();

    // The caller's functions. They are kept after a hide, so a controller shown again uses them
    // until SetupCallbacks replaces them.
    std::function<void()> _onAccept, _onDecline, _onHide, _onManualClose;
};

}  // namespace QFN
