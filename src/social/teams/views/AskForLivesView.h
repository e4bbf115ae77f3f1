/*
 * Declares the chat view of one request for lives, where Setup loads a message and a tap on the
 * help button raises the shown count.
 */
#pragma once

#include "core/context/Service.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/animation/Ease.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Node.h"
#include "platform/chat/ChatRecords.h"
#include "social/teams/views/HidingMessageView.h"

namespace QFN {

class Animator;
class Button;
class Image;
class StreamChatClientManager;
class Text;

/// A team mate's (or the player's own) request for lives, with the lives given so far.
class AskForLivesView : public HidingMessageView {
public:
    // Caps the count and divides it for the bar; Setup turns the button off once it is reached.
    static constexpr int MaxLivesHelp = 5;

    static void Describe(TypeBuilder<AskForLivesView>& type);

    void Setup(const Chat::Message& message, std::function<void(const Chat::Message&)> helpButtonClickedCallback,
               bool isLocalUser = false);
    /// The "give_life" score, 0 to 5.
    [[nodiscard]] static int GetLivesProgress(const Chat::Message& message);
    // Animates only a rise over the last shown count; an equal or lower one is drawn at once.
    void SetupProgressImage(int receivedHelp);
    void SetButtonInteractable(bool interactable);
    [[nodiscard]] int ShownProgress() const { return _receivedHelp; }

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnStart() override;

private:
    void HelpClicked();
    void ShowProgressText(int progress);

    Ref<Animator> _helpAnimator;
    Ref<Text> _playerName, _progressText;
    Ref<Image> _progressImage;
    float _fillingDelay = 0.2f, _fillingTime = 0.5f;
    Ease _fillingEase = Ease::InOutSine;
    Ref<Button> _helpButton;
    std::vector<Ref<Node>> _buttonEnabledHolders, _buttonDisabledHolders;
    std::function<void(const Chat::Message&)> _helpButtonClickedCallback;
    // The last count shown, which after a tap may be ahead of the score in the stored message.
    int _receivedHelp = 0;
    // Not owned, and null until InitWithContextInternal has run.
    StreamChatClientManager* _streamChatClientManager = nullptr;
};

}  // namespace QFN
