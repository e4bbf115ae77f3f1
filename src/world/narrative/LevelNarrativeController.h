#pragma once

#include "config_records/LevelRecords.h"
#include "core/context/IContext.h"
#include "ui/framework/ModalsType.h"
#include "world/narrative/Dialog.h"

namespace QFN {

class IConfig;
class IModalsBuilder;
class SimpleActionController;

/// Which dialog belongs to a level at a place of the game, and shows each at most once a session. Made by the app
/// object at login, and shared into the app context.
class LevelNarrativeController : public ContextService {
public:
    void InitializeByContext(IContext& context) override;
    /// Starts a session: every dialog may show again. The records are read now, and kept until the next call.
    void Init(IConfig& config, IModalsBuilder& modalsBuilder);

    /// Makes the level's dialog at that place the pending one, if it has one not yet shown; answers whether it does.
    bool Setup(std::string_view levelUid, NarrativeDialogsPlaces place, std::function<void()> dialogEndedAction);
    bool Setup_Internal(std::string_view levelUid, std::string_view caseUid, std::function<void()> dialogEndedAction);
    [[nodiscard]] bool CanShowDialogFor(std::string_view levelUid, NarrativeDialogsPlaces place) const;
    /// Without a pending dialog, the end comes at once.
    void Show(ShowMode showMode);
    void CleanDialog() { _dialogUid.clear(); }

private:
    [[nodiscard]] ConfigRecord<PBConfig::LevelNarrativeConfig> FindUnshown(std::string_view levelUid,
                                                                           std::string_view caseUid) const;
    void DialogEndHandler();

    Service<IConfig> _config;
    Service<IModalsBuilder> _modalsBuilder;
    std::function<void()> _dialogEndedAction;
    OrderedSet<std::string> _shownDialogsWithinASession;
    std::string _dialogUid;
    std::vector<ConfigRecord<PBConfig::LevelNarrativeConfig>> _narrativeDialogsList;
    ConfigRecord<PBConfig::LevelNarrativeConfig> _dialogConfig;
    Service<SimpleActionController> _simpleActionController;
};

}  // namespace QFN
