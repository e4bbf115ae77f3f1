/*
 * Shows a chat request for lives, with a progress bar, a count and a button for giving one. Setup
 * takes the count from the message's reaction scores and enables the button only if a life is
 * still wanted and the player hasn't given one. A tap raises the count at once, then hands the
 * message to the callback. Both paths go through SetupProgressImage, which compares with the last
 * shown count to choose between animating and drawing directly.
 */
#include "social/teams/views/AskForLivesView.h"

#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "social/teams/ISocialManager.h"
#include "social/teams/StreamChatClientManager.h"
#include "social/teams/StreamProperties.h"

namespace QFN {
namespace {

constexpr auto GiveLife = StreamProperties::GiveLifeReactionType;

}  // namespace

void AskForLivesView::Describe(TypeBuilder<AskForLivesView>& type) {
    type.Extends<HidingMessageView>();
    QFN_MEMBERS(_helpAnimator, _playerName, _progressText, _progressImage, _fillingDelay, _fillingTime, _fillingEase,
                _helpButton, _buttonEnabledHolders, _buttonDisabledHolders);
    type.Optional({"_helpButton", "_helpAnimator", "_buttonEnabledHolders", "_buttonDisabledHolders"});
    // The name must match the trigger that HelpClicked sets.
    type.NeedsTriggers("_helpAnimator", {"Help"});
}

void AskForLivesView::InitWithContextInternal(IContext& context) {
    _streamChatClientManager = &context.Resolve<ISocialManager>().StreamChatClientManager();
}

void AskForLivesView::OnStart() {
    if (_helpButton) ReplaceOnClick(_helpButton.Get(), this, &AskForLivesView::HelpClicked);
}

// A message without this reaction counts as 0, and a score of 7 is cut to 5.
int AskForLivesView::GetLivesProgress(const Chat::Message& message) {
    const auto found = message.ReactionScores.find(GiveLife);
    if (found == message.ReactionScores.end()) return 0;
    return std::clamp(found->second, 0, MaxLivesHelp);
}

void AskForLivesView::Setup(const Chat::Message& message,
                            std::function<void(const Chat::Message&)> helpButtonClickedCallback, bool) {
    // Comes first, because the check for the player's own reaction below needs the chat manager.
    LazyInit();
    _message = message;
    _helpButtonClickedCallback = std::move(helpButtonClickedCallback);
    _playerName->SetText(message.User.Name);
    const int progress = GetLivesProgress(message);
    SetupProgressImage(progress);
    // Without a chat manager the life counts as not given, so the score alone decides on the
    // button.
    const bool given = _streamChatClientManager && _streamChatClientManager->HasOwnReactionOnMessage(message, GiveLife);
    SetButtonInteractable(progress < MaxLivesHelp && !given);
}

void AskForLivesView::ShowProgressText(int progress) {
    _progressText->SetText(fmt::format("{}/{}", progress, MaxLivesHelp));
}

void AskForLivesView::SetupProgressImage(int receivedHelp) {
    // The cast keeps the fraction: 3 of 5 gives 0.6, where whole-number division would give 0.
    const float target = static_cast<float>(receivedHelp) / MaxLivesHelp;
    if (receivedHelp > _receivedHelp) {
        // Stops this view's earlier tweens, so that two fills don't pull at the bar; the new one
        // starts from wherever the bar stands now.
        Tweens::KillAll(this);
        Tweens::Sequence(this)
            .AppendInterval(_fillingDelay)
            .Append(Tweens::Value(this, _progressImage->fillAmount, target, _fillingTime, [this](float fill) {
                        _progressImage->fillAmount = fill;
                    }).SetEase(_fillingEase));
        // This delay runs beside the sequence. By default the bar fills from 0.2 to 0.7 seconds,
        // and the text changes at 0.5.
        Tweens::Delay(this, _fillingTime, [this, receivedHelp] { ShowProgressText(receivedHelp); });
    } else {
        _progressImage->fillAmount = target;
        ShowProgressText(receivedHelp);
    }
    // Stored last, since the comparison above needs the previous count.
    _receivedHelp = receivedHelp;
}

void AskForLivesView::SetButtonInteractable(bool interactable) {
    // Without a button the holders are left untouched too.
    if (!_helpButton) return;
    for (Node* node : _buttonEnabledHolders) node->SetActive(interactable);
    for (Node* node : _buttonDisabledHolders) node->SetActive(!interactable);
    _helpButton->SetInteractable(interactable);
}

void AskForLivesView::HelpClicked() {
    if (_helpAnimator) _helpAnimator->SetTrigger("Help");
    // Counts the tap ahead of any answer from the chat: 4 becomes 5, and 5 stays 5.
    SetupProgressImage(std::min(_receivedHelp + 1, MaxLivesHelp));
    if (_helpButtonClickedCallback) _helpButtonClickedCallback(_message);
    // Done after the callback, so the button stays off until a later Setup or call enables it.
    SetButtonInteractable(false);
}

}  // namespace QFN
