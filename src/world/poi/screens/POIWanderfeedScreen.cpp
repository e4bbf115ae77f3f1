/*
 * Builds the scrolling photo feed of one entity and hands out the gifts for likes and shares.
 * OnShow leads to BuildFeed, which spawns an item for each visual content, stacks them downwards,
 * adds the end button, starts the loading and scrolls to the selected story; OnHide gives the
 * items back to their pools. InitializeByContext and then InitializeByScreenSystem must have run
 * before, as they bind the services and create the pools. The items borrow their inner views
 * through SpawnView and return them with ReleaseView, and ChangeSize shifts the rest of the feed
 * when one of them grows. Likes and shares feed the player's reward counters, which the redeem
 * handlers turn into a transaction and a popup.
 */
#include "world/poi/screens/POIWanderfeedScreen.h"

#include <stdexcept>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "config_records/SocialRecords.h"
#include "core/events/IEventDispatcher.h"
#include "economy/popups/RewardPopups.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/ScrollView.h"
#include "hud/Notifiers.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "net/TimeManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "world/poi/POILikesManager.h"
#include "world/poi/POIManager.h"
#include "world/poi/POIScreen.h"
#include "world/poi/feed/WanderfeedRewards.h"
#include "world/poi/feed/WanderfeedVideo.h"
#include "world/poi/screens/POIGlobeScreen.h"
#include "world/poi/screens/POIScreenComponents.h"
#include "world/poi/ui/ShareButton.h"

namespace QFN {

// InitializeByScreenSystem names the pool of video views by this, so an unlisted type throws
// there.
std::string_view ToWanderfeedViewTemplateName(POIWanderfeedViewType type) {
    switch (type) {
        case POIWanderfeedViewType::UMP: return "VideoWanderfeedView";
        case POIWanderfeedViewType::WebView: return "WebWanderfeedView";
        default: throw std::out_of_range("type");
    }
}

void POIWanderfeedScreen::Describe(TypeBuilder<POIWanderfeedScreen>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_autoScrollSpeed, _spaceBetweenItems, _scroll, _contentTransform, _cullController, _rewardsPanel,
                _noConnectionPanelTemplate, _noConnectionPanelRoot, _likesAndSharesRewardModalTitleLocKey,
                _likesRewardModalMessageLocKey, _sharesRewardModalMessageLocKey);
    type.NeedsTexts(
        {"GOTO_MAP", "REWARD_TITLE_CONGRATULATIONS", "POI_LIKES_REWARD_MESSAGE", "POI_SHARES_REWARD_MESSAGE"});
}

void POIWanderfeedScreen::InitializeByContext(IContext& context) {
    // The services are bound once, as an unset `_screenSystem` marks the first call. The listeners
    // below are attached on every call.
    if (!_screenSystem) {
        _isInitialized = false;
        _selectedContentUid.clear();
        _poiRewardCooldown = DEFAULT_POI_LIKE_AND_SHARE_REWARD_COOLDOWN;
        context.Inject(_screenSystem, _screenController, _poiManager, _likesManager, _eventDispatcher, _playerManager,
                       _modalsBuilder, _walletManager, _uiWalletManager, _config);
        context.Inject(_timeManager, _notifiers);
        // May stay null; BuildFeed and ShowNoConnectionBar then take the device to be online.
        _networkStatus = context.TryResolve<INetworkStatusObserver>();
        _context = &context;
        // Called directly with all configs marked as updated, so the gifts are loaded now and not
        // only at the next config update.
        SetupGiftsConfig(*_config, UpdatedConfigs::All());
        _rewardsPanel->Init(context);
    }
    _context = &context;
    // Each listener is removed before it is added, so a repeated call does not leave it registered
    // twice, which would count one share or like twice.
    _eventDispatcher->RemoveListener(this, &POIWanderfeedScreen::OnPOIShareTriggered);
    _eventDispatcher->AddListener(this, &POIWanderfeedScreen::OnPOIShareTriggered);
    _likesManager->onLikeEvent.RemoveAll(this);
    _likesManager->onLikeEvent.Add(this, &POIWanderfeedScreen::OnLikeTriggered);
    _rewardsPanel->onLikesGiftRedeemClickEvent.RemoveAll(this);
    _rewardsPanel->onLikesGiftRedeemClickEvent.Add(this, &POIWanderfeedScreen::OnLikesGiftRedeem);
    _rewardsPanel->onSharesGiftRedeemClickEvent.RemoveAll(this);
    _rewardsPanel->onSharesGiftRedeemClickEvent.Add(this, &POIWanderfeedScreen::OnSharesGiftRedeem);
    IConfig::OnConfigUpdated.RemoveAll(this);
    IConfig::OnConfigUpdated.Add(this, &POIWanderfeedScreen::SetupGiftsConfig);
}

// Undoes the listeners of InitializeByContext and stores the likes. The null checks let it run
// even if that method never bound the services.
void POIWanderfeedScreen::ReleaseByContext(IContext&) {
    if (_likesManager) {
        _likesManager->StoreLikeState();
        _likesManager->onLikeEvent.RemoveAll(this);
    }
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &POIWanderfeedScreen::OnPOIShareTriggered);
    if (_rewardsPanel) {
        _rewardsPanel->onLikesGiftRedeemClickEvent.RemoveAll(this);
        _rewardsPanel->onSharesGiftRedeemClickEvent.RemoveAll(this);
    }
    IConfig::OnConfigUpdated.RemoveAll(this);
}

void POIWanderfeedScreen::InitializeByScreenSystem() {
    if (std::exchange(_isInitialized, true)) return;
    // Given to every pool, so that the components in a pooled node receive the screen's current
    // context, read from `_context` when this runs and not when the pool was made.
    const auto initialise = [this](Node& node) {
        for (auto* initializable : node.GetAll<IContextInitializable>()) initializable->InitializeByContext(*_context);
    };
    const auto pool = [&](std::optional<GoPool>& target, std::string_view name, Node* parent) {
        target.emplace(Asset<Template>(std::string(name)), parent, 0, initialise);
    };
    pool(_textViews, "TextWanderfeedView", &GetNode());
    pool(_videoViews, ToWanderfeedViewTemplateName(_screenController->WanderfeedViewType()), &GetNode());
    pool(_imageViews, "ImageWanderfeedView", &GetNode());
    pool(_artSelfieViews, "ArtSelfieWanderfeedView", &GetNode());
    // The items live under the scrolled content, whereas the views wait under the screen's own
    // node until SpawnView moves them into an item.
    pool(_items, "WanderfeedItem", _contentTransform.Get());
    _cullController->Init(GetNode());
    _cullController->RefreshRect();
}

void POIWanderfeedScreen::OnShow(bool allowNavigation) {
    for (const auto& item : _spawnedItems) {
        if (item) item->GetNode().Destroy();
    }
    _spawnedItems.clear();
    if (_notifiers) _notifiers->ResetPoiUnlockerNotifier();
    if (const auto buttons = _context ? _context->TryResolve<POIGeneralButtonsController>() : nullptr)
        buttons->SetBackButtonActive(allowNavigation);
    ShowNoConnectionBar();
    // The pools' templates ship with the game, so they are ready at once.
    try {
        // SwitchScreen hides the other pages only after OnShow returns, so an exception let
        // through here would leave two pages active. It is logged and the feed stays as far as it
        // was built.
        BuildFeed();
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::Poi, "The photo feed could not be built: {}", error.what());
    }
}

void POIWanderfeedScreen::ShowNoConnectionBar() {
    const bool offline = _networkStatus && !_networkStatus->IsNetworkReachable();
    if (!offline) {
        if (_noConnectionPanelInstance) _noConnectionPanelInstance->SetActive(false);
        return;
    }
    // The panel is created the first time the device is found offline, then only switched on and
    // off.
    if (!_noConnectionPanelInstance && _noConnectionPanelTemplate && _noConnectionPanelRoot)
        _noConnectionPanelInstance = &_noConnectionPanelTemplate->Instantiate(_noConnectionPanelRoot.Get());
    if (_noConnectionPanelRoot) _noConnectionPanelRoot->SetActive(true);
    if (_noConnectionPanelInstance) _noConnectionPanelInstance->SetActive(true);
}

void POIWanderfeedScreen::BuildFeed() {
    // Fraction 1 is the top and 0 the bottom, as the scroll to the last item shows. Leftover
    // movement is stopped so that it cannot carry the new feed away.
    _scroll->SetVerticalFraction(1);
    _scroll->StopMovement();
    const float width = _contentTransform->Size().x;
    const auto entity = _poiManager->GetEntity(_screenSystem->EntityUid());
    if (!entity) return;
    entity->Visit();
    const bool online = !_networkStatus || _networkStatus->IsNetworkReachable();
    // The narrower of screen and content, or the content's width while the screen has none: 1080
    // against 1200 gives 1080, 0 against 1200 gives 1200.
    const float screenWidth = GetNode().Size().x > 0 ? std::min(GetNode().Size().x, width) : width;
    float y = 0, heights = 0;
    for (const auto& content : entity->AllContentInstances()) {
        if (dynamic_cast<const IPOIVisualContent*>(content.get())) {
            WanderfeedItem* item = _items->Spawn<WanderfeedItem>();
            if (!item) break;
            _spawnedItems.emplace_back(item);
            // A content without a shape of its own is shown as wide as it is tall.
            const float aspect = content->AspectRatio() > 0 ? content->AspectRatio() : 1;
            // The height follows from width over aspect: at a width of 1080 an aspect of 1.5 asks
            // for 720.
            item->Setup(*this, *content, screenWidth / aspect, screenWidth);
            Node& node = item->GetNode();
            node.SetY(y);
            // Read back from the node after Setup, since the item may end up with another height
            // than the one asked for.
            const float height = node.Size().y;
            // Positions run downwards from 0: items 400 tall with a spacing of 20 sit at 0, -420
            // and -840, and the end button then gets -1260.
            y -= height + _spaceBetweenItems;
            heights += height;
            // A node from the pool may sit anywhere among its siblings, so its place is set to
            // match the feed's order.
            node.SetSiblingIndex(static_cast<int>(_spawnedItems.size()) - 1);
        }
        // Offline only the first content is listed.
        if (!online) break;
    }
    // OnHide destroys the button, so it is made anew for the next showing; if the template is
    // missing, the feed goes without it.
    if (!_scrollEndButton) {
        if (const auto end = FindAsset<Template>("POIScrollEndButton"))
            _scrollEndButton = &end->Instantiate(_contentTransform.Get()).Require<POIScrollEndButton>();
    }
    float endHeight = 0;
    if (_scrollEndButton) {
        _scrollEndButton->Init(*_context, "GOTO_MAP", [this] { _screenSystem->Exit(); });
        endHeight = _scrollEndButton->SetupShape(y, width);
    }
    const auto count = static_cast<float>(_spawnedItems.size());
    const float spacing = _spaceBetweenItems;
    // Three items of 400 with a spacing of 20 and a button of 100 give 20 + 100 + 1200 + 40 + 60 =
    // 1420. The button starts 1260 down and takes 100, so 60 remain beneath it.
    _contentTransform->SetHeight(spacing + endHeight + heights + spacing * std::max(0.f, count - 1) + 60);
    _contentTransform->SetY(0);
    if (_spawnedItems.empty()) return;
    std::vector<WanderfeedItem*> items;
    for (const auto& item : _spawnedItems) items.push_back(item.Get());
    // A story chosen on the feed of another place, which the places' screen shown again over itself leaves behind, is
    // not among these: the feed starts at its own first story.
    if (std::ranges::none_of(items, [&](WanderfeedItem* item) { return item->ContentUid() == _selectedContentUid; }))
        _selectedContentUid = items.front()->ContentUid();
    // Loading starts at the selected story and spreads outwards, so what the player sees first is
    // also asked for first.
    for (WanderfeedItem* item : OrderItemsFrom(items, _selectedContentUid)) item->StartLoading();
    ScrollTo(_selectedContentUid);
    // The controller holds bare pointers to the items, so the list has to be cleared when they are
    // released, as OnHide does.
    std::vector<ICullable*> cullables(items.begin(), items.end());
    _cullController->Setup(cullables);
    _screenController->RefreshLikes(entity->AllContentUids());
}

// Sorts by distance from the chosen item, and the stable sort puts the earlier of two equally
// distant ones first: A B C D E seen from C becomes C B D A E. Throws if the uid is not in the
// list, which BuildFeed rules out beforehand.
std::vector<WanderfeedItem*> POIWanderfeedScreen::OrderItemsFrom(const std::vector<WanderfeedItem*>& items,
                                                                 const std::string& contentUid) {
    const auto found =
        std::ranges::find_if(items, [&](WanderfeedItem* item) { return item->ContentUid() == contentUid; });
    if (found == items.end()) throw std::invalid_argument("Content is not found");
    const auto target = found - items.begin();
    std::vector<std::pair<std::ptrdiff_t, WanderfeedItem*>> ordered;
    for (std::ptrdiff_t i = 0; i < std::ssize(items); ++i) ordered.emplace_back(std::abs(i - target), items[i]);
    std::ranges::stable_sort(ordered, {}, &std::pair<std::ptrdiff_t, WanderfeedItem*>::first);
    std::vector<WanderfeedItem*> result;
    for (const auto& [distance, item] : ordered) result.push_back(item);
    return result;
}

// Leaves the index at -1 when nothing matches, which ScrollToItem logs. If two items shared a uid,
// the later one would win.
void POIWanderfeedScreen::ScrollTo(const std::string& contentUid) {
    int index = -1;
    for (int i = 0; i < std::ssize(_spawnedItems); ++i) {
        if (_spawnedItems[i] && _spawnedItems[i]->ContentUid() == contentUid) index = i;
    }
    ScrollToItem(index);
}

void POIWanderfeedScreen::ScrollToItem(int index) {
    if (index < 0) {
        BDebug::LogError(LogCat::Poi, "Item {} not found on scroll attempt", index);
        return;
    }
    // The player cannot scroll against the running tween; `restore` gives the control back half a
    // second after the movement ends.
    SetScrollActive(false);
    const auto restore = [this] {
        Tweens::Delay(this, 0.5f, [this] {
            if (_scroll) SetScrollActive(true);
        });
    };
    _scrollTween.Kill();
    const int count = SpawnedItemsCount();
    // The first item needs no movement, because BuildFeed has just put the content at the top.
    if (index == 0 || index >= count) return restore();
    // The last item is reached by scrolling to the very bottom, as moving by its own position
    // could run past the end when what follows is shorter than the window.
    if (index == count - 1) {
        ScrollView* scroll = _scroll.Get();
        _scrollTween = Tweens::Value(this, scroll->VerticalFraction(), 0.f, _autoScrollSpeed,
                                     [scroll](float fraction) { scroll->SetVerticalFraction(fraction); })
                           .SetEase(Ease::InOutQuad)
                           .OnEnd(this, restore);
        return;
    }
    const float y = _spawnedItems[index]->GetNode().Position().y;
    const float scrollable = _contentTransform->Size().y - _scroll->GetNode().Size().y;
    // `_autoScrollSpeed` is the time for the whole scrollable length, and a shorter way takes its
    // share: 840 of 2000 at a value of 2 lasts 0.84.
    const float duration = scrollable > 0 ? _autoScrollSpeed * -y / scrollable : 0;
    // A relative move, so it lands on the item only from a content position of 0, which BuildFeed
    // sets before it calls ScrollTo.
    _scrollTween = Tweens::MoveLocalY(*_contentTransform, -y, duration)
                       .SetRelative()
                       .SetEase(Ease::InOutQuad)
                       .OnEnd(this, restore);
}

void POIWanderfeedScreen::SetScrollActive(bool value) {
    if (_scroll) _scroll->SetEnabled(value);
}

// A content of no known kind gets the shared empty optional, which must stay empty: SpawnView
// reads it as "no view" and answers null. The pools themselves are empty too until
// InitializeByScreenSystem has run.
std::optional<GoPool>& POIWanderfeedScreen::PoolFor(const POIContentBase& content) {
    static std::optional<GoPool> none;
    if (dynamic_cast<const POITextContent*>(&content)) return _textViews;
    if (dynamic_cast<const POIVideoContent*>(&content)) return _videoViews;
    if (dynamic_cast<const POIImageContent*>(&content)) return _imageViews;
    if (dynamic_cast<const POIArtSelfieContent*>(&content)) return _artSelfieViews;
    return none;
}

IWanderfeedView* POIWanderfeedScreen::SpawnView(Node& holder, const POIContentBase& content) {
    auto& pool = PoolFor(content);
    if (!pool) return nullptr;
    Node& node = pool->Spawn();
    node.SetParent(&holder, false);
    node.SetAsFirstSibling();
    return node.Get<IWanderfeedView>();
}

void POIWanderfeedScreen::ReleaseView(IWanderfeedView& view) {
    auto* component = dynamic_cast<Component*>(&view);
    if (!component) throw std::invalid_argument("A photo feed's view must be a component of the scene");
    Node& node = component->GetNode();
    // The view leaves the item before it goes back to its pool, so that it does not remain a child
    // of a node which is itself released or destroyed.
    node.SetParent(&GetNode(), false);
    RenderPoolExtensions::Release(&node);
}

// Makes room when an item changes its height, without resizing that item. If the second of four
// grows by 120, the content becomes 120 taller and the third, the fourth and the end button slide
// down by 120. A negative delta closes the gap the same way. An unknown uid throws.
void POIWanderfeedScreen::ChangeSize(float delta, const std::string& callerContentUid) {
    const auto found = std::ranges::find_if(
        _spawnedItems, [&](const Ref<WanderfeedItem>& item) { return item && item->ContentUid() == callerContentUid; });
    if (found == _spawnedItems.end())
        throw std::invalid_argument("Item " + callerContentUid + " not found in wanderfeed");
    const auto settings = _context ? _context->TryResolve<POIUIVisualSettings>() : nullptr;
    const ExpandableTextParams params = settings ? settings->ExpandableTextParams : ExpandableTextParams{};
    // The content and the items share one duration and one easing, so that they stay in step while
    // they move.
    Tweens::Resize(*_contentTransform, Vec2(0, delta), params.ChangeDuration).SetRelative().SetEase(params.ChangeEase);
    const auto move = [&](Node& node) {
        Tweens::MoveY(node, -delta, params.ChangeDuration)
            .SetRelative()
            .SetEase(params.ChangeEase)
            .OnStart(this, [this] { SetScrollActive(false); })
            .OnEnd(this, [this] { SetScrollActive(true); });
    };
    for (auto later = found + 1; later != _spawnedItems.end(); ++later) {
        if (*later) move((*later)->GetNode());
    }
    if (_scrollEndButton) move(_scrollEndButton->GetNode());
}

void POIWanderfeedScreen::ReleaseItems() {
    for (const auto& item : _spawnedItems) {
        if (item) RenderPoolExtensions::Release(&item->GetNode());
    }
    _spawnedItems.clear();
}

// Also called for a page that was not showing, hence the null checks. Forgetting the selected
// story makes the next showing start at the first one, unless another is chosen before.
void POIWanderfeedScreen::OnHide() {
    ReleaseItems();
    if (_likesManager) _likesManager->StoreLikeState();
    _selectedContentUid.clear();
    if (_cullController) _cullController->Clear();
    if (_scrollEndButton) _scrollEndButton->GetNode().Destroy();
    _scrollEndButton = nullptr;
}

void POIWanderfeedScreen::OnDestroy() {
    // The config event is static and outlives this screen, so a listener left behind would be
    // called on a destroyed object.
    IConfig::OnConfigUpdated.RemoveAll(this);
    for (auto* pool : {&_textViews, &_videoViews, &_imageViews, &_artSelfieViews, &_items}) {
        if (*pool) (*pool)->Cleanup();
    }
}

// The gifts.

void POIWanderfeedScreen::SetupGiftsConfig(const IConfig& config, const UpdatedConfigs& updated) {
    // An update that leaves the gifts untouched keeps the current record and cooldown.
    if (!updated.Overlaps<PBConfig::GiftsConfig>()) return;
    const auto records = config.Get<PBConfig::GiftsConfig>();
    // Only the first record counts; with none, the default cooldown and the default gifts apply.
    _giftsConfig = records.empty() ? nullptr : records.Values().front();
    _poiRewardCooldown = RewardCooldownFor(_giftsConfig.get());
}

// A configured value below the minimum gives the default, not the minimum.
int POIWanderfeedScreen::RewardCooldownFor(const PBConfig::GiftsConfig* record) {
    return record && record->POIRewardCooldownSeconds >= MIN_POI_LIKE_AND_SHARE_REWARD_COOLDOWN
               ? record->POIRewardCooldownSeconds
               : DEFAULT_POI_LIKE_AND_SHARE_REWARD_COOLDOWN;
}

int64_t POIWanderfeedScreen::Now() const {
    return _timeManager ? static_cast<int64_t>(_timeManager->CurrentTimeStamp()) : 0;
}

void POIWanderfeedScreen::OnLikeTriggered(const std::string& contentUid) {
    if (!_playerManager->HasPlayer()) return;
    // A content counts once per session, so taking a like back and giving it again earns nothing
    // more.
    if (std::ranges::find(_likedContentThisSession, contentUid) != _likedContentThisSession.end()) return;
    POIRewardsInfo& rewards = _playerManager->Player().POIRewardsInfo();
    // The end itself is already outside the cooldown: with an end of 1000, a like at 999 is
    // registered with false and one at 1000 with true. A like inside the cooldown is not put on
    // the session's list, so the same content can still count later.
    if (Now() < rewards.LikesCooldownEndTimestamp()) {
        rewards.RegisterPOILike(false);
        return;
    }
    _likedContentThisSession.push_back(contentUid);
    rewards.RegisterPOILike(true);
    _rewardsPanel->RefreshLikesState();
    _rewardsPanel->TriggerLikesParticlesEffect();
}

// Works like OnLikeTriggered but with its own cooldown and without a session list, so sharing the
// same content again counts again.
void POIWanderfeedScreen::OnPOIShareTriggered(const POIShareClickEvent&) {
    if (!_playerManager->HasPlayer()) return;
    POIRewardsInfo& rewards = _playerManager->Player().POIRewardsInfo();
    if (Now() < rewards.SharesCooldownEndTimestamp()) {
        rewards.RegisterPOIShare(false);
        return;
    }
    rewards.RegisterPOIShare(true);
    _rewardsPanel->RefreshSharesState();
    _rewardsPanel->TriggerSharesParticlesEffect();
}

namespace {

// An empty configured gift means the default one, not that there is no gift.
RewardMap GiftOf(const OrderedMap<std::string, std::int64_t>* configured, const RewardMap& fallback) {
    if (!configured || configured->empty()) return fallback;
    RewardMap reward;
    for (const auto& [uid, amount] : *configured) reward[uid] = static_cast<int>(amount);
    return reward;
}

}  // namespace

void POIWanderfeedScreen::OnLikesGiftRedeem() {
    if (!_playerManager->HasPlayer()) return;
    POIRewardsInfo& rewards = _playerManager->Player().POIRewardsInfo();
    // Pays only when something has been collected. The counter is reset and the cooldown set
    // before the reward is given, so a further click meets the new state. Redeemed at 1000 with a
    // cooldown of 600, the end is 1600. The panel is refreshed even when nothing was paid.
    if (rewards.LikesLimitCounter() > 0) {
        rewards.ResetPOILikesLimitCounter();
        rewards.LikesCooldownEndTimestamp() = static_cast<int>(Now() + _poiRewardCooldown);
        rewards.RegisterPOILikeRewardReceived();
        AwardReward(GiftOf(_giftsConfig ? &_giftsConfig->POILikesReward : nullptr, POI_LIKE_DEFAULT_REWARD), "poi_like",
                    _likesAndSharesRewardModalTitleLocKey, _likesRewardModalMessageLocKey);
    }
    _rewardsPanel->RefreshLikesState();
}

void POIWanderfeedScreen::OnSharesGiftRedeem() {
    if (!_playerManager->HasPlayer()) return;
    POIRewardsInfo& rewards = _playerManager->Player().POIRewardsInfo();
    if (rewards.SharesLimitCounter() > 0) {
        // The same order as for the likes, on the counter and cooldown that belong to the shares,
        // so redeeming one gift does not delay the other.
        rewards.ResetPOIShareLimitCounter();
        rewards.SharesCooldownEndTimestamp() = static_cast<int>(Now() + _poiRewardCooldown);
        rewards.RegisterPOIShareRewardReceived();
        AwardReward(GiftOf(_giftsConfig ? &_giftsConfig->POISharesReward : nullptr, POI_SHARE_DEFAULT_REWARD),
                    "poi_share", _likesAndSharesRewardModalTitleLocKey, _sharesRewardModalMessageLocKey);
    }
    _rewardsPanel->RefreshSharesState();
}

// The redeem handlers pass their title key as the header and their message key as the title.
void POIWanderfeedScreen::AwardReward(const RewardMap& reward, std::string_view poiGiftShare,
                                      std::string_view headerLocKey, std::string_view titleLocKey) {
    const auto popup =
        _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
    // The reward is booked before the popup shows and even if none could be created, so it does
    // not depend on the player closing it.
    _walletManager->TransactionController().MakeTransaction(
        Transaction().Earn(reward).AddTag("POIGift").SetAnalyticsData("share", "poi", poiGiftShare));
    if (!popup) return;
    // Shared by all copies of the callback, so the flight of the currencies into the wallet runs
    // once even if the callback is called again. The wallet view is copied too, which spares the
    // callback a pointer to this screen.
    auto flown = std::make_shared<bool>(false);
    Service<IUIWalletManager> walletView = _uiWalletManager;
    popup->SetupInitialParams(reward, std::string(headerLocKey), std::string(titleLocKey), [walletView, flown] {
        if (std::exchange(*flown, true) || !walletView) return;
        // The tag must equal the one given to the transaction above, or the wallet would not find
        // what to show.
        walletView->VisualizeAllTransactionsWithTag("POIGift");
    });
    popup->ShowModal(ShowMode::Immediate);
}

}  // namespace QFN
