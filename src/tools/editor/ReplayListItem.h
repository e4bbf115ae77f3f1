#pragma once

#include <functional>
#include <vector>

#include "engine/input/Pointer.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "level/reports/ReplayLevelSystem.h"

namespace QFN {
class Template;
class Text;
}  // namespace QFN

namespace QFN::M3Editor {

/// One recorded move in the replay list: its number, what was done where, and the pre-level boosters placed at it.
class ReplayListItem : public Component, public IClickHandler {
public:
    static void Describe(TypeBuilder<ReplayListItem>& type);

    /// `index` counts from 1; the first row never lists boosters.
    void Setup(const ReplayLevelSystem::Record& record, int index,
               const std::vector<ReplayLevelSystem::AutoBooster>& autoBoosters);
    /// A single click selects the row.
    void OnPointerClick(const PointerEvent& eventData) override;
    void SetSelected(bool active);

    [[nodiscard]] const ReplayLevelSystem::Record& GetRecord() const { return _record; }
    [[nodiscard]] static std::string DescribeMove(const ReplayLevelSystem::Record& record, int index,
                                                  const std::vector<ReplayLevelSystem::AutoBooster>& autoBoosters);

    /// Makes `listInstances` exactly one row a recorded move of `replay`, numbered from 1 and stacked down from the top
    /// of `listContent`, with the boosters placed before it; each row's selection goes to `onItemSelected`, once.
    static void PopulateListView(const ReplayLevelSystem& replay, const Template& itemTemplate,
                                 std::vector<Ref<ReplayListItem>>& listInstances, Node& listContent, const Owner& owner,
                                 const std::function<void(ReplayListItem&)>& onItemSelected);

    Signal<ReplayListItem&> onSelectEvent;

private:
    Ref<Text> _moveOrdinalText, _moveContentText;
    Ref<Node> _selectionObject;
    ReplayLevelSystem::Record _record;
};

}  // namespace QFN::M3Editor
