/*
 * Draws one goal as a card with its picture, texts, rewards and the node for its state. Setup
 * clears what an earlier Setup left, so a view can be filled again for another goal. SetAsCurrent
 * and SetReachedBackground only switch on marks that Setup switches off, so they must be called
 * after it. The claim button leads to ClaimObjective, which runs the callback of the latest Setup.
 */
#include "world/passport/PassportRanksObjectiveView.h"

#include "assets/loadable/AsyncLoadable.h"
#include "config_tables/FlatBufferHelper.h"
#include "currency/Balance.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIRewardComponent.h"
#include "world/passport/PassportPageTools.h"

namespace QFN {

void PassportRanksObjectiveView::Describe(TypeBuilder<PassportRanksObjectiveView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_inProgressHolder, _readyToClaimHolder, _claimedHolder, _rewards, _currentRankObjects,
                _reachedRankBackground, _titles, _descriptions, _claimButton, _image, _figure, _materialSwapper,
                ClaimObjective);
    type.Optional({"_reachedRankBackground", "_figure"});
}

void PassportRanksObjectiveView::InitWithContextInternal(IContext& context) {
    for (const auto& reward : _rewards) {
        if (reward) reward->Init(context);
    }
    // The originals must be stored before Setup first calls SetNewValue, or SetOriginalValue would
    // have nothing true to go back to.
    _materialSwapper.StoreOriginalValues();
}

void PassportRanksObjectiveView::Setup(const FBConfig::QuestObjectiveConfig& objective, ObjectiveState state,
                                       std::function<void()> claimCallback) {
    LazyInit();
    // A card's goal names its person, whose figure is the template "Character" and that name.
    const bool isCard = objective.ObjectiveCategory() == "Vip" && _figure;
    // Picture and figure share one place, so one is switched off where the other is on. A "Vip"
    // goal on a view without a figure falls back to the picture.
    if (_image) {
        _image->GetNode().SetActive(!isCard);
        if (!isCard) _image->Show(objective.Thumbnail());
    }
    if (_figure) {
        _figure->GetNode().SetActive(isCard);
        if (isCard) _figure->Show("Character" + objective.Thumbnail());
    }
    _claimCallback = std::move(claimCallback);
    // Everything goes off first, because the switch below only turns things on.
    for (const Ref<Node>& holder : {_inProgressHolder, _readyToClaimHolder, _claimedHolder, _reachedRankBackground})
        PassportPage::Toggle(holder, false);
    for (const auto& mark : _currentRankObjects) PassportPage::Toggle(mark, false);
    PassportPage::Replace(_claimButton, this, [this] { ClaimObjective(); });
    switch (state) {
        case ObjectiveState::Done: PassportPage::Toggle(_readyToClaimHolder, true); break;
        case ObjectiveState::Claimed: PassportPage::Toggle(_claimedHolder, true); break;
        // An expired goal shows none of the three state holders.
        case ObjectiveState::Expired: break;
        default:
            PassportPage::Toggle(_inProgressHolder, true);
            _materialSwapper.SetNewValue();
            break;
    }
    if (state == ObjectiveState::Done || state == ObjectiveState::Claimed) _materialSwapper.SetOriginalValue();
    for (const auto& title : _titles) {
        if (title) title->SetTextId(objective.Title());
    }
    for (const auto& description : _descriptions) {
        if (description) description->SetTextId(objective.Desc());
    }
    const auto reward = FlatBufferHelper::ToDict(objective.Reward());
    CurrencyDictionary amounts;
    for (const auto& [uid, amount] : reward) amounts[uid] = amount;
    // Each widget gets the whole reward, not a share of it.
    for (const auto& widget : _rewards) {
        if (widget) widget->SetupReward(amounts);
    }
}

void PassportRanksObjectiveView::SetAsCurrent() {
    for (const auto& mark : _currentRankObjects) PassportPage::Toggle(mark, true);
}

void PassportRanksObjectiveView::SetReachedBackground() { PassportPage::Toggle(_reachedRankBackground, true); }

void PassportRanksObjectiveView::ClaimObjective() {
    if (_claimCallback) _claimCallback();
}

}  // namespace QFN
