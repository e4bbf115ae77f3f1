#pragma once

// The one pop-up of every promotion: it shows the promotion's own view template, whose promotion view decides what the
// promotion says and what its buttons do.

#include <functional>
#include <optional>

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Promise.h"
#include "platform/review/ReviewManager.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"
#include "util/RewardsUtility.h"

namespace QFN {

class Button;
class FloatingTextEffect;
class IAccountManager;
class IHelpDeskManager;
class InputField;
struct Sprite;
class Image;
class IModalsBuilder;
class IUIWalletManager;
class IUrlOpener;
class LocalizedTextPro;
class Promotion;
class PromotionManager;
class RewardButtonView;
class WalletManager;

/// A promotion's view, on the root of its template.
class PromotionView : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<PromotionView>& type);

    void Setup(std::shared_ptr<Promotion> promotion, std::function<void()> closeCallback);
    /// Records the view's interaction key, once.
    void MarkAsInteracted();
    void CloseButtonHandler();
    void Hide() { CloseButtonHandler(); }

    [[nodiscard]] bool CanBeClosed() const { return _canBeClosed; }
    [[nodiscard]] QFN::ShowMode ShowMode() const { return _showMode; }
    [[nodiscard]] const std::shared_ptr<QFN::Promotion>& Promotion() const { return _promotion; }

protected:
    void InitWithContextInternal(IContext& context) final;
    virtual void OnInitWithContextInternal(IContext& context) = 0;
    virtual void OnSetup() = 0;
    /// Credits the reward when the player closes its pop-up, then runs `then`. Nothing for an empty reward.
    void GrantReward(std::string_view reward, std::string_view headerText, std::string_view titleText,
                     std::string_view family, std::string_view item, std::function<void()> then);

    Service<QFN::PromotionManager> PromotionManager;
    Service<IModalsBuilder> ModalsBuilder;
    Service<WalletManager> Wallet;
    Service<IUIWalletManager> WalletDisplay;

private:
    QFN::ShowMode _showMode = QFN::ShowMode::Delayed;
    bool _canBeClosed = true;
    Ref<Button> _closeButton;
    std::string _promotionInteractionParameter;
    std::function<void()> _closeCallback;
    std::shared_ptr<QFN::Promotion> _promotion;
};

/// What an announcement says, set on its template.
struct AnnouncementPromotionConfig {
    static void Describe(TypeBuilder<AnnouncementPromotionConfig>& type);

    std::string Uid;
    std::string Title, ImageText;
    Asset<Sprite> Image;
    std::string Link;
    std::string Reward;
    std::string RewardHeaderText = "ANNOUNCEMENT_REWARD_TITLE";
    std::string RewardTitleText = "ANNOUNCEMENT_REWARD_SUBTITLE";
};

/// News with a picture, and maybe a reward: its button grants the reward and opens the link.
class AnnouncementPromotionView : public PromotionView {
public:
    static void Describe(TypeBuilder<AnnouncementPromotionView>& type);

protected:
    void OnInitWithContextInternal(IContext& context) override;
    void OnSetup() override;

private:
    void OnRewardButton();

    AnnouncementPromotionConfig _config;
    Ref<LocalizedTextPro> _title, _imageText;
    Ref<QFN::Image> _image;
    Ref<Button> _rewardButton;
    Ref<RewardButtonView> _rewardView;
    Service<IUrlOpener> _urlOpener;
};

/// An introduction to the merchandise that VIP coins buy: its button opens the shop there.
class VIPIntroPromotionView : public PromotionView {
public:
    static void Describe(TypeBuilder<VIPIntroPromotionView>& type);

protected:
    void OnInitWithContextInternal(IContext& context) override {}
    void OnSetup() override;

private:
    void OnGoButton();

    Ref<Button> _goButton;
};

/// What an input view grants, set on its template.
struct InputPromotionConfig {
    static void Describe(TypeBuilder<InputPromotionConfig>& type);

    std::string AnalyticsUid;
    std::string Reward;
    std::string RewardHeaderText = "ANNOUNCEMENT_REWARD_TITLE";
    std::string RewardTitleText = "ANNOUNCEMENT_REWARD_SUBTITLE";
};

/// A text field: any text that is not empty is taken, and grants the reward.
class InputPromotionView : public PromotionView {
public:
    static void Describe(TypeBuilder<InputPromotionView>& type);

    /// The submit button.
    void Submit();

protected:
    void OnInitWithContextInternal(IContext& context) override {}
    void OnSetup() override;
    [[nodiscard]] virtual bool IsInputValid(std::string_view inputText) const { return !inputText.empty(); }
    virtual void OnSubmit(std::string_view inputText) {}

private:
    InputPromotionConfig _config;
    Ref<InputField> _inputField;
    Ref<Button> _submitButton;
    Ref<RewardButtonView> _rewardView;
    Ref<Node> _floatingTextAnchor;
    Ref<FloatingTextEffect> _floatingTextEffect;
};

/// Takes an e-mail address into the player's profile.
class EmailInputPromotionView : public InputPromotionView {
public:
    static void Describe(TypeBuilder<EmailInputPromotionView>& type);

protected:
    void OnInitWithContextInternal(IContext& context) override;
    [[nodiscard]] bool IsInputValid(std::string_view inputText) const override;
    void OnSubmit(std::string_view inputText) override;

private:
    Service<IAccountManager> _accountManager;
};

/// Asks whether the player likes the game: a yes leads to the store's review, a maybe to the help centre and a no to
/// a help-desk request.
class RateUsPromotionView : public PromotionView {
public:
    static constexpr auto StorePageLink = "market://details?id=";

    static void Describe(TypeBuilder<RateUsPromotionView>& type);

protected:
    void OnInitWithContextInternal(IContext& context) override;
    void OnSetup() override;
    void OnDestroy() override;

private:
    void RequestReview();
    void OnPositive();
    void OnNeutral();
    void OnNegative();
    void OpenStorePage();
    void CloseNextFrame();

    Ref<Button> _positiveButton, _neutralButton, _negativeButton;
    IHelpDeskManager* _helpDesk = nullptr;
    std::unique_ptr<ReviewManager> _reviewManager;
    std::optional<PlayReviewInfo> _reviewInfo;
    /// Answers that come after a newer request, or after the view is gone, are dropped.
    std::shared_ptr<Object> _requestRoutine, _launchRoutine;
};

class GenericPromoViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<GenericPromoViewPresenter>& type);

    void Setup(const std::shared_ptr<Promotion>& promotion);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Ref<Node> _loading;
    Ref<Node> _root;
    Ref<PromotionView> _view;
};

class GenericPromoController : public BaseModalsController<GenericPromoViewPresenter> {
public:
    using BaseModalsController::Setup;
    void Setup(std::shared_ptr<Promotion> promotion, std::optional<Promise<>> promise);
    [[nodiscard]] int DisplayPriority() const override { return -1000; }

private:
    void OnShow() override;
    void OnHide() override;

    std::shared_ptr<Promotion> _promotion;
    std::optional<Promise<>> _promise;
};

}  // namespace QFN
