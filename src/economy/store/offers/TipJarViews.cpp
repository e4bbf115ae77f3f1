/*
 * Fills the tip jar selection pop-up and the jar's entry in the store, and passes the player's
 * taps on. In the pop-up, TipJarController keeps the jar list until OnShow, the presenter builds
 * one TipJarView per jar, and a tap travels from the card's button through a uid lookup and the
 * TipJarSelected signal to OnSelected, which runs the callback and hides the pop-up.
 * IAPTipJarsView works apart from these: it draws itself from the state that TipJarManager reports
 * and, while a jar is in progress, schedules its own next Refresh.
 */
#include "economy/store/offers/TipJarViews.h"

#include "account/level/ILocationProgress.h"
#include "assets/loadable/AsyncLoadable.h"
#include "core/routines/Rx.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/timers/UITimerComponent.h"

namespace QFN {

void TipJarView::Describe(TypeBuilder<TipJarView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_title, _extraRewardTitle, _thumbnail, _timerText, _mainRewardIcon, _mainRewardNumber,
                _additionalRewardsIcons, _selectButton, _levelLocked, _unlockedHolders, _lockedHolders);
    // Setup only loops over these lists, so a card without them still works; the other widgets are
    // dereferenced directly and have to be assigned.
    type.Optional({"_additionalRewardsIcons", "_unlockedHolders", "_lockedHolders"});
}

void TipJarView::Setup(const TipJar& jar, ILocationProgress* cities, std::function<void()> onSelected) {
    // Must be read before SetTitleSize overwrites the font size, because TitleFitSize measures
    // from this value.
    _titleFontSize = _title->GetText().fontSize;
    _title->SetTextId(jar.Title());
    _extraRewardTitle->SetTextId(jar.ExtraRewardTitle());
    _thumbnail->Show(jar.Thumbnail());
    _mainRewardIcon->Show("icon_" + jar.MainRewardCurrency());
    _mainRewardNumber->SetRawText(jar.MainRewardNumberText());
    // Hours become whole seconds, so 1.5 gives 5400. Rounding keeps a product that ends just under
    // a whole second from losing that second in the cast.
    _timerText->SetRawTime(static_cast<int64_t>(std::nearbyint(jar.HoursDuration() * 3600.0)));
    for (const Ref<Node>& icon : _additionalRewardsIcons)
        if (icon) icon->SetActive(false);
    // A key is matched against node names. Each match moves behind its siblings, so the shown
    // icons follow the order of the jar's keys, and an unknown key is logged without stopping the
    // rest.
    for (const std::string& key : jar.AdditionalRewardIcons()) {
        const auto found = std::ranges::find_if(_additionalRewardsIcons,
                                                [&](const Ref<Node>& icon) { return icon && icon->name == key; });
        if (found == _additionalRewardsIcons.end()) {
            BDebug::LogError(LogCat::General, "Unsupported additional reward {}", key);
            continue;
        }
        (*found)->SetActive(true);
        (*found)->SetAsLastSibling();
    }
    const bool locked = jar.IsLocked(cities);
    for (const Ref<Node>& holder : _unlockedHolders)
        if (holder) holder->SetActive(!locked);
    for (const Ref<Node>& holder : _lockedHolders)
        if (holder) holder->SetActive(locked);
    // Keeps just the digits of the level's uid as the argument of the lock text: "level_12" would
    // give "12", and a uid without digits gives an empty argument.
    std::string digits;
    std::ranges::copy_if(jar.LockLevelUid(), std::back_inserter(digits), [](char c) { return std::isdigit(c); });
    _levelLocked->SetTextId("TIP_JAR_LOCKED", {digits});
    ReplaceOnClick(_selectButton.Get(), this, [onSelected] {
        if (onSelected) onSelected();
    });
}

// Puts the starting size back before measuring, since a smaller shared size would otherwise limit
// the result. The title keeps that starting size until SetTitleSize is called again.
float TipJarView::TitleFitSize() {
    Text& title = _title->GetText();
    title.fontSize = _titleFontSize;
    return title.ShownFontSize();
}

void TipJarView::SetTitleSize(float size) { _title->GetText().fontSize = size; }

void TipJarViewPresenter::Describe(TypeBuilder<TipJarViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_root, _itemTemplate, _toggleToShowMessageAgain, _toggleButton, ToggleShowMessageAgain);
}

// Setup hands _locationManager to every card for its lock test, so this has to run before the
// cards are built.
void TipJarViewPresenter::OnContextInitialized(IContext& context) {
    _locationManager = context.Link<ILocationProgress>();
    ReplaceOnClick(_toggleButton.Get(), this, &TipJarViewPresenter::ToggleShowMessageAgain);
}

void TipJarViewPresenter::Setup(const std::vector<TipJar>& tipJars, TipJarManager* manager) {
    _manager = manager;
    // Cards of an earlier showing go first, or the jars would appear twice.
    _root->DestroyChildren();
    for (const TipJar& jar : tipJars) {
        auto& view = _itemTemplate->Instantiate<TipJarView>(_root.Get());
        // The handler keeps the uid rather than a reference, because the list passed in may be
        // gone by the time of the tap. The jar is looked up in the manager's current list, and a
        // tap on one that has left it does nothing.
        view.Setup(jar, _locationManager, [this, uid = jar.Uid()] {
            if (!_manager) return;
            const auto& jars = _manager->TipJars();
            if (const auto found = std::ranges::find(jars, uid, &TipJar::Uid); found != jars.end())
                TipJarSelected(*found);
        });
    }
    // Has to follow the loop, as it measures the cards found under _root.
    ShareTheTitlesSize();
    _toggleToShowMessageAgain->SetActive(manager && manager->ShouldAutoPickUpWhenJarIsReady());
}

void TipJarViewPresenter::ShareTheTitlesSize() {
    Layout::Flush();
    std::vector<TipJarView*> views;
    for (int i = 0; i < _root->ChildCount(); ++i)
        if (auto* view = _root->Child(i).Get<TipJarView>()) views.push_back(view);
    // Cards that fit at 36, 28 and 32 all get 28. Without cards the size stays infinite and
    // nothing is set.
    float size = INFINITY;
    for (TipJarView* view : views) size = std::min(size, view->TitleFitSize());
    if (std::isfinite(size))
        for (TipJarView* view : views) view->SetTitleSize(size);
}

// The mark and the manager's setting are flipped separately and stay in step because Setup starts
// the mark from the setting.
void TipJarViewPresenter::ToggleShowMessageAgain() {
    _toggleToShowMessageAgain->SetActive(!_toggleToShowMessageAgain->IsActive());
    if (_manager) _manager->ToggleAutoPickUpWhenJarIsReady();
}

void TipJarController::Setup(std::vector<TipJar> tipJars, std::function<void(const TipJar&)> tipJarSelectedCallback,
                             TipJarManager* manager) {
    _tipJars = std::move(tipJars);
    _tipJarSelectedCallback = std::move(tipJarSelectedCallback);
    _manager = manager;
}

void TipJarController::OnShow() {
    View->Setup(_tipJars, _manager);
    // Removing first keeps a repeated showing from subscribing twice and reporting one tap two
    // times.
    View->TipJarSelected.RemoveAll(this);
    View->TipJarSelected.Add(this, &TipJarController::OnSelected);
}

void TipJarController::OnSelected(const TipJar& jar) {
    // The callback is taken out before it runs, so a second tap finds none. It runs ahead of Hide,
    // so a close action that it registers still runs at this closing.
    if (const auto callback = std::exchange(_tipJarSelectedCallback, {})) callback(jar);
    Hide();
}

void TipJarController::OnHide() {
    if (View) View->TipJarSelected.RemoveAll(this);
    // Closing without a choice drops the callback, so it cannot fire at a later showing.
    _tipJarSelectedCallback = {};
    if (const auto action = std::exchange(_closeAction, {})) action();
}

void IAPTipJarsView::Describe(TypeBuilder<IAPTipJarsView>& type) {
    type.Extends<ContextedUiBehaviour>();
    QFN_MEMBERS(_unselectedObjects, _inProgressObjects, _collectObjects, _inProgressAnimators, _button, _mainAnimator,
                _asyncLoadableImage, _title, _timerComponent);
    type.Optional({"_inProgressAnimators"});
    type.NeedsTriggers("_mainAnimator", {"JustSelected", "Normal", "NotSelected"});
}

void IAPTipJarsView::InitWithContextInternal(IContext& context) {
    _manager = context.Link<TipJarManager>();
    _timeManager = context.Link<TimeManager>();
    ReplaceOnClick(_button.Get(), this, &IAPTipJarsView::OnClicked);
}

void IAPTipJarsView::OnEnable() {
    // LazyInit goes first so that the manager can be linked; Refresh does nothing while _manager
    // is null.
    LazyInit();
    Refresh();
}

void IAPTipJarsView::OnDestroy() {
    // A pending refresh would otherwise call into a destroyed view.
    _refresh.Kill();
    ContextedUiBehaviour::OnDestroy();
}

void IAPTipJarsView::Refresh() {
    // Refresh can be called from outside while a scheduled one waits; killing that one leaves a
    // single timer at most.
    _refresh.Kill();
    if (!_manager) return;
    const TipJar* jar = nullptr;
    const TipJarState state = _manager->GetCurrentJarState(&jar);
    const std::pair<const std::vector<Ref<Node>>*, TipJarState> groups[] = {
        {&_unselectedObjects, TipJarState::Unselected},
        {&_inProgressObjects, TipJarState::InProgress},
        {&_collectObjects, TipJarState::ReadyToClaim}};
    for (const auto& [nodes, shownIn] : groups)
        for (const Ref<Node>& node : *nodes)
            if (node) node->SetActive(state == shownIn);
    for (const Ref<Animator>& animator : _inProgressAnimators)
        if (animator) animator->SetEnabled(state != TipJarState::InProgress);
    // A filling jar has nothing to tap: its button goes until the jar is full, and then says what it does.
    if (_button) {
        _button->GetNode().SetActive(state != TipJarState::InProgress);
        if (auto* label = _button->GetNode().GetInChildren<LocalizedTextPro>(true))
            label->SetTextId(state == TipJarState::ReadyToClaim ? "TIP_JAR_STORE_COLLECT" : "TIP_JAR_STORE_CHOOSE");
    }
    if (_manager->JustSelected()) {
        _mainAnimator->SetTrigger("JustSelected");
        _mainAnimator->ResetTrigger("Normal");
    } else {
        _mainAnimator->SetTrigger("NotSelected");
    }
    if (state == TipJarState::InProgress) {
        const auto seconds = static_cast<int64_t>(std::nearbyint(_manager->GetRemainingTime()));
        if (_timeManager) _timerComponent->SetupTime(*_timeManager, seconds);
        // With 89.6 seconds left the timer shows 90 and the next refresh comes after 91, when the
        // jar should have changed state. The added second also spaces out the retries of a jar
        // that has reached zero but still reports InProgress.
        _refresh = Rx::Invoke(this, static_cast<float>(seconds + 1), &IAPTipJarsView::Refresh);
    }
    // Without a jar the title and picture keep what they showed before.
    if (jar) {
        _title->SetTextId(jar->Title());
        _asyncLoadableImage->Show(jar->Thumbnail());
    }
}

void IAPTipJarsView::OnClicked() {
    // The store stays open when the manager reports that no action was done. The close action is
    // used up by one successful tap and has to be set again for another.
    if (!_manager || !_manager->DoTipJarAction(ShowMode::Delayed)) return;
    if (const auto close = std::exchange(_closeStoreAction, {})) close();
}

}  // namespace QFN
