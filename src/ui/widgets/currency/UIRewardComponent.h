#pragma once

#include <string>
#include <vector>

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"

namespace QFN {

class CurrencyDictionary;
class CurrencyIconsLoader;
class GenericRewardItem;
class ILocalizationManager;
class Image;
class Template;
class Text;

/// The items of a reward in a row, with plus signs between them.
class UIRewardComponent : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<UIRewardComponent>& type);

    void Init(IContext& context);
    /// Amounts of 0 are left out.
    void SetupReward(const CurrencyDictionary& reward);
    /// Only the uids of the list, in its order.
    void SetupReward(const CurrencyDictionary& reward, const std::vector<std::string>& ordering);
    /// Empties it.
    void Refresh();

private:
    void InitWithContextInternal(IContext& context) override { Init(context); }
    void AddEntry(const std::string& uid, int64_t amount);
    Node& Append(const Template& item);

    Asset<Template> _uiCurrencyComponent, _plusSign;

    Service<CurrencyIconsLoader> _currencyIconsLoader;
    Service<ILocalizationManager> _localization;
    std::vector<Ref<Node>> _contentList;
};

/// One amount, with the frames of its currency's animated icon.
class UICurrencyFXedComponent : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<UICurrencyFXedComponent>& type);

    void Setup(std::string_view currencyUid, int number);

private:
    void InitWithContextInternal(IContext& context) override;

    Ref<Text> _number;
    Ref<GenericRewardItem> _genericRewardItem;
    Service<CurrencyIconsLoader> _currencyIconsLoader;
};

}  // namespace QFN
