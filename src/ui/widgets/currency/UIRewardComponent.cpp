/*
 * Shows currency amounts as instantiated templates, or one amount beside an animated icon. Both
 * SetupReward overloads empty the row through Refresh and then hand each uid to AddEntry, which
 * adds its nodes through Append. _contentList holds the items and the plus signs alike, so it
 * tells both what to destroy and whether a separator is due.
 */
#include "ui/widgets/currency/UIRewardComponent.h"

#include "assets/resources/CurrencyIconsLoader.h"
#include "base/Log.h"
#include "core/localization/ILocalizationManager.h"
#include "currency/Balance.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "ui/widgets/currency/Amounts.h"
#include "ui/widgets/currency/GenericRewardItem.h"
#include "ui/widgets/currency/UICurrencyComponents.h"

namespace QFN {

void UIRewardComponent::Describe(TypeBuilder<UIRewardComponent>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_uiCurrencyComponent, _plusSign);
    type.Optional({"_plusSign"});
}

void UIRewardComponent::Init(IContext& context) { context.Inject(_currencyIconsLoader, _localization); }

void UIRewardComponent::SetupReward(const CurrencyDictionary& reward) {
    Refresh();
    for (const auto& [uid, amount] : reward) AddEntry(uid, amount);
}

// A uid that stands twice in the ordering is shown twice.
void UIRewardComponent::SetupReward(const CurrencyDictionary& reward, const std::vector<std::string>& ordering) {
    Refresh();
    for (const std::string& uid : ordering) AddEntry(uid, reward.GetOr(uid));
}

// LazyInit comes first because AddEntry, which follows in both overloads, uses the injected
// services. The list is swapped for an empty one before the nodes go, and null references in it
// are skipped.
void UIRewardComponent::Refresh() {
    LazyInit();
    for (Node* item : std::exchange(_contentList, {}))
        if (item) item->Destroy();
}

void UIRewardComponent::AddEntry(const std::string& uid, int64_t amount) {
    // Leaving before the plus sign is added keeps signs from piling up: amounts 5, 0 and 3 give
    // item, plus, item. Without a _plusSign template the items simply follow each other.
    if (amount == 0) return;
    if (_plusSign && !_contentList.empty()) Append(*_plusSign);
    const std::string text = RewardsAmountStringFormatDefinitions::LocalizeCurrencyCount(
        uid, RewardsAmountStringFormatDefinitions::CountText(uid, amount), _localization, /*shortVersion=*/true,
        /*addXSignIfNeeded=*/true);
    Append(*_uiCurrencyComponent)
        .Require<UICurrencyBaseComponent>()
        .Setup(_currencyIconsLoader->GetCurrencySprite(uid), text);
}

Node& UIRewardComponent::Append(const Template& item) {
    Node& node = item.Instantiate(&GetNode());
    node.SetActive(true);
    _contentList.emplace_back(&node);
    return node;
}

void UICurrencyFXedComponent::Describe(TypeBuilder<UICurrencyFXedComponent>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_number, _genericRewardItem);
}

void UICurrencyFXedComponent::InitWithContextInternal(IContext& context) { context.Inject(_currencyIconsLoader); }

void UICurrencyFXedComponent::Setup(std::string_view currencyUid, int number) {
    LazyInit();
    const auto frames = _currencyIconsLoader->GetCurrencySprites(currencyUid);
    // A missing first frame stops the setup before anything is changed, so the previous icon and
    // number stay.
    if (!frames.front()) return Log::Error("Couldn't find icons for currency: {}", currencyUid);
    _genericRewardItem->Setup(frames);
    _number->SetText(std::to_string(number));
}

}  // namespace QFN
