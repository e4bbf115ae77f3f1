// The highlighter of the level screen's panels, which the in-board lessons type by their elements.
#pragma once

#include "tutorial/Match3Tutorial.h"
#include "ui/framework/TutorialElementsHighlighter.h"

namespace QFN {

/// The same for the panels of the level screen, typed by the element of the in-board lessons.
class TutorialMatch3ElementsHighlighter : public TutorialElementsHighlighter {
public:
    static void Describe(TypeBuilder<TutorialMatch3ElementsHighlighter>& type);

    [[nodiscard]] std::string ElementType() const override { return std::string(ToString(_match3ElementType)); }
    void SetElementType(std::string type) override {
        _match3ElementType = ParseEnum<Match3Element>(type).value_or(Match3Element::None);
    }

    static void EnableHighlightOfMatchElementsOfType(Match3Element element, bool enable) {
        EnableHighlightElementsOfType(ToString(element), enable);
    }
    [[nodiscard]] static std::vector<TutorialElementsHighlighter*> GetMatch3ElementsOfType(Match3Element element) {
        return GetElementsOfType(ToString(element));
    }

private:
    Match3Element _match3ElementType = Match3Element::None;
};

}  // namespace QFN
