/*
 * Fills the replay list and keeps its rows in step with the recorded moves. Populating the list
 * reuses the rows it already has, gives each its record and text, and routes its click signal to
 * the caller's callback. Selection is only reported from here; the highlight changes when
 * SetSelected is called.
 */
#include "tools/editor/ReplayListItem.h"

#include "base/Enum.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"

namespace QFN::M3Editor {

void ReplayListItem::Describe(TypeBuilder<ReplayListItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_moveOrdinalText, _moveContentText, _selectionObject);
    // A row may lack the highlight, which is why SetSelected tests it; the two texts are used
    // untested.
    type.Optional({"_selectionObject"});
}

// An action A at positions p and q reads "A: p+q"; a booster B at r adds " + B at r; ", with the
// closing separator left on.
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
    // The row holds its own copy, so GetRecord does not depend on the replay staying alive.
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

void ReplayListItem::PopulateListView(const ReplayLevelSystem& replay, const Template& itemTemplate,
                                      std::vector<Ref<ReplayListItem>>& listInstances, Node& listContent,
                                      const Owner& owner, const std::function<void(ReplayListItem&)>& onItemSelected) {
    // Null rows go first, since they would count towards the size and the loop below dereferences
    // each entry.
    std::erase_if(listInstances, [](const Ref<ReplayListItem>& row) { return !row; });
    while (listInstances.size() > replay.Records.size()) {
        listInstances.back()->GetNode().Destroy();
        listInstances.pop_back();
    }
    while (listInstances.size() < replay.Records.size())
        listInstances.emplace_back(&itemTemplate.Instantiate<ReplayListItem>(&listContent));

    static const std::vector<ReplayLevelSystem::AutoBooster> None;
    float top = 0;
    for (size_t i = 0; i < replay.Records.size(); ++i) {
        ReplayListItem& row = *listInstances[i];
        // Boosters are keyed by the move's index from 0, while the row shows it from 1: key 2
        // belongs to the row numbered 3.
        const auto boosters = replay.AutoBoosters.find(static_cast<int>(i));
        row.Setup(replay.Records[i], static_cast<int>(i) + 1,
                  boosters == replay.AutoBoosters.end() ? None : boosters->second);
        // A reused row still carries the subscription of the previous call; without the removal
        // one click would call back twice.
        row.onSelectEvent.RemoveAll(owner);
        row.onSelectEvent.Add(owner, onItemSelected);

        Node& node = row.GetNode();
        // Hung from the top's middle at the row's own width: a stretching anchor would add the list's width to it.
        node.SetAnchors({0.5f, 1}, {0.5f, 1});
        node.SetPivot({0.5f, 1});
        // Three rows 40 high stand at 0, -40 and -80, and the content ends up 120 high.
        node.SetPosition({0, -top});
        node.SetActive(true);
        top += node.Size().y;
    }
    listContent.SetHeight(top);
}

}  // namespace QFN::M3Editor
