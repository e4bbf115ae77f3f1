/*
 * Carries the caller's texts and callbacks from the controller to the pop-up's view, and the
 * player's taps back the other way. The controller keeps the caller's callbacks itself and, when
 * shown, gives the view handlers of its own. A tap therefore runs the view's handler, then the
 * controller's, which runs the caller's callback and closes through the base class. Texts and the
 * highlight touch the view directly, so they wait in DoWhenReady, while callbacks are stored at
 * once.
 */
#include "liveops/quests/GenericInteractableDialog.h"

#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

void GenericInteractableDialogViewPresenter::Describe(TypeBuilder<GenericInteractableDialogViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_headerText, _dialogText, _acceptButtonTitle, _declineButtonTitle, _acceptButton, _declineButton,
                _animator, _shineHolder);
    // Hide tests this reference before it sets the trigger, so a layout without an animator works;
    // the other members are used without a test.
    type.Optional({"_animator"});
}

void GenericInteractableDialogViewPresenter::SetupCallbacks(std::function<void()> onAccept,
                                                            std::function<void()> onDecline) {
    _onAccept = std::move(onAccept);
    _onDecline = std::move(onDecline);
    // The controller calls this at show and again at hide, so the click handler is replaced and
    // not added: a second one would run the callback twice for one tap.
    ReplaceOnClick(_acceptButton.Get(), this, &GenericInteractableDialogViewPresenter::OnAccept);
    ReplaceOnClick(_declineButton.Get(), this, &GenericInteractableDialogViewPresenter::OnDecline);
}

void GenericInteractableDialogViewPresenter::SetupHeader(const std::optional<std::string>& headerTextId) {
    // Set both ways, since OnHide switches the header off and a later setup with a header has to
    // bring it back.
    _headerText->SetActive(headerTextId.has_value());
    if (headerTextId) _headerText->SetTextId(*headerTextId);
}

void GenericInteractableDialogViewPresenter::SetupDialogLocalizationIds(
    const std::string& dialogTextLocalizationId, const std::string& acceptButtonTitleLocalizationId,
    const std::string& declineButtonTitleLocalizationId, const std::optional<std::string>& headerLocalizedText) {
    _dialogText->SetTextId(dialogTextLocalizationId);
    _acceptButtonTitle->SetTextId(acceptButtonTitleLocalizationId);
    _declineButtonTitle->SetTextId(declineButtonTitleLocalizationId);
    SetupHeader(headerLocalizedText);
}

void GenericInteractableDialogViewPresenter::SetupDialogText(const std::string& dialogTextLocalizedText,
                                                             const std::string& acceptButtonTitleLocalizedText,
                                                             const std::string& declineButtonTitleLocalizedText,
                                                             const std::optional<std::string>& headerLocalizedText) {
    _dialogText->SetRawText(dialogTextLocalizedText);
    _acceptButtonTitle->SetRawText(acceptButtonTitleLocalizedText);
    _declineButtonTitle->SetRawText(declineButtonTitleLocalizedText);
    SetupHeader(headerLocalizedText);
}

void GenericInteractableDialogViewPresenter::HighlightAcceptButton() { _shineHolder->SetActive(true); }

void GenericInteractableDialogViewPresenter::OnAccept() {
    // The sound comes before the test of the callback, so a tap is heard even after the controller
    // has emptied the callbacks.
    AudioProxy::PlaySound("GenericButtonTap");
    if (_onAccept) _onAccept();
}

void GenericInteractableDialogViewPresenter::OnDecline() {
    AudioProxy::PlaySound("GenericButtonTap");
    if (_onDecline) _onDecline();
}

// Puts the header and the shine back to off, so that neither carries over to the next showing. A
// caller that wants the highlight again has to ask for it again.
void GenericInteractableDialogViewPresenter::OnHide() {
    _headerText->SetActive(false);
    _shineHolder->SetActive(false);
}

void GenericInteractableDialogViewPresenter::Hide() {
    // The trigger is set before the base class hides the view, while the animator still belongs to
    // a shown pop-up.
    if (_animator) _animator->SetTrigger("Hide");
    ModalsViewPresenter::Hide();
}

void GenericInteractableDialogController::SetupDialogLocalizationIds(std::string dialogTextLocalizationId,
                                                                     std::string acceptButtonTitleLocalizationId,
                                                                     std::string declineButtonTitleLocalizationId,
                                                                     std::optional<std::string> headerLocalizedTextId) {
    // The strings are captured by value because the work may run after this call has returned,
    // when its parameters are gone.
    DoWhenReady([=, this] {
        View->SetupDialogLocalizationIds(dialogTextLocalizationId, acceptButtonTitleLocalizationId,
                                         declineButtonTitleLocalizationId, headerLocalizedTextId);
    });
}

void GenericInteractableDialogController::SetupDialogText(std::string dialogTextLocalizedText,
                                                          std::string acceptButtonTitleLocalizedText,
                                                          std::string declineButtonTitleLocalizedText,
                                                          std::optional<std::string> headerLocalizedText) {
    DoWhenReady([=, this] {
        View->SetupDialogText(dialogTextLocalizedText, acceptButtonTitleLocalizedText, declineButtonTitleLocalizedText,
                              headerLocalizedText);
    });
}

void GenericInteractableDialogController::HighlightAcceptButton() {
    DoWhenReady([this] { View->HighlightAcceptButton(); });
}

void GenericInteractableDialogController::SetupCallbacks(std::function<void()> onAccept,
                                                         std::function<void()> onDecline,
                                                         std::function<void()> onManualClose,
                                                         std::function<void()> onHide) {
    // The four are replaced together, so one passed empty clears what an earlier call had set.
    // They are read at the moment of a tap or a hide, so a call made while the dialog is open
    // takes effect from the next tap.
    _onAccept = std::move(onAccept);
    _onDecline = std::move(onDecline);
    _onManualClose = std::move(onManualClose);
    _onHide = std::move(onHide);
}

void GenericInteractableDialogController::OnShow() {
    // The view gets these wrappers and not the caller's functions, so that closing the dialog
    // stays with the controller.
    View->SetupCallbacks(Bind(this, [this] { OnAccept(); }), Bind(this, [this] { OnDecline(); }));
}

void GenericInteractableDialogController::OnHide() {
    if (_onHide) _onHide();
    // Emptied after the caller's own hide callback has run, so that the view no longer holds
    // handlers that lead to this controller. The view may be gone by now, hence the test.
    if (View) View->SetupCallbacks({}, {});
}

void GenericInteractableDialogController::OnAccept() {
    if (_onAccept) _onAccept();
    // The base's version is named outright: a plain OnCloseButton() would reach the override below
    // and run the manual close callback as well. The caller's callback comes first, so it runs
    // while the dialog has not yet been asked to close.
    IModalsController::OnCloseButton();
}

void GenericInteractableDialogController::OnDecline() {
    if (_onDecline) _onDecline();
    IModalsController::OnCloseButton();
}

void GenericInteractableDialogController::OnCloseButton() {
    // Reached when the dialog is closed without an answer; neither the accept nor the decline
    // callback runs here.
    if (_onManualClose) _onManualClose();
    IModalsController::OnCloseButton();
}

}  // namespace QFN
