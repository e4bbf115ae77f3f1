#pragma once

#include <optional>

#include "assets/pools/GoPool.h"
#include "base/Math.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "core/ui/ContextedUiBehaviour.h"

namespace QFN {

class CurrencyIconsLoader;
class ILocalizationManager;
class Image;
struct Sprite;
class Text;

/// A small picture of an item with its count, as in the store's and the quests' lists. Owned by a node of a view, or
/// by the pool of a MarketItemFactory.
class MarketItemView : public Component {
public:
    static void Describe(TypeBuilder<MarketItemView>& type);

    void SetupColor(Color color);
    void ResetColor();
    /// A sprite by its name.
    void SetupIcon(std::string_view iconName);
    void SetupIcon(std::shared_ptr<const Sprite> sprite);
    /// Within the view's count format; a written "\n" breaks the line.
    void SetupCount(std::string_view countText);

private:
    void OnWake() override;

    Ref<Image> _icon;
    Ref<Text> _countText;
    Ref<Image> _colorisedBG;
    std::string _countTextStringFormat;
    Color _originalColor;
};

/// Makes the item views of a list of currencies and boosters, from a pool under itself.
class MarketItemFactory : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<MarketItemFactory>& type);

    /// Initialises now rather than at the first use.
    void Init() { LazyInit(); }
    void UseShortVersionFor(std::vector<std::string> currencies) { _shortVersionCurrencies = std::move(currencies); }
    Node* Create(std::string_view uid, int64_t count);
    Node* Create(std::string_view uid, int64_t count, Color color);
    void ForceReleaseAll();

private:
    void InitWithContextInternal(IContext& context) override;
    [[nodiscard]] bool IsShort(std::string_view uid) const;

    Asset<Template> _prefab;
    ILocalizationManager* _localization = nullptr;
    CurrencyIconsLoader* _currencyIconsLoader = nullptr;
    ConfigDictionary<PBConfig::BoosterConfig> _boosterConfigs;
    std::vector<std::string> _shortVersionCurrencies;
    std::optional<GoPool> _marketItems;
};

}  // namespace QFN
