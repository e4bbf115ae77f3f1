/*
 * Shows a trading card as a character and an equation. Setup loads the character in the background
 * and writes the text at once, so the equation does not wait for the picture. Both sides of the
 * equation draw their currencies from one table of sprite indexes, and a currency outside it is
 * logged and left out.
 */
#include "liveops/quests/NotEnoughResourcesTradingView.h"

#include "assets/resources/GenericResourceProvider.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {
namespace {

/// The sprites of the text's sprite sheet, by currency.
const OrderedMap<std::string, int>& Indexes() {
    // The numbers have to match the order of the pictures in the sprite sheet; a new currency
    // needs an entry here to appear in the equation.
    static const OrderedMap<std::string, int> indexes{{"regular", 0}, {"culture", 1}, {"art", 2}};
    return indexes;
}

}  // namespace

void NotEnoughResourcesTradingView::Describe(TypeBuilder<NotEnoughResourcesTradingView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_characterRoot, _equationText);
}

void NotEnoughResourcesTradingView::InitWithContextInternal(IContext& context) {
    _genericResourceProvider = context.Link<GenericResourceProvider>();
}

OrderedMap<std::string, int64_t> NotEnoughResourcesTradingView::GetReward(
    const FBConfig::TradingCardConfig& tradingCard) {
    OrderedMap<std::string, int64_t> reward;
    for (const auto& levelReward : tradingCard.Reward())
        for (const auto& resource : levelReward.Resources()) reward[resource.Name()] += resource.Count();
    return reward;
}

std::pair<std::string, std::string> NotEnoughResourcesTradingView::Equation(
    const FBConfig::TradingCardConfig& tradingCard) {
    std::string price;
    for (const auto& currency : tradingCard.PriceFb().Currencies()) {
        if (const int* index = Indexes().Find(currency.Key())) {
            price += fmt::format("{} <sprite={}>", currency.Value(), *index);
        } else {
            BDebug::LogError(LogCat::Ui, "Unsupported currency: {}", currency.Key());
        }
    }
    std::string reward;
    bool first = true;
    for (const auto& [uid, amount] : GetReward(tradingCard)) {
        const int* index = Indexes().Find(uid);
        if (!index) {
            BDebug::LogError(LogCat::Ui, "Unsupported currency: {}", uid);
            continue;
        }
        // The flag changes at the first currency that is written, not the first one met, so a
        // skipped currency leaves no stray plus. For 5 culture and 2 art the plus stands between
        // the two.
        if (!std::exchange(first, false)) reward += "+ ";
        reward += fmt::format("{} <sprite={}> ", amount, *index);
    }
    return {price, reward};
}

void NotEnoughResourcesTradingView::Setup(const FBConfig::TradingCardConfig& tradingCardConfig) {
    // Comes first because the provider read below is set by InitWithContextInternal.
    LazyInit();
    if (!tradingCardConfig) return BDebug::LogError(LogCat::Config, "TradingCardConfig is null");
    // The old character goes before the new load starts, so the place stays empty until the load
    // ends, or for good if it fails.
    if (_currentCharacter) _currentCharacter->Destroy();
    _currentCharacter = {};
    if (_genericResourceProvider) {
        _genericResourceProvider->CacheAndLoadAsync<Template>(this, tradingCardConfig.AnimationPrefab())
            .Then(this,
                  [this](const std::shared_ptr<const Template>& character) {
                      // Runs later than Setup, so both the loaded template and the parent node are
                      // tested here.
                      if (!character || !_characterRoot) return;
                      Node& made = character->Instantiate(_characterRoot.Get());
                      made.SetLocalPosition(Vec2{});
                      made.SetScale(Vec2{1, 1});
                      _currentCharacter = &made;
                  })
            .Catch(this, [](const std::exception& error) { BDebug::LogError(LogCat::Ui, "{}", error.what()); });
    }
    const auto [price, reward] = Equation(tradingCardConfig);
    _equationText->SetTextId(NER_TRADE_EQUATION, {price, reward});
}

}  // namespace QFN
