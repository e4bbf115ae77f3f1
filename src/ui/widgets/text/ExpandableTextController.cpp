/*
 * Shows a long text cut short and swaps it for the whole one on a tap, while its node's height
 * follows. Setup first puts in the full text and, a moment later, compares its height with the
 * collapsed one; only a text that is too tall is cropped and gets a working button. The delayed
 * check and the height animation share one tween handle, so that starting a change or clearing
 * ends whichever is pending.
 */
#include "ui/widgets/text/ExpandableTextController.h"

#include "base/Log.h"
#include "core/routines/Rx.h"
#include "core/scene/NodeExtensions.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "ui/localization/LocalizationManager.h"

namespace QFN {

void ExpandableTextParams::Describe(TypeBuilder<ExpandableTextParams>& type) {
    QFN_MEMBERS(CharCountToCut, CollapsedSize, ExpandedSize, ChangeDuration, ChangeEase, ShortcutTextColor);
}

void ExpandableTextController::Describe(TypeBuilder<ExpandableTextController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_textField, _button, _textTransform, _mask);
}

void ExpandableTextController::OnWake() { ReplaceOnClick(_button, this, &ExpandableTextController::ExpandCollapse); }

void ExpandableTextController::Setup(IExpandableTextParent* textParent, const ExpandableTextParams& textParams,
                                     std::string fullText, std::string_view shortcutTextId) {
    // Ends work left from an earlier text, and records the drawn height before the collapsed one
    // replaces it.
    Clear();
    _textParent = textParent;
    _textParams = textParams;
    _fullText = std::move(fullText);
    const Color color = textParams.ShortcutTextColor;
    // Channels go from 0..1 to 0..255 for the hex tag: 1, 0.6 and 0.2 become 255, 153 and 51,
    // written FF9933.
    const glm::ivec3 rgb = glm::round(Vec3(color.r, color.g, color.b) * 255.0f);
    _formattedShortcutText = fmt::format(" ... <color=#{:02X}{:02X}{:02X}>{}</color>", rgb.r, rgb.g, rgb.b,
                                         LocalizationManager::GetLocalizedText(shortcutTextId));
    SetSizeDeltaY(GetNode(), textParams.CollapsedSize);
    _textField->SetText(_fullText);
    _mask->SetEnabled(true);
    _pending = Rx::Invoke(this, 0.1f, &ExpandableTextController::CollapseIfTooTall);
}

void ExpandableTextController::CollapseIfTooTall() {
    // The height compared below must belong to the text just set, so the layout is brought up to
    // date first.
    Layout::Rebuild(GetNode());
    // A text that is blank or fits stays whole, and its button stays off as Clear left it.
    if (Trim(_fullText).empty() || _textTransform->SizeDelta().y <= GetNode().SizeDelta().y) return;
    _button->SetInteractable(true);
    RefreshText();
}

void ExpandableTextController::Clear() {
    _pending.Kill();
    _textField->SetText("");
    _button->SetInteractable(false);
    // Recorded on the first call only; later ones would read a height that Setup or an animation
    // had set.
    if (!_originalSizeDeltaY) _originalSizeDeltaY = GetNode().SizeDelta().y;
    SetSizeDeltaY(GetNode(), *_originalSizeDeltaY);
    _textParent = nullptr;
    _textParams = {};
    _fullText = _formattedShortcutText = "";
    _expanded = false;
}

std::string ExpandableTextController::CroppedString(std::string_view text, const ExpandableTextParams& params,
                                                    std::string_view shortcut) {
    std::string cropped;
    int characters = 0;
    for (const unsigned char byte : text) {
        // In UTF-8 the bytes after a character's first have the form 10xxxxxx. They are not
        // counted, so the cut cannot fall inside a character.
        const bool continuesCharacter = (byte & 0xC0) == 0x80;
        if (!continuesCharacter && ++characters > params.CharCountToCut) break;
        if (!std::isspace(byte)) {
            cropped += byte;
        } else if (!cropped.ends_with(' ')) {
            // A run of spaces or line breaks becomes one space, though each of them counts towards
            // the limit.
            cropped += ' ';
        }
    }
    // Chinese and Japanese have no spaces, and are cut where the count ends.
    const size_t lastSpace = cropped.rfind(' ');
    if (lastSpace == cropped.npos) Log::Warning("Space is not found in string {}", cropped);
    // "one two three" with a limit of 9 is first cut to "one two t" and then to "one two". Without
    // a space, `lastSpace` is npos and substr keeps the whole cut.
    return cropped.substr(0, lastSpace).append(shortcut);
}

void ExpandableTextController::RefreshText() {
    _textField->SetText(_expanded ? _fullText : CroppedString(_fullText, _textParams, _formattedShortcutText));
}

void ExpandableTextController::ExpandCollapse() {
    _expanded = !_expanded;
    _expanded ? Expand() : Collapse();
    // The parent gets the whole difference at the tap: sizes of 100 and 260 give 160 on expanding
    // and -160 on collapsing.
    if (_textParent) _textParent->ChangeSize(_textParams.SizeChange() * (_expanded ? 1 : -1));
}

void ExpandableTextController::Expand() {
    // The full text goes in before the height grows, so that there are lines to uncover.
    _textField->SetText(_fullText);
    ChangeHeight(_textParams.ExpandedSize);
}

void ExpandableTextController::Collapse() {
    // The crop waits for the end of the shrinking, so that the lines do not vanish while still in
    // view.
    ChangeHeight(_textParams.CollapsedSize).OnComplete(this, [this] {
        _textField->SetText(CroppedString(_fullText, _textParams, _formattedShortcutText));
    });
}

Tween& ExpandableTextController::ChangeHeight(float height) {
    _pending.Kill();
    _mask->SetEnabled(true);
    _button->SetInteractable(false);
    // Starts from the present height, so a change that was cut off goes on from where it stopped.
    _pending = Tweens::Value(this, GetNode().SizeDelta().y, height, _textParams.ChangeDuration,
                             [this](float value) { SetSizeDeltaY(GetNode(), value); });
    return _pending.SetEase(_textParams.ChangeEase).OnComplete(this, [this] {
        _button->SetInteractable(true);
        _mask->SetEnabled(false);
    });
}

}  // namespace QFN
