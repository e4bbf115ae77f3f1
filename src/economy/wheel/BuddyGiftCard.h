#pragma once

// The buddy gift card: a store-wheel prize that lets the player give a store pack to a friend through a shared link,
// and, the other way round, shows a pack that a friend sent and credits it when accepted.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config_tables/StoreTables.h"
#include "economy/wheel/GachaManager.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"
#include "util/RewardsUtility.h"

namespace QFN {

class Animator;
class AnimationEventCatcher;
class AsyncAvatar;
class AsyncLoadableImage;
class AsyncLoadablePrefab;
class Button;
class FirebaseManager;
class IAccountManager;
class IPlayerManager;
class IRPCService;
class ILocalizationManager;
class IUIWalletManager;
class LocalizedTextPro;
class LuaManager;
class PrizesGOFactory;
class TimeManager;
class WalletManager;

class BuddyGiftCardViewPresenter : public ModalsViewPresenter {
public:
    static constexpr auto BUDDY_GIFT_CARD_SEND_TOP_TITLE = "BUDDY_GIFT_CARD_SEND_TOP_TITLE";
    static constexpr auto BUDDY_GIFT_CARD_SEND_REWARD_TITLE = "BUDDY_GIFT_CARD_SEND_REWARD_TITLE";
    static constexpr auto BUDDY_GIFT_CARD_SEND_REWARD_SUBTITLE = "BUDDY_GIFT_CARD_SEND_REWARD_SUBTITLE";
    static constexpr auto BUDDY_GIFT_CARD_SEND_DESCRIPTION = "BUDDY_GIFT_CARD_SEND_DESCRIPTION";
    static constexpr auto BUDDY_GIFT_CARD_SEND_BUTTON_TITLE = "BUDDY_GIFT_CARD_SEND_BUTTON_TITLE";
    static constexpr auto BUDDY_GIFT_CARD_SEND_INFO_DESC = "BUDDY_GIFT_CARD_SEND_INFO_DESC";
    static constexpr auto BUDDY_GIFT_CARD_KEEP = "BUDDY_GIFT_CARD_KEEP";
    static constexpr auto BUDDY_GIFT_CARD_RECEIVE_KEEP = "BUDDY_GIFT_CARD_RECEIVE_KEEP";
    static constexpr auto BUDDY_GIFT_CARD_RECEIVE_INFO_DESC = "BUDDY_GIFT_CARD_RECEIVE_INFO_DESC";
    static constexpr auto BUDDY_GIFT_CARD_RECEIVE_TOP_TITLE = "BUDDY_GIFT_CARD_RECEIVE_TOP_TITLE";
    static constexpr auto BUDDY_GIFT_CARD_RECEIVE_REWARD_TITLE = "BUDDY_GIFT_CARD_RECEIVE_REWARD_TITLE";
    static constexpr auto BUDDY_GIFT_CARD_RECEIVE_REWARD_SUBTITLE = "BUDDY_GIFT_CARD_RECEIVE_REWARD_SUBTITLE";
    static constexpr auto BUDDY_GIFT_CARD_RECEIVE_DESCRIPTION = "BUDDY_GIFT_CARD_RECEIVE_DESCRIPTION";
    static constexpr auto BUDDY_GIFT_CARD_RECEIVE_BUTTON_TITLE = "BUDDY_GIFT_CARD_RECEIVE_BUTTON_TITLE";

    static void Describe(TypeBuilder<BuddyGiftCardViewPresenter>& type);

    void SetupInSendMode(const Prize& prize, const std::string& prizeName, std::function<void()> onRejected,
                         std::function<void()> onSent);
    void SetupInReceiveMode(const std::string& avatarImage, const std::string& friendName,
                            const FBConfig::IAPStoreMarketItemConfig& pack, const std::string& priceText,
                            std::function<void()> onRejected, std::function<void()> onAccepted);

protected:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

private:
    void SetupGeneric();
    void RejectButtonClick();
    void HideInfoPanel();
    void RejectedInfoButtonHandler();
    void SentButtonHandler();
    void AcceptedButtonHandler();
    void OnInfoPanelHidden();
    void ShowTitles(bool sendMode);

    Ref<Node> _sendTitleHodler, _receiveTitleHodler;
    Ref<LocalizedTextPro> _title, _receiveTitle, _rewardTitle, _rewardSubtitle, _descriptionTitle, _buttonTitle,
        _infoDescription, _infoAcceptTitle;
    Ref<Node> _prizeHolder, _rewardHolder, _infoPanelHolder;
    Ref<Button> _actionButton, _rejectButton, _infoAcceptButton, _infoRejectButton;
    Ref<Animator> _infoPanelAnimator;
    Ref<AnimationEventCatcher> _infoPanelHideAnimationEventCatcher;
    Ref<AsyncAvatar> _asyncAvatar;
    Ref<AsyncLoadableImage> _icon;
    Ref<AsyncLoadablePrefab> _iconPrefab;
    Ref<PrizesGOFactory> _factory;
    std::string _showSFXUid = "EntityStatusModal_Congratulations";
    bool _isSendButtonPressed = false;
    std::function<void()> _onRejected, _onSent, _onAccepted;

    Service<GachaManager> _gachaManager;
    Service<ILocalizationManager> _localizationManager;
};

using IBuddyGiftCardViewPresenter = BuddyGiftCardViewPresenter;

class BuddyGiftCardController : public BaseModalsController<IBuddyGiftCardViewPresenter> {
public:
    static constexpr auto BUDDY_GIFT_CARD_REWARD_SCREEN_TITLE = "BUDDY_GIFT_CARD_REWARD_SCREEN_TITLE";
    static constexpr auto BUDDY_GIFT_CARD_SHARE_MSG = "BUDDY_GIFT_CARD_SHARE_TEXT";
    static constexpr auto NOTIFICATION_SOCIAL_TITLE_GIFT_RECEIVED = "NOTIFICATION_SOCIAL_TITLE_GIFT_RECEIVED";

    using BaseModalsController::Setup;
    /// The close action runs once, whether the card was sent or turned down.
    void SetupInSendMode(const Prize& prize, std::function<void()> onClose);
    /// The card credits what the saved game owes under `owedGiftId`, as for a friend's gift that the server's ledger
    /// granted, or else owes the pack's reward itself while it is open.
    void SetupInReceiveMode(const std::string& avatarImage, const std::string& friendName,
                            const FBConfig::IAPStoreMarketItemConfig& pack, const std::string& priceText,
                            const std::string& friendUid, const std::string& owedGiftId = {});
    /// What a friend's pack gives: what the store credits for it when it has its own list of rewards, else its amount
    /// of its category. A pack that the config lost gives nothing.
    [[nodiscard]] static RewardMap GiftedReward(const FBConfig::IAPStoreMarketItemConfig& pack);
    /// What a friend's pack runs for the player besides its rewards, as a purchase of it does: a life-lifter has
    /// nothing else.
    [[nodiscard]] static std::string GiftedExpression(const FBConfig::IAPStoreMarketItemConfig& pack);
    /// Credits, once, what the friends' gifts that the saved game owes give, but those that an open card still holds:
    /// that card credits them when its reward is collected, or drops them when the player turns it down. True when it
    /// credited any.
    static bool CreditOpenedGifts(IPlayerManager& playerManager, WalletManager& walletManager, LuaManager* luaManager);

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

    void CardSentHandler();
    void OnCardSuccessfullyShared();
    void CardRejectedToSendHandler();
    void PackAcceptedHandler();
    void CardRejectedToReceiveHandler();
    void RunCloseActionOnce();
    /// Leaves the gift to the map, which credits it the next time it comes in.
    void LetGo(const std::string& id);

    std::function<void()> _onSendClose;
    FBConfig::IAPStoreMarketItemConfig _receivedIAPStoreMarketItemConfig;
    std::string _friendName, _friendUid;
    /// What the received pack grants, kept in the saved game from the card's opening until it is taken or turned down.
    RewardMap _keptReward;
    /// What the received pack runs for the player besides its rewards.
    std::string _keptExpression;
    /// The id under which the saved game owes `_keptReward`.
    std::string _keptGiftId;
    /// The gifts that this card credits or drops itself: the one it shows, and one whose reward pop-up is open.
    std::vector<std::string> _heldGiftIds;
    Prize _currentPrize;
    std::string _currentSendIap;
    bool _sendMode = false;
    bool _isSendButtonPressed = false;
    std::string _lastSentGiftMessage, _lastSentGiftTimeStamp;

    Service<WalletManager> _walletManager;
    Service<ILocalizationManager> _localizationManager;
    Service<FirebaseManager> _firebaseManager;
    Service<TimeManager> _timeManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<IAccountManager> _accountManager;
    Service<IPlayerManager> _playerManager;
    Service<LuaManager> _luaManager;
    Service<IRPCService> _channel;
};

}  // namespace QFN
