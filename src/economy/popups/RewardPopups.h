#pragma once

// The pop-ups that show what another feature has already credited: the congratulations with its list of rewards, and
// the gift box that leads to it.

#include <functional>

#include "core/localization/TextFormat.h"
#include "economy/popups/GenericRewardScreen.h"
#include "engine/scene/Component.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "util/RewardsUtility.h"

namespace QFN {

class Button;
class Image;
class LocalizedTextPro;
class Text;
class UIRewardComponent;

struct CurrenciesRewardViewModel {
    static constexpr std::string_view DefaultHeaderLocKey = "REWARD_TITLE_CONGRATULATIONS";

    RewardMap RewardDict;
    std::string HeaderTextLocKey;
    std::string TitleTextLocKey;
    bool TitleTextActiveState = false;
    TextArgs TitleTextLocParams;
    std::optional<RewardViewOverride> RewardViewOverride;
};

class CurrenciesRewardModalViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<CurrenciesRewardModalViewPresenter>& type);

    void SetupInitialParams(CurrenciesRewardViewModel viewModel, std::function<void()> onClose,
                            std::function<void()> onHide);
    void SetupReward();
    void Clear();

protected:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override {
        if (!_rewardInitialized) SetupReward();
    }

private:
    Ref<GenericRewardScreen> _genericRewardScreen;
    std::optional<CurrenciesRewardViewModel> _viewModel;
    bool _rewardInitialized = false;
    std::function<void()> _onClose, _onHide;
};
using ICurrenciesRewardModalViewPresenter = CurrenciesRewardModalViewPresenter;

/// The congratulations that many features show over what they have credited. Its close callback is where the caller
/// flies its transaction's tag.
class CurrenciesRewardModalController : public BaseModalsController<ICurrenciesRewardModalViewPresenter> {
public:
    using BaseModalsController::Setup;

    void SetupInitialParams(CurrenciesRewardViewModel viewModel, std::function<void()> onClose);
    void SetupInitialParams(RewardMap reward, std::string headerTextLocKey, std::string titleTextLocKey,
                            bool titleTextActiveStatus, std::function<void()> onClose,
                            TextArgs titleTextLocParams = {});
    void SetupInitialParams(RewardMap reward, std::string headerTextLocKey, std::string titleTextLocKey,
                            std::function<void()> onClose, TextArgs titleTextLocParams = {});
    void SetBypassTransition(bool bypass) { _canBypassTransition = bypass; }
    [[nodiscard]] bool CanBypassTransition() const override { return _canBypassTransition; }
    [[nodiscard]] int DisplayPriority() const override { return 950; }
    void OnDiscard() override;

private:
    void OnHide() override;
    void RunPendingClose();

    bool _canBypassTransition = false;
    /// Runs once, however the pop-up goes: by its button, the back key, with all others, or dropped unshown.
    std::function<void()> _pendingClose;
};

QFN_ENUM(GiftVisualType, int, Generic = 0);

class ClaimGiftModalViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<ClaimGiftModalViewPresenter>& type);

    void Setup(GiftVisualType giftVisualType, const std::string& text);

protected:
    void OnWake() override;
    void OnShow() override;

private:
    void OnClaimClicked();

    Ref<Button> _claimButton;
    Ref<Text> _message;
    Ref<Image> _giftImage;
    Ref<Node> _animatedGift;
};
using IClaimGiftModalViewPresenter = ClaimGiftModalViewPresenter;

/// A gift box with its message. However it closes, the congratulations with the gifts follow.
class ClaimGiftModalController : public BaseModalsController<IClaimGiftModalViewPresenter> {
public:
    using BaseModalsController::Setup;

    void Setup(RewardMap gifts, std::string message, std::function<void()> onRewardClose, std::string title,
               std::string subtitle, GiftVisualType giftVisualType = GiftVisualType::Generic);

private:
    void OnInitializeByContext(IContext& context) override { context.Inject(_modalsBuilder); }
    void OnShow() override;
    void OnHide() override { ClaimGift(); }
    void ClaimGift();

    RewardMap _gifts;
    std::string _message, _title, _subtitle;
    std::function<void()> _onRewardClose;
    GiftVisualType _giftVisualType = GiftVisualType::Generic;
    Service<IModalsBuilder> _modalsBuilder;
};

}  // namespace QFN
