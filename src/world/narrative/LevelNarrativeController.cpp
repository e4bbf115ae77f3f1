/*
 * Finds the dialog configured for a level and a place, plays it in a modal, and finishes with the
 * record's follow-up action and the caller's callback. Setup comes before Show: it leaves the uid,
 * the record and the callback in members that Show and DialogEndHandler then use. The query and
 * Setup share one lookup, so they agree on what may still be shown.
 */
#include "world/narrative/LevelNarrativeController.h"

#include "config/IConfig.h"
#include "ui/framework/actions/SimpleActionController.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "world/narrative/DialogModal.h"

namespace QFN {

void LevelNarrativeController::InitializeByContext(IContext& context) { context.Inject(_simpleActionController); }

void LevelNarrativeController::Init(IConfig& config, IModalsBuilder& modalsBuilder) {
    _config = &config;
    _modalsBuilder = &modalsBuilder;
    _narrativeDialogsList = config.Get<PBConfig::LevelNarrativeConfig>().Values();
    _shownDialogsWithinASession.clear();
}

bool LevelNarrativeController::Setup(std::string_view levelUid, NarrativeDialogsPlaces place,
                                     std::function<void()> dialogEndedAction) {
    return Setup_Internal(levelUid, ToString(place), std::move(dialogEndedAction));
}

bool LevelNarrativeController::Setup_Internal(std::string_view levelUid, std::string_view caseUid,
                                              std::function<void()> dialogEndedAction) {
    // Stored even when no dialog is found, so that a Show with nothing pending still reports the
    // end to this caller.
    _dialogEndedAction = std::move(dialogEndedAction);
    _dialogUid.clear();
    if (const auto record = FindUnshown(levelUid, caseUid)) {
        _dialogConfig = record;
        _dialogUid = record->Dialog;
    }
    return !_dialogUid.empty();
}

bool LevelNarrativeController::CanShowDialogFor(std::string_view levelUid, NarrativeDialogsPlaces place) const {
    return FindUnshown(levelUid, ToString(place)) != nullptr;
}

// Only the first record of a level and place counts, whether or not its dialog has been shown.
ConfigRecord<PBConfig::LevelNarrativeConfig> LevelNarrativeController::FindUnshown(std::string_view levelUid,
                                                                                   std::string_view caseUid) const {
    const auto found = std::ranges::find_if(_narrativeDialogsList, [&](const auto& record) {
        return record && record->Case == caseUid && record->LevelUid == levelUid;
    });
    if (found == _narrativeDialogsList.end()) return {};
    const auto& record = *found;
    // A record with a blank dialog counts as having none, which lets an empty _dialogUid mean
    // "nothing pending". The set holds dialog uids, not levels: if levels 3 and 7 both name dialog
    // "a", showing it for 3 also uses it up for 7.
    if (record->Dialog.empty() || _shownDialogsWithinASession.contains(record->Dialog)) return {};
    return record;
}

void LevelNarrativeController::Show(ShowMode showMode) {
    if (_dialogUid.empty()) return DialogEndHandler();
    const auto modal = _modalsBuilder->CreateModalView<DialogModalController>(ModalsType::DialogModal);
    modal->ShowModal(showMode, ModalsTags::Quest,
                     std::make_shared<DialogModalSetupParams>(_dialogUid, Bind(this, [this] { DialogEndHandler(); }),
                                                              DialogType::None));
    // Marked on the request to show, not at the end, so a dialog that is still open is already
    // refused by Setup and CanShowDialogFor.
    _shownDialogsWithinASession.insert(_dialogUid);
}

void LevelNarrativeController::DialogEndHandler() {
    if (_dialogConfig && !_dialogConfig->TakeMeUid.empty()) {
        ActionParams params;
        for (const auto& [key, value] : _dialogConfig->TakeMeParams) params.insert_or_assign(key, value);
        // The action's result is dropped; the callback below runs whatever it was.
        static_cast<void>(_simpleActionController->ExecuteAction(_dialogConfig->TakeMeUid, params));
    }
    // Both members are emptied before the call, so the callback may itself call Setup for a next
    // dialog without having its new state wiped here.
    const auto ended = std::exchange(_dialogEndedAction, nullptr);
    _dialogConfig = {};
    if (ended) ended();
}

}  // namespace QFN
