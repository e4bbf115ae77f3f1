/*
 * Turns configured chains of offers into sorted steps, works out from the player's progress which
 * step comes next, and shows the upcoming ones in a pop-up where the first can be claimed.
 * EndlessTreasureManager builds the chains whenever the config changes and stores, for a chain,
 * just the uid of the last step taken. The controller picks a window of steps from that uid, and
 * the presenter makes one item per step. A tap travels back through the claim callback to
 * ClaimHandler, which grants or sells the step, records it and opens the pop-up again in switching
 * mode. Chains must be loaded before anything can be shown.
 */
#include "economy/store/offers/EndlessTreasure.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "core/routines/Rx.h"
#include "core/ui/UiExtensions.h"
#include "economy/popups/RewardPopups.h"
#include "economy/store/IapManager.h"
#include "economy/store/IapPurchaseProcessor.h"
#include "economy/store/StoreProduct.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Groups.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIRewardComponent.h"
#include "ui/widgets/theme/IThemeManager.h"

namespace QFN {

void EndlessTreasureVisualPair::Describe(TypeBuilder<EndlessTreasureVisualPair>& type) {
    QFN_MEMBERS(VisualType, Sprite, ViewOverride);
}

void EndlessTreasureVisualConfig::Describe(TypeBuilder<EndlessTreasureVisualConfig>& type) {
    QFN_MEMBERS(_spriteByVisualTypeList);
}

// The first entry of a type wins if the list holds duplicates. The result is null when neither the
// type nor None has an entry, so both callers test it and return a null sprite or an empty string.
// The text in missing is the first half of the logged line.
const EndlessTreasureVisualPair* EndlessTreasureVisualConfig::Find(QFN::VisualType visualType,
                                                                   const char* missing) const {
    const auto of = [&](QFN::VisualType wanted) -> const EndlessTreasureVisualPair* {
        for (const auto& pair : _spriteByVisualTypeList)
            if (pair.VisualType == wanted) return &pair;
        return nullptr;
    };
    if (const auto* pair = of(visualType)) return pair;
    BDebug::LogError(LogCat::Iap, std::string(missing) + ToString(visualType));
    return of(QFN::VisualType::None);
}

std::shared_ptr<const Sprite> EndlessTreasureVisualConfig::GetSprite(QFN::VisualType visualType) const {
    const auto* pair = Find(visualType, "Missing sprite configuration for ");
    return pair ? pair->Sprite.Shared() : nullptr;
}

std::string EndlessTreasureVisualConfig::GetViewOverride(QFN::VisualType visualType) const {
    const auto* pair = Find(visualType, "Missing view override configuration for ");
    return pair ? pair->ViewOverride : std::string();
}
namespace {

// MakeStep copies only Reward and StoreItemUid from here. The latter is left empty, so a step that
// falls back becomes a free one paying "regular=100".
const PBConfig::EndlessTreasureConfigItem& Fallback() {
    static const PBConfig::EndlessTreasureConfigItem fallback{
        .Uid = "fallback", .SortOrder = -1, .Reward = "regular=100"};
    return fallback;
}

// Builds a step from its config row. The chain's uid goes into the step as well, so that
// RegisterAsPurchased can file progress from the step alone.
EndlessTreasure MakeStep(PBConfig::EndlessTreasureConfigItem item, const std::string& chain,
                         const Service<IapManager>& store) {
    if (item.Reward.empty() && item.StoreItemUid.empty()) {
        BDebug::LogError(LogCat::General,
                         "Reward is missing for endless treasure item: {}, fallback reward will be used",
                         std::string(item.Uid));
        item.Reward = Fallback().Reward;
        item.StoreItemUid = Fallback().StoreItemUid;
    }
    EndlessTreasure step{.EndlessTreasureUid = chain,
                         .Uid = item.Uid,
                         .StoreItemUid = item.StoreItemUid,
                         .SortOrder = item.SortOrder,
                         .Discount = item.Discount};
    // The match ignores case and needs equal length: "gold" and "GOLD" both give Gold, while
    // "golden" matches nothing and leaves None, which shows the plain reward.
    for (const VisualType value : EnumValues<VisualType>())
        if (std::ranges::equal(ToString(value), std::string_view(item.Visual),
                               [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            step.VisualType = value;
    // Reward stays unset for a row that has only a store item, and that is what makes the step a
    // paid one. A row with both fields counts as free, because IsFree looks at the reward alone.
    if (!item.Reward.empty()) step.Reward = RewardsUtility::RewardStringToDict(item.Reward);
    // A step without a store item keeps an empty Store, so its Product is null and its market
    // record is empty.
    if (!step.StoreItemUid.empty()) step.Store = store;
    return step;
}

}  // namespace

FBConfig::IAPStoreMarketItemConfig EndlessTreasure::StoreMarketItemConfig() const {
    const IapManager* store = Store.Get();
    return store ? store->GetIapConfig(StoreItemUid) : FBConfig::IAPStoreMarketItemConfig();
}

std::shared_ptr<StoreProduct> EndlessTreasure::Product() const {
    const IapManager* store = Store.Get();
    return store ? store->GetPurchasableItemByConfigId(StoreItemUid) : nullptr;
}

// A product that the store knows but that has no metadata yet does not count. Setup checks this
// before it reads the price text, and ClaimHandler before it starts a purchase.
bool EndlessTreasure::IsIapValid() const {
    const auto product = Product();
    return product && product->HasMetadata;
}

void EndlessTreasureManager::Describe(TypeBuilder<EndlessTreasureManager>& type) {
    QFN_MEMBERS(CanBeShown, Reset, IsCompleted, ShowModal, GetLastClaimed);
}

// The links are set before FollowConfig gets hold of Init, because Init copies _iapManager into
// the steps and raises _isInitialized. Clearing that flag after FollowConfig could wipe out a
// finished load.
void EndlessTreasureManager::InitializeByContext(IContext& context) {
    context.Inject(_iapManager);
    _modalsBuilder = context.Link<IModalsBuilder>();
    _playerManager = context.Link<IPlayerManager>();
    _isInitialized = false;
    FollowConfig(context.Resolve<IConfig>(), this, &EndlessTreasureManager::Init);
}

void EndlessTreasureManager::Init(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // Updates that don't touch this table leave the chains alone, and with them the pointers
    // handed out by Chain.
    if (!updatedConfigs.Overlaps<PBConfig::EndlessTreasureConfig>()) return;
    // With the table missing, the chains loaded earlier and _isInitialized stay as they were.
    if (!config.HasConfig(ConfigUtils::GetKey<PBConfig::EndlessTreasureConfig>()))
        return BDebug::LogError(LogCat::General, "Endless treasure config is missing");
    // From here on, pointers from Chain and GetCurrentEndlessTreasureItem are stale. Shown items
    // are not affected, since they hold their own copy of the step.
    _endlessTreasures.clear();
    for (const auto& [uid, chain] : config.Get<PBConfig::EndlessTreasureConfig>()) {
        std::vector<EndlessTreasure> steps;
        for (const auto& item : chain->TreasuresList) steps.push_back(MakeStep(item, uid, _iapManager));
        // Progress is a position in this order, so it has to be repeatable: steps with the same
        // SortOrder keep the order of the config.
        std::ranges::stable_sort(steps, {}, &EndlessTreasure::SortOrder);
        _endlessTreasures.insert_or_assign(uid, std::move(steps));
    }
    _isInitialized = true;
}

// Null for an unknown uid. The pointer leads into the manager's own map, so use it at once and
// don't keep it across a config update.
const std::vector<EndlessTreasure>* EndlessTreasureManager::Chain(const std::string& uid) const {
    return _endlessTreasures.Find(uid);
}

// An empty string stands for both "nothing claimed yet" and "no player manager", and the callers
// treat the two alike.
std::string EndlessTreasureManager::GetLastClaimed(const std::string& uid) const {
    if (!_playerManager) return "";
    const std::string* last = _playerManager->Player().EndlessTreasureProgress().Find(uid);
    return last ? *last : "";
}

// Gives the place of the last claimed step, or -1 if the chain is unknown, nothing was claimed or
// the stored uid is no longer in the chain. In a chain A, B, C with B stored the result is 1.
int EndlessTreasureManager::LastTakenIndex(const std::string& uid) const {
    const auto* chain = Chain(uid);
    const std::string last = GetLastClaimed(uid);
    if (!chain || last.empty()) return -1;
    const auto found = std::ranges::find(*chain, last, &EndlessTreasure::Uid);
    return found == chain->end() ? -1 : static_cast<int>(found - chain->begin());
}

bool EndlessTreasureManager::IsCompleted(const std::string& uid) const {
    const std::string last = GetLastClaimed(uid);
    if (last.empty()) return false;
    const auto* chain = Chain(uid);
    const int index = LastTakenIndex(uid);
    // This also covers an unknown chain, whose index is -1 too, so chain is not null when its size
    // is read below. A stored uid that has left the config makes the chain count as unfinished.
    if (index < 0) {
        BDebug::LogError(LogCat::General, "Couldn't find {} in endless treasure list of {}, uids should not be removed",
                         last, uid);
        return false;
    }
    // With three steps, only index 2 completes the chain.
    return index == static_cast<int>(chain->size()) - 1;
}

// An empty chain passes this test, since nothing was claimed from it. OnShow catches that case on
// its own.
bool EndlessTreasureManager::CanBeShown(const std::string& uid) const {
    return _isInitialized && Chain(uid) && !IsCompleted(uid);
}

const EndlessTreasure* EndlessTreasureManager::GetCurrentEndlessTreasureItem(const std::string& uid) {
    const auto* chain = Chain(uid);
    if (!chain) {
        BDebug::LogError(LogCat::General, "Couldn't find endless treasure with uid{}", uid);
        return nullptr;
    }
    if (IsCompleted(uid) || chain->empty()) return nullptr;
    // Adding one turns -1 into 0, the first step, when nothing was claimed. The index stays in
    // range because an empty chain and a claimed last step were ruled out above.
    return &(*chain)[LastTakenIndex(uid) + 1];
}

// One uid is kept per chain and overwritten by the next claim. Earlier steps count as taken purely
// by position: with B stored in A, B, C, A is taken too. Moving or inserting steps in the config
// therefore shifts what a player has left.
void EndlessTreasureManager::RegisterAsPurchased(const EndlessTreasure& endlessTreasure) {
    if (_playerManager)
        _playerManager->Player().EndlessTreasureProgress().insert_or_assign(endlessTreasure.EndlessTreasureUid,
                                                                            endlessTreasure.Uid);
}

// With the entry gone, LastTakenIndex gives -1 again and the chain starts over from its first
// step.
void EndlessTreasureManager::Reset(const std::string& uid) {
    if (_playerManager) _playerManager->Player().EndlessTreasureProgress().erase(uid);
}

// Refuses until the store is ready, even for a chain of free steps. It does not ask whether the
// chain is completed, as OnShow does that and hides the pop-up.
void EndlessTreasureManager::ShowModal(const std::string& uid) {
    if (!_iapManager || !_iapManager->Ready()) return BDebug::LogError(LogCat::Iap, "_iapManager is not ready yet");
    if (!Chain(uid)) return BDebug::LogError(LogCat::General, "Couldn't find treasure id of {} in config", uid);
    if (!_modalsBuilder) return;
    const auto popup = _modalsBuilder->CreateModalView<EndlessTreasureController>(ModalsType::EndlessTreasure);
    if (!popup) return;
    // The uid must be in place before the pop-up is shown, because OnShow looks up the chain by
    // it.
    popup->Setup(uid);
    popup->ShowModal(ShowMode::Delayed, ModalsTags::EndlessTreasure);
}

void ColorSet::Describe(TypeBuilder<ColorSet>& type) { QFN_MEMBERS(BorderSprite, InnerBackgroundSprite); }

void EndlessTreasureColorsConfig::Describe(TypeBuilder<EndlessTreasureColorsConfig>& type) { QFN_MEMBERS(ColorSets); }

// The discount badge

void EndlessTreasureItemDiscountBadge::Describe(TypeBuilder<EndlessTreasureItemDiscountBadge>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_text);
}

std::string EndlessTreasureItemDiscountBadge::DiscountText(int discount) { return fmt::format("{:+}%", discount); }

void EndlessTreasureItemDiscountBadge::SetDiscount(int discount) { _text->SetRawText(DiscountText(discount)); }

// One step

void EndlessTreasureItem::Describe(TypeBuilder<EndlessTreasureItem>& type) {
    type.Extends<ContextedUiBehaviour>();
    QFN_MEMBERS(_animator, _buttonText, _reward, _visualHolder, _visualImage, _speechBubbleReward, _lockHolder,
                _lockAnimator, _badgeRoot, _badgeTemplate, _claimButton, _infoButton, _rewardInfo, _border,
                _innerBackground, _targetBorder, _targetInnerBackground, _rewardInfoAutoHideDelay,
                _delayBeforeColorTransition, _colorTransitionTime, _baseSortOrder, _sortStepPerSibling,
                OnUnlockAnimationStarted, OnUnlockAnimationFinished, OnHideAnimationFinished);
    // The code tests these references for null before using them. The ones not listed, such as
    // _lockHolder and _border, are used without a test, so a member needs such a test before it
    // joins this list.
    type.Optional({"_visualHolder", "_visualImage", "_speechBubbleReward", "_lockAnimator", "_infoButton",
                   "_rewardInfo", "_targetBorder", "_targetInnerBackground"});
    // These names must match the strings passed to SetTrigger, SetInteger and Play in this class.
    // Change them in both places and in the animation assets together.
    type.NeedsTriggers("_animator", {"Unlock", "Show", "Hide", "LockHighlight"});
    type.NeedsParameters("_animator", {"Number"});
    // The clips call these by name, so they must stay equal to the methods listed in the members
    // above.
    type.NeedsEvents("_animator", {"OnUnlockAnimationStarted", "OnUnlockAnimationFinished", "OnHideAnimationFinished"});
    type.NeedsTriggers("_rewardInfo", {"Show", "Hide"});
    type.NeedsStates("_lockAnimator", {"Unlock"});
    type.NeedsSounds({"GenericButtonTap"});
}

// Fills the item's texts, rewards and badge and stores a copy of the step, which later goes to the
// claim callback. Lock, colours and state are set separately, and the animations wait for
// OnEnable.
void EndlessTreasureItem::Setup(const EndlessTreasure& endlessTreasure,
                                const EndlessTreasureVisualConfig* endlessTreasureVisualConfig,
                                std::function<void(const EndlessTreasure&)> claimCallback) {
    LazyInit();
    _step = endlessTreasure;
    _claimCallback = std::move(claimCallback);
    RewardMap reward;
    std::vector<std::string> order;
    if (_step.IsFree()) {
        _buttonText->SetTextId(ClaimButtonTitle);
        reward = *_step.Reward;
    } else if (const auto record = _step.StoreMarketItemConfig(); _step.IsIapValid() && record) {
        _buttonText->SetRawText(_step.Product()->LocalizedPriceString);
        reward = IapPurchaseProcessor::ConvertIapToRewardDictionary(record);
    } else {
        // The reward stays empty and the button text is left alone. The button still works, but
        // ClaimHandler turns the step down by the same validity check.
        BDebug::LogError(LogCat::Iap, "Invalid iap {}", _step.Uid);
    }
    for (const auto& [uid, amount] : reward) order.push_back(uid);

    // A step with a visual type falls back to the plain reward display when there is no visual
    // config to take the picture from.
    const bool visual = _step.VisualType != VisualType::None && endlessTreasureVisualConfig;
    _reward->GetNode().SetActive(!visual);
    if (_visualHolder) _visualHolder->SetActive(visual);
    if (visual) {
        if (_visualImage)
            _visualImage->sprite = Asset<Sprite>(endlessTreasureVisualConfig->GetSprite(_step.VisualType));
        if (_speechBubbleReward) _speechBubbleReward->SetupReward(CurrencyDictionary(reward), order);
    } else {
        _reward->SetupReward(CurrencyDictionary(reward), order);
    }

    // The loop runs over a copy of the child list, because destroying a child may change the list
    // itself. Inactive children are left in place.
    for (Node* badge : std::vector(_badgeRoot->Children()))
        if (badge->IsActive()) badge->Destroy();
    if (_step.Discount != 0) {
        // The current theme's badge, else the step's own.
        std::shared_ptr<const Template> badgeTemplate =
            _themeManager ? _themeManager->GetThemedObject<Template>(ThemePlacementId::EndlessTreasure_Item_Badge)
                          : nullptr;
        if (!badgeTemplate) badgeTemplate = _badgeTemplate.Shared();
        if (badgeTemplate)
            if (auto* badge = badgeTemplate->Instantiate(_badgeRoot.Get()).Get<EndlessTreasureItemDiscountBadge>())
                badge->SetDiscount(_step.Discount);
    }

    ReplaceOnClick(_claimButton.Get(), this, &EndlessTreasureItem::ClaimClicked);
    if (_infoButton) ReplaceOnClick(_infoButton.Get(), this, &EndlessTreasureItem::InfoClicked);
}

void EndlessTreasureItem::InitWithContextInternal(IContext& context) {
    // Without a theme manager this is null, and Setup then uses the badge template of the item
    // itself.
    _themeManager = context.TryResolve<IThemeManager>().Get();
}

// The flag decides what a tap does, while the holder is only the picture of the lock.
// SetupUnlocking sets the two apart on purpose.
void EndlessTreasureItem::SetupLocked(bool locked) {
    _locked = locked;
    _lockHolder->SetActive(locked);
}

// The step can be claimed straight away, while the lock stays visible until
// OnUnlockAnimationFinished switches it off.
void EndlessTreasureItem::SetupUnlocking() {
    _locked = false;
    _lockHolder->SetActive(true);
    // The trigger waits in the queue because the presenter sets up the item first and enables it
    // afterwards, and OnEnable is what passes triggers to the animator.
    _queuedTriggers.emplace_back("Unlock");
}

// The target is copied into the item, so the caller's set need not outlive the call. Null means
// the item keeps its place, and OnEnable then starts no transition.
void EndlessTreasureItem::SetupColors(const ColorSet& colors, const ColorSet* target) {
    _border->sprite = colors.BorderSprite;
    _innerBackground->sprite = colors.InnerBackgroundSprite;
    _targetColors = target ? std::optional(*target) : std::nullopt;
}

// Static queues nothing. A state set on an item that is already enabled plays its animation only
// at the next OnEnable.
void EndlessTreasureItem::SetState(State state) {
    _state = state;
    if (state == State::Disappearing) _queuedTriggers.emplace_back("Hide");
    if (state == State::Appearing) _queuedTriggers.emplace_back("Show");
}

// Starts everything the setup calls prepared, so those calls must come before the item is enabled.
void EndlessTreasureItem::OnEnable() {
    for (const Ref<Image>& target : {_targetBorder, _targetInnerBackground})
        if (target) target->GetNode().SetActive(false);
    // The exchange empties the queue, so that enabling the item again does not replay old
    // animations.
    for (const std::string& trigger : std::exchange(_queuedTriggers, {})) _animator->SetTrigger(trigger);
    _animator->SetInteger("Number", _number);
    // With the default values the item at sibling index 0 gets order 200 and the one at index 2
    // gets 200 - 2 = 198.
    GetNode().GetOrAdd<SortingGroup>().order = _baseSortOrder + _sortStepPerSibling * GetNode().SiblingIndex();
    // This has to come before the routine starts, since ColorTransition sets the flag to false.
    // The other way round, the info button could open in the middle of the transition.
    _introComplete = true;
    if (_targetColors) _colorTransition = StartRoutine(ColorTransition());
}

void EndlessTreasureItem::OnDisable() { HideRewardInfo(); }

// Fades the target images in over the current ones, then swaps the sprites underneath and hides
// the targets. With the defaults it takes 0.5 + 1 = 1.5 seconds, during which InfoClicked does
// nothing.
Routine EndlessTreasureItem::ColorTransition() {
    _introComplete = false;
    co_await Seconds(_delayBeforeColorTransition);
    const std::pair<Ref<Image>, Asset<Sprite>> targets[] = {
        {_targetBorder, _targetColors->BorderSprite}, {_targetInnerBackground, _targetColors->InnerBackgroundSprite}};
    for (const auto& [image, sprite] : targets) {
        if (!image) continue;
        image->sprite = sprite;
        image->GetNode().SetActive(true);
        // The fade to 1 has to start from invisible, or the new colour would appear at once.
        image->GetNode().GetOrAdd<AlphaGroup>().alpha = 0;
        Tweens::Fade(image->GetNode(), 1, _colorTransitionTime);
    }
    co_await Seconds(_colorTransitionTime);
    // What the step started with now lies under its new colours; it takes them on for good.
    _border->sprite = _targetColors->BorderSprite;
    _innerBackground->sprite = _targetColors->InnerBackgroundSprite;
    for (const Ref<Image>& target : {_targetBorder, _targetInnerBackground})
        if (target) target->GetNode().SetActive(false);
    // Without this, the next OnEnable would run the transition again.
    _targetColors.reset();
    _introComplete = true;
}

// A leaving step has been taken already, so taps on it are dropped to keep it from being claimed
// twice. A locked one only plays its highlight.
void EndlessTreasureItem::ClaimClicked() {
    if (_state == State::Disappearing) return;
    if (_locked) return _animator->SetTrigger("LockHighlight");
    if (_claimCallback) _claimCallback(_step);
}

void EndlessTreasureItem::InfoClicked() {
    if (_state == State::Disappearing || !_introComplete || !_rewardInfo) return;
    // A second tap closes the panel early, and HideRewardInfo stops the timer along with it.
    if (_rewardInfoShown) return HideRewardInfo();
    _rewardInfoShown = true;
    // Both triggers are cleared first, so that one still pending after quick taps cannot play
    // after this one.
    _rewardInfo->ResetTrigger("Hide");
    _rewardInfo->ResetTrigger("Show");
    _rewardInfo->SetTrigger("Show");
    _rewardInfoTimer = Rx::Invoke(this, _rewardInfoAutoHideDelay, [this] { HideRewardInfo(); });
}

// Reached from the timer, from a second tap and from OnDisable. The exchange lets only the first
// call after a showing play the animation, and the rest do nothing beyond stopping the timer.
void EndlessTreasureItem::HideRewardInfo() {
    _rewardInfoTimer.Kill();
    if (!std::exchange(_rewardInfoShown, false) || !_rewardInfo) return;
    _rewardInfo->ResetTrigger("Show");
    _rewardInfo->ResetTrigger("Hide");
    _rewardInfo->SetTrigger("Hide");
}

void EndlessTreasureItem::OnUnlockAnimationStarted() {
    if (_lockAnimator) _lockAnimator->Play("Unlock");
}

void EndlessTreasureItem::OnUnlockAnimationFinished() { _lockHolder->SetActive(false); }

// The taken step removes itself once its Hide clip ends; the other items stay until the next Setup
// of the presenter clears the root.
void EndlessTreasureItem::OnHideAnimationFinished() { GetNode().Destroy(); }

// The pop-up

void EndlessTreasureViewPresenter::Describe(TypeBuilder<EndlessTreasureViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_root, _itemTemplate, _endlessTreasureVisualConfig, _endlessTreasureColorsConfig);
}

void EndlessTreasureViewPresenter::OnContextInitialized(IContext& context) {
    _themeManager = context.TryResolve<IThemeManager>().Get();
}

const EndlessTreasureVisualConfig* EndlessTreasureViewPresenter::TreasureVisualConfig() const {
    if (_themeManager)
        if (const auto themed = _themeManager->GetThemedObject<EndlessTreasureVisualConfig>(
                ThemePlacementId::EndlessTreasure_VisualConfig))
            return themed.get();
    return _endlessTreasureVisualConfig.Get();
}

// A themed config without any sets is passed over, because GetColorSetByIndex divides by their
// number.
const EndlessTreasureColorsConfig& EndlessTreasureViewPresenter::ColorsConfig() const {
    if (_themeManager)
        if (const auto themed = _themeManager->GetThemedObject<EndlessTreasureColorsConfig>(
                ThemePlacementId::EndlessTreasure_ColorsConfig);
            themed && !themed->ColorSets.empty())
            return *themed;
    return *_endlessTreasureColorsConfig;
}

const ColorSet& EndlessTreasureViewPresenter::GetColorSetByIndex(int index) const {
    const auto& sets = ColorsConfig().ColorSets;
    const int count = static_cast<int>(sets.size());
    // The remainder of a negative index is negative in C++, hence the added count. With 4 sets,
    // index 5 gives 1, and index -1 gives (-1 + 4) % 4 = 3.
    return sets.at(((index % count) + count) % count);
}

// Rebuilds the trail. When switching, the list must begin with the step just taken, since all the
// choices below go by position: 0 leaves, 1 unlocks, 2 stays locked and 3 comes in locked.
void EndlessTreasureViewPresenter::Setup(const std::vector<const EndlessTreasure*>& endlessTreasures, bool switching,
                                         std::function<void(const EndlessTreasure&)> claimCallback) {
    for (Node* child : std::vector(_root->Children()))
        if (child->IsActive()) child->Destroy();
    const EndlessTreasureVisualConfig* visuals = TreasureVisualConfig();
    for (int n = 0; n < static_cast<int>(endlessTreasures.size()); ++n) {
        auto& item = _itemTemplate->Instantiate<EndlessTreasureItem>(_root.Get());
        item.Setup(*endlessTreasures[n], visuals, claimCallback);
        item.SetNumber(n);
        // Switching, the taken step leaves, the next one opens, and each moves to the place before its own.
        const bool moves = switching && n > 0;
        // When switching, the item at 1 starts in the second colour set and fades to the first.
        // The item at 0 gets no target, as it is on its way out.
        item.SetupColors(GetColorSetByIndex(n), moves ? &GetColorSetByIndex(n - 1) : nullptr);
        if (switching && n == 1)
            item.SetupUnlocking();
        else
            item.SetupLocked(switching ? n >= 2 : n > 0);
        item.SetState(!switching || n == 1 || n == 2 ? EndlessTreasureItemState::Static
                      : n == 0                       ? EndlessTreasureItemState::Disappearing
                                                     : EndlessTreasureItemState::Appearing);
        // Switching the item off and on makes OnEnable run after all the setup above, which is
        // when the queued triggers, the number and the colour transition take effect.
        item.GetNode().SetActive(false);
        item.GetNode().SetActive(true);
    }
}

void EndlessTreasureController::OnInitializeByContext(IContext& context) {
    _manager = context.Link<EndlessTreasureManager>();
    _walletManager = context.Link<WalletManager>();
    // The wallet display is optional: without it a free reward is still earned, just not
    // visualized.
    _walletDisplay = context.TryResolve<IUIWalletManager>();
    _purchaseProcessor = context.Link<IapPurchaseProcessor>();
}

void EndlessTreasureController::OnShow() {
    if (!_manager || !_manager->CanBeShown(_endlessTreasureUid)) return Hide();
    const auto& chain = *_manager->Chain(_endlessTreasureUid);
    const std::string last = _manager->GetLastClaimed(_endlessTreasureUid);
    const auto taken = std::ranges::find(chain, last, &EndlessTreasure::Uid);
    const int i = last.empty() || taken == chain.end() ? -1 : static_cast<int>(taken - chain.begin());
    // Covers a chain taken to its end and also an empty one, where -1 >= 0 - 1 holds.
    if (i >= static_cast<int>(chain.size()) - 1) return Hide();
    std::vector<const EndlessTreasure*> shown;
    // The step just taken is put in front only so that it can be seen leaving, which makes up to
    // four items instead of three.
    if (_switching && i >= 0) shown.push_back(&chain[i]);
    // In a chain of 5 with index 1 taken, end is min(5, 1 + 1 + 3) = 5 and steps 2 to 4 are shown.
    // In a chain of 4 with index 2 taken, end is 4 and only the last step is left.
    const int end =
        std::min<int>(static_cast<int>(chain.size()), i + 1 + EndlessTreasureManager::NumberOfTreasuresAtATime);
    for (int k = i + 1; k < end; ++k) shown.push_back(&chain[k]);
    View->Setup(shown, _switching, Bind(this, [this](const EndlessTreasure& step) { ClaimHandler(step); }));
}

// The flag has to be set before ShowModal, because OnShow reads it and OnHide clears it. Passing
// false does not clear it.
void EndlessTreasureController::ShowAgain(bool switching) {
    if (switching) SetupAsSwitching();
    ShowModal(ShowMode::Delayed, ModalsTags::EndlessTreasure);
}

// The step refers to the copy inside a shown item, which the next Setup of the presenter destroys.
// The callbacks below therefore capture the step and the chain's uid by value.
void EndlessTreasureController::ClaimHandler(const EndlessTreasure& step) {
    const std::string chain = step.EndlessTreasureUid;
    const EndlessTreasureVisualConfig* visuals = View ? View->TreasureVisualConfig() : nullptr;
    const auto viewOverride = [&]() -> std::optional<RewardViewOverride> {
        // A step without a visual type has no view override, so its reward is shown in the
        // ordinary way.
        if (step.VisualType == VisualType::None) return std::nullopt;
        return RewardViewOverride{.IconPrefab = visuals ? visuals->GetViewOverride(step.VisualType) : "",
                                  .IgnoreAnimation = true,
                                  .UseInstances = true};
    };
    if (!step.IsFree()) {
        // Past this check Product() is not null, which the failure callback below relies on when
        // it captures the store id.
        if (!step.IsIapValid())
            return BDebug::LogError(LogCat::Iap, "Couldn't purchase product for endless treasure {}", step.Uid);
        if (_purchaseProcessor)
            _purchaseProcessor->Purchase(
                step.StoreItemUid,
                {.PurchaseSource = "endless_treasure",
                 .PurchaseCompletedCallback = Bind(this, [this, step] { _manager->RegisterAsPurchased(step); }),
                 .FlowCompletedCallback = Bind(this,
                                               [this, chain] {
                                                   // After the last step the chain is completed, so the
                                                   // pop-up stays closed.
                                                   if (_manager->CanBeShown(chain)) ShowAgain(true);
                                               }),
                 .FlowFailedCallback =
                     Bind(this,
                          [this, step, storeId = step.Product()->StoreId] {
                              // A purchase that the player cancelled is not logged as an error.
                              if (!_purchaseProcessor->LastPurchaseCancelled())
                                  BDebug::LogError(LogCat::Iap, "Couldn't purchase product {} for endless treasure {}",
                                                   storeId, step.Uid);
                              // Nothing was taken, so the same steps come back without the moving
                              // animation.
                              ShowAgain(false);
                          }),
                 .ShowGacha = false,
                 .ShowGenericRewardScreen = step.VisualType != VisualType::None,
                 .Tag = ModalsTags::EndlessTreasure,
                 .TransactionTag = TransactionTag::EndlessTreasure,
                 .RewardViewOverride = viewOverride()});
        return Hide();
    }
    if (_walletManager)
        _walletManager->TransactionController().MakeTransaction(
            Transaction()
                .Earn(*step.Reward)
                .SetAnalyticsData("endless_treasure", chain, step.Uid)
                .AddTag(TransactionTag::EndlessTreasure));
    // Progress is recorded before CanBeShown is asked, so that a claim of the last step ends the
    // chain and the reopened pop-up starts from the following step.
    auto afterReward = Bind(this, [this, step, chain] {
        if (_walletDisplay) _walletDisplay->VisualizeAllTransactionsWithTag(TransactionTag::EndlessTreasure);
        _manager->RegisterAsPurchased(step);
        if (_manager->CanBeShown(chain)) ShowAgain(true);
    });
    // There is no reward screen for a plain step, so the follow-up runs at once. Hide goes first
    // because OnHide clears _switching, which ShowAgain then sets for the reopening.
    if (step.VisualType == VisualType::None) {
        Hide();
        return afterReward();
    }
    const auto reward =
        ModalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
    if (reward) {
        reward->SetupInitialParams({.RewardDict = *step.Reward,
                                    .HeaderTextLocKey = EndlessTreasureManager::RewardTitle,
                                    .TitleTextLocKey = EndlessTreasureManager::RewardSubtitle,
                                    .RewardViewOverride = viewOverride()},
                                   afterReward);
        reward->ShowModal(ShowMode::Delayed, ModalsTags::EndlessTreasure);
    }
    Hide();
}

}  // namespace QFN
