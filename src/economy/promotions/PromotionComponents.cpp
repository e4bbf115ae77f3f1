/*
 * Gives the parts of a promotion template their behaviour once the engine has filled in the fields
 * registered in Describe. The promotion components share the closing callback kept by
 * PromotionComponent::Setup, and the button and the link handler call it before they open an
 * address. RewardButtonView turns a reward string into either one icon with its amount or a gift
 * box. InputMover works by itself, moving its root when the input field gains or loses selection.
 */
#include "economy/promotions/PromotionComponents.h"

#include "assets/resources/CurrencyIconsLoader.h"
#include "base/Strings.h"
#include "core/analytics/Analytics.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/Window.h"
#include "engine/text/Markup.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "log/BDebug.h"
#include "ui/widgets/currency/UICurrencyComponents.h"
#include "util/RewardsUtility.h"

namespace QFN {

void PromotionComponent::Describe(TypeBuilder<PromotionComponent>& type) { type.Extends<Component>(); }

// A later call replaces the callback. With an empty one TriggerCloseCallback does nothing, so a
// component still logs and opens links without a view to close.
void PromotionComponent::Setup(std::function<void()> closeCallback) {
    LazyInit();
    _closeCallback = std::move(closeCallback);
}

void PromotionEventParam::Describe(TypeBuilder<PromotionEventParam>& type) { QFN_MEMBERS(Key, Value); }

void PromotionGenericButton::Describe(TypeBuilder<PromotionGenericButton>& type) {
    type.Extends<PromotionComponent>();
    QFN_MEMBERS(_button, _closeOnInteraction, _callAnalytics, _eventName, _eventParameters, _url);
}

void PromotionGenericButton::InitWithContextInternal(IContext&) {
    // An address of nothing but white space becomes empty here, and OnClick then opens nothing.
    _url = std::string(Trim(_url));
    ReplaceOnClick(_button, this, &PromotionGenericButton::OnClick);
}

void PromotionGenericButton::OnClick() {
    if (_closeOnInteraction) TriggerCloseCallback();
    if (_callAnalytics) {
        Data::Map parameters;
        // Parameters that share a key leave one entry, with the value of the last.
        for (const PromotionEventParam& param : _eventParameters) parameters[param.Key] = Data(param.Value);
        Analytics::LogEvent(GenericAnalyticsEvent(_eventName, std::move(parameters)));
    }
    if (!_url.empty()) System<Window>().OpenUrl(_url);
}

void HyperlinkToLink::Describe(TypeBuilder<HyperlinkToLink>& type) { QFN_MEMBERS(HyperlinkId, Url); }

void PromotionHyperlinksHandler::Describe(TypeBuilder<PromotionHyperlinksHandler>& type) {
    type.Extends<PromotionComponent>();
    QFN_MEMBERS(_textMeshPro, _closeOnInteraction, _hyperlinks);
}

void PromotionHyperlinksHandler::OnStart() {
    HitArea::Ensure(GetNode());
    _hyperlinkToUrl.clear();
    // The map is a copy made at start, so later changes to the list have no effect on taps. If an
    // id is listed twice, the later address wins.
    for (const HyperlinkToLink& link : _hyperlinks) _hyperlinkToUrl[link.HyperlinkId] = link.Url;
}

// A press outside any link, or a component without a text, is ignored silently. The id is looked
// up before anything closes, so a link that the template doesn't list logs an error and leaves the
// view open.
void PromotionHyperlinksHandler::OnPointerClick(const PointerEvent& event) {
    const auto point = _textMeshPro ? Screen::ToLocal(_textMeshPro->GetNode(), event.pressPosition) : std::nullopt;
    const auto link = point ? _textMeshPro->LinkAt(*point) : std::nullopt;
    if (!link) return;
    const auto found = _hyperlinkToUrl.find(link->id);
    if (found == _hyperlinkToUrl.end()) {
        BDebug::LogError(LogCat::General, "Couldn't find link id: {}", link->id);
        return;
    }
    if (_closeOnInteraction) TriggerCloseCallback();
    System<Window>().OpenUrl(found->second);
}

void RewardButtonView::Describe(TypeBuilder<RewardButtonView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rewardComponent, _giftBoxHolder, _autoSet, _reward);
}

void RewardButtonView::InitWithContextInternal(IContext& context) { context.Inject(_iconsLoader); }

void RewardButtonView::OnStart() {
    if (_autoSet) SetupReward(_reward);
}

void RewardButtonView::SetupReward(const std::string& reward) {
    LazyInit();
    // Both views are hidden first, so the component can be set up again with another reward, and
    // an empty string leaves nothing visible.
    _giftBoxHolder->SetActive(false);
    _rewardComponent->GetNode().SetActive(false);
    if (reward.empty()) return;
    const std::optional<RewardMap> parsed = RewardsUtility::RewardStringToDict(reward);
    // A string that parses to exactly one entry shows its icon and amount. Two entries, none at
    // all or a failed parse show the gift box instead.
    if (parsed && parsed->size() == 1) {
        const auto& [uid, amount] = *parsed->begin();
        _rewardComponent->GetNode().SetActive(true);
        _rewardComponent->Setup(Asset<Sprite>(_iconsLoader ? _iconsLoader->GetCurrencySprite(uid) : nullptr), amount);
    } else {
        _giftBoxHolder->SetActive(true);
    }
}

void InputMover::Describe(TypeBuilder<InputMover>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_root, _inputField, _riseDuration, _riseEase, _riseStart, _riseEnd);
}

void InputMover::OnStart() {
    _inputField->onSelect.Add(this, [this](const std::string&) { MoveTo(_riseEnd); });
    _inputField->onDeselect.Add(this, [this](const std::string&) { MoveTo(_riseStart); });
}

// From wherever the root is now, also in the middle of the other move.
void InputMover::MoveTo(float y) {
    // Two live tweens would both set the position in turn, so the earlier move is stopped before
    // its current height is read.
    _tween.Kill();
    const float from = _root->Position().y;
    _tween = Tweens::Value(this, 0.0f, 1.0f, _riseDuration, [this, from, y](float value) {
                 // For a return to 0 that begins at 100, a value of 0.5 gives 100 + 0.5 * (0 -
                 // 100) = 50. The clamp keeps an overshooting ease between the two heights. Each
                 // step sets x to 0, so the root has to be laid out around that.
                 _root->SetPosition({0, from + std::clamp(value, 0.0f, 1.0f) * (y - from)});
             }).SetEase(_riseEase);
}

}  // namespace QFN
