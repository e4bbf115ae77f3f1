#pragma once

// The thank-you for a player's feedback: a gift that bounces in with the souvenir it holds, and closes with an outro.

#include <functional>

#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class Button;
class IAssetsManager;
class ILocalizationManager;
class Text;

/// A reward panel inside the feedback pop-up. Whoever holds the pop-up calls Init once, then SetupRewardScreen for
/// each reward; the panel hides itself when its outro ends.
class FeedbackRewardController : public Component {
public:
    static constexpr auto ClaimRewardText = "FEEDBACK_MODAL_CLAIM_REWARD_TEXT";

    static void Describe(TypeBuilder<FeedbackRewardController>& type);

    void Init(IAssetsManager* assetManager, ILocalizationManager* localizationManager);
    /// `postGiftCallback` runs once, when the outro has ended.
    void SetupRewardScreen(int rewardAmount, std::function<void()> closedCallback,
                           std::function<void()> postGiftCallback);
    void StartOutroAnimation();
    /// The end of the outro.
    void OutroAnimationFinished();

private:
    void Clean();

    Ref<Node> _blueprintHolder;
    Ref<Button> _closeButton;
    Ref<Animator> _blueprintAnimator;
    Ref<Node> _giftAnimation;
    Ref<Text> _souvenirSubtitle;

    std::function<void()> _closedCallback, _postGiftCallback;
    ILocalizationManager* _localizationManager = nullptr;
};

}  // namespace QFN
