/*
 * Turns a pop-up's request into an ordered list of banners and turns taps into callbacks or
 * purchases. InitializeByContext links the managers, indexes the templates by uid and builds four
 * long-lived banners, which FillContainerWithBanners later mixes with those cached on active
 * promotions. Pop-ups register their callbacks through the Setup methods; the Invoke methods read
 * them at the moment of the event, so a callback may be registered long after the banners were
 * made. Purchases from banner views pass through DoBannerPurchase, which wraps the caller's
 * callbacks with its own before handing over to the purchase processor.
 */
#include "economy/banners/BannerManager.h"

#include "assets/resources/GenericResourceProvider.h"
#include "economy/banners/BannerViews.h"
#include "economy/lives/LivesManager.h"
#include "economy/promotions/PromotionManager.h"
#include "economy/store/IapManager.h"
#include "economy/store/IapPurchaseProcessor.h"
#include "economy/wheel/ITeamEntry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"

namespace QFN {

// Prefab must be set before the first call, since the answer is kept from then on.
int Banner::SortOrder() const {
    if (!_sortOrder) {
        // Stored before the probe, so a banner with no template, or a template with no BannerView
        // in it, answers 0 and isn't probed again.
        _sortOrder = 0;
        if (Prefab) {
            // The order is a field of the view on the template; a copy that never wakes tells it.
            Node& probe = Prefab->InstantiateInactive();
            if (const BannerView* view = probe.GetInChildren<BannerView>(true)) _sortOrder = view->SortOrder();
            probe.Destroy();
        }
    }
    return *_sortOrder;
}

std::string Banner::ToString() const { return Prefab ? "Banner(" + Prefab->Name() + ")" : "Banner(no template)"; }

void BannerPrefabPair::Describe(TypeBuilder<BannerPrefabPair>& type) { QFN_MEMBERS(Uid, Prefab); }

void BannersConfig::Describe(TypeBuilder<BannersConfig>& type) { QFN_MEMBERS(_bannerPrefabs); }

// Has to run before the first lookup, because the lookups read the map and not the list. Clearing
// first lets it run again without keeping old entries; if two pairs share a uid, the later one
// wins.
void BannersConfig::Init() {
    BannerPrefabsByUid.clear();
    for (const BannerPrefabPair& pair : _bannerPrefabs) BannerPrefabsByUid[pair.Uid] = pair.Prefab.Shared();
}

// Registers the Invoke methods under string names, which don't follow when a method is renamed.
void BannerManager::Describe(TypeBuilder<BannerManager>& type) {
    type.Method("InvokePurchaseFlowStartedCallback", &BannerManager::InvokePurchaseFlowStartedCallback);
    type.Method("InvokeOutOfMovesGachaCallback", &BannerManager::InvokeOutOfMovesGachaCallback);
    type.Method("InvokeShowMatch3BoardCallback", &BannerManager::InvokeShowMatch3BoardCallback);
    type.Method("InvokePurchaseFlowCompletedCallback", &BannerManager::InvokePurchaseFlowCompletedCallback);
    type.Method("InvokePurchaseFlowFailedCallback", &BannerManager::InvokePurchaseFlowFailedCallback);
    type.Method("InvokeAskForLivesCallback", &BannerManager::InvokeAskForLivesCallback);
}

// The config has to be loaded before the built-in banners are made, as MakeBuiltIn looks up each
// template at once and the banner keeps what it got.
void BannerManager::InitializeByContext(IContext& context) {
    _network = context.TryResolve<INetworkStatusObserver>();
    _promotionManager = context.Link<PromotionManager>();
    _livesManager = context.Link<LivesManager>();
    _socialManager = &context.Resolve<ITeamEntry>();
    _iapManager = context.Link<IapManager>();
    _purchaseProcessor = context.Link<IapPurchaseProcessor>();

    if (const auto provider = context.TryResolve<GenericResourceProvider>()) {
        if (const auto preloaded = provider->GetPreloaded<BannersConfig>("BannersConfig")) {
            // Init fills the map, so it works on a copy and the preloaded asset stays as it was
            // loaded.
            auto config = std::make_shared<BannersConfig>(*preloaded);
            config->Init();
            _bannersConfig = std::move(config);
        }
    }
    // No click action: LifeLifterBannerView handles its button by calling DoBannerPurchase itself.
    _lifeLifterBanner = MakeBuiltIn(LifeLifterUid, nullptr);
    // The tap goes through the Invoke method rather than a captured callback, so it reaches
    // whichever callback is set when the tap comes. The pop-up hears of the tap before the social
    // modal is asked for.
    _askForLivesBanner = MakeBuiltIn(AskForLivesUid, [this] {
        InvokeAskForLivesCallback();
        if (_socialManager) _socialManager->ShowSocialModal({});
    });
    _outOfMovesGachaBanner = MakeBuiltIn(OutOfMovesGachaUid, [this] { InvokeOutOfMovesGachaCallback(); });
    _showMatch3BoardBanner = MakeBuiltIn(ShowMatch3BoardUid, [this] { InvokeShowMatch3BoardCallback(); });
}

// Frees the callbacks and whatever they captured; the Invoke methods do nothing afterwards. The
// built-in banners and the manager links are left in place.
void BannerManager::ReleaseByContext(IContext&) {
    _outOfMovesGachaCallback = _showMatch3BoardCallback = _askForLivesCallback = _purchaseFlowStartedCallback = {};
    _purchaseFlowCompletedCallback = {};
}

// Returns a banner even when the config has no template for the uid. Such a banner still takes a
// place in the strip's count, and BannerViewHandler::Setup logs it and shows nothing.
std::shared_ptr<Banner> BannerManager::MakeBuiltIn(const char* uid, std::function<void()> clickAction) const {
    auto banner = std::make_shared<Banner>();
    banner->Prefab = GetBannerPrefabFromConfig(uid);
    banner->ClickAction = std::move(clickAction);
    return banner;
}

// An entry whose template is empty is treated like a missing uid, so a caller gets either a usable
// template or null with the error line.
std::shared_ptr<const Template> BannerManager::GetBannerPrefabFromConfig(const std::string& uid) const {
    if (_bannersConfig)
        if (const auto* found = _bannersConfig->BannerPrefabsByUid.Find(uid); found && *found) return *found;
    BDebug::LogError(LogCat::Ui, "Couldn't find banner prefab with uid: " + uid);
    return nullptr;
}

// With no network observer the game counts as offline, which holds back the life lifter, the
// ask-for-lives banner and the promotions.
bool BannerManager::IsNetworkReachable() const { return _network && _network->IsNetworkReachable(); }

// Collects built-in banners by placement, then promotions, and hands the list over in one call,
// even if it is empty, as for an offline out-of-lives strip.
void BannerManager::FillContainerWithBanners(IBannerContainer& container) {
    std::vector<std::shared_ptr<Banner>> banners;
    const bool online = IsNetworkReachable();
    // Without a lives manager the lifter counts as applied, so it isn't offered.
    const bool lifeLifterApplied = !_livesManager || _livesManager->LifeLifterApplied();
    switch (container.Placement()) {
        case BannerPlacement::OutOfLives:
            if (online) {
                if (_socialManager && _socialManager->IsSocialUnlocked()) banners.push_back(_askForLivesBanner);
                if (!lifeLifterApplied) banners.push_back(_lifeLifterBanner);
            }
            break;
        case BannerPlacement::OutOfMoves:
            banners.push_back(_outOfMovesGachaBanner);
            banners.push_back(_showMatch3BoardBanner);
            if (online && !lifeLifterApplied) banners.push_back(_lifeLifterBanner);
            break;
        default: break;
    }
    if (online && _promotionManager) {
        // A promotion's banner joins only while the strip has room; the built-in ones count.
        for (const auto& [uid, promotion] : _promotionManager->ActivePromotions()) {
            // The check comes before each promotion and never trims the built-in banners. With a
            // target of 2 and three built-in ones on an out-of-moves strip, 3 >= 2 ends the loop
            // at once and the strip gets 3; with a target of 4 one promotion can still join.
            if (static_cast<int>(banners.size()) >= container.TargetBannersNumber()) break;
            if (!promotion || !promotion->ShouldShowBanner()) continue;
            const auto prefab = promotion->GetBannerPrefab();
            // A rejected promotion takes no room, so the next one gets its chance. The validator
            // comes last because it has to instantiate the template.
            if (!prefab || !PassesValidator(*prefab)) continue;
            banners.push_back(BannerOf(*promotion));
        }
    }
    container.AddBanners(banners);
}

// The banner is created once and stored on the promotion, so later fills return the same object
// along with its cached sort order. The caller has already checked that the promotion has a
// template.
std::shared_ptr<Banner> BannerManager::BannerOf(Promotion& promotion) {
    if (!promotion.Banner) {
        promotion.Banner = std::make_shared<Banner>();
        promotion.Banner->Prefab = promotion.GetBannerPrefab();
        promotion.Banner->ClickAction = Bind(&promotion, [this, target = &promotion] {
            if (_promotionManager) _promotionManager->InvokeBannerActions(*target);
        });
    }
    return promotion.Banner;
}

// Asks the view on a temporary inactive copy, which is destroyed before returning. A template
// without a BannerView, or whose view isn't an IBannerValidator, passes. Since Setup is never
// called on the copy, a validator must prepare itself before it reads its managers.
bool BannerManager::PassesValidator(const Template& prefab) {
    Node& probe = prefab.InstantiateInactive();
    bool shown = true;
    if (auto* view = probe.GetInChildren<BannerView>(true))
        if (auto* validator = dynamic_cast<IBannerValidator*>(view)) shown = validator->ShouldBeShown();
    probe.Destroy();
    return shown;
}

void BannerManager::SetupOutOfMovesCallbacks(std::function<void()> outOfMovesGachaCallback,
                                             std::function<void()> showMatch3BoardCallback) {
    _outOfMovesGachaCallback = std::move(outOfMovesGachaCallback);
    _showMatch3BoardCallback = std::move(showMatch3BoardCallback);
}

void BannerManager::SetupAskForLivesCallback(std::function<void()> askForLivesCallback) {
    _askForLivesCallback = std::move(askForLivesCallback);
}

void BannerManager::SetupIAPPurchaseCallback(std::function<void()> purchaseFlowStartedCallback,
                                             std::function<void(bool)> purchaseFlowCompletedCallback) {
    _purchaseFlowStartedCallback = std::move(purchaseFlowStartedCallback);
    _purchaseFlowCompletedCallback = std::move(purchaseFlowCompletedCallback);
}

void BannerManager::InvokePurchaseFlowStartedCallback() {
    if (_purchaseFlowStartedCallback) _purchaseFlowStartedCallback();
}

void BannerManager::InvokeOutOfMovesGachaCallback() {
    if (_outOfMovesGachaCallback) _outOfMovesGachaCallback();
}

void BannerManager::InvokeShowMatch3BoardCallback() {
    if (_showMatch3BoardCallback) _showMatch3BoardCallback();
}

void BannerManager::InvokePurchaseFlowCompletedCallback() {
    if (_purchaseFlowCompletedCallback) _purchaseFlowCompletedCallback(true);
}

// Shares the completion callback with the success case; false tells the pop-up that the purchase
// failed.
void BannerManager::InvokePurchaseFlowFailedCallback() {
    if (_purchaseFlowCompletedCallback) _purchaseFlowCompletedCallback(false);
}

void BannerManager::InvokeAskForLivesCallback() {
    if (_askForLivesCallback) _askForLivesCallback();
}

// Rebuilds the parameters field by field: the source and show mode are fixed here whatever the
// caller gave, the listed options are carried over, and the three callbacks are wrapped. A new
// option that a view wants to pass must be copied here too, or it is dropped.
void BannerManager::DoBannerPurchase(const std::string& storeItemUid, std::optional<IapPurchaseParams> purchaseParams) {
    IapPurchaseParams given = purchaseParams ? std::move(*purchaseParams) : IapPurchaseParams{};
    // Comes before any other step, so the pop-up hears of the start before any outcome, including
    // the immediate failure below.
    InvokePurchaseFlowStartedCallback();
    const std::string uid = _iapManager ? std::string(_iapManager->GetIapConfig(storeItemUid).Uid()) : storeItemUid;

    IapPurchaseParams params;
    params.PurchaseSource = "promotion_banner";
    params.ShowMode = ShowMode::Immediate;
    params.ShowGacha = given.ShowGacha;
    params.ShowGenericRewardScreen = given.ShowGenericRewardScreen;
    params.SkipClaim = given.SkipClaim;
    params.Tag = given.Tag;
    params.TransactionTag = given.TransactionTag;
    params.RewardViewOverride = given.RewardViewOverride;
    params.PurchaseSuccessViewPrefab = given.PurchaseSuccessViewPrefab;
    // The caller goes first, so that a basket or treasure step is registered as purchased by the
    // time the promotions refresh.
    params.PurchaseCompletedCallback = Bind(this, [this, completed = given.PurchaseCompletedCallback] {
        if (completed) completed();
        if (_promotionManager) _promotionManager->Refresh();
    });
    params.FlowCompletedCallback = Bind(this, [this, completed = given.FlowCompletedCallback] {
        if (completed) completed();
        InvokePurchaseFlowCompletedCallback();
    });
    // The view's own handler runs first and the pop-up is told last, whether or not an error line
    // was written.
    params.FlowFailedCallback = Bind(this, [this, failed = given.FlowFailedCallback, uid] {
        if (failed) failed();
        // A Cancel on the store's sheet was the player's choice, which the purchase has already warned of.
        if (!_purchaseProcessor || !_purchaseProcessor->LastPurchaseCancelled())
            BDebug::LogError(LogCat::Iap, uid + " purchase failed");
        InvokePurchaseFlowFailedCallback();
    });
    // The start has already been announced, so the missing processor is reported through the same
    // failure path and the pop-up still gets its false.
    if (!_purchaseProcessor) return params.FlowFailedCallback();
    _purchaseProcessor->Purchase(uid, std::move(params));
}

}  // namespace QFN
