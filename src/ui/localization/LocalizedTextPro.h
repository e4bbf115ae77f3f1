#pragma once

#include "core/localization/TextFormat.h"
#include "engine/scene/Component.h"

namespace QFN {

class Text;

/// Shows a text by id on its node's Text. The kit's labels have one, so a field of this class can link to any of them.
class LocalizedTextPro : public Component {
public:
    static void Describe(TypeBuilder<LocalizedTextPro>& type);

    /// `label->SetTextId("LEVEL_NUMBER", {42})`.
    void SetTextId(std::string_view textId, TextArgs args = {});
    /// New arguments for the present id.
    void FormatSetArgs(TextArgs args);
    /// A text that is not localized. Like ClearText, it drops the id.
    void SetRawText(std::string_view text);
    void ClearText() { SetRawText(""); }
    virtual void LoadLocalizedText(const TextArgs& args);

    [[nodiscard]] const std::string& GetTextId() const { return _textId; }
    [[nodiscard]] Text& GetText() const;

protected:
    /// The text of the present id with these arguments, its line breaks made; none, and an error line, where the id's
    /// record holds no text.
    [[nodiscard]] std::optional<std::string> LookUp(const TextArgs& args) const;

    void OnEnable() override { LoadLocalizedText(_args); }
    void OnStart() override;

private:
    void SetTextValue(std::string_view value);

    std::string _textId;
    bool _breakLines = true;
    std::vector<Ref<Text>> _secondaryTexts;
    /// Fits the font once after each change of the text.
    bool _resizeFont = false;
    TextArgs _args;
};

}  // namespace QFN
