#pragma once

#include <map>

#include "config/IConfig.h"
#include "engine/runtime/Promise.h"
#include "ui/framework/locks/LockConditions.h"

namespace QFN {

class IContext;

/// Says which content is locked, and why. Nothing is stored: each question tests the conditions against the progress as
/// it is. An item's records are alternatives, so any one that is fulfilled unlocks it. Made by the app object at login,
/// and resolved from the app context.
class LockManager : public Object {
public:
    LockManager(IConfig& config, std::unique_ptr<const ILockEvaluationManager> lockEvaluationManager,
                LockReasonTextManager lockTextReasonManager);

    /// A record's uid less up to two prefixes that end in an underscore: the uid that the operations below take.
    [[nodiscard]] static std::string CleanUid(std::string_view uid);
    [[nodiscard]] static std::string GetFirstArg(const FBConfig::LockItemConfig& item) { return item.Args(0); }

    [[nodiscard]] bool IsLocked(std::string_view uid, LockItemType itemType) const;
    [[nodiscard]] bool IsExistConfig(std::string_view uid, LockItemType itemType) const {
        return !RecordsOf(uid, itemType).empty();
    }

    /// The unfulfilled record of the lowest condition type, or the empty record.
    [[nodiscard]] FBConfig::LockItemConfig GetLockReasonFor(std::string_view uid, LockItemType type) const;
    [[nodiscard]] FBConfig::LockItemConfig GetLockingConditionByType(std::string_view uid, LockItemType itemType,
                                                                     LockConditionType conditionType) const;
    /// These two answer an empty text when there is no reason.
    [[nodiscard]] std::string LockedReasonText(std::string_view uid, LockItemType itemType,
                                               LockReasonTextType lockReasonTextType = LockReasonTextType::Long) const;
    [[nodiscard]] std::string GetLocationUidOfLockingCondition(std::string_view uid, LockItemType itemType) const;
    /// Leads the player to the level that unlocks the item, if it is a level that does.
    Promise<> CallActionFor(std::string_view uid, LockItemType type, IContext& context) const;

    /// After each rebuild of the table.
    Signal<IConfig&> OnConfigUpdated;

private:
    void Init(IConfig& config, const UpdatedConfigs& updatedConfigs);
    [[nodiscard]] std::span<const FBConfig::LockItemConfig> RecordsOf(std::string_view uid,
                                                                      LockItemType itemType) const;

    IConfig& _config;
    std::unique_ptr<const ILockEvaluationManager> _lockEvaluationManager;
    LockReasonTextManager _lockTextReasonManager;
    std::map<LockItemIdentity, std::vector<FBConfig::LockItemConfig>> _itemsByUid;
};

using ILockManager = LockManager;

}  // namespace QFN
