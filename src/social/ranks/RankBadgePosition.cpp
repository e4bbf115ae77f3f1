/*
 * Shows a place as a picture, a number and an ordinal ending. SetPosition first switches all the
 * pictures off and then lights at most one, so a badge can be given a new place without calling
 * HideAll in between. The text parts may be absent, and each is checked before use.
 */
#include "social/ranks/RankBadgePosition.h"

#include "core/localization/LanguageHelper.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "ui/localization/LocalizedTextPro.h"
#include "util/NumberFormatExtension.h"

namespace QFN {

void RankBadgePosition::Describe(TypeBuilder<RankBadgePosition>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_topPositions, _levelText, _levelLocText, _ordinalEndingText);
    type.Optional({"_levelLocText", "_ordinalEndingText"});
}

void RankBadgePosition::SetPosition(int number) {
    for (Node* badge : _topPositions) badge->SetActive(false);
    if (_levelText) _levelText->SetText(std::to_string(number));
    CurrentPosition = number;
    if (number == -1) {
        if (!_topPositions.empty()) _topPositions.back()->SetActive(true);
        if (_levelLocText) {
            _levelLocText->SetTextId(UNRANKED_TEXT_LOC);
            _levelLocText->SetEnabled(true);
        }
    } else {
        if (_levelLocText) _levelLocText->SetEnabled(false);
        // The check must come before the clamp, whose upper bound would be -1 for an empty list,
        // below its lower bound.
        if (!_topPositions.empty()) {
            const int last = static_cast<int>(_topPositions.size()) - 1;
            // With three pictures, place 2 lights index 1, while place 10 gives 9 and is clamped
            // to index 2.
            _topPositions[std::clamp(number - 1, 0, last)]->SetActive(true);
        }
    }
    if (_ordinalEndingText)
        _ordinalEndingText->SetText(ToOrdinalEnding(number, LanguageHelper::GetISOCodeFromSystemLanguageEx()));
}

void RankBadgePosition::HideAll() {
    for (Node* badge : _topPositions) badge->SetActive(false);
    // 0 marks a badge without a place, as distinct from -1 for an unranked one.
    CurrentPosition = 0;
    if (_levelLocText) _levelLocText->SetEnabled(false);
}

void RankBadgePosition::SetPlaceTextColor(Color color) {
    if (_levelText) _levelText->color = color;
}

}  // namespace QFN
