/*
 * Runs the mascot's social pop-up, which either lists players to rob in two tabs or shows the news
 * of steals by others. The controller turns a mode into a view model and hands it to the
 * presenter, which sets texts, tabs and animations. News rows are filled during that setup from
 * steals already held, while the tabs fetch their data on show and on each switch. A chosen player
 * travels from the list through the presenter to the controller, which keeps the uid, hides the
 * pop-up and passes the uid to the close callback.
 */
#include "social/mascot/VaduSocial.h"

#include "config/IConfig.h"
#include "config_tables/LevelTables.h"
#include "core/audio/AudioProxy.h"
#include "core/motion/SkeletonUiRandomPlayer.h"
#include "core/ui/SmallComponents.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/TransactionTag.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "net/TimeManager.h"
#include "social/stealing/StealingManager.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

// Fields not named in a case keep their defaults, and the presenter relies on that: the news
// leaves BottomButtonsEnabled false, which hides the tabs, and the two tab modes leave
// BottomTextLoc empty, which hides the bottom description. A value outside the enum falls through
// the switch and throws.
VaduSocialViewModel VaduSocialViewModel::Create(VaduSocialMode mode) {
    switch (mode) {
        case VaduSocialMode::Revenge:
            return {.TitleLoc = "STEAL_SOCIAL_REVENGE_TITLE",
                    .SubtitleLoc = "STEAL_SOCIAL_REVENGE_SUBTITLE",
                    .Mode = mode,
                    .BottomButtonsEnabled = true};
        case VaduSocialMode::Friends:
            return {.FennecEnabled = true,
                    .TitleLoc = "STEAL_SOCIAL_FRIENDS_TITLE",
                    .SubtitleLoc = "STEAL_SOCIAL_FRIENDS_SUBTITLE",
                    .Mode = mode,
                    .BottomButtonsEnabled = true};
        case VaduSocialMode::MischiefNews:
            return {.TitleLoc = "STEAL_MODAL_NEWS_TITLE",
                    .SubtitleLoc = "STEAL_MODAL_NEWS_SUBTITLE",
                    .BottomTextLoc = "STEAL_MODAL_NEWS_DESC",
                    .Mode = mode};
    }
    throw std::invalid_argument("mode");
}

void VaduSocialViewPresenter::Describe(TypeBuilder<VaduSocialViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_animator, _vaduAnimations, _vaduRevengeAnimations, _vaduPlayer, _topFennecGo, _revengeToggle,
                _friendsToggle, _revengeToggleImage, _friendsToggleImage, _revengeToggleText, _friendsToggleText,
                _togglesHolder, _titleTextLoc, _subTitleTextLoc, _bottomDescTextLoc, _vaduScrollView, _loadingIndicator,
                _toggleEnabledBgSprite, _toggleDisabledBgSprite, _noStealsText, _vaduLockedText, _colorPalette);
    type.NeedsStates("_animator", {"Revenge", "Friends"});
}

void VaduSocialViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_stealingManager, _lockManager, _config);
    _timeManager = context.Link<TimeManager>();
    // Clearing this object's own handlers first keeps one of each if the context is initialized
    // again.
    _revengeToggle->onValueChanged.RemoveAll(this);
    _revengeToggle->onValueChanged.Add(this, &VaduSocialViewPresenter::OnRevengeToggleValueChanged);
    _friendsToggle->onValueChanged.RemoveAll(this);
    _friendsToggle->onValueChanged.Add(this, &VaduSocialViewPresenter::OnFriendsToggleValueChanged);
}

void VaduSocialViewPresenter::Setup(const VaduSocialViewModel& viewModel) {
    // The news has no tabs, so the toggles are left alone. For the others they are set silently,
    // because their handlers would count a switch, start a fetch and play the tap sound though
    // nobody tapped.
    if (viewModel.Mode != VaduSocialMode::MischiefNews) {
        _revengeToggle->SetOnSilently(viewModel.Mode == VaduSocialMode::Revenge);
        _friendsToggle->SetOnSilently(viewModel.Mode == VaduSocialMode::Friends);
    }
    Setup_Internal(viewModel, false);
}

void VaduSocialViewPresenter::LookOfToggle(Image& image, Text& text, bool enabled) {
    image.sprite = enabled ? _toggleEnabledBgSprite : _toggleDisabledBgSprite;
    image.color = _colorPalette->GetColor(enabled ? ToggleBgEnabledColorId : ToggleBgDisabledColorId);
    text.color = _colorPalette->GetColor(enabled ? ToggleTextEnabledColorId : ToggleTextDisabledColorId);
}

// Applies a view model for both the first setup and a tab switch. It stores _mode first, since the
// animation choice below, RefreshForCurrentMode and OnFetchDone all go by it.
void VaduSocialViewPresenter::Setup_Internal(const VaduSocialViewModel& viewModel, bool fromToggle) {
    _mode = viewModel.Mode;
    _titleTextLoc->SetTextId(viewModel.TitleLoc);
    _subTitleTextLoc->SetTextId(viewModel.SubtitleLoc);
    _togglesHolder->SetActive(viewModel.BottomButtonsEnabled);
    _bottomDescTextLoc->GetNode().SetActive(!viewModel.BottomTextLoc.empty());
    if (!viewModel.BottomTextLoc.empty()) _bottomDescTextLoc->SetTextId(viewModel.BottomTextLoc);

    const auto& animations = _mode == VaduSocialMode::Revenge ? _vaduRevengeAnimations : _vaduAnimations;
    // The last argument is 0 for an opening and the running count for a switch: the first switch
    // passes 1, the second 2. The counter is not reset on hide, so a presenter shown again goes on
    // from its old count at the next switch.
    _vaduPlayer->PlayRandomSequentialMix(animations, {}, fromToggle ? _toggleSwitchCounter : 0);

    switch (_mode) {
        case VaduSocialMode::MischiefNews:
            _topFennecGo->SetActive(true);
            // Uses the steals the manager already holds, so the news needs no request, and
            // RefreshForCurrentMode has nothing to do for this mode.
            SetupMischiefNews(_stealingManager->GetRecentSteals());
            break;
        case VaduSocialMode::Friends:
            _topFennecGo->SetActive(true);
            _animator->SetBool(FriendsTabTrigger, true);
            LookOfToggle(*_revengeToggleImage, *_revengeToggleText, false);
            LookOfToggle(*_friendsToggleImage, *_friendsToggleText, true);
            break;
        case VaduSocialMode::Revenge:
            _animator->SetBool(FriendsTabTrigger, false);
            LookOfToggle(*_revengeToggleImage, *_revengeToggleText, true);
            LookOfToggle(*_friendsToggleImage, *_friendsToggleText, false);
            break;
    }
}

void VaduSocialViewPresenter::OnRevengeToggleValueChanged(bool value) {
    // The toggle that goes off reports false and is ignored, so going from one tab to the other
    // loads once, for the tab that was turned on.
    if (!value) return;
    ++_toggleSwitchCounter;
    // Must come before RefreshForCurrentMode, which picks what to load by the _mode set here.
    Setup_Internal(VaduSocialViewModel::Create(VaduSocialMode::Revenge), true);
    RefreshForCurrentMode();
    AudioProxy::PlaySound("GenericButtonTap");
}

void VaduSocialViewPresenter::OnFriendsToggleValueChanged(bool value) {
    if (!value) return;
    ++_toggleSwitchCounter;
    Setup_Internal(VaduSocialViewModel::Create(VaduSocialMode::Friends), true);
    RefreshForCurrentMode();
    AudioProxy::PlaySound("GenericButtonTap");
}

void VaduSocialViewPresenter::OnShow() {
    // Remove before Add keeps a single link if the view is shown twice in a row; a double link
    // would pass each choice on twice.
    _vaduScrollView->OnTargetSelected.Remove(this, &VaduSocialViewPresenter::PassOnTarget);
    _vaduScrollView->OnTargetSelected.Add(this, &VaduSocialViewPresenter::PassOnTarget);
    RefreshForCurrentMode();
}

// For the two tabs, swaps the list and both empty-state texts for the loading indicator until
// OnFetchDone answers. The news mode keeps the rows that SetupMischiefNews has put in.
void VaduSocialViewPresenter::RefreshForCurrentMode() {
    switch (_mode) {
        case VaduSocialMode::Revenge:
        case VaduSocialMode::Friends:
            _loadingIndicator->SetActive(true);
            _vaduScrollView->GetNode().SetActive(false);
            _noStealsText->SetActive(false);
            _vaduLockedText->GetNode().SetActive(false);
            AudioProxy::PlaySound("StealMonkeyProgress");
            // The request does not carry the mode. OnFetchDone builds rows for the tab open when
            // the answer comes, so after a quick switch from Revenge to Friends an answer to the
            // first request still fills the Friends tab, as the data serves both.
            _stealingManager->FetchStealsData(Bind(
                this, [this](bool success, std::shared_ptr<PreparedStealData> data) { OnFetchDone(success, data); }));
            break;
        case VaduSocialMode::MischiefNews: break;
        default: throw std::invalid_argument("_mode");
    }
}

// Ends the loading state whatever the result. A failed fetch, missing data and an empty list all
// lead to UpdateInfo(false), so the player sees the empty state and not an endless indicator.
void VaduSocialViewPresenter::OnFetchDone(bool success, const std::shared_ptr<PreparedStealData>& stealsData) {
    _loadingIndicator->SetActive(false);
    _vaduScrollView->GetNode().SetActive(true);
    bool hasRecords = false;
    if (success && stealsData) {
        auto items = VaduScrollItemViewModel::GetScrollItems(_mode, *stealsData, *_timeManager);
        // Read before the list is moved into Refresh; afterwards the vector's content can't be
        // relied on.
        hasRecords = !items.empty();
        _vaduScrollView->Clear();
        _vaduScrollView->Refresh(std::move(items));
    } else {
        _vaduScrollView->Clear();
    }
    UpdateInfo(hasRecords);
}

void VaduSocialViewPresenter::SetupMischiefNews(const RPC::Stealing::FetchRecentSteals& recentSteals) {
    _loadingIndicator->SetActive(false);
    _vaduScrollView->GetNode().SetActive(true);
    // Without a time manager the time falls back to 0, so the rows are still built.
    const int64_t now = _timeManager ? static_cast<int64_t>(_timeManager->CurrentTimeStamp()) : 0;
    auto items = VaduScrollItemViewModel::GetScrollItems(&recentSteals, *Localization, now);
    const bool hasRecords = !items.empty();
    _vaduScrollView->Refresh(std::move(items));
    UpdateInfo(hasRecords);
}

// Chooses the empty state. With records both texts are hidden; without them the no-steals text
// shows, and if the social lock is still closed by a Match3Level condition, a second text names
// the level that opens it. A lock without such a condition, or one with no arguments, leaves the
// first text alone.
void VaduSocialViewPresenter::UpdateInfo(bool hasRecords) {
    _noStealsText->SetActive(!hasRecords);
    _vaduLockedText->GetNode().SetActive(false);
    if (hasRecords || !_lockManager->IsLocked(StealingManager::MONKEY_LOCK_UID, LockItemType::Social)) return;
    const auto condition = _lockManager->GetLockingConditionByType(
        StealingManager::MONKEY_LOCK_UID, LockItemType::Social, LockConditionType::Match3Level);
    if (!condition || condition.Args().size() == 0) return;
    const FBConfig::LevelConfig level = _config->Get<FBConfig::LevelConfig>().Find(condition.Args(0));
    // The first argument is the key of the level's config. If the config has no such level, the
    // key itself is shown in place of the name.
    _vaduLockedText->SetTextId(VaduLockedTextLocKey,
                               {level ? std::string(level.Name()) : std::string(condition.Args(0))});
    _vaduLockedText->GetNode().SetActive(true);
}

// Undoes OnShow and leaves the list empty and inactive, so a later opening does not start with old
// rows.
void VaduSocialViewPresenter::OnHide() {
    _vaduScrollView->OnTargetSelected.Remove(this, &VaduSocialViewPresenter::PassOnTarget);
    _loadingIndicator->SetActive(false);
    _vaduScrollView->Clear();
    _vaduScrollView->GetNode().SetActive(false);
}

// The controller.

void VaduSocialController::Setup(VaduSocialMode mode, std::function<void(std::optional<std::string>)> onCloseCallback) {
    _onCloseCallback = std::move(onCloseCallback);
    // Built before the wait, so a wrong mode throws to the caller at once. The closure holds its
    // own copy, as the view may become ready after this method has returned.
    const VaduSocialViewModel model = VaduSocialViewModel::Create(mode);
    DoWhenReady([this, model] { View->Setup(model); });
}

void VaduSocialController::OnShow() {
    View->OnTargetSelected.Remove(this, &VaduSocialController::OnTargetSelectedHandler);
    View->OnTargetSelected.Add(this, &VaduSocialController::OnTargetSelectedHandler);
}

// Reports the result of the pop-up: the uid if a row was chosen, or nullopt if it was closed in
// another way. Both fields are emptied before the call, so the callback runs once, an old choice
// can't leak into the next showing, and a callback that sets this controller up again does not
// have its new callback wiped.
void VaduSocialController::OnHide() {
    View->OnTargetSelected.Remove(this, &VaduSocialController::OnTargetSelectedHandler);
    auto callback = std::exchange(_onCloseCallback, {});
    const auto selected = std::exchange(_selectedTarget, std::nullopt);
    if (callback) callback(selected);
}

void VaduSocialController::OnTargetSelectedHandler(const std::string& uid) {
    // Stored before HideModal, because OnHide reads it to answer the caller.
    _selectedTarget = uid;
    HideModal();
}

void ShowMischiefNews(Owner owner, IModalsBuilder& modals, Service<StealingManager> stealing,
                      IUIWalletManager* wallet) {
    const auto news = modals.CreateModalView<VaduSocialController>(ModalsType::VaduSocial);
    // Returning here leaves the inbox unlocked, as no close callback would come to clear it.
    if (!news) return;
    // Locked before Setup, whose presenter reads the recent steals; steals that arrive later then
    // don't change what is on display.
    stealing->LockRecentStealsInbox();
    news->Setup(VaduSocialMode::MischiefNews,
                Bind(std::move(owner), [stealing](std::optional<std::string>) { stealing->ClearRecentSteals(); }));
    if (wallet) wallet->VisualizeAllTransactionsWithTag(TransactionTag::Stolen);
    news->ShowModal(ShowMode::Delayed);
}

}  // namespace QFN
