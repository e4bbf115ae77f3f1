/*
 * Presents rewards: a screen with a gift animation, and inside it a widget that lets each prize
 * rise into its slot. SetupReward on the screen hands the reward to the widget, which picks a
 * layout, waits until it is visible and laid out, then launches the prizes one after another with
 * plus signs between them. The close button runs the closing callback, hides the prizes and starts
 * the outro, whose end clears the widget. Also here are an animator that slides a row of cards in
 * and out of a scroll view, and a labelled coloured box laid over a node to show its rectangle.
 */
#include "economy/popups/GenericRewardScreen.h"

#include "assets/resources/CurrencyIconsLoader.h"
#include "base/Random.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "economy/ui/IEventScores.h"
#include "economy/ui/UIWalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/PageSnap.h"
#include "engine/ui/ScrollView.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/Amounts.h"
#include "ui/widgets/currency/GenericRewardItem.h"
#include "ui/widgets/currency/UICurrencyComponents.h"

namespace QFN {
namespace {

constexpr auto GameEventScore = "game_event_score";

// Position in the priority list, 0 being the highest. A uid that is not listed gets the list's
// length, which puts it behind all listed ones.
int HighlightRank(std::string_view uid) {
    const auto& sorted = GoalRewardsWidget::CurrenciesToHighlightSorted;
    return static_cast<int>(std::ranges::find(sorted, uid) - sorted.begin());
}

void ActivateAll(const std::vector<Ref<Node>>& nodes, bool active) {
    for (const Ref<Node>& node : nodes)
        if (node) node->SetActive(active);
}

template <class T>
void ActivateAll(const std::vector<Ref<T>>& components, bool active) {
    for (const Ref<T>& component : components)
        if (component) component->GetNode().SetActive(active);
}

}  // namespace

void RewardPlusSignAnimator::Describe(TypeBuilder<RewardPlusSignAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator);
    type.Optional({"_animator"});
}

void RewardPlusSignAnimator::SetupDelay(float delay) {
    // The sign counts as shown only once the delayed intro has started, and PlayOutro relies on
    // that.
    _shown = false;
    _delayedIntro.Kill();
    // Without an animator the sign is shrunk to nothing here, so that it can grow when the delay
    // ends.
    if (!_animator) GetNode().SetScale(Vec2{0, 0});
    _delayedIntro = Tweens::Delay(this, delay, [this] {
        if (_animator) {
            _animator->SetTrigger(Intro);
        } else {
            Tweens::Scale(GetNode(), 1, 0.25f).SetEase(Ease::OutBack, 1.7f);
        }
        _shown = true;
    });
}

void RewardPlusSignAnimator::PlayOutro() {
    // Stops an intro still waiting, which would otherwise bring the sign in after the prizes have
    // left. A sign that never came in needs no outro.
    _delayedIntro.Kill();
    if (!GetNode().IsActiveInTree() || !_shown) return;
    if (_animator) {
        _animator->SetTrigger(Outro);
    } else {
        Tweens::Scale(GetNode(), 0, 0.2f);
    }
}

void GoalRewardsWidget::Describe(TypeBuilder<GoalRewardsWidget>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rewardsHolderRect, _origin, _rewardItem, _infiniteLivesSpecialReward, _nextLevelRangeReward,
                _overridenCoinsPrefab, _delayOfFirstRewardAppearing, _delayBetweenRewards, _delayMultiplier,
                _flightDuration, _delayOfSettleSound, _settleSound, _highlightScale, _withHighlightRoot,
                _withoutHighlightRoot, _highlightedReward, _rewardTargetsWithHighlightRowRoot,
                _spacingByNumberOfRewardsInARow, _rewardTargetsWithHighlightRow, _plusSignsWithHighlightRow,
                _rewardTargetsWithoutHighlightRow1Root, _rewardTargetsWithoutHighlightRow2Root,
                _rewardTargetsWithoutHighlightRow1, _rewardTargetsWithoutHighlightRow2, _plusSignsWithoutHighlightRow1,
                _plusSignsWithoutHighlightRow2);
    type.Optional({"_infiniteLivesSpecialReward", "_nextLevelRangeReward", "_overridenCoinsPrefab"});
}

// The widget works without most of these services: the wallet, event and icon services are tested
// before use.
void GoalRewardsWidget::Setup(IContext& context) {
    _currencyIconsLoader = context.Link<CurrencyIconsLoader>();
    _localizationManager = context.Link<ILocalizationManager>();
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _gameEventResourceManager = context.TryResolve<IGameEventResourceManager>();
    _eventScores = context.Link<IEventScores>();
}

void GoalRewardsWidget::DestroyHolderChildren() {
    // Loops over a copy of the list, since destroying a child may change the original.
    for (Node* child : std::vector(_rewardsHolderRect->Children())) child->Destroy();
}

void GoalRewardsWidget::SetReward(const RewardMap* reward) {
    DestroyHolderChildren();
    _rewardObjects.clear();
    _flyCoroutineData.clear();
    // Hide and Clear leave this true, and a launched prize gives up when it is, so a new reward
    // has to reset it.
    _finished = false;
    if (!reward) return BDebug::LogError(LogCat::Reward, "Null reward set to GoalRewards Widget");
    _showing.Stop();
    // A reward set while the previous one is still being laid out replaces it: the old routine is
    // stopped just before.
    _showing = ::QFN::StartRoutine(this, ShowReward(*reward));
}

// Decides between one large prize above a row and plain rows. One reward is always highlighted,
// two or more than five never; three to five are when one of them ranks 0, 1 or 2. So four rewards
// whose best rank is 2 get the highlight, and with a best rank of 3 they get two plain rows.
bool GoalRewardsWidget::ShouldUseHighlight(const RewardMap& reward) {
    const size_t count = reward.size();
    if (count == 1) return true;
    if (count == 2 || count > 5) return false;
    return std::ranges::any_of(reward, [](const auto& entry) { return HighlightRank(entry.first) < 3; });
}

std::vector<std::string> GoalRewardsWidget::SortedUids(const RewardMap& reward) {
    std::vector<std::string> uids;
    for (const auto& [uid, amount] : reward) uids.push_back(uid);
    // The three highest ranks come first in their order. Capping the rest at 3 makes them equal,
    // and the stable sort then keeps them in the reward's own order. Ranks 5, 1, 4 come out as 1,
    // 5, 4, so the prize for the highlighted slot is at index 0.
    std::ranges::stable_sort(uids, {}, [](const std::string& uid) { return std::min(HighlightRank(uid), 3); });
    return uids;
}

float GoalRewardsWidget::StartDelayOf(int index) const {
    float offset = 0;
    // Each gap is the previous one times the multiplier. With a first delay of 1, a gap of 0.2 and
    // a multiplier of 0.5, index 0 starts at 1, index 1 at 1.1 and index 2 at 1.15; a multiplier
    // below 1 makes the prizes follow faster and faster.
    for (int k = 1; k <= index; ++k) offset += _delayBetweenRewards * std::pow(_delayMultiplier, static_cast<float>(k));
    return _delayOfFirstRewardAppearing + offset;
}

// Returns the slots in launch order: the highlighted one first, then the row's. The widget's slots
// stay switched on between rewards, so all are switched off before those needed are switched on.
std::vector<Node*> GoalRewardsWidget::GetRewardTargetsWithHighlight(int count) {
    ActivateAll(_rewardTargetsWithHighlightRow, false);
    ActivateAll(_plusSignsWithHighlightRow, false);
    std::vector<Node*> targets{_highlightedReward.Get()};
    for (int slot = 0; slot < count - 1 && slot < std::ssize(_rewardTargetsWithHighlightRow); ++slot) {
        _rewardTargetsWithHighlightRow[slot]->SetActive(true);
        targets.push_back(_rewardTargetsWithHighlightRow[slot].Get());
    }
    for (int sign = 0; sign < count - 2 && sign < std::ssize(_plusSignsWithHighlightRow); ++sign) {
        _plusSignsWithHighlightRow[sign]->GetNode().SetActive(true);
        // The key is the index of the prize that stands before the sign. The highlighted prize,
        // index 0, has no sign, so four rewards give a row of three with signs under 1 and 2.
        _plusSignAnimators.insert_or_assign(sign + 1, _plusSignsWithHighlightRow[sign]);
    }
    _highlightedReward->SetActive(true);
    _rewardTargetsWithHighlightRowRoot->SetActive(count > 1);
    // The spacing table is indexed by the number of prizes in the row, which is one less than the
    // count: four rewards read entry 3. A count past the table's end keeps the present spacing.
    if (count >= 1 && count - 1 < std::ssize(_spacingByNumberOfRewardsInARow)) {
        if (auto* row = _rewardTargetsWithHighlightRowRoot->Get<LineLayout>())
            row->SetSpacing(_spacingByNumberOfRewardsInARow[count - 1]);
    }
    return targets;
}

std::vector<Node*> GoalRewardsWidget::GetRewardTargetsWithoutHighlight(int count) {
    for (const auto* slots : {&_rewardTargetsWithoutHighlightRow1, &_rewardTargetsWithoutHighlightRow2})
        ActivateAll(*slots, false);
    for (const auto* signs : {&_plusSignsWithoutHighlightRow1, &_plusSignsWithoutHighlightRow2})
        ActivateAll(*signs, false);
    _rewardTargetsWithoutHighlightRow1Root->SetActive(false);
    _rewardTargetsWithoutHighlightRow2Root->SetActive(false);

    std::vector<Node*> targets;
    // Only the difference of `from` and `to` matters for the slots; the prizes' indexes follow
    // from the order in which slots are added to `targets`.
    const auto place = [&](std::vector<Ref<Node>>& row, int from, int to) {
        for (int slot = 0; slot < to - from && slot < std::ssize(row); ++slot) {
            row[slot]->SetActive(true);
            targets.push_back(row[slot].Get());
        }
    };
    // `first` is the index of the prize before the row's first sign, so that Launch finds each
    // sign under the prize it follows.
    const auto signs = [&](std::vector<Ref<RewardPlusSignAnimator>>& row, int first, int count) {
        for (int sign = 0; sign < count && sign < std::ssize(row); ++sign) {
            row[sign]->GetNode().SetActive(true);
            _plusSignAnimators.insert_or_assign(first + sign, row[sign]);
        }
    };
    // Up to three prizes fit in one row. Four are split two and two, with signs under 0 and 2.
    // From five on, three stand above and the rest below: five give signs under 0, 1 and 3, six
    // under 0, 1, 3 and 4. No sign hangs at the end of a row.
    if (count < 4) {
        place(_rewardTargetsWithoutHighlightRow1, 0, count);
        signs(_plusSignsWithoutHighlightRow1, 0, count - 1);
    } else if (count == 4) {
        place(_rewardTargetsWithoutHighlightRow1, 0, 2);
        place(_rewardTargetsWithoutHighlightRow2, 2, 4);
        signs(_plusSignsWithoutHighlightRow1, 0, 1);
        signs(_plusSignsWithoutHighlightRow2, 2, 1);
    } else {
        place(_rewardTargetsWithoutHighlightRow1, 0, 3);
        place(_rewardTargetsWithoutHighlightRow2, 3, count);
        signs(_plusSignsWithoutHighlightRow1, 0, 2);
        signs(_plusSignsWithoutHighlightRow2, 3, count - 4);
    }
    _rewardTargetsWithoutHighlightRow1Root->SetActive(true);
    _rewardTargetsWithoutHighlightRow2Root->SetActive(count >= 4);
    return targets;
}

// The map is taken by value because the routine goes on after its caller has returned, when a
// reference could point to a map that is gone.
Routine GoalRewardsWidget::ShowReward(RewardMap reward) {
    // A reward of no amounts, such as a pack that only runs an effect, leaves no empty slots above the button.
    if (reward.empty()) {
        _withHighlightRoot->SetActive(false);
        _withoutHighlightRoot->SetActive(false);
        _plusSignAnimators.clear();
        co_return;
    }
    const bool highlighted = ShouldUseHighlight(reward);
    _withHighlightRoot->SetActive(highlighted);
    _withoutHighlightRoot->SetActive(!highlighted);
    _plusSignAnimators.clear();
    const int count = static_cast<int>(reward.size());
    const std::vector<Node*> targets =
        highlighted ? GetRewardTargetsWithHighlight(count) : GetRewardTargetsWithoutHighlight(count);

    co_await NextFrame();
    // The prizes wait for the widget to be visible, so that their delays do not run out behind a
    // closed window.
    co_await Until([this] { return GetNode().IsActiveInTree(); });
    // The slots were switched on just now. Their layout is settled before the launches, which take
    // their positions as goals.
    Layout::Flush();

    const std::vector<std::string> uids = SortedUids(reward);
    // Prizes and slots are paired by index up to the shorter list, so a reward with more entries
    // than slots shows only the first ones in sorted order.
    for (int index = 0; index < std::ssize(uids) && index < std::ssize(targets); ++index)
        Launch(index, uids[index], *reward.Find(uids[index]), targets[index], highlighted && index == 0);
}

// Plans one prize: after its delay the prize is made, moved under its slot and sent up. All tweens
// started here go into `_flyCoroutineData`, through which Hide can stop them midway.
void GoalRewardsWidget::Launch(int index, const std::string& uid, int amount, Node* target, bool highlighted) {
    const float delay = StartDelayOf(index);
    // Held as a Ref, since the slot is used only after the delay and is tested again there.
    const Ref<Node> slot(target);
    Tween flight = Tweens::Delay(this, delay, [this, uid, amount, slot, highlighted] {
        // Clear does not stop the pending tweens; this test keeps them from adding prizes to a
        // widget that has been closed.
        if (_finished) return;
        Node* made = AddReward(uid, amount);
        if (!made) return BDebug::LogError(LogCat::Reward, "Couldn't create object for {}", uid);
        _rewardObjects.emplace_back(made);
        Node* flying = made;
        // The template's own scale is noted before the growth tween starts from 0, so that the
        // prize ends at its intended size.
        float scale = made->Scale().x;
        // The highlighted prize gets a parent of its own, which takes the movement and the growth.
        // The prize inside can then run its own animation without the two setting the scale of one
        // node.
        if (highlighted) {
            Node& wrapper = Node::Create("Highlighted: " + uid, made->Parent());
            wrapper.SetWorldPosition(made->WorldPosition());
            made->SetParent(&wrapper, true);
            wrapper.SetScale(Vec2{_highlightScale, _highlightScale});
            flying = &wrapper;
            scale = _highlightScale;
        }
        if (_uiWalletManager) {
            // From here on the wallet's flying currency of this uid starts at the prize itself, no
            // longer at the common origin set when the launch was planned.
            _uiWalletManager->OverrideFlyingCurrencySourceTransform(uid, made);
            _uiWalletManager->SetCurrencyInstance(uid, made);
        }
        if (slot) {
            // Each prize rises into its own slot from just under it, growing as it comes: no two cross on their way,
            // and none passes over the title or a prize already in place, as they would all out of one point. The
            // way is taken in the holder's own space, so that it ends in the slot while the window still opens.
            const Vec3 to = _rewardsHolderRect->ToLocal(slot->WorldPosition());
            flying->SetLocalPosition(to - Vec3{0, RiseHeight, 0});
            _flyCoroutineData.push_back({Tweens::MoveLocal(*flying, to, _flightDuration).SetEase(Ease::OutQuad)});
            _flyCoroutineData.push_back(
                {Tweens::Scale(*flying, scale, _flightDuration).From(0.0f).SetEase(Ease::OutBack, 1.4f)});
        } else {
            flying->SetWorldPosition(_origin->WorldPosition());
        }
        // Counted from the moment the prize appears, not from the launch.
        _flyCoroutineData.push_back(
            {Tweens::Delay(this, _delayOfSettleSound, [sound = _settleSound] { AudioProxy::PlaySound(sound); })});
    });
    _flyCoroutineData.push_back({std::move(flight)});
    // Covers the time before the prize exists; the delayed step above then replaces the origin
    // with the prize.
    if (_uiWalletManager) _uiWalletManager->OverrideFlyingCurrencySourceTransform(uid, _origin.Get());
    // The sign appears when the prize before it has landed: a delay of 1.1 and a flight of 0.4
    // bring it in at 1.5.
    if (const Ref<RewardPlusSignAnimator>* sign = _plusSignAnimators.Find(index); sign && *sign)
        (*sign)->SetupDelay(delay + _flightDuration);
}

// Three uids may have a template of their own. Those templates are optional, and an unset one
// falls back to the common item.
Asset<Template> GoalRewardsWidget::GetPrefabByResourceUid(std::string_view resourceUid) const {
    if (resourceUid == "regular" && _overridenCoinsPrefab.IsSet()) return _overridenCoinsPrefab;
    if (resourceUid == "life_inf" && _infiniteLivesSpecialReward.IsSet()) return _infiniteLivesSpecialReward;
    if (resourceUid == NEXT_LEVEL_RANGE_REWARD && _nextLevelRangeReward.IsSet()) return _nextLevelRangeReward;
    return _rewardItem;
}

// Returns null when there is no template, no sprite or no currency view, and Launch then logs the
// uid and shows nothing for it.
Node* GoalRewardsWidget::AddReward(std::string_view resourceUid, int number) {
    const std::string text = RewardsAmountStringFormatDefinitions::LocalizeCurrencyCount(
        resourceUid, RewardsAmountStringFormatDefinitions::CountText(resourceUid, number), _localizationManager, true,
        true);
    const Asset<Template> prefab = GetPrefabByResourceUid(resourceUid);
    if (!prefab) return nullptr;
    Node& made = prefab->Instantiate(_rewardsHolderRect.Get());
    // This reward's template is complete in itself, so it leaves before the search for a currency
    // view and an icon, whose absence would count as a failure.
    if (resourceUid == NEXT_LEVEL_RANGE_REWARD) {
        made.SetActive(true);
        return &made;
    }
    auto* currency = made.GetInChildren<UICurrencyBaseComponent>();
    std::shared_ptr<const Sprite> sprite;
    // The score's icon belongs to the running event, so it comes from the event's resources and
    // not from the currency icons.
    if (resourceUid == GameEventScore) {
        const auto icon = _eventScores ? _eventScores->MilestoneScoreIcon() : std::nullopt;
        if (icon && _gameEventResourceManager)
            sprite = _gameEventResourceManager->GetSprite(icon->EventUid, icon->SpriteName);
    } else if (_currencyIconsLoader) {
        sprite = _currencyIconsLoader->GetCurrencySprite(resourceUid);
    }
    if (!sprite || !currency) return nullptr;
    currency->Setup(Asset<Sprite>(sprite), text);
    if (resourceUid != "regular" && _currencyIconsLoader) {
        // A view that turns through the currency's frames gets them; the static icon stays where there are none.
        const auto frames = _currencyIconsLoader->GetCurrencySprites(resourceUid);
        // Missing frames are only logged. The prize already has its static icon and is still
        // returned.
        if (frames.empty() || (frames.size() == 1 && !frames.front())) {
            BDebug::LogError(LogCat::Reward, "Couldn't find icons for currency: {}", resourceUid);
        } else if (auto* item = made.GetInChildren<GenericRewardItem>(true)) {
            item->Setup(frames);
        }
    }
    made.SetActive(true);
    return &made;
}

void GoalRewardsWidget::Hide() {
    // With instances in use the prizes stay where they are: Launch has registered them with the
    // wallet manager, and only their pending tweens are stopped below.
    if (!_useInstances) {
        for (const Ref<Node>& object : _rewardObjects) {
            if (!object) continue;
            if (auto* animator = object->Get<Animator>()) {
                animator->SetTrigger("Hide");
            } else {
                Tweens::Scale(*object, 0, 0.2f);
            }
        }
    }
    // Stops a routine still waiting for visibility, which would otherwise launch prizes after the
    // hiding.
    _showing.Stop();
    // Unfinished flights are killed, so that a prize caught while growing does not work against
    // the shrinking started above.
    for (const Flight& flight : _flyCoroutineData)
        if (flight.tween.IsActive() && !flight.tween.IsComplete()) flight.tween.Kill();
    for (const auto& [index, sign] : _plusSignAnimators)
        if (sign) sign->PlayOutro();
    _plusSignAnimators.clear();
    // Set along with the lists, which are emptied so that a second Hide finds nothing to animate.
    _finished = true;
    _rewardObjects.clear();
    _flyCoroutineData.clear();
}

void GoalRewardsWidget::Clear() {
    DestroyHolderChildren();
    // Makes launches that are still delayed end without a prize.
    _finished = true;
}

void GenericRewardScreen::Describe(TypeBuilder<GenericRewardScreen>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_closeButton, _animator, _giftAnimation, _goalRewardsWidget, _giftSound, _soundOnCustomAnimation,
                _customGift, _customGiftAnimator, _customGiftIcon, _customGiftPrefab, _headerText, _titleText,
                PlayRewardAppearingSound, PlayCustomAnimationSound, OutroAnimationFinished);
    type.Optional({"_animator", "_customGiftAnimator", "_customGiftPrefab"});
}

// Must run before SetupReward, since the widget takes its icons and localization from the context
// here.
void GenericRewardScreen::Init(IContext& context) { _goalRewardsWidget->Setup(context); }

void GenericRewardScreen::SetupHeader(std::string_view headerTextId, TextArgs args) {
    _headerText->SetTextId(headerTextId, std::move(args));
}

void GenericRewardScreen::SetupSubtitle(std::string_view subtitleTextId, bool activeStatus, TextArgs args) {
    _titleText->GetNode().SetActive(activeStatus);
    _titleText->SetTextId(subtitleTextId, std::move(args));
}

void GenericRewardScreen::SetupButtonsOnly() {
    ReplaceOnClick(_closeButton.Get(), this, &GenericRewardScreen::StartOutroAnimation);
    _closeButton->SetInteractable(true);
}

// Starts the widget's prizes and one of two openings: the standard gift, or a custom one when the
// override names an icon or a prefab. If both are named, the icon wins.
void GenericRewardScreen::SetupReward(const RewardMap& reward, std::function<void()> closedCallback,
                                      const RewardViewOverride& rewardViewOverride) {
    SetupButtonsOnly();
    _closedCallback = std::move(closedCallback);
    _goalRewardsWidget->SetReward(reward);
    // Read when the prizes are hidden, so it may be set after the reward.
    _goalRewardsWidget->SetUseInstances(rewardViewOverride.UseInstances);

    if (_animator) _animator->SetTrigger("Reward");
    _customGift->SetActive(false);
    // Switched off here and on again below, because only a fresh activation restarts the gift's
    // animation. In the custom case it stays off.
    _giftAnimation->SetActive(false);
    _shouldPlayCustomSound = false;
    if (rewardViewOverride.Icon.empty() && rewardViewOverride.IconPrefab.empty()) {
        AudioProxy::PlaySound(_giftSound);
        _giftAnimation->SetActive(true);  // its fall and opening play from the start
        return;
    }
    _customGiftIcon->GetNode().SetActive(false);
    if (_customGiftPrefab) _customGiftPrefab->SetActive(false);
    if (!rewardViewOverride.Icon.empty()) {
        _customGiftIcon->sprite = Asset<Sprite>(rewardViewOverride.Icon);
        _customGiftIcon->GetNode().SetActive(true);
    } else if (_customGiftPrefab) {
        // Pictures from earlier rewards are removed first, or they would stand behind the new one.
        for (Node* child : std::vector(_customGiftPrefab->Children())) child->Destroy();
        if (const auto prefab = FindAsset<Template>(rewardViewOverride.IconPrefab))
            prefab->Instantiate(_customGiftPrefab.Get());
        _customGiftPrefab->SetActive(true);
    }
    _customGift->SetActive(true);
    if (_customGiftAnimator) _customGiftAnimator->SetBool("Ignore", rewardViewOverride.IgnoreAnimation);
    // Lets PlayCustomAnimationSound through; for the standard gift, which plays its own sound
    // above, the flag stays false.
    _shouldPlayCustomSound = true;
}

void GenericRewardScreen::SetupReward(const OrderedMap<std::string, int64_t>& reward,
                                      std::function<void()> closedCallback) {
    RewardMap narrowed;
    // The widget counts in int, so each amount has to fit one.
    for (const auto& [uid, amount] : reward) narrowed.insert_or_assign(uid, static_cast<int>(amount));
    SetupReward(narrowed, std::move(closedCallback));
}

void GenericRewardScreen::StartOutroAnimation() {
    // Emptied before the call, so one setup gives at most one callback, even if the outro is
    // started again.
    if (const auto callback = std::exchange(_closedCallback, {})) callback();
    _goalRewardsWidget->Hide();
    // Locked until the next setup, so further taps during the outro do nothing.
    _closeButton->SetInteractable(false);
    if (_animator) _animator->SetTrigger("PlayOutro");
}

void GenericRewardScreen::PlayRewardAppearingSound() { AudioProxy::PlaySound("GameEventAllJigsawsRevealed"); }

void GenericRewardScreen::PlayCustomAnimationSound() {
    if (_shouldPlayCustomSound) AudioProxy::PlaySound(_soundOnCustomAnimation);
}

// Reached at the end of the outro and also from OnDisable, so it has to bear being called twice
// for one reward.
void GenericRewardScreen::OutroAnimationFinished() {
    _giftAnimation->SetActive(false);
    _goalRewardsWidget->Clear();
}

void GenericRewardScreen::OnDisable() {
    // Covers a screen switched off before its outro ended. The references are tested because the
    // parts may be gone by then.
    if (_giftAnimation && _goalRewardsWidget) OutroAnimationFinished();
}

}  // namespace QFN

namespace QFN {

void HorizontalScrollCardsAnimator::IntroAnimParameters::Describe(TypeBuilder<IntroAnimParameters>& type) {
    QFN_MEMBERS(delayBeforeStart, delayBetweenCards, startOffset, time, ease);
}

void HorizontalScrollCardsAnimator::OutroAnimParameters::Describe(TypeBuilder<OutroAnimParameters>& type) {
    QFN_MEMBERS(delayBetweenCards, endOffset, time, ease);
}

void HorizontalScrollCardsAnimator::Describe(TypeBuilder<HorizontalScrollCardsAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_introAnimParameters, _outroAnimParameters, _itemsRoot, _itemPrefab, _scrollView, _pageSnap,
                _itemsScrollViewport);
    type.Optional({"_itemPrefab"});
}

// The callbacks are stored before the routine starts, because without cards its first step is
// already to call `onComplete`. An animation cut off by the next one does not report its end, as
// that call is the last step of the routine.
void HorizontalScrollCardsAnimator::ShowIntroAnimation(std::function<void()> onComplete,
                                                       std::function<void(int)> onCardShown) {
    _running.Stop();
    _introOnComplete = std::move(onComplete);
    _onCardShown = std::move(onCardShown);
    _running = StartRoutine(Intro());
}

void HorizontalScrollCardsAnimator::ShowOutroAnimation(std::function<void()> onComplete) {
    _running.Stop();
    _outroOnComplete = std::move(onComplete);
    _running = StartRoutine(Outro());
}

Routine HorizontalScrollCardsAnimator::Intro() {
    const std::vector<Node*> cards = _itemsRoot->Children();
    // An empty row counts as finished at once, and the scroll view and page snap are left as they
    // are.
    if (cards.empty()) {
        if (_introOnComplete) _introOnComplete();
        co_return;
    }
    // Hidden while the cards are moved to their starting places, so that they are not seen jumping
    // there.
    _itemsRoot->SetActive(false);
    _scrollView->SetEnabled(false);
    const float width = _scrollView->GetNode().Size().x;
    // Placing the first card on the viewport and reading back its local position converts the
    // viewport's place into the cards' own space.
    cards.front()->SetWorldPosition(_itemsScrollViewport->WorldPosition());
    const float start = cards.front()->LocalPosition().x;
    for (int index = 0; index < std::ssize(cards); ++index) {
        cards[index]->SetPivot({0.5f, 1});
        // Each card starts one offset further out than the one before. With an offset of 1000 they
        // begin at 1000, 2000 and 3000 from `start`.
        cards[index]->SetLocalPosition(Vec2{start + _introAnimParameters.startOffset * (index + 1), 0});
    }
    co_await Seconds(_introAnimParameters.delayBeforeStart);
    _itemsRoot->SetActive(true);
    AudioProxy::PlaySound("Quests_Settle_In");
    Tween last;
    for (int index = 0; index < std::ssize(cards); ++index) {
        // Cards settle 0.65 of the view's width apart, so in a view 1000 wide they end at 0, 650
        // and 1300 from `start`.
        last = Tweens::MoveLocal(*cards[index], Vec3{start + width * index * 0.65f, 0, 0}, _introAnimParameters.time)
                   .SetEase(_introAnimParameters.ease, 1.70158f)
                   .OnComplete(this, [this, index] {
                       if (_onCardShown) _onCardShown(index);
                   });
        co_await Seconds(_introAnimParameters.delayBetweenCards);
    }
    co_await last;
    // Scrolling and snapping come back only when the last card has arrived; Outro switches both
    // off and leaves them so for the next intro.
    _scrollView->SetEnabled(true);
    _pageSnap->GoToPage(0, false);
    _pageSnap->SetEnabled(true);
    if (_introOnComplete) _introOnComplete();
}

Routine HorizontalScrollCardsAnimator::Outro() {
    _pageSnap->SetEnabled(false);
    _scrollView->SetEnabled(false);
    AudioProxy::PlaySound("Quests_Settle_Out");
    Tween last;
    for (Node* card : std::vector(_itemsRoot->Children())) {
        // Moves relative to where each card is now, so the outro works from any scroll position.
        last = Tweens::MoveLocal(*card, card->LocalPosition() + Vec3{_outroAnimParameters.endOffset, 0, 0},
                                 _outroAnimParameters.time)
                   .SetEase(_outroAnimParameters.ease, 1.70158f);
        co_await Seconds(_outroAnimParameters.delayBetweenCards);
    }
    // With no cards the tween was never started, and with a pause longer than the move it has
    // already ended; only a running one is waited for.
    if (last.IsActive()) co_await last;
    if (_outroOnComplete) _outroOnComplete();
}

void LayoutRectInspector::Describe(TypeBuilder<LayoutRectInspector>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_text, _alpha);
}

void LayoutRectInspector::OnWake() {
    _rectTransform = &GetNode();
    // A random colour for each inspector helps to tell neighbouring boxes apart.
    _color = Color(Random::Value(), Random::Value(), Random::Value(), _alpha);
    Node& box = Node::Create("LayoutRectInspector", _rectTransform.Get());
    // Anchored to opposite corners without offsets, the box keeps the size of its node as that
    // changes.
    box.SetAnchors({0, 0}, {1, 1});
    box.SetOffsets({0, 0}, {0, 0});
    auto& background = box.Add<Image>();
    background.sprite = Asset<Sprite>(Sprite::FromTexture(std::make_shared<Texture>(Bitmap(1, 1, 4, 255))));
    background.fit = ImageFit::Stretch;
    background.color = _color;
    auto& label = Node::Create("label", &box).Add<Text>();
    label.GetNode().SetAnchors({0, 0}, {1, 1});
    label.GetNode().SetOffsets({0, 0}, {0, 0});
    label.fontSize = 24;
    label.align = TextAlign::Left;
    label.verticalAlign = VerticalAlign::Top;
    label.richText = false;
    _box = &box;
}

// The box is drawn over all that its node holds, as it is laid out now.
void LayoutRectInspector::LateUpdate() {
    if (!_box) return;
    // Repeated each frame, since children added later would otherwise cover the box.
    _box->SetAsLastSibling();
    if (auto* label = _box->GetInChildren<Text>()) label->SetText(_text);
}

}  // namespace QFN
