// Small parts that promotion templates are built from, so that a promotion can be put together without new code: a
// button that closes, reports and opens a link, links inside a text, a reward preview, and a field that rises while
// it is edited.
#pragma once

#include <functional>

#include "core/analytics/BaseEvent.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/input/Pointer.h"

namespace QFN {

class Button;
class CurrencyIconsLoader;
class InputField;
class Text;
class UICurrencyBaseComponent;

/// A part of a promotion view; the view hands it its close at set-up.
class PromotionComponent : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<PromotionComponent>& type);

    void Setup(std::function<void()> closeCallback);
    void TriggerCloseCallback() const {
        if (_closeCallback) _closeCallback();
    }

protected:
    std::function<void()> _closeCallback;
};

/// A key and its value for an analytics event of a template.
struct PromotionEventParam {
    static void Describe(TypeBuilder<PromotionEventParam>& type);
    std::string Key, Value;
};

/// The event of a generic button: the name and parameters that its template gives.
struct GenericAnalyticsEvent : BaseEvent {
    using BaseEvent::BaseEvent;
};

/// Closes the pop-up, logs an event and opens an address, each if the template says so, in that order.
class PromotionGenericButton : public PromotionComponent {
public:
    static void Describe(TypeBuilder<PromotionGenericButton>& type);

protected:
    void InitWithContextInternal(IContext& context) override;

private:
    void OnClick();

    Ref<Button> _button;
    bool _closeOnInteraction = false;
    bool _callAnalytics = false;
    std::string _eventName = "dau_interactions";
    std::vector<PromotionEventParam> _eventParameters{{"category", ""}, {"family", ""}, {"item", ""}};
    std::string _url;
};

/// A link id of the text and where it leads.
struct HyperlinkToLink {
    static void Describe(TypeBuilder<HyperlinkToLink>& type);
    std::string HyperlinkId, Url;
};

/// Opens the address of a link of its text that is tapped.
class PromotionHyperlinksHandler : public PromotionComponent, public IClickHandler {
public:
    static void Describe(TypeBuilder<PromotionHyperlinksHandler>& type);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void InitWithContextInternal(IContext& context) override {}
    void OnStart() override;

private:
    Ref<Text> _textMeshPro;
    bool _closeOnInteraction = false;
    std::vector<HyperlinkToLink> _hyperlinks;
    std::map<std::string, std::string> _hyperlinkToUrl;
};

/// What a reward string holds: the icon and amount of one item, or a gift box for several.
class RewardButtonView : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<RewardButtonView>& type);

    void SetupReward(const std::string& reward);

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnStart() override;

private:
    Ref<UICurrencyBaseComponent> _rewardComponent;
    Ref<Node> _giftBoxHolder;
    bool _autoSet = false;
    std::string _reward;
    Service<CurrencyIconsLoader> _iconsLoader;
};

/// Lifts its root while its field is being edited, so that the keyboard leaves it in sight.
class InputMover : public Component {
public:
    static void Describe(TypeBuilder<InputMover>& type);

protected:
    void OnStart() override;
    void OnEnable() override { _tween.Kill(); }
    void OnDisable() override { _tween.Kill(); }

private:
    void MoveTo(float y);

    Ref<Node> _root;
    Ref<InputField> _inputField;
    float _riseDuration = 0.2f;
    Curve _riseEase = Ease::InOutSine;
    float _riseStart = 0;
    float _riseEnd = 250;
    Tween _tween;
};

}  // namespace QFN
