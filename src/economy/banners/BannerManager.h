#pragma once

// The strips of banners on the out-of-moves and no-more-lives pop-ups: which banners a strip shows, what a tap on one
// does, and how a banner buys a product.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

class INetworkStatusObserver;
class ITeamEntry;
class IapManager;
class IapPurchaseProcessor;
class LivesManager;
class Promotion;
class PromotionManager;
class ResourceProviderBase;
class Template;
struct IapPurchaseParams;

QFN_ENUM(BannerPlacement, int, None = 0, OutOfMoves = 1, OutOfLives = 2);

/// One banner of a strip: the view that it shows and what a tap on it does. Built-in banners live with the banner
/// manager, those of promotions with their promotion.
struct Banner {
    std::function<void()> ClickAction;
    std::shared_ptr<const Template> Prefab;

    /// The order that the template's banner view asks for, read once from the template.
    [[nodiscard]] int SortOrder() const;
    [[nodiscard]] std::string ToString() const;

private:
    mutable std::optional<int> _sortOrder;
};

/// A strip that the banner manager fills.
class IBannerContainer {
public:
    virtual ~IBannerContainer() = default;

    /// How many banners the strip wants at most; the built-in banners are always added and count towards it.
    [[nodiscard]] virtual int TargetBannersNumber() const = 0;
    [[nodiscard]] virtual BannerPlacement Placement() const = 0;
    virtual void AddBanners(const std::vector<std::shared_ptr<Banner>>& banners) = 0;
};

/// A banner view that can be unusable, asked before a promotion's banner joins a strip.
class IBannerValidator {
public:
    virtual ~IBannerValidator() = default;

    [[nodiscard]] virtual bool ShouldBeShown() = 0;
};

struct BannerPrefabPair {
    static void Describe(TypeBuilder<BannerPrefabPair>& type);

    std::string Uid;
    Asset<Template> Prefab;
};

/// The templates of the built-in banners, by uid: a settings asset preloaded as "BannersConfig".
struct BannersConfig {
    static void Describe(TypeBuilder<BannersConfig>& type);

    void Init();

    std::vector<BannerPrefabPair> _bannerPrefabs;
    OrderedMap<std::string, std::shared_ptr<const Template>> BannerPrefabsByUid;
};

/// An app-context service. Main thread only.
class BannerManager : public ContextService {
public:
    static constexpr auto LifeLifterUid = "life_lifter";
    static constexpr auto AskForLivesUid = "ask_for_lives";
    static constexpr auto OutOfMovesGachaUid = "out_of_moves_gacha";
    static constexpr auto ShowMatch3BoardUid = "show_match3_board";

    static void Describe(TypeBuilder<BannerManager>& type);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// The built-in banners of the container's placement, then those of the active promotions up to its target.
    void FillContainerWithBanners(IBannerContainer& container);

    /// Each replaces what an earlier call gave.
    void SetupOutOfMovesCallbacks(std::function<void()> outOfMovesGachaCallback,
                                  std::function<void()> showMatch3BoardCallback);
    void SetupAskForLivesCallback(std::function<void()> askForLivesCallback);
    void SetupIAPPurchaseCallback(std::function<void()> purchaseFlowStartedCallback,
                                  std::function<void(bool)> purchaseFlowCompletedCallback);

    void InvokePurchaseFlowStartedCallback();
    void InvokeOutOfMovesGachaCallback();
    void InvokeShowMatch3BoardCallback();
    void InvokePurchaseFlowCompletedCallback();
    void InvokePurchaseFlowFailedCallback();
    void InvokeAskForLivesCallback();

    /// Buys a product record for a banner view; the pop-up hears of the start and the end through its callbacks.
    void DoBannerPurchase(const std::string& storeItemUid, std::optional<IapPurchaseParams> purchaseParams);
    /// None, with an error line, for a uid that the config lacks.
    [[nodiscard]] std::shared_ptr<const Template> GetBannerPrefabFromConfig(const std::string& uid) const;

private:
    [[nodiscard]] std::shared_ptr<Banner> MakeBuiltIn(const char* uid, std::function<void()> clickAction) const;
    [[nodiscard]] std::shared_ptr<Banner> BannerOf(Promotion& promotion);
    [[nodiscard]] static bool PassesValidator(const Template& prefab);
    [[nodiscard]] bool IsNetworkReachable() const;

    std::shared_ptr<const BannersConfig> _bannersConfig;
    std::shared_ptr<Banner> _lifeLifterBanner, _askForLivesBanner, _outOfMovesGachaBanner, _showMatch3BoardBanner;
    std::function<void()> _outOfMovesGachaCallback, _showMatch3BoardCallback, _askForLivesCallback,
        _purchaseFlowStartedCallback;
    std::function<void(bool)> _purchaseFlowCompletedCallback;

    INetworkStatusObserver* _network = nullptr;
    PromotionManager* _promotionManager = nullptr;
    LivesManager* _livesManager = nullptr;
    ITeamEntry* _socialManager = nullptr;
    IapManager* _iapManager = nullptr;
    IapPurchaseProcessor* _purchaseProcessor = nullptr;
};

}  // namespace QFN
