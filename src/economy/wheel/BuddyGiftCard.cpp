/*
 * Drives a modal with two modes. The view fills in texts and pictures and turns button presses
 * into callbacks; the controller behind it shares a link in send mode, or looks after a received
 * gift in receive mode. Such a gift is owed in the saved game and its id is held by the card,
 * until it is settled when the reward pop-up closes, declined, or let go. CreditOpenedGifts
 * settles whatever is owed and not held, so the held ids are what keeps a gift from being credited
 * by both.
 */
#include "economy/wheel/BuddyGiftCard.h"

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/OwedGifts.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/loadable/AsyncLoadable.h"
#include "config/IConfig.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/SmallComponents.h"
#include "core/ui/UiExtensions.h"
#include "economy/popups/RewardPopups.h"
#include "economy/store/IapPurchaseProcessor.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wheel/GachaWheelPresenter.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "expr/LuaManager.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "net/json/IRPCService.h"
#include "platform/links/FirebaseManager.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/avatars/AsyncAvatar.h"

namespace QFN {
namespace {

constexpr auto Category = "buddy_gift_card";
constexpr auto ButtonTap = "GenericButtonTap";

/// The card whose gifts the map leaves alone, while it lives.
Ref<BuddyGiftCardController>& HoldingCard() {
    // Written by SetupInReceiveMode and read by the static CreditOpenedGifts, which has no card of
    // its own to ask.
    static Ref<BuddyGiftCardController> card;
    return card;
}

}  // namespace

RewardMap BuddyGiftCardController::GiftedReward(const FBConfig::IAPStoreMarketItemConfig& pack) {
    RewardMap reward;
    // An empty uid marks a pack that was not found, and leads to an empty map.
    if (pack.Uid().empty()) return reward;
    if (pack.RewardOrdered()) {
        reward = IapPurchaseProcessor::ConvertIapToRewardDictionary(pack);
        // Entries that would give nothing or take something away are dropped: {a: 5, b: 0} becomes
        // {a: 5}. A pack with its own list does not fall back to its amount, even when this
        // empties the map.
        reward.EraseIf([](const auto& entry) { return entry.second <= 0; });
    } else if (pack.Amount() > 0) {
        reward[std::string(pack.Category())] = pack.Amount();
    }
    return reward;
}

std::string BuddyGiftCardController::GiftedExpression(const FBConfig::IAPStoreMarketItemConfig& pack) {
    // An expression exists only inside the pack's own list of rewards, so a pack that gives a
    // plain amount has none.
    if (pack.Uid().empty() || !pack.RewardOrdered()) return {};
    return std::string(pack.RewardOrdered().Expression());
}

// The view

void BuddyGiftCardViewPresenter::Describe(TypeBuilder<BuddyGiftCardViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_sendTitleHodler, _receiveTitleHodler, _title, _receiveTitle, _rewardTitle, _rewardSubtitle,
                _descriptionTitle, _buttonTitle, _infoDescription, _infoAcceptTitle, _prizeHolder, _rewardHolder,
                _infoPanelHolder);
    QFN_MEMBERS(_actionButton, _rejectButton, _infoAcceptButton, _infoRejectButton, _infoPanelAnimator,
                _infoPanelHideAnimationEventCatcher, _asyncAvatar, _icon, _iconPrefab, _factory, _showSFXUid);
    // The names must match the members registered above, spelling included. The titles that are
    // set below without a null check are not in this list; adding one of them calls for a check
    // wherever it is used.
    type.Optional({"_rewardHolder", "_infoAcceptTitle", "_infoPanelAnimator", "_infoPanelHideAnimationEventCatcher"});
}

void BuddyGiftCardViewPresenter::OnContextInitialized(IContext& context) {
    if (_factory) _factory->ProvideAdditionalSprites(context.Resolve<IConfig>(), UpdatedConfigs::All());
    context.Inject(_gachaManager, _localizationManager);
    if (_infoPanelHideAnimationEventCatcher) {
        // Removing first keeps a second initialization from subscribing the view twice.
        _infoPanelHideAnimationEventCatcher->AnimationEvent.RemoveAll(this);
        _infoPanelHideAnimationEventCatcher->AnimationEvent.Add(this, &BuddyGiftCardViewPresenter::OnInfoPanelHidden);
    }
}

void BuddyGiftCardViewPresenter::OnShow() { AudioProxy::PlaySound(_showSFXUid); }

// Cleared so that the next showing asks for confirmation again. The controller has a flag of the
// same name for its own use, and resets it separately.
void BuddyGiftCardViewPresenter::OnHide() { _isSendButtonPressed = false; }

// Takes away what an earlier showing left behind and wires the buttons that work alike in both
// modes. It must run before a mode adds its picture, since it empties the prize holder and hides
// the icon. The action button is left to the modes, because its handler differs.
void BuddyGiftCardViewPresenter::SetupGeneric() {
    if (_prizeHolder) _prizeHolder->DestroyChildren();
    if (_icon) _icon->GetNode().SetActive(false);
    if (_iconPrefab) _iconPrefab->Clear();
    // Rejecting takes two steps: this button opens the info panel, whose accept button leads back
    // to the card and whose reject button really turns the card down.
    ReplaceOnClick(_rejectButton, this, &BuddyGiftCardViewPresenter::RejectButtonClick);
    ReplaceOnClick(_infoAcceptButton, this, &BuddyGiftCardViewPresenter::HideInfoPanel);
    ReplaceOnClick(_infoRejectButton, this, &BuddyGiftCardViewPresenter::RejectedInfoButtonHandler);
    if (_infoPanelHolder) _infoPanelHolder->SetActive(false);
}

void BuddyGiftCardViewPresenter::ShowTitles(bool sendMode) {
    if (_sendTitleHodler) _sendTitleHodler->SetActive(sendMode);
    if (_receiveTitleHodler) _receiveTitleHodler->SetActive(!sendMode);
}

void BuddyGiftCardViewPresenter::SetupInSendMode(const Prize& prize, const std::string&,
                                                 std::function<void()> onRejected, std::function<void()> onSent) {
    _onRejected = std::move(onRejected);
    _onSent = std::move(onSent);
    // The callback of the other mode is dropped, so that a view used again cannot run a stale one.
    _onAccepted = nullptr;
    SetupGeneric();
    ShowTitles(true);
    if (_factory && _prizeHolder)
        if (Node* picture = _factory->Create(prize, _prizeHolder.Get())) picture->SetPosition({0, 0});
    // Without either service the subtitle is still set, with an empty name in it.
    const std::string prizeName =
        _gachaManager && _localizationManager
            ? _localizationManager->getLocalizedText(_gachaManager->GetPrizeNameLocalizedId(prize))
            : std::string();
    _title->SetTextId(BUDDY_GIFT_CARD_SEND_TOP_TITLE);
    _rewardTitle->SetTextId(BUDDY_GIFT_CARD_SEND_REWARD_TITLE);
    _rewardSubtitle->SetTextId(BUDDY_GIFT_CARD_SEND_REWARD_SUBTITLE, {prizeName});
    _descriptionTitle->SetTextId(BUDDY_GIFT_CARD_SEND_DESCRIPTION);
    _buttonTitle->SetTextId(BUDDY_GIFT_CARD_SEND_BUTTON_TITLE);
    _infoDescription->SetTextId(BUDDY_GIFT_CARD_SEND_INFO_DESC);
    if (_infoAcceptTitle) _infoAcceptTitle->SetTextId(BUDDY_GIFT_CARD_KEEP);
    // Wired last and per mode: here the button sends, in receive mode it accepts.
    ReplaceOnClick(_actionButton, this, &BuddyGiftCardViewPresenter::SentButtonHandler);
}

void BuddyGiftCardViewPresenter::SetupInReceiveMode(const std::string& avatarImage, const std::string& friendName,
                                                    const FBConfig::IAPStoreMarketItemConfig& pack,
                                                    const std::string& priceText, std::function<void()> onRejected,
                                                    std::function<void()> onAccepted) {
    _onRejected = std::move(onRejected);
    _onAccepted = std::move(onAccepted);
    _onSent = nullptr;
    // Comes before the icon is chosen, because it hides the icon node and clears the prefab that
    // the code below may show.
    SetupGeneric();
    if (_asyncAvatar) {
        _asyncAvatar->SetupAvatar(avatarImage);
        _asyncAvatar->SetupCountry("");
    }
    // A pack without a uid shows no picture, and no error is logged here, as the controller has
    // already logged the missing pack.
    if (!pack.Uid().empty()) {
        // The plain icon wins when the pack names one and the view has a place for it. Otherwise
        // the prefab is tried under the same two conditions, so a pack with both still shows
        // something in a view without an icon. The error is logged only when neither can be shown.
        if (!pack.Icon().empty() && _icon) {
            _icon->GetNode().SetActive(true);
            _icon->Show(pack.Icon());
        } else if (!pack.IconPrefab().empty() && _iconPrefab) {
            _iconPrefab->Show(pack.IconPrefab());
        } else {
            BDebug::LogError(LogCat::Ui, "Couldn't find Icon and IconPrefab for: " + std::string(pack.Uid()));
        }
    }
    ShowTitles(false);
    const std::string packName = _localizationManager && !pack.Name().empty()
                                     ? _localizationManager->getLocalizedText(pack.Name())
                                     : std::string(pack.Name());
    _title->SetTextId(BUDDY_GIFT_CARD_RECEIVE_TOP_TITLE);
    // Only the arguments are filled in here; unlike the other texts, this one is not given a text
    // id.
    _receiveTitle->FormatSetArgs({friendName});
    _rewardTitle->SetTextId(BUDDY_GIFT_CARD_RECEIVE_REWARD_TITLE, {priceText});
    _rewardSubtitle->SetTextId(BUDDY_GIFT_CARD_RECEIVE_REWARD_SUBTITLE, {packName});
    _descriptionTitle->SetTextId(BUDDY_GIFT_CARD_RECEIVE_DESCRIPTION);
    _buttonTitle->SetTextId(BUDDY_GIFT_CARD_RECEIVE_BUTTON_TITLE);
    _infoDescription->SetTextId(BUDDY_GIFT_CARD_RECEIVE_INFO_DESC);
    if (_infoAcceptTitle) _infoAcceptTitle->SetTextId(BUDDY_GIFT_CARD_RECEIVE_KEEP);
    ReplaceOnClick(_actionButton, this, &BuddyGiftCardViewPresenter::AcceptedButtonHandler);
}

void BuddyGiftCardViewPresenter::SentButtonHandler() {
    // Set before the callback runs, and not undone if sharing fails. The card stays open until the
    // controller hides it, so the player can press again or leave through the reject button at
    // once.
    _isSendButtonPressed = true;
    AudioProxy::PlaySound(ButtonTap);
    if (_onSent) _onSent();
}

void BuddyGiftCardViewPresenter::AcceptedButtonHandler() {
    AudioProxy::PlaySound(ButtonTap);
    if (_onAccepted) _onAccepted();
}

void BuddyGiftCardViewPresenter::RejectButtonClick() {
    // Once the link was offered, a second thought closes the card without asking again.
    if (_isSendButtonPressed) {
        if (_onRejected) _onRejected();
        return;
    }
    AudioProxy::PlaySound(ButtonTap);
    if (_infoPanelHolder) _infoPanelHolder->SetActive(true);
}

void BuddyGiftCardViewPresenter::HideInfoPanel() {
    AudioProxy::PlaySound(ButtonTap);
    // With an animator the panel stays active while it plays, and the animation event then calls
    // OnInfoPanelHidden. Without one there is no event to wait for, so the panel is switched off
    // directly.
    if (_infoPanelAnimator) {
        _infoPanelAnimator->SetTrigger("Hide");
    } else {
        OnInfoPanelHidden();
    }
}

void BuddyGiftCardViewPresenter::OnInfoPanelHidden() {
    if (_infoPanelHolder) _infoPanelHolder->SetActive(false);
}

void BuddyGiftCardViewPresenter::RejectedInfoButtonHandler() {
    AudioProxy::PlaySound(ButtonTap);
    // The panel is left as it is; SetupGeneric switches it off before the card is used again.
    if (_onRejected) _onRejected();
}

// The controller

void BuddyGiftCardController::OnInitializeByContext(IContext& context) {
    context.Inject(_walletManager, _localizationManager, _timeManager, _accountManager, _playerManager, _luaManager);
    // These three may be absent. Without the first no link is shared, without the second the
    // credit is not visualized, and without the last the server is not told of a sent gift.
    _firebaseManager = context.TryResolve<FirebaseManager>();
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _channel = context.TryResolve<IRPCService>();
}

void BuddyGiftCardController::SetupInSendMode(const Prize& prize, std::function<void()> onClose) {
    // Everything is stored before DoWhenReady, because the setup of the view may run later and
    // reads the prize from the member.
    _onSendClose = std::move(onClose);
    _currentPrize = prize;
    _sendMode = true;
    // The prize's extra uid names the pack to give; it goes into both the server request and the
    // link.
    _currentSendIap = prize.ExtraUid;
    DoWhenReady(Bind(this, [this] {
        View->SetupInSendMode(_currentPrize, "", Bind(this, &BuddyGiftCardController::CardRejectedToSendHandler),
                              Bind(this, &BuddyGiftCardController::CardSentHandler));
    }));
}

void BuddyGiftCardController::SetupInReceiveMode(const std::string& avatarImage, const std::string& friendName,
                                                 const FBConfig::IAPStoreMarketItemConfig& pack,
                                                 const std::string& priceText, const std::string& friendUid,
                                                 const std::string& owedGiftId) {
    // Only logged: the card still opens, and since such a pack gives nothing, no new debt is
    // written for it.
    if (pack.Uid().empty()) BDebug::LogError(LogCat::Social, "Missing pack config provided");
    _receivedIAPStoreMarketItemConfig = pack;
    _friendUid = friendUid;
    _friendName = friendName;
    _sendMode = false;
    // The gift has left the server by now: until its reward is credited, or the player turns it down, the saved game
    // holds it, so that a game killed in between credits it at its next start. While the card holds it the map leaves
    // it alone; a card set up again before its gift was taken or turned down leaves that gift to the map.
    _keptReward = GiftedReward(pack);
    _keptExpression = GiftedExpression(pack);
    // The old id is emptied as it is let go, so that neither branch below leaves the card pointing
    // at the former gift.
    if (!_keptGiftId.empty()) LetGo(std::exchange(_keptGiftId, {}));
    const PBGame::PBOwedGift* owed =
        owedGiftId.empty() || !_playerManager
            ? nullptr
            : OwedGifts::FindOwed(_playerManager->Player().PlayerDO(), OwedGifts::Giver::Friend, owedGiftId);
    // What the record owes replaces what was worked out from the pack. If the pack now gives 100
    // and the record owes 80, the card credits 80.
    if (owed) {
        // A grant of the server's that the saved game owes already: the card credits that one.
        _keptReward = owed->Reward;
        _keptExpression = owed->Expression;
        _keptGiftId = owedGiftId;
        _heldGiftIds.push_back(_keptGiftId);
        HoldingCard() = this;
    } else if ((!_keptReward.empty() || !_keptExpression.empty()) && _playerManager) {
        // The record returns the id under which it keeps the gift; settling or declining later
        // needs that id.
        _keptGiftId =
            OwedGifts::Owe(_playerManager->Player().PlayerDO(), OwedGifts::Giver::Friend, _keptReward, _keptExpression);
        _heldGiftIds.push_back(_keptGiftId);
        HoldingCard() = this;
        // Saved at once, because the debt is new. The branch above changed nothing in the record
        // and needs no save.
        _playerManager->SaveSync();
    }
    // The strings are captured by value, since the parameters are references that may be gone when
    // the view is ready. The pack is read from the member.
    DoWhenReady(Bind(this, [this, avatarImage, friendName, priceText] {
        View->SetupInReceiveMode(avatarImage, friendName, _receivedIAPStoreMarketItemConfig, priceText,
                                 Bind(this, &BuddyGiftCardController::CardRejectedToReceiveHandler),
                                 Bind(this, &BuddyGiftCardController::PackAcceptedHandler));
    }));
}

void BuddyGiftCardController::OnShow() {
    if (!_sendMode) AudioProxy::PlaySound("Placeables_Accordion");
}

void BuddyGiftCardController::OnHide() {
    // Closed unanswered, by a change of screen for one: the map credits its gift the next time it comes in.
    if (!_keptGiftId.empty()) LetGo(_keptGiftId);
    _isSendButtonPressed = false;
    // With the message and the time gone, the next showing makes a new link.
    _lastSentGiftMessage.clear();
    _lastSentGiftTimeStamp.clear();
    _currentSendIap.clear();
}

void BuddyGiftCardController::RunCloseActionOnce() {
    // The member is emptied before the call, so a close action that sets up the card again can
    // store a new one without losing it, and cannot run itself twice.
    if (const auto close = std::exchange(_onSendClose, nullptr)) close();
}

// Touches only the card's list, never the record, so the gift stays owed. An unknown id does
// nothing. Do not pass an element of the list itself: std::erase compares against the reference
// while it moves the elements.
void BuddyGiftCardController::LetGo(const std::string& id) { std::erase(_heldGiftIds, id); }

bool BuddyGiftCardController::CreditOpenedGifts(IPlayerManager& playerManager, WalletManager& walletManager,
                                                LuaManager* luaManager) {
    PBGame::PBPlayer& record = playerManager.Player().PlayerDO();
    if (record.OwedBuddyGifts.empty()) return false;
    // Without a card the list of exceptions is empty, and every gift owed from friends is settled.
    const BuddyGiftCardController* card = HoldingCard();
    const std::vector<PBGame::PBOwedGift> gifts = OwedGifts::SettleAllBut(
        record, OwedGifts::Giver::Friend, card ? card->_heldGiftIds : std::vector<std::string>());
    // Reached when a card holds all that is owed; nothing has changed, so nothing is saved.
    if (gifts.empty()) return false;
    RewardMap reward;
    for (const PBGame::PBOwedGift& gift : gifts) {
        for (const auto& [uid, amount] : gift.Reward) {
            int& sum = reward[uid];
            // Added in 64 bits, because two gifts of 2,000,000,000 make 4,000,000,000, which an
            // int cannot hold. Inventory::Narrowed brings the sum back to an int.
            sum = Inventory::Narrowed(int64_t{sum} + amount);
        }
        // Rewards are merged into one transaction, but expressions run gift by gift.
        if (!gift.Expression.empty() && luaManager) luaManager->Evaluate(gift.Expression);
    }
    // The credit and the gifts' leaving the record reach the disk in one save.
    if (!reward.empty())
        walletManager.TransactionController().MakeTransaction(
            Transaction()
                .Earn(reward)
                .SetAnalyticsData("share", Category, "receive_buddy_gift_card")
                .AddTag(TransactionTag::BuddyCard));
    playerManager.SaveSync();
    // Also true when the gifts held only expressions and no transaction was made.
    return true;
}

void BuddyGiftCardController::CardSentHandler() {
    // From here on, closing the card no longer counts as a refusal to send.
    _isSendButtonPressed = true;
    // Sends again within one showing share the same link.
    if (_lastSentGiftMessage.empty() || _lastSentGiftTimeStamp.empty()) {
        _lastSentGiftMessage = _localizationManager ? _localizationManager->getLocalizedText(BUDDY_GIFT_CARD_SHARE_MSG)
                                                    : std::string(BUDDY_GIFT_CARD_SHARE_MSG);
        // Taken once and used for both the request and the link, which must carry the same time.
        // Without a time manager it stays empty, and the next press tries again.
        _lastSentGiftTimeStamp = _timeManager ? _timeManager->CurrentTimeStampString() : std::string();
    }
    // The server pays the friend's pack only for a gift that its sender told it of, at the link's time.
    if (_channel) {
        // The answer is not waited for: sharing goes on below, and a refusal is only logged.
        _channel->AddRequest({"social.giveBuddyGift",
                              Data::Map{{"iap_uid", _currentSendIap}, {"sent_time", _lastSentGiftTimeStamp}},
                              Bind(this, [](const RPCResponse& response) {
                                  if (response.IsRefused())
                                      BDebug::LogWarning(LogCat::Social, "The gift card's pack was not given: {}",
                                                         response.Result["error"].ToText());
                              })});
        _channel->ExecuteRequests();
    }
    // The card stays open in this case, as only a successful share closes it from this path.
    if (!_firebaseManager) return;
    const std::string title = _localizationManager
                                  ? _localizationManager->getLocalizedText(NOTIFICATION_SOCIAL_TITLE_GIFT_RECEIVED)
                                  : std::string(NOTIFICATION_SOCIAL_TITLE_GIFT_RECEIVED);
    std::string name, avatar, country;
    if (_accountManager) {
        const TamSprigProfile& me = _accountManager->Profile();
        name = me.DisplayName();
        avatar = me.Avatar();
        country = me.Country();
    }
    _firebaseManager->ShareBuddyGiftLink(_lastSentGiftTimeStamp, _currentSendIap, title, _lastSentGiftMessage, name,
                                         avatar, country, Bind(this, [this](bool shared) {
                                             // A share that was cancelled or failed leaves the
                                             // card as it is, with the same message and time ready
                                             // for another try.
                                             if (shared) OnCardSuccessfullyShared();
                                         }));
}

void BuddyGiftCardController::OnCardSuccessfullyShared() {
    Analytics::LogEvent(DauInteractionsEvent(Category, "sent", ""));
    HideModal();
    RunCloseActionOnce();
}

void BuddyGiftCardController::CardRejectedToSendHandler() {
    // Must be read before the card is hidden, because OnHide clears the flag.
    if (!_isSendButtonPressed) Analytics::LogEvent(DauInteractionsEvent(Category, "rejected_to_send", ""));
    HideModal();
    RunCloseActionOnce();
}

// Accepting credits nothing yet. It hides the card and opens the reward pop-up, whose callback
// settles the gift and makes the transaction. If the game ends before that, the saved game still
// owes the gift and CreditOpenedGifts finds it at a later start.
void BuddyGiftCardController::PackAcceptedHandler() {
    Analytics::LogEvent(DauInteractionsEvent(Category, "accepted", ""));
    // The card holds its gift on until the reward pop-up closes.
    std::string id = std::exchange(_keptGiftId, {});
    // The id was moved out first, or OnHide would let go of the gift and the map could credit it
    // while the pop-up is open.
    HideModal();
    const FBConfig::IAPStoreMarketItemConfig& pack = _receivedIAPStoreMarketItemConfig;
    const bool kept = !id.empty();
    // A gift without an id was never written to the saved game, for instance because there was no
    // player manager; its reward is then worked out from the pack again.
    const RewardMap reward = kept ? std::exchange(_keptReward, {}) : GiftedReward(pack);
    const std::string expression = kept ? std::exchange(_keptExpression, {}) : GiftedExpression(pack);
    if (reward.empty() && expression.empty()) return;
    auto transaction = std::make_shared<Transaction>(Transaction()
                                                         .Earn(reward)
                                                         .SetAnalyticsData("share", Category, "receive_buddy_gift_card")
                                                         .AddTag(TransactionTag::BuddyCard));
    const auto rewardModal =
        ModalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
    if (!rewardModal) return;
    // The callback gets its own copies of the reward, the expression and the id, as the card may
    // be set up for another gift while the pop-up is open.
    rewardModal->SetupInitialParams(
        {.RewardDict = reward,
         .HeaderTextLocKey = "",
         .TitleTextLocKey = BUDDY_GIFT_CARD_REWARD_SCREEN_TITLE,
         .TitleTextActiveState = true,
         .TitleTextLocParams = {_friendName},
         .RewardViewOverride =
             RewardViewOverride{.Icon = std::string(pack.Icon()), .IconPrefab = std::string(pack.IconPrefab())}},
        Bind(this, [this, transaction, reward, expression, id = std::move(id)] {
            // A login may have put in place the game of another device of the account, which credited this gift.
            const bool owed = id.empty() || !_playerManager ||
                              OwedGifts::Settle(_playerManager->Player().PlayerDO(), OwedGifts::Giver::Friend, id,
                                                reward, expression);
            // Let go whether or not the gift was still owed, and only after Settle, so that the
            // card holds it until the record is up to date.
            LetGo(id);
            // When the record no longer owed the gift, neither the reward nor the expression is
            // given a second time.
            if (owed && _walletManager && !reward.empty())
                _walletManager->TransactionController().MakeTransaction(*transaction);
            if (owed && _luaManager && !expression.empty()) _luaManager->Evaluate(expression);
            // The credit and the gift's leaving the saved game reach the disk in one save.
            if (_playerManager) _playerManager->SaveSync();
            // Comes after the transaction, whose tag must be the same for it to be found.
            if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::BuddyCard);
        }));
    rewardModal->ShowModal(ShowMode::Immediate, ModalsTags::Iap);
}

void BuddyGiftCardController::CardRejectedToReceiveHandler() {
    Analytics::LogEvent(DauInteractionsEvent(Category, "rejected_to_receive", ""));
    _keptReward.clear();
    _keptExpression.clear();
    // Emptying the id here keeps OnHide from acting on it. It is empty when the pack gave nothing,
    // and then there is nothing to decline.
    if (const std::string id = std::exchange(_keptGiftId, {}); !id.empty() && _playerManager) {
        LetGo(id);
        // Letting go alone would leave the gift owed, and the map would credit what the player
        // turned down.
        OwedGifts::Decline(_playerManager->Player().PlayerDO(), OwedGifts::Giver::Friend, id);
        _playerManager->Save();
    }
    HideModal();
    RunCloseActionOnce();
}

}  // namespace QFN
