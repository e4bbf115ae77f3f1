/*
 * Opens a bubble beside an element and places it where it fits. Show sets the text, lays _infoIcon
 * over the element and starts Place, which waits for the frame to end before it lays the bubble
 * out and lets FindDirection and ApplyDirection pick and take a side. An active _bubbleTransform
 * counts as open, and Update then closes the bubble once CloseCondition holds.
 */
#include "ui/widgets/bubbles/SpeechBubbleController.h"

#include "core/audio/AudioProxy.h"
#include "core/scene/NodeExtensions.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

void SpeechBubbleController::Describe(TypeBuilder<SpeechBubbleController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_arrowImage, _bubbleImage, _iconInfoImage, _scaler, _arrowTransform, _bubbleTransform, _arrowAnchor,
                _message, _infoIcon, _arrowSize, _margin, Close);
    type.NeedsSounds({"SpeechBubbleShow"});
}

void SpeechBubbleController::SetLocalizedId(std::string_view textId) { _message->SetTextId(textId); }

void SpeechBubbleController::SetText(std::string_view text) { _message->SetRawText(text); }

void SpeechBubbleController::Destroy() { GetNode().Destroy(); }

void SpeechBubbleController::Show(const Node& element, std::string_view text, bool localized) {
    // Also stops a placement still pending from an earlier call, so two quick calls leave one
    // routine.
    Close();
    localized ? SetLocalizedId(text) : SetText(text);
    _infoIcon->SetSize(element.Size());
    _infoIcon->SetWorldPosition(GetWorldCenterPos(element));
    AudioProxy::PlaySound("SpeechBubbleShow");
    StartRoutine(Place());
}

void SpeechBubbleController::Show(bool show) {
    _bubbleTransform->SetActive(show);
    _iconInfoImage->blocksInput = show;
    _arrowImage->color.a = _bubbleImage->color.a = _message->GetText().color.a = show ? 1 : 0;
}

void SpeechBubbleController::Close() {
    StopRoutines();
    Show(false);
}

bool SpeechBubbleController::CloseCondition() const { return System<Input>().WasPointerReleased(); }

// The tap that opens the bubble does not close it, since it appears only when that frame ends.
void SpeechBubbleController::Update() {
    if (_bubbleTransform->IsActive() && CloseCondition()) Close();
}

Routine SpeechBubbleController::Place() {
    co_await EndOfFrame();
    Show(true);
    // FindDirection reads the bubble's size, so the layout must fit the new text first.
    Layout::Rebuild(*_bubbleTransform);
    ApplyDirection(FindDirection());
}

// Below is tried first. With reach.y 500, an icon at y -300 that is 100 high, an arrow of 44 and a
// bubble of 200 would end at -594, so the bubble goes above. Sideways, an overflow on the left is
// settled before one on the right.
Vec2 SpeechBubbleController::FindDirection() const {
    const Vec2 icon = _infoIcon->LocalPosition(), bubble = _bubbleTransform->Size();
    const Vec2 reach = _scaler->ReferenceSize() / 2.0f - _margin;
    Vec2 direction = DefaultDirection;
    if (icon.y - _infoIcon->Size().y / 2 - _arrowSize.y - bubble.y < -reach.y) direction.y = 1;
    if (icon.x - bubble.x / 2 < -reach.x) {
        direction.x = 1;
    } else if (icon.x + bubble.x / 2 > reach.x) {
        direction.x = -1;
    }
    return direction;
}

void SpeechBubbleController::ApplyDirection(Vec2 direction) {
    const bool isDiagonal = direction.x != 0 && direction.y != 0;
    _arrowTransform->SetSize(_arrowSize * Vec2(1, isDiagonal ? 2 : 1));
    // Straight down gives 180 degrees, straight up 360, and (1, -1) gives 225.
    _arrowTransform->SetRotation(glm::degrees(std::atan2(direction.x, -direction.y)) + 180);
    _arrowTransform->SetWorldPosition(_infoIcon->ToWorld(direction * _infoIcon->Size() / 2.0f));
    // The pivot lies opposite to the direction: (0, -1) gives (0.5, 1), the middle of the top
    // edge, and (1, -1) gives (0, 1), its left corner. The anchor is read after the arrow has been
    // placed.
    _bubbleTransform->SetPivot((1.0f - direction) / 2.0f);
    _bubbleTransform->SetWorldPosition(_arrowAnchor->WorldPosition());
}

void SpeechBubbleLauncher::Describe(TypeBuilder<SpeechBubbleLauncher>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_speechBubbleController, OnClick);
}

}  // namespace QFN
