// The rules of the economy's configs: the store's items and categories, offers, exchange rates, boosters, the
// helping hands, the prize wheel and the score tables of the levels. Nothing is bought or credited.
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "config_records/EconomyRecords.h"
#include "config_records/OfferRecords.h"
#include "config_records/ScoreRecords.h"
#include "config_records/SocialRecords.h"
#include "config_records/StoreRecords.h"
#include "config_tables/GachaTables.h"
#include "config_tables/StoreTables.h"
#include "config_tables/TradingCardTables.h"
#include "match3/model/TileTypes.h"
#include "tools/configtest/ConfigTester.h"

namespace QFN::Testers {
namespace {

/// The platform store's kinds of product.
constexpr int ProductKinds = 3;

// A price counts only when it is present and its currency map holds at least one entry. The
// presence test has to come first, because the arrow on an empty optional is undefined behaviour.
bool HasCurrencies(const std::optional<PBConfig::Price>& price) { return price && !price->Currencies.empty(); }

// The two literals are accepted before the enum is consulted, so they pass whether or not
// ParseEnum knows them. Any other name must parse as a Match3::BoosterItem.
bool IsBoosterItemName(std::string_view name) {
    return name == "None" || name == "All" || ParseEnum<Match3::BoosterItem>(name).has_value();
}

}  // namespace

// Follows the pattern shared by the routines below: fetch the table, then for each record run the
// checks, report progress and wait a frame. No check leaves the loop early, so one bad record can
// log several errors and the records after it are still visited. An empty table skips the loop,
// giving no errors and no frame wait. Since the body uses members again after each resume, the
// tester object must outlive the running routine.
Routine ConfigTesterBehaviour::TestIAPStoreMarketItemConfig() {
    const std::string configName = "IAPStoreMarketItemConfig";
    Log::Warning("Checking {}", configName);
    const auto items = _config->Get<FBConfig::IAPStoreMarketItemConfig>();
    float index = 0;
    for (const auto& [uid, item] : items) {
        CheckLocalization(item.Name());
        CheckLocalization(item.Description());
        if (item.Order() < 0)
            LogError("Order for {0} is below 0. Order can't be negative in IAPStoreMarketItemConfig", uid);
        // ProductKinds is an exclusive bound: 0, 1 and 2 pass, while -1 and 3 are reported. A new
        // kind of product needs that constant raised, or its items will be logged as undefined.
        if (item.ProductType() < 0 || item.ProductType() >= ProductKinds)
            LogError(
                "ProductType is not defined for int {0} on {1}. The enum is int defined for IAPStoreMarketItemConfig",
                item.ProductType(), uid);
        // Unlike the product type above, this bound is inclusive: the value of Other itself passes
        // and the next integer is reported. The check therefore relies on Other being the highest
        // enumerator, and a member placed after it would be rejected here.
        if (item.Type() < 0 || item.Type() > static_cast<int>(PBConfig::IapType::Other))
            LogError("Type is not defined for int {0} on {1}. The enum is int defined for IAPStoreMarketItemConfig",
                     item.Type(), uid);
        if (item.Amount() < 0)
            LogError("Amount for {0} is below 0. Amount can't be negative in IAPStoreMarketItemConfig", uid);
        if (item.PriceUsd() < 0)
            LogError("PriceUSD for {0} is below 0. PriceUSD can't be negative in IAPStoreMarketItemConfig", uid);
        // Only items of this category are required to carry a reward; for the rest the field is
        // not looked at. The listed reward is tested before the expression, so when an item has
        // both, the list settles the matter and the expression is not validated. The error is left
        // for an item with neither, whether the reward object is absent or present but without
        // content.
        if (item.Category() == "others") {
            const auto reward = item.RewardOrdered();
            if (reward && reward.RewardLength() > 0) {
                // A listed reward needs nothing more.
            } else if (reward && reward.HasExpression()) {
                // The first argument is the script to check. The text after it is a message
                // template, with the uid filling {0} and the script filling {1}, so a report shows
                // which record holds the broken expression.
                ValidateLua(reward.Expression(), "For IAPStoreMarketItemConfig Reward {0} Expression {1}", uid,
                            reward.Expression());
            } else {
                LogError("Reward is null for IAPStoreMarketItemConfig {0}", uid);
            }
        }
        // Either field is enough on its own; the error needs both to be empty.
        if (item.Icon().empty() && item.IconPrefab().empty())
            LogError("Icon and IconPrefab is not set for IAPStoreMarketItemConfig {0}", uid);
        // The four store ids are tested separately, so an item lacking two of them logs two
        // errors, each naming its own store.
        if (item.AmazonId().empty()) LogError("AmazonId is not set for IAPStoreMarketItemConfig {0}", uid);
        if (item.AppleId().empty()) LogError("AppleId is not set for IAPStoreMarketItemConfig {0}", uid);
        if (item.GoogleId().empty()) LogError("GoogleId is not set for IAPStoreMarketItemConfig {0}", uid);
        if (item.WindowsId().empty()) LogError("WindowsId is not set for IAPStoreMarketItemConfig {0}", uid);
        // The index is raised only after the report, so a table of four records reports 0, 1, 2
        // and 3 against a size of 4.
        ReportProgress(index, items.size(), configName);
        // Suspending once per record spreads a large table over many frames instead of holding up
        // a single one. The table, the loop position and the index are locals of the coroutine, so
        // they survive the wait.
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestIAPCategoryConfig() {
    const std::string configName = "IAPCategoryConfig";
    Log::Warning("Checking {}", configName);
    const auto categories = _config->Get<PBConfig::IAPCategoryConfig>();
    float index = 0;
    for (const auto& [uid, category] : categories) {
        if (category->Order < 0)
            LogError("Order for {0} is below 0. Order can't be negative in IAPCategoryConfig", uid);
        if (category->Thumbnail.empty()) LogError("Thumbnail is not set for IAPCategoryConfig {0}", uid);
        ReportProgress(index, categories.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestIAPStoreCategoryConfig() {
    const std::string configName = "IAPStoreCategoryConfig";
    Log::Warning("Checking {}", configName);
    const auto categories = _config->Get<PBConfig::IAPStoreCategoryConfig>();
    // These three tables serve only as lookup targets for the item uids below. They are fetched
    // once before the loop, not again for every category.
    const auto marketItems = _config->Get<FBConfig::IAPStoreMarketItemConfig>();
    const auto packs = _config->Get<PBConfig::IAPStoreVirtualItemPackConfig>();
    const auto virtualItems = _config->Get<PBConfig::IAPStoreVirtualItemConfig>();
    float index = 0;
    for (const auto& [uid, category] : categories) {
        CheckLocalization(category->Title);
        CheckLocalization(category->TabName);
        // A list that is empty is none on the wire: a tab without items is one whose items are not set.
        if (category->Items.empty()) LogError("Items are not set for IAPStoreCategoryConfig {0}", uid);
        for (const PBConfig::IAPStoreItemConfig& item : category->Items) {
            const std::string& itemUid = item.ItemUid;
            // An item uid may come from any of the three tables, so the error needs all three
            // lookups to fail. A uid found only among the packs, for instance, makes the second
            // condition false and passes. A new kind of store item kept in its own table would
            // need a further lookup here.
            if (!marketItems.contains(itemUid) && !packs.contains(itemUid) && !virtualItems.contains(itemUid))
                LogError(
                    "Item {0} can't be found in IAPStoreMarketItemConfig, IAPStoreVirtualItemPackConfig or "
                    "IAPStoreVirtualItemConfig for IAPStoreCategoryConfig",
                    itemUid);
        }
        if (category->Order < 0)
            LogError("Order for {0} is below 0. Order can't be negative in IAPStoreCategoryConfig", uid);
        if (category->Icon.empty()) LogError("Icon is not set for IAPStoreCategoryConfig {0}", uid);
        // Only presence is tested: the uid is not looked up among the promotions in this routine.
        if (category->PromotionUid.empty()) LogError("PromotionUid is not set for IAPStoreCategoryConfig {0}", uid);
        if (category->NumColumns < 0)
            LogError("NumColumns for {0} is below 0. NumColumns can't be negative in IAPStoreCategoryConfig", uid);
        // The predicate is optional. An empty one is skipped without an error, and only a written
        // one goes through the Lua check.
        if (!category->Predicate.empty())
            ValidateLua(category->Predicate, "For IAPStoreCategoryConfig {0} Predicate {1}", uid, category->Predicate);
        ReportProgress(index, categories.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestIAPStoreVirtualItemConfig() {
    const std::string configName = "IAPStoreVirtualItemConfig";
    Log::Warning("Checking {}", configName);
    const auto items = _config->Get<PBConfig::IAPStoreVirtualItemConfig>();
    float index = 0;
    for (const auto& [uid, item] : items) {
        CheckLocalization(item->Name);
        CheckLocalization(item->Description);
        if (item->Icon.empty()) LogError("Icon is not set for IAPStoreVirtualItemConfig {0}", uid);
        // Absence is tested before the currencies are read, since the price may be missing
        // altogether. The two cases have separate messages, so the log tells a missing price from
        // one that names no currency.
        if (!item->Price) {
            LogError("Price is not set for IAPStoreVirtualItemConfig {0}", uid);
        } else if (item->Price->Currencies.empty()) {
            LogError("Price Currencies are not set for IAPStoreVirtualItemConfig Price {0}", uid);
        }
        if (!item->Reward) {
            LogError("Reward is not set for IAPStoreVirtualItemConfig {0}", uid);
        } else if (item->Reward->Expression.HasValue()) {
            ValidateLua(item->Reward->Expression, "For IAPStoreVirtualItemConfig Reward {0} Expression {1}", uid,
                        item->Reward->Expression);
        } else if (item->Reward->Currencies.empty() && item->Reward->Resources.empty() &&
                   item->Reward->Boosters.empty()) {
            // An empty map is no map on the wire; a reward of resources or boosters alone still gives something.
            LogError("Reward Expression not set for IAPStoreVirtualItemConfig Reward {0}", uid);
            // A reward with no content at all logs this line as well as the one before it, so a
            // single faulty record appears twice in the log.
            LogError("Reward Currencies are not set for IAPStoreVirtualItemConfig Reward {0}", uid);
        }
        ReportProgress(index, items.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestIAPStoreVirtualItemPackConfig() {
    const std::string configName = "IAPStoreVirtualItemPackConfig";
    Log::Warning("Checking {}", configName);
    const auto packs = _config->Get<PBConfig::IAPStoreVirtualItemPackConfig>();
    float index = 0;
    for (const auto& [uid, pack] : packs) {
        const int type = static_cast<int>(pack->Type);
        // The type is compared with the two known enumerators one by one, not with a range, so the
        // check does not depend on their numeric values or order. Another pack type has to be
        // added to this condition to be accepted.
        if (type != static_cast<int>(PBConfig::StorePackType::Resource) &&
            type != static_cast<int>(PBConfig::StorePackType::Booster))
            LogError(
                "StorePackType is not defined for int {0} on {1}. The enum is int defined for "
                "IAPStoreVirtualItemPackConfig",
                type, uid);
        if (pack->ItemUid.empty()) LogError("ItemUid is not set for IAPStoreVirtualItemPackConfig {0}", uid);
        CheckLocalization(pack->Name);
        if (pack->Icon.empty()) LogError("Icon is not set for IAPStoreVirtualItemPackConfig {0}", uid);
        CheckLocalization(pack->Description);
        if (pack->Packs.empty()) LogError("Packs are not set for IAPStoreVirtualItemPackConfig {0}", uid);
        // Every entry in the pack needs its own price with currencies. The messages carry the uid
        // of the pack, not the position of the entry, so two unpriced entries produce two
        // identical lines.
        for (const PBConfig::IAPStoreVirtualItemPackDescription& entry : pack->Packs) {
            if (!entry.Price) {
                LogError("Price is not set for Packs in IAPStoreVirtualItemPackConfig {0}", uid);
            } else if (entry.Price->Currencies.empty()) {
                LogError("Currencies are not set for Packs Price in IAPStoreVirtualItemPackConfig {0}", uid);
            }
        }
        ReportProgress(index, packs.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestOffersConfig() {
    const std::string configName = "OfferConfig";
    Log::Warning("Checking {}", configName);
    const auto offers = _config->Get<PBConfig::OfferConfig>();
    float index = 0;
    for (const auto& [uid, offer] : offers) {
        if (offer->Category.empty()) LogError("Category is not set for OfferConfig {0}", uid);
        if (offer->Thumbnail.empty()) LogError("Thumbnail is not set for OfferConfig {0}", uid);
        if (offer->Order < 0) LogError("Order for {0} is below 0. Order can't be negative in OfferConfig", uid);
        if (!offer->Price) {
            LogError("Price is not set for OfferConfig {0}", uid);
        } else if (!HasCurrencies(offer->Price)) {
            LogError("Price Currencies are not set for OfferConfig Price {0}", uid);
        }
        // Zero is allowed; only values below it are reported.
        if (offer->Amount < 0) LogError("Amount for {0} is below 0. Amount can't be negative in OfferConfig", uid);
        ReportProgress(index, offers.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestResourceExchangeConfig() {
    const std::string configName = "ResourceExchangeConfig";
    Log::Warning("Checking {}", configName);
    const auto rates = _config->Get<PBConfig::ResourceExchangeConfig>();
    float index = 0;
    for (const auto& [uid, rate] : rates) {
        if (rate->ByPremium < 0)
            LogError("ByPremium for {0} is below 0. ByPremium can't be negative in ResourceExchangeConfig", uid);
        ReportProgress(index, rates.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestBoosterConfig() {
    const std::string configName = "BoosterConfig";
    Log::Warning("Checking {}", configName);
    const auto boosters = _config->Get<PBConfig::BoosterConfig>();
    float index = 0;
    for (const auto& [uid, booster] : boosters) {
        CheckLocalization(booster->Name);
        if (booster->Thumbnail.empty()) LogError("Thumbnail is not set for BoosterConfig {0}", uid);
        CheckLocalization(booster->Description);
        // Thanks to the helper, a booster may also use one of the two literal names that stand
        // beside the enum's own.
        if (!IsBoosterItemName(booster->EnumName))
            LogError("BoosterItem is not defined for string {0} on {1}. The enum is string defined for BoosterConfig",
                     booster->EnumName, uid);
        ReportProgress(index, boosters.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestGoalScoreConfig() {
    const std::string configName = "GoalScoreConfig";
    Log::Warning("Checking {}", configName);
    const auto scores = _config->Get<PBConfig::GoalScoreConfig>();
    float index = 0;
    // The message is formatted in two stages. The inner format inserts the field name and turns
    // the doubled braces into a plain {0}, which LogError then fills with the uid. For ComboMult
    // the first stage yields "ComboMult for {0} is below 0. ComboMult can't be negative in
    // GoalScoreConfig". A field name must therefore contain no braces of its own.
    const auto notNegative = [this](auto value, std::string_view field, std::string_view uid) {
        if (value < 0)
            LogError(fmt::format("{0} for {{0}} is below 0. {0} can't be negative in GoalScoreConfig", field), uid);
    };
    for (const auto& [uid, score] : scores) {
        // The reference declared in the condition stays in scope in the else branch, where the
        // multipliers are known to be present and can be read.
        if (const auto& mult = score->ScoreMultipliers; !mult) {
            LogError("ScoreMultipliers is not set for GoalScoreConfig {0}", uid);
        } else {
            notNegative(mult->BetterScoreMult, "BetterScoreMult", uid);
            notNegative(mult->ComboMult, "ComboMult", uid);
            notNegative(mult->BestScoreMult, "BestScoreMult", uid);
            notNegative(mult->GoodScoreMult, "GoodScoreMult", uid);
        }
        if (const auto& base = score->BaseScores; !base) {
            LogError("BaseScores is not set for GoalScoreConfig {0}", uid);
        } else {
            notNegative(base->NormalTileScore, "NormalTileScore", uid);
            notNegative(base->CometBaseScore, "CometBaseScore", uid);
            notNegative(base->BackgroundDamagedScore, "BackgroundDamagedScore", uid);
            notNegative(base->BackgroundRemovedScore, "BackgroundRemovedScore", uid);
        }
        // A list or map that is empty is none on the wire, so a table without entries is one that is not set.
        if (score->TileStateHpDecreaseScores.empty())
            LogError("TileStateHpDecreaseScores is not set for GoalScoreConfig {0}", uid);
        for (const PBConfig::TileStateHpScore& entry : score->TileStateHpDecreaseScores) {
            if (entry.State.empty())
                LogError("State is not set for GoalScoreConfig TileStateHpDecreaseScores {0}", uid);
            notNegative(entry.Score, "Score", uid);
            notNegative(entry.Hp, "Hp", uid);
        }
        if (score->TileStateDestroyScores.empty())
            LogError("TileStateDestroyScores is not set for GoalScoreConfig {0}", uid);
        for (const PBConfig::TileStateScore& entry : score->TileStateDestroyScores) {
            if (entry.State.empty()) LogError("State is not set for GoalScoreConfig TileStateDestroyScores {0}", uid);
            // Written out instead of using the lambda, so that the message can name the table the
            // score belongs to.
            if (entry.Score < 0)
                LogError(
                    "Score for {0} in TileStateDestroyScores is below 0. Score can't be negative in "
                    "GoalScoreConfig",
                    uid);
        }
        // From here on only the presence of entries is required; the values inside these tables
        // are not examined.
        if (score->TileSpecDestroyScores.empty())
            LogError("TileSpecDestroyScores is not set for GoalScoreConfig {0}", uid);
        if (score->TileSpecAdjacentDamage.empty())
            LogError("TileSpecAdjacentDamage is not set for GoalScoreConfig {0}", uid);
        if (score->SpecialScores.empty()) LogError("SpecialScores are not set for GoalScoreConfig {0}", uid);
        if (score->DamageSourceBonusScores.empty())
            LogError("DamageSourceBonusScores is not set for GoalScoreConfig {0}", uid);
        ReportProgress(index, scores.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestHelpingHandsConfig() {
    const std::string configName = "HelpingHandsConfig";
    Log::Warning("Checking {}", configName);
    const auto hands = _config->Get<PBConfig::HelpingHandsConfig>();
    const auto cards = _config->Get<FBConfig::TradingCardConfig>();
    float index = 0;
    for (const auto& [uid, hand] : hands) {
        // This uid is exempt: the record is passed over before the card lookup and every other
        // check, and without a progress report or a frame wait.
        if (uid == "special0") continue;
        // A helping hand and its trading card share the same uid, so the key of this table is
        // looked up directly in the other.
        if (!cards.contains(uid))
            LogError("Uid {0} from HelpingHandsConfig {1} was not found in TradingCardConfig", uid, uid);
        CheckLocalization(hand->NameTextId);
        CheckLocalization(hand->DescTextId);
        CheckLocalization(hand->DetailsTextId);
        if (hand->DropItemOverrideSpriteName.empty())
            LogError("DropItemOverrideSpriteName is not set for HelpingHandsConfig {0}", uid);
        ReportProgress(index, hands.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestGachaConfig() {
    const std::string configName = "GachaConfig";
    Log::Warning("Checking {}", configName);
    const auto wheels = _config->Get<FBConfig::GachaConfig>();
    float index = 0;
    for (const auto& [uid, wheel] : wheels) {
        // A wheel without prizes gets one error. Otherwise each prize must have at least one slot,
        // and each prize without any logs its own line under the wheel's uid.
        if (wheel.PrizesConfigFbLength() == 0) {
            LogError("PrizesConfig is not set for GachaConfig {0}", uid);
        } else {
            for (const FBConfig::GachaPrizeConfig& prize : wheel.PrizesConfigFb())
                if (prize.SlotsLength() == 0) LogError("Slots are not set for GachaConfig Prizes {0}", uid);
        }
        if (wheel.FreeRollTimer() < 0)
            LogError("FreeRollTimer for {0} is below 0. FreeRollTimer can't be negative in GachaConfig", uid);
        ReportProgress(index, wheels.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestIAPPromotionConfig() {
    const std::string configName = "IAPPromotionConfig";
    Log::Warning("Checking {}", configName);
    const auto promotions = _config->Get<PBConfig::IAPPromotionConfig>();
    float index = 0;
    for (const auto& [uid, promotion] : promotions) {
        // In contrast to the predicate of a store category, the expression is mandatory here, so
        // an empty one is an error and is not passed on to the Lua check.
        if (promotion->Expression.empty()) {
            LogError("Expression is not set for IAPPromotionConfig {0}", uid);
        } else {
            ValidateLua(promotion->Expression, "For IAPPromotionConfig {0} Expression {1}", uid, promotion->Expression);
        }
        ReportProgress(index, promotions.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

}  // namespace QFN::Testers
