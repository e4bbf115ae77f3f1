#pragma once

#include "config_tables/TradingCardTables.h"
#include "core/ui/ContextedUiBehaviour.h"

namespace QFN {

class GenericResourceProvider;
class ILocalizationManager;
class LocalizedTextPro;

/// A city local who trades: the character, and the trade as one equation, price equals reward, with the currencies'
/// pictures in the text. A panel ready to embed.
class NotEnoughResourcesTradingView : public ContextedUiBehaviour {
public:
    static constexpr std::string_view NER_TRADE_EQUATION = "NER_TRADE_EQUATION";

    static void Describe(TypeBuilder<NotEnoughResourcesTradingView>& type);

    void Setup(const FBConfig::TradingCardConfig& tradingCardConfig);
    /// A resource named twice counts its amounts together.
    [[nodiscard]] static OrderedMap<std::string, int64_t> GetReward(const FBConfig::TradingCardConfig& tradingCard);
    /// The two sides of the equation.
    [[nodiscard]] static std::pair<std::string, std::string> Equation(const FBConfig::TradingCardConfig& tradingCard);

private:
    void InitWithContextInternal(IContext& context) override;

    Ref<Node> _characterRoot;
    Ref<LocalizedTextPro> _equationText;
    ILocalizationManager* _localizationManager = nullptr;
    GenericResourceProvider* _genericResourceProvider = nullptr;
    Ref<Node> _currentCharacter;
};

}  // namespace QFN
