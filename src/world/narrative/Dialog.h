// A dialog: the phrases of one conversation, and what opens the dialog pop-up with it.
#pragma once

#include <deque>

#include "base/Data.h"
#include "config/ConfigDictionary.h"
#include "config_records/LevelRecords.h"
#include "core/context/IContext.h"
#include "liveops/events/IEventDialogs.h"
#include "ui/framework/ModalsType.h"

namespace QFN {

/// Where in the game a level's dialog may be asked for. A LevelNarrativeConfig names its place by the member's name.
QFN_ENUM(NarrativeDialogsPlaces, int, Info = 0, VIP_End = 1, Level_Start_Match3 = 2, Level_Finished_CityMap = 3);

/// A dialog with a live-ops event's header, or without any.
QFN_ENUM(DialogType, int, None = 0, GameEvent = 1);

/// The phrases still to be spoken, first in first out.
class Dialog {
public:
    /// By ascending Order; phrases of one order keep theirs. They go behind those that are queued.
    void Generate(const std::vector<PBConfig::Phrase>& phrasesList);
    /// Takes the next phrase.
    [[nodiscard]] PBConfig::Phrase GetMessage();
    [[nodiscard]] bool IsNotEmpty() const { return !_messages.empty(); }
    void Clear() { _messages.clear(); }

private:
    std::deque<PBConfig::Phrase> _messages;
};

/// What the dialog pop-up is pushed with. Two are the same dialog when their uids are: the queue holds it once.
struct DialogModalSetupParams : ModalSetupParamsBase {
    DialogModalSetupParams(std::string dialogUid, std::function<void()> endCallback, QFN::DialogType dialogType = {},
                           Data specialParams = {})
        : DialogType(dialogType),
          DialogUid(std::move(dialogUid)),
          SpecialParams(std::move(specialParams)),
          EndCallback(std::move(endCallback)) {}

    [[nodiscard]] bool Equals(const ModalSetupParamsBase& other) const override {
        const auto* dialog = dynamic_cast<const DialogModalSetupParams*>(&other);
        return dialog && dialog->DialogUid == DialogUid;
    }

    const QFN::DialogType DialogType;
    const std::string DialogUid;
    /// "EventUid" names the event of a GameEvent header; "League" the speakers' skin.
    const Data SpecialParams;
    const std::function<void()> EndCallback;
};

class IModalsBuilder;

namespace DialogUtility {
/// Whether the dialog has a phrase to speak.
[[nodiscard]] bool IsValid(const ConfigDictionary<PBConfig::NarrativeDialogConfig>& configDict,
                           std::string_view dialogUid);
/// Pushes the dialog pop-up with a plain dialog. One that the config lacks ends at once.
void ShowDialog(IModalsBuilder& modalsBuilder, std::string dialogUid, ShowMode showMode, std::string tag,
                std::function<void()> endCallback = {});
}  // namespace DialogUtility

/// Shows the live events' dialogs. Lives in the app context.
class NarrativeDialogs : public ContextService, public IEventDialogs {
public:
    void InitializeByContext(IContext& context) override;
    void ShowEventDialog(std::string dialogUid, ShowMode showMode, std::string tag, Data specialParams,
                         std::function<void()> onEnd) override;

private:
    Service<IModalsBuilder> _modalsBuilder;
};

}  // namespace QFN
