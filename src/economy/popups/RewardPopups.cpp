/*
 * Puts a reward on screen through an embedded GenericRewardScreen, and runs a claim-gift pop-up
 * that leads to it. Parameters go from controller to view once the view is ready; SetupReward on
 * the view then starts the showing from the stored model. The caller's close action stays with the
 * controller, and the button, a hide and a discard all run it through RunPendingClose, so it
 * happens once whichever comes first. Claiming a gift creates the reward pop-up, hands it the
 * gifts and the close action, and shows it at once.
 */
#include "economy/popups/RewardPopups.h"

#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "currency/Balance.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIRewardComponent.h"

namespace QFN {

void CurrenciesRewardModalViewPresenter::Describe(TypeBuilder<CurrenciesRewardModalViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_genericRewardScreen);
    type.NeedsSounds({"CollectReward"});
}

void CurrenciesRewardModalViewPresenter::OnContextInitialized(IContext& context) {
    _genericRewardScreen->Init(context);
}

void CurrenciesRewardModalViewPresenter::SetupInitialParams(CurrenciesRewardViewModel viewModel,
                                                            std::function<void()> onClose,
                                                            std::function<void()> onHide) {
    // An empty header key falls back to the default one; the subtitle has no such fallback. Both
    // texts are set before the model is moved into the member, since the move may leave its
    // strings empty.
    _genericRewardScreen->SetupHeader(viewModel.HeaderTextLocKey.empty()
                                          ? CurrenciesRewardViewModel::DefaultHeaderLocKey
                                          : std::string_view(viewModel.HeaderTextLocKey));
    _genericRewardScreen->SetupSubtitle(viewModel.TitleTextLocKey, viewModel.TitleTextActiveState,
                                        viewModel.TitleTextLocParams);
    _viewModel = std::move(viewModel);
    _onClose = std::move(onClose);
    _onHide = std::move(onHide);
}

void CurrenciesRewardModalViewPresenter::SetupReward() {
    // Only the first call after Clear shows the reward. A repeated call, or one without a model,
    // sets up just the buttons, so the same reward doesn't fly in twice.
    if (!_viewModel || _rewardInitialized) return _genericRewardScreen->SetupButtonsOnly();
    _rewardInitialized = true;
    _genericRewardScreen->SetupReward(
        _viewModel->RewardDict,
        [onClose = _onClose, onHide = _onHide] {
            if (onClose) onClose();
            if (onHide) onHide();
        },
        _viewModel->RewardViewOverride.value_or(RewardViewOverride{}));
}

void CurrenciesRewardModalViewPresenter::Clear() {
    _viewModel.reset();
    _rewardInitialized = false;
}

void CurrenciesRewardModalController::SetupInitialParams(CurrenciesRewardViewModel viewModel,
                                                         std::function<void()> onClose) {
    // Stored before the wait for the view, so a hide or discard that comes earlier still finds the
    // action to run.
    _pendingClose = std::move(onClose);
    DoWhenReady([this, viewModel = std::move(viewModel)] {
        View->SetupInitialParams(viewModel, Bind(this, [this] { RunPendingClose(); }),
                                 Bind(this, [this] { HideModal(); }));
    });
}

void CurrenciesRewardModalController::RunPendingClose() {
    // The member is emptied before the call, so a close action that itself leads back here finds
    // nothing to run. After the button has run it, OnHide does nothing more with it.
    if (const auto onClose = std::exchange(_pendingClose, nullptr)) onClose();
}

void CurrenciesRewardModalController::SetupInitialParams(RewardMap reward, std::string headerTextLocKey,
                                                         std::string titleTextLocKey, bool titleTextActiveStatus,
                                                         std::function<void()> onClose, TextArgs titleTextLocParams) {
    SetupInitialParams({.RewardDict = std::move(reward),
                        .HeaderTextLocKey = std::move(headerTextLocKey),
                        .TitleTextLocKey = std::move(titleTextLocKey),
                        .TitleTextActiveState = titleTextActiveStatus,
                        .TitleTextLocParams = std::move(titleTextLocParams)},
                       std::move(onClose));
}

void CurrenciesRewardModalController::SetupInitialParams(RewardMap reward, std::string headerTextLocKey,
                                                         std::string titleTextLocKey, std::function<void()> onClose,
                                                         TextArgs titleTextLocParams) {
    SetupInitialParams(std::move(reward), std::move(headerTextLocKey), std::move(titleTextLocKey), false,
                       std::move(onClose), std::move(titleTextLocParams));
}

// Its caller goes on from the close action, so one that goes without its button runs it too.
void CurrenciesRewardModalController::OnHide() {
    // The view may not exist yet. It is cleared before the close action runs, so that a new reward
    // set up by that action isn't wiped.
    if (View) View->Clear();
    _canBypassTransition = false;
    RunPendingClose();
}

void CurrenciesRewardModalController::OnDiscard() {
    RunPendingClose();
    BaseModalsController::OnDiscard();
}

void ClaimGiftModalViewPresenter::Describe(TypeBuilder<ClaimGiftModalViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_claimButton, _message, _giftImage, _animatedGift);
    type.NeedsSounds({"CollectReward", "ClaimPopupAppearing"});
}

void ClaimGiftModalViewPresenter::OnWake() {
    ReplaceOnClick(_claimButton.Get(), this, &ClaimGiftModalViewPresenter::OnClaimClicked);
}

void ClaimGiftModalViewPresenter::OnClaimClicked() {
    AudioProxy::PlaySound("GenericButtonTap");
    AudioProxy::PlaySound("CollectReward");
    OnCloseButton();
}

void ClaimGiftModalViewPresenter::Setup(GiftVisualType giftVisualType, const std::string& text) {
    // Generic is the one look so far: the animated box.
    _giftImage->GetNode().SetActive(false);
    _animatedGift->SetActive(giftVisualType == GiftVisualType::Generic);
    _message->SetText(text);
}

void ClaimGiftModalViewPresenter::OnShow() {
    // Moves the pop-up to the last place among its siblings: with 4 children under the parent,
    // index 3.
    GetNode().SetSiblingIndex(GetNode().Parent() ? GetNode().Parent()->ChildCount() - 1 : 0);
    AudioProxy::PlaySound("ClaimPopupAppearing");
}

void ClaimGiftModalController::Setup(RewardMap gifts, std::string message, std::function<void()> onRewardClose,
                                     std::string title, std::string subtitle, GiftVisualType giftVisualType) {
    _gifts = std::move(gifts);
    _message = std::move(message);
    _onRewardClose = std::move(onRewardClose);
    _title = std::move(title);
    _subtitle = std::move(subtitle);
    _giftVisualType = giftVisualType;
}

void ClaimGiftModalController::OnShow() { View->Setup(_giftVisualType, _message); }

void ClaimGiftModalController::ClaimGift() {
    const auto reward =
        _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
    // Returning here leaves _onRewardClose in place, as it is handed over only below.
    if (!reward) return;
    // Gifts and texts are copied, but the close action is moved out, so a second claim would pass
    // an empty one. An empty subtitle is switched off, and an empty title gets the default header.
    reward->SetupInitialParams(
        {.RewardDict = _gifts,
         .HeaderTextLocKey = _title,
         .TitleTextLocKey = _subtitle,
         .TitleTextActiveState = !_subtitle.empty(),
         .RewardViewOverride = RewardViewOverride{.IgnoreAnimation = true, .UseInstances = true}},
        std::exchange(_onRewardClose, {}));
    reward->ShowModal(ShowMode::Immediate);
}

}  // namespace QFN
