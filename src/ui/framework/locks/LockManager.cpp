/*
 * Groups the lock records by cleaned uid and item type, and answers questions about locks from
 * that table. Init rebuilds it when the lock records change and then tells the listeners. IsLocked
 * weighs all records of an item, while the text, the location and the action are all drawn from
 * the single record that GetLockReasonFor picks, so they agree about the cause.
 */
#include "ui/framework/locks/LockManager.h"

#include "config_records/BuildingRecords.h"
#include "config_tables/LevelTables.h"
#include "log/BDebug.h"
#include "ui/framework/actions/SimpleActionController.h"
#include "util/EnumExtensions.h"

namespace QFN {
namespace {

/// One that is unknown counts as a condition that nothing fulfils and that leads nowhere.
LockConditionType ConditionOf(const FBConfig::LockItemConfig& record) {
    return ParseEnum<LockConditionType>(record.ConditionType(), true).value_or(LockConditionType::Location);
}

}  // namespace

LockManager::LockManager(IConfig& config, std::unique_ptr<const ILockEvaluationManager> lockEvaluationManager,
                         LockReasonTextManager lockTextReasonManager)
    : _config(config),
      _lockEvaluationManager(std::move(lockEvaluationManager)),
      _lockTextReasonManager(lockTextReasonManager) {
    // Done in the body, once the table and the other members exist, since Init writes to them.
    FollowConfig(config, this, &LockManager::Init);
}

std::string LockManager::CleanUid(std::string_view uid) {
    // When no underscore is left, find gives npos, and npos + 1 wraps to 0, so nothing is cut.
    // "a_b_c_d" becomes "c_d", "a_b" becomes "b", and "abc" stays.
    for (int prefix = 0; prefix < 2; ++prefix) uid.remove_prefix(uid.find('_') + 1);
    return std::string(uid);
}

void LockManager::Init(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<FBConfig::LockItemConfig>()) return;
    const auto records = config.Get<FBConfig::LockItemConfig>();
    // Returns before the clear, so the earlier table stays in use and no signal is sent.
    if (records.IsMissing()) return BDebug::LogError(LogCat::General, "Missing LockConfig!");
    _itemsByUid.clear();
    for (const auto& [uid, record] : records) {
        const auto type = TryParseToEnum<LockItemType>(record.ItemType());
        // Uids that differ only in their prefixes meet in one list here and so become alternatives
        // for the same item. Records without a known item type are left out and lock nothing.
        if (type != LockItemType::None) _itemsByUid[{CleanUid(uid), type}].push_back(record);
    }
    // Sent last, so that listeners who ask about locks see the finished table.
    OnConfigUpdated(config);
}

std::span<const FBConfig::LockItemConfig> LockManager::RecordsOf(std::string_view uid, LockItemType itemType) const {
    const auto found = _itemsByUid.find({std::string(uid), itemType});
    // An empty uid has no records, even if cleaning left some record with an empty key. The span
    // points into the table and must not be kept across a rebuild.
    if (uid.empty() || found == _itemsByUid.end()) return {};
    return found->second;
}

// The records of one item are alternatives: any one fulfilled condition opens it, whatever the others say.
bool LockManager::IsLocked(std::string_view uid, LockItemType itemType) const {
    const auto records = RecordsOf(uid, itemType);
    // An item without records is open; the test for empty is needed because none_of is true for an
    // empty range.
    return !records.empty() && std::ranges::none_of(records, [this](const auto& record) {
        return _lockEvaluationManager->GetUnlockStatus(record);
    });
}

FBConfig::LockItemConfig LockManager::GetLockReasonFor(std::string_view uid, LockItemType type) const {
    FBConfig::LockItemConfig reason;
    // Looks at each record by itself, so an item that one fulfilled record has opened can still
    // give a reason from another.
    for (const FBConfig::LockItemConfig& record : RecordsOf(uid, type)) {
        if (_lockEvaluationManager->GetUnlockStatus(record)) continue;
        // The order of LockConditionType decides which reason the player sees, so reordering that
        // enum changes texts and actions. Among equal types the strict comparison keeps the first
        // record.
        if (!reason || ConditionOf(record) < ConditionOf(reason)) reason = record;
    }
    return reason;
}

FBConfig::LockItemConfig LockManager::GetLockingConditionByType(std::string_view uid, LockItemType itemType,
                                                                LockConditionType conditionType) const {
    for (const FBConfig::LockItemConfig& record : RecordsOf(uid, itemType)) {
        // Gives the first record of that type, whether or not its condition is fulfilled.
        if (TryParseToEnum<LockConditionType>(record.ConditionType()) == conditionType) return record;
    }
    return {};
}

std::string LockManager::LockedReasonText(std::string_view uid, LockItemType itemType,
                                          LockReasonTextType lockReasonTextType) const {
    const FBConfig::LockItemConfig reason = GetLockReasonFor(uid, itemType);
    if (!reason) return "";
    // A card's level is named by the level it stands beside until that one is won; then by the card, or the text
    // would send the player to a level they have won.
    if (const std::string card = _lockTextReasonManager.TradingCardOf(reason);
        !card.empty() && !IsLocked(card, LockItemType::VIP))
        return _lockTextReasonManager.OpenCardReason(lockReasonTextType);
    return _lockTextReasonManager.GetTextReason(reason, lockReasonTextType);
}

std::string LockManager::GetLocationUidOfLockingCondition(std::string_view uid, LockItemType itemType) const {
    const FBConfig::LockItemConfig reason = GetLockReasonFor(uid, itemType);
    if (!reason) return "";
    const LockConditionType condition = ConditionOf(reason);
    if (condition == LockConditionType::Match3Level) {
        return std::string(_config.Get<FBConfig::LevelConfig>().Find(reason.Args(0)).LocationUid());
    }
    if (condition == LockConditionType::Expansion) {
        const auto expansion = _config.Get<PBConfig::ExpansionConfig>().Find(reason.Args(0));
        return expansion ? std::string(expansion->RelatedLocation) : "";
    }
    // Other condition types, and unknown ones, which count as Location, end here with a logged
    // error and an empty text.
    BDebug::LogError(LogCat::General, "Location defining is not specified for lock condition type: {}", condition);
    return "";
}

Promise<> LockManager::CallActionFor(std::string_view uid, LockItemType type, IContext& context) const {
    const FBConfig::LockItemConfig reason = GetLockReasonFor(uid, type);
    // Only the picked reason counts: if a lower condition type is also unfulfilled, nothing opens
    // even though a level record exists. The caller then gets a promise that is already resolved.
    if (!reason || ConditionOf(reason) != LockConditionType::Match3Level) return Promise<>::Resolved();
    return SimpleActionController::TryGetAction("FocusOnLevel")
        ->Execute(context, {{"shouldOpen", "true"}, {"level", std::string(reason.Args(0))}});
}

}  // namespace QFN
