// The speech bubbles of the event views: a fixed one, one that lists a reward, and one with a text.
#pragma once

#include <functional>

#include "base/Math.h"
#include "core/localization/TextFormat.h"
#include "currency/Balance.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class Button;
class IContext;
class LocalizedTextPro;
class UIRewardComponent;

/// What the three share: shown and hidden by the triggers "Show" and "Hide", and told by their hide animation that it
/// has ended.
class EventBubbleBase : public Component {
public:
    [[nodiscard]] bool IsShown() const { return _speechBubbleShown; }
    /// Only when shown; the action runs once the bubble has gone.
    void HideRewardInfo(std::function<void()> onHiddenCallback);
    /// The end of the hide animation.
    void OnHidden();

protected:
    void Toggle(Animator& animator);

    bool _speechBubbleShown = false;
    std::function<void()> _onHiddenCallback;

private:
    [[nodiscard]] virtual Animator& BubbleAnimator() const = 0;
};

/// A fixed bubble, such as the explanation of the double score.
class InfoController : public EventBubbleBase {
public:
    static void Describe(TypeBuilder<InfoController>& type);

    void ShowHideButtonPressed() { Toggle(*_infoAnimator); }

private:
    void OnDisable() override { _speechBubbleShown = false; }
    [[nodiscard]] Animator& BubbleAnimator() const override { return *_infoAnimator; }

    Ref<Animator> _infoAnimator;
};

/// A bubble that lists a reward where it is asked for.
class RewardInfoController : public EventBubbleBase {
public:
    static void Describe(TypeBuilder<RewardInfoController>& type);

    void InitWithContext(IContext& context);
    void ShowHideRewardButtonPressed(const CurrencyDictionary& rewardDictionary, Vec3 position);
    void HideRewardInfo() { EventBubbleBase::HideRewardInfo({}); }
    using EventBubbleBase::HideRewardInfo;

private:
    [[nodiscard]] Animator& BubbleAnimator() const override { return *_rewardInfoAnimator; }

    Ref<Node> _rewardInfoObject;
    Ref<Animator> _rewardInfoAnimator;
    Ref<UIRewardComponent> _rewardInfo;
    Ref<Button> _button;
};

/// A bubble with a text by id.
class StageInfoController : public EventBubbleBase {
public:
    static void Describe(TypeBuilder<StageInfoController>& type);

    void ShowHideRewardButtonPressed(std::string_view textId, const TextArgs& args = {});

private:
    [[nodiscard]] Animator& BubbleAnimator() const override { return *_rewardInfoAnimator; }

    Ref<Animator> _rewardInfoAnimator;
    Ref<LocalizedTextPro> _localizedTextPro;
};

}  // namespace QFN
