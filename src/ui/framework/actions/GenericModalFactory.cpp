/*
 * Puts up the ready-made message pop-ups through the modals builder. Each public method picks
 * texts, buttons and a closing rule, and ends in the one helper that creates the pop-up, sets it
 * up and shows it. The builder and the localization service are injected first, and the methods
 * use them without a check.
 */
#include "ui/framework/actions/GenericModalFactory.h"

#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/Runtime.h"
#include "ui/framework/actions/GenericModal.h"

namespace QFN {
namespace {

// The setup runs before this returns, which is why the callers' lambdas may capture their
// parameters by reference. It also comes before ShowModal, so the message is stored by the time
// the pop-up is shown.
void Show(IModalsBuilder& builder, ModalsType type, const std::function<void(GenericModalController&)>& setup) {
    const auto modal = builder.CreateModalView<GenericModalController>(type);
    // Without a pop-up nothing is shown, and the caller's callback is dropped without being
    // called.
    if (!modal) return;
    setup(*modal);
    modal->ShowModal();
}

}  // namespace

void GenericModalFactory::InitializeByContext(IContext& context) {
    context.Inject(_modalsBuilder, _localizationManager);
}

void GenericModalFactory::ShowWithCloseButton(std::string title, std::string description, Callback callback) {
    Show(*_modalsBuilder, ModalsType::GenericModal,
         [&](auto& modal) { modal.SetupWithClose(title, description, callback); });
}

void GenericModalFactory::ShowWithOkCloseButton(std::string title, std::string description, Callback callback,
                                                bool autocloseOnOk) {
    Show(*_modalsBuilder, ModalsType::GenericModal,
         [&](auto& modal) { modal.SetupWithOkAndClose(title, description, callback, autocloseOnOk); });
}

void GenericModalFactory::ShowWithOkButton(std::string title, std::string description, Callback callback,
                                           bool autocloseOnOk) {
    Show(*_modalsBuilder, ModalsType::GenericModal,
         [&](auto& modal) { modal.SetupWithOkButton(title, description, callback, autocloseOnOk); });
}

void GenericModalFactory::ShowExitAppPrompt() {
    ShowWithOkCloseButton(_localizationManager->getLocalizedText("APP_QUIT_TITLE"),
                          _localizationManager->getLocalizedText("MM_EXIT_TITLE"), [](int button) {
                              // Close reports 0 and leaves the flag alone; OK reports 1 and asks
                              // the runtime to quit.
                              if (button == GenericModalViewPresenter::OkIndex) Runtime::Current().quitRequested = true;
                          });
}

// Empty texts are the case in which NoConnectionModalViewPresenter::SetupView puts in its default
// description.
void GenericModalFactory::ShowNoConnectionModal(Callback callback) { ShowNoConnection("", "", std::move(callback)); }

void GenericModalFactory::ShowMonetizrNoConnectionModal(Callback callback) {
    ShowNoConnection(_localizationManager->getLocalizedText("MONETIZR_NO_CONNECTION_DESCRIPTION1"),
                     _localizationManager->getLocalizedText("MONETIZR_NO_CONNECTION_DESCRIPTION2"),
                     std::move(callback));
}

void GenericModalFactory::ShowProgressLost(std::string description) {
    Show(*_modalsBuilder, ModalsType::ProgressLost,
         [&](auto& modal) { modal.SetupWithOkButton("", description, {}, true); });
}

void GenericModalFactory::ShowNoConnection(std::string title, std::string description, Callback callback) {
    Show(*_modalsBuilder, ModalsType::NoConnectionModal,
         [&](auto& modal) { modal.SetupWithOkButton(title, description, callback, false); });
}

}  // namespace QFN
