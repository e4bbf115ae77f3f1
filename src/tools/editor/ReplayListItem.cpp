#include "tools/editor/ReplayListItem.h"

#include "base/Enum.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"

namespace QFN::M3Editor {

void ReplayListItem::Describe(TypeBuilder<ReplayListItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_moveOrdinalText, _moveContentText, _selectionObject);
    type.Optional({"_selectionObject"});
}

std::string ReplayListItem::DescribeMove(const ReplayLevelSystem::Record& record, int index,
                                         const std::vector<ReplayLevelSystem::AutoBooster>& autoBoosters) {
    std::string content = ToString(record.PlayerAction);
    if (!record.Positions.empty()) {
        content += ": ";
        for (size_t i = 0; i < record.Positions.size(); ++i) content += (i ? "+" : "") + record.Positions[i].ToString();
    }
    if (index > 1 && !autoBoosters.empty()) {
        content += " + ";
        for (const auto& booster : autoBoosters)
            content += fmt::format("{} at {}; ", ToString(booster.Type), booster.Pos.ToString());
    }
    return content;
}

void ReplayListItem::Setup(const ReplayLevelSystem::Record& record, int index,
                           const std::vector<ReplayLevelSystem::AutoBooster>& autoBoosters) {
    _record = record;
    _moveOrdinalText->SetText(std::to_string(index));
    _moveContentText->SetText(DescribeMove(record, index, autoBoosters));
}

void ReplayListItem::OnPointerClick(const PointerEvent& eventData) {
    if (eventData.clickCount == 1) onSelectEvent(*this);
}

void ReplayListItem::SetSelected(bool active) {
    if (_selectionObject) _selectionObject->SetActive(active);
}

}  // namespace QFN::M3Editor
