/*
 * Orders and hands out the phrases of a dialog, and opens the dialog pop-up for plain and event
 * dialogs. The uid and the end callback travel together in the setup parameters, and the pop-up
 * looks the phrases up by uid later.
 */
#include "world/narrative/Dialog.h"

#include "ui/framework/modals/IModalsBuilder.h"
#include "world/narrative/DialogModal.h"

namespace QFN {

void Dialog::Generate(const std::vector<PBConfig::Phrase>& phrasesList) {
    // Sorted in a copy, as the caller's list is const. Orders 2, 1, 1 come out as 1, 1, 2, with
    // the two ones in their given order.
    std::vector<PBConfig::Phrase> sorted = phrasesList;
    std::ranges::stable_sort(sorted, {}, &PBConfig::Phrase::Order);
    _messages.insert(_messages.end(), sorted.begin(), sorted.end());
}

PBConfig::Phrase Dialog::GetMessage() {
    // The queue must not be empty; callers ask IsNotEmpty first.
    PBConfig::Phrase phrase = std::move(_messages.front());
    _messages.pop_front();
    return phrase;
}

bool DialogUtility::IsValid(const ConfigDictionary<PBConfig::NarrativeDialogConfig>& configDict,
                            std::string_view dialogUid) {
    // An empty uid is refused before the lookup; a record without phrases fails below.
    if (dialogUid.empty() || !configDict.contains(dialogUid)) return false;
    const auto dialog = configDict.Find(dialogUid);
    return dialog && !dialog->Dialog.empty();
}

void DialogUtility::ShowDialog(IModalsBuilder& modalsBuilder, std::string dialogUid, ShowMode showMode, std::string tag,
                               std::function<void()> endCallback) {
    modalsBuilder.CreateModalView<DialogModalController>(ModalsType::DialogModal)
        ->ShowModal(showMode, std::move(tag),
                    std::make_shared<DialogModalSetupParams>(std::move(dialogUid), std::move(endCallback)));
}

void NarrativeDialogs::InitializeByContext(IContext& context) { context.Inject(_modalsBuilder); }

void NarrativeDialogs::ShowEventDialog(std::string dialogUid, ShowMode showMode, std::string tag, Data specialParams,
                                       std::function<void()> onEnd) {
    const auto dialog = _modalsBuilder->CreateModalView<DialogModalController>(ModalsType::DialogModal);
    // Without a pop-up the dialog counts as over, so a caller that waits for onEnd can go on.
    if (!dialog) return onEnd();
    dialog->ShowModal(showMode, std::move(tag),
                      std::make_shared<DialogModalSetupParams>(std::move(dialogUid), std::move(onEnd),
                                                               DialogType::GameEvent, std::move(specialParams)));
}

}  // namespace QFN
