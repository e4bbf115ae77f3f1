/*
 * Turns a text id and its arguments into a string and writes it to the node's Text and to the
 * linked secondary texts. The setters store the id and arguments first and then call
 * LoadLocalizedText, which looks the string up and hands it to SetTextValue. OnEnable goes the
 * same way with the stored pair, so a label that is switched on again is looked up afresh.
 * SetRawText skips the lookup and drops the id, which keeps a later enable from replacing its
 * text.
 */
#include "ui/localization/LocalizedTextPro.h"

#include "base/Log.h"
#include "core/Util.h"
#include "core/ui/UiExtensions.h"
#include "engine/assets/TextId.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "ui/localization/LocalizationManager.h"

namespace QFN {

void LocalizedTextPro::Describe(TypeBuilder<LocalizedTextPro>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_textId, _breakLines, _secondaryTexts, _resizeFont);
    // A template may leave these out; SetTextValue also passes over null entries in the list.
    type.Optional({"_secondaryTexts"});
    type.TextIds({"_textId"});
}

Text& LocalizedTextPro::GetText() const { return GetNode().Require<Text>(); }

void LocalizedTextPro::SetTextId(std::string_view textId, TextArgs args) {
    _textId = textId;
    _args = std::move(args);
    LoadLocalizedText(_args);
}

void LocalizedTextPro::FormatSetArgs(TextArgs args) {
    // The id that the template gave the text serves as well.
    if (const auto* given = GetNode().Get<TextId>(); given && _textId.empty()) _textId = given->id;
    // Returns before _args is touched, so a refused call keeps the earlier arguments.
    if (_textId.empty()) return Log::Error("Can't FormatSetArgs to empty localization id");
    _args = std::move(args);
    LoadLocalizedText(_args);
}

void LocalizedTextPro::SetRawText(std::string_view text) {
    _textId.clear();
    // The TextId has to go as well: with _textId empty, FormatSetArgs would take the id up from it
    // again.
    if (auto* given = GetNode().Get<TextId>()) given->Destroy();
    SetTextValue(text);
}

void LocalizedTextPro::LoadLocalizedText(const TextArgs& args) {
    // An id of blanks alone counts as none and returns without an error line.
    if (Trim(_textId).empty()) return;
    // When the lookup gives nothing, the texts keep what they showed before.
    if (const auto text = LookUp(args)) SetTextValue(*text);
}

std::optional<std::string> LocalizedTextPro::LookUp(const TextArgs& args) const {
    if (LocalizationManager::HoldsNoText(_textId)) {
        Log::Error("LocalizedText ({}) Missing textId ({}) for localization", GetNode().name, _textId);
        return std::nullopt;
    }
    const std::string text = args.empty() ? LocalizationManager::GetLocalizedText(_textId)
                                          : LocalizationManager::GetLocalizedTextWithArgs(_textId, args);
    return _breakLines ? Util::BreakLines(text) : text;
}

// The layout around the text has settled a frame later.
void LocalizedTextPro::OnStart() {
    if (_resizeFont) CallNextFrame(this, [this] { ResizeFont(GetText()); });
}

void LocalizedTextPro::SetTextValue(std::string_view value) {
    const auto show = [&](Text& text) { _resizeFont ? SetTextAndResizeFont(text, value) : text.SetText(value); };
    show(GetText());
    for (Text* secondary : _secondaryTexts)
        if (secondary) show(*secondary);
}

}  // namespace QFN
