/*
 * Turns a lock record into the text that tells the player what to do. The condition type decides
 * both how the record's first argument is used and, with the length asked for, which localization
 * key is taken. For levels the argument is first replaced by a level name, and a level that
 * belongs to a trading card borrows the name of its related level.
 */
#include "ui/framework/locks/LockConditions.h"

#include "config/IConfig.h"
#include "config_tables/LevelTables.h"
#include "config_tables/TradingCardTables.h"
#include "core/localization/ILocalizationManager.h"
#include "log/BDebug.h"
#include "util/EnumExtensions.h"

namespace QFN {
namespace {

std::string LevelNameOf(const IConfig& config, std::string levelUid) {
    const auto levels = config.Get<FBConfig::LevelConfig>();
    FBConfig::LevelConfig level = levels.Find(levelUid);
    if (!level) {
        BDebug::LogError(LogCat::General, "Couldn't find {} in LevelConfig", levelUid);
        // The digits stand in for the name: "level_12" gives "12", and a uid without digits gives
        // an empty text.
        std::erase_if(levelUid, [](char c) { return c < '0' || c > '9'; });
        return levelUid;
    }
    if (const auto card = config.Get<FBConfig::TradingCardConfig>().Find(level.PoiEntityUid()))
        level = levels.Find(card.RelatedLevel());
    return level.Name();
}

const char* SuffixOf(LockReasonTextType lockReasonTextType) {
    // Indexed by the enum's number, so the order here must match LockReasonTextType; at() throws
    // for a number above 2. The pointers outlast the temporary array because they point to
    // literals.
    return std::array{"_SHORT", "", "_ACTION"}.at(ToUnderlying(lockReasonTextType));
}

}  // namespace

std::string LockReasonTextManager::GetTextReason(const FBConfig::LockItemConfig& lockItem,
                                                 LockReasonTextType lockReasonTextType) const {
    std::string value(lockItem.Args(0));
    // An unknown type is treated as Location and so gives an empty text.
    switch (ParseEnum<LockConditionType>(lockItem.ConditionType()).value_or(LockConditionType::Location)) {
        case LockConditionType::Predicate: return localizationManager->getLocalizedText(value);
        case LockConditionType::Match3Level:
            if (Trim(value).empty()) return "";
            value = LevelNameOf(config, value);
            break;
        case LockConditionType::Location:
        case LockConditionType::Placeable: return "";
        default: break;
    }
    // A Match3Level record asked for with the "_SHORT" suffix takes the key
    // "LOCKTYPE_MATCH3LEVEL_SHORT", with the level name as its argument.
    return localizationManager->getLocalizedTextWithArgs(
        fmt::format("LOCKTYPE_{}{}", ToUpper(lockItem.ConditionType()), SuffixOf(lockReasonTextType)), value);
}

std::string LockReasonTextManager::TradingCardOf(const FBConfig::LockItemConfig& lockItem) const {
    if (ParseEnum<LockConditionType>(lockItem.ConditionType()) != LockConditionType::Match3Level) return "";
    const FBConfig::LevelConfig level = config.Get<FBConfig::LevelConfig>().Find(lockItem.Args(0));
    if (!level || !config.Get<FBConfig::TradingCardConfig>().Find(level.PoiEntityUid())) return "";
    return std::string(level.PoiEntityUid());
}

std::string LockReasonTextManager::OpenCardReason(LockReasonTextType lockReasonTextType) const {
    return localizationManager->getLocalizedText(fmt::format("LOCKTYPE_TRADINGCARD{}", SuffixOf(lockReasonTextType)));
}

}  // namespace QFN
