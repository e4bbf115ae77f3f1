// The photo feed of one point of interest: one item for each of its contents, from pools, with a panel of gifts for
// likes and shares at the top and a way back to the map at the bottom.
#pragma once

#include <optional>

#include "assets/pools/GoPool.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "util/RewardsUtility.h"
#include "world/poi/POIEntity.h"
#include "world/poi/feed/WanderfeedItem.h"
#include "world/poi/screens/POIScreensSystem.h"

namespace PBConfig {
struct GiftsConfig;
}

namespace QFN {

class IModalsBuilder;
class INetworkStatusObserver;
class IUIWalletManager;
class NotifierAggregator;
class POILikesManager;
class POIScreenController;
class POIScrollEndButton;
class POIWanderfeedRewardsPanel;
class ScrollView;
class Template;
class TimeManager;
class UpdatedConfigs;
class WalletManager;
struct POIShareClickEvent;

/// A page that scrolls, for the tutorial and the share rewards to move.
class IScrollableScreen {
public:
    virtual ~IScrollableScreen() = default;
    virtual void SetScrollActive(bool active) = 0;
};

/// Which view plays the feed's videos.
QFN_ENUM(POIWanderfeedViewType, int, None = 0, UMP = 1, WebView = 2);
/// Throws for None.
[[nodiscard]] std::string_view ToWanderfeedViewTemplateName(POIWanderfeedViewType type);

class POIWanderfeedScreen : public Component,
                            public IPOIScreen,
                            public IContextInitializable,
                            public IContextReleasable,
                            public IWanderfeedViewSpawner,
                            public IResizableItemsContainer,
                            public IScrollableScreen {
public:
    static constexpr int DEFAULT_POI_LIKE_AND_SHARE_REWARD_COOLDOWN = 86400;
    static constexpr int MIN_POI_LIKE_AND_SHARE_REWARD_COOLDOWN = 300;
    static inline const RewardMap POI_LIKE_DEFAULT_REWARD{{"lightningstrike", 1}};
    static inline const RewardMap POI_SHARE_DEFAULT_REWARD{{"shovel", 1}};

    static void Describe(TypeBuilder<POIWanderfeedScreen>& type);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    void InitializeByScreenSystem() override;
    void OnShow(bool allowNavigation) override;
    void OnHide() override;
    void OnExit() override { OnHide(); }
    [[nodiscard]] Node& ScreenNode() override { return GetNode(); }

    /// The item that the next showing scrolls to.
    void SelectContent(std::string contentUid) { _selectedContentUid = std::move(contentUid); }
    void ScrollToItem(int index);
    void ScrollTo(const std::string& contentUid);
    [[nodiscard]] int SpawnedItemsCount() const { return static_cast<int>(_spawnedItems.size()); }
    [[nodiscard]] const std::vector<Ref<WanderfeedItem>>& SpawnedItems() const { return _spawnedItems; }

    IWanderfeedView* SpawnView(Node& holder, const POIContentBase& content) override;
    void ReleaseView(IWanderfeedView& view) override;
    void ChangeSize(float delta, const std::string& callerContentUid) override;
    void SetScrollActive(bool value) override;

    /// The items in the order they load: the one with that uid first, then by their distance from it.
    [[nodiscard]] static std::vector<WanderfeedItem*> OrderItemsFrom(const std::vector<WanderfeedItem*>& items,
                                                                     const std::string& contentUid);

    // The gifts for likes and shares.
    void OnLikeTriggered(const std::string& contentUid);
    void OnPOIShareTriggered(const POIShareClickEvent&);
    void OnLikesGiftRedeem();
    void OnSharesGiftRedeem();
    /// The configured rest after a gift, when it is long enough, else a day.
    [[nodiscard]] static int RewardCooldownFor(const PBConfig::GiftsConfig* record);
    [[nodiscard]] POIWanderfeedRewardsPanel& RewardsPanel() const { return *_rewardsPanel; }

private:
    void OnDestroy() override;
    void BuildFeed();
    void ShowNoConnectionBar();
    void ReleaseItems();
    void SetupGiftsConfig(const IConfig& config, const UpdatedConfigs& updated);
    [[nodiscard]] int64_t Now() const;
    void AwardReward(const RewardMap& reward, std::string_view poiGiftShare, std::string_view headerLocKey,
                     std::string_view titleLocKey);
    [[nodiscard]] std::optional<GoPool>& PoolFor(const POIContentBase& content);

    float _autoScrollSpeed = 3;
    float _spaceBetweenItems = 20;
    Ref<ScrollView> _scroll;
    Ref<Node> _contentTransform;
    Ref<CullController> _cullController;
    Ref<POIWanderfeedRewardsPanel> _rewardsPanel;
    Asset<Template> _noConnectionPanelTemplate;
    Ref<Node> _noConnectionPanelRoot, _noConnectionPanelInstance;
    std::string _likesAndSharesRewardModalTitleLocKey = "REWARD_TITLE_CONGRATULATIONS";
    std::string _likesRewardModalMessageLocKey = "POI_LIKES_REWARD_MESSAGE";
    std::string _sharesRewardModalMessageLocKey = "POI_SHARES_REWARD_MESSAGE";

    IContext* _context = nullptr;
    Service<POIScreensSystem> _screenSystem;
    Service<POIScreenController> _screenController;
    Service<POIManager> _poiManager;
    Service<POILikesManager> _likesManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<TimeManager> _timeManager;
    Service<IPlayerManager> _playerManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<WalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<INetworkStatusObserver> _networkStatus;
    Service<IConfig> _config;
    Service<NotifierAggregator> _notifiers;

    std::optional<GoPool> _textViews, _videoViews, _imageViews, _artSelfieViews, _items;
    bool _isInitialized = false;
    std::string _selectedContentUid;
    std::vector<Ref<WanderfeedItem>> _spawnedItems;
    Ref<POIScrollEndButton> _scrollEndButton;
    Tween _scrollTween;

    std::shared_ptr<const PBConfig::GiftsConfig> _giftsConfig;
    int _poiRewardCooldown = DEFAULT_POI_LIKE_AND_SHARE_REWARD_COOLDOWN;
    std::vector<std::string> _likedContentThisSession;
};

}  // namespace QFN
