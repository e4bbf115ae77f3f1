/*
 * Declares the row for a shared purchase, which adds a reward and a claim button to the hiding
 * row. Setup fills the row and may be called again, which also makes it claimable again.
 */
#pragma once

#include "core/context/Service.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Node.h"
#include "platform/chat/ChatRecords.h"
#include "social/teams/views/HidingMessageView.h"
#include "util/RewardsUtility.h"

namespace QFN {

class Button;
class GrantsLedger;
class ILocalizationManager;
class ISocialManager;
class LocalizedTextPro;
class Text;
class UIRewardComponent;

/// A purchase that a team mate shared: the others may claim its gift once.
class IAPSharedMessageView : public HidingMessageView {
public:
    static void Describe(TypeBuilder<IAPSharedMessageView>& type);

    void Setup(const Chat::Message& message);
    [[nodiscard]] const RewardMap& Reward() const { return _reward; }

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnStart() override;

private:
    void ClaimClicked();

    Ref<Text> _buyerName;
    Ref<LocalizedTextPro> _packDescriptionText;
    Ref<UIRewardComponent> _rewardComponent;
    Ref<Button> _claimButton;
    Service<ILocalizationManager> _localizationManager;
    // Optional, so it is tested before the fetch.
    Service<GrantsLedger> _ledger;
    Service<ISocialManager> _socialManager;
    // Null until the context is linked, and tested in Setup.
    class IConfig* _config = nullptr;
    RewardMap _reward;
    std::string _productUid;
    // Guards this view only; Setup resets it.
    bool _claimed = false;
};

}  // namespace QFN
