/*
 * Keeps a vector of row names in step with a recycling list. A press on a row's button hands that
 * row's name to the controller, which finds its current position, changes the vector and then asks
 * ScrollRectAnim to show the same change. Spawned rows are filled by InitItem, which reads the
 * vector by index, so the names must be up to date before the list is refreshed or animated. Two
 * further buttons scroll to a typed index, at once or smoothly.
 */
#include "app/debug/DebugScrollAnimTestController.h"

#include <charconv>

#include "base/Log.h"
#include "core/audio/AudioProxy.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/widgets/list/LoopScroll.h"
#include "ui/widgets/list/LoopScrollAnimaionController.h"

namespace QFN {

void DebugScrollAnimTestListItem::Describe(TypeBuilder<DebugScrollAnimTestListItem>& type) {
    type.Extends<LoopScrollListItem>();
    QFN_MEMBERS(DeleteSelfBtn, MoveToLastBtn, MoveWithFocusToSelected, SelectBtn, NameText);
}

// The listeners look up the stored actions at the moment of the press, so Init can give a reused
// row a new name and new actions without touching its buttons.
void DebugScrollAnimTestListItem::OnStart() {
    DeleteSelfBtn->onClick.Add(this, [this] { Call(_onDeletePressed); });
    MoveToLastBtn->onClick.Add(this, [this] { Call(_onMoveToLastPressed); });
    MoveWithFocusToSelected->onClick.Add(this, [this] { Call(_onMoveUpPressed); });
    SelectBtn->onClick.Add(this, [this] { Call(_onSelected); });
}

void DebugScrollAnimTestListItem::Init(std::string uid, Action onDelete, Action onMoveToLast, Action onMoveUp,
                                       Action onSelect) {
    _uid = std::move(uid);
    // Reads the field, because the parameter has just been moved from.
    NameText->SetText(_uid);
    _onDeletePressed = std::move(onDelete);
    _onMoveToLastPressed = std::move(onMoveToLast);
    _onMoveUpPressed = std::move(onMoveUp);
    _onSelected = std::move(onSelect);
}

void DebugScrollAnimTestController::Describe(TypeBuilder<DebugScrollAnimTestController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(ScrollRect, ScrollRectAnim, ListItemTemplate, AddBtn, RefreshBtn, FocusInstantBtn, FocusSmoothBtn,
                ModelOutput, SelectedItem, FocusOnItemInput);
    // Update tests ModelOutput before using it; the other references are used without a check.
    type.Optional({"ModelOutput"});
}

void DebugScrollAnimTestController::OnStart() {
    ClearAndRefreshList();
    RefreshBtn->onClick.Add(this, &DebugScrollAnimTestController::ClearAndRefreshList);
    AddBtn->onClick.Add(this, &DebugScrollAnimTestController::AddItem);
    FocusInstantBtn->onClick.Add(this, &DebugScrollAnimTestController::FocusInstant);
    FocusSmoothBtn->onClick.Add(this, &DebugScrollAnimTestController::FocusSmooth);
}

void DebugScrollAnimTestController::Update() {
    if (!ModelOutput) return;
    std::string names;
    for (const std::string& name : _profiles) names += name + "\n";
    // The text is rebuilt on each update but written only when it differs, which spares the label
    // needless changes.
    if (names != ModelOutput->GetText()) ModelOutput->SetText(names);
}

void DebugScrollAnimTestController::ClearAndRefreshList() {
    ScrollRect->ClearAllVisibleListItems();
    ScrollRect->contentModel.clear();
    // Taking the handler off first keeps a single subscription however often the list is
    // refreshed; a second one would initialise each spawned row twice.
    ScrollRect->onItemSpawnedEvent.Remove(this, &DebugScrollAnimTestController::InitItem);
    ScrollRect->onItemSpawnedEvent.Add(this, &DebugScrollAnimTestController::InitItem);
    ScrollRect->GetNode().SetActive(true);
    _profiles.clear();
    _profilesCreated = 0;
}

void DebugScrollAnimTestController::AddItem() {
    // The number counts creations since the last refresh, not rows: with item_0 to item_2 made and
    // item_1 removed, the next name is item_3. Names therefore stay unique, which the lookups by
    // name rely on.
    _profiles.push_back(fmt::format("item_{}", _profilesCreated));
    ScrollRect->contentModel.push_back({std::any(), ListItemTemplate});
    ++_profilesCreated;
    // Comes last, since rows spawned by the refresh look up their names in _profiles.
    ScrollRect->RefreshVisibleLayout();
}

void DebugScrollAnimTestController::InitItem(LoopScrollListItem& item, const std::any&, int index) {
    auto* row = dynamic_cast<DebugScrollAnimTestListItem*>(&item);
    if (!row) return;
    if (index < 0 || index >= std::ssize(_profiles)) {
        Log::Error("Profile not found at index: {}", index);
        // With empty actions the buttons of this row do nothing, as Call skips them.
        row->Init("null", {}, {}, {}, {});
        return;
    }
    Log::Info("Initializing item '{}' at index '{}'", _profiles[index], index);
    // Turns a method into a row action. The row passes back its name rather than its index,
    // because removals and moves shift indices while the row stays in use.
    const auto bind = [this](void (DebugScrollAnimTestController::*action)(std::string)) {
        return Bind(this, [this, action](std::string uid) { (this->*action)(std::move(uid)); });
    };
    row->Init(_profiles[index], bind(&DebugScrollAnimTestController::OnRemoveClick),
              bind(&DebugScrollAnimTestController::MoveToEndOnClick),
              bind(&DebugScrollAnimTestController::OnMoveUpClick), bind(&DebugScrollAnimTestController::OnSelect));
}

void DebugScrollAnimTestController::OnSelect(std::string uid) { SelectedItem->SetText(uid); }

void DebugScrollAnimTestController::OnRemoveClick(std::string uid) {
    std::string names;
    for (size_t i = 0; i < _profiles.size(); ++i) names += (i ? ";\n" : "") + _profiles[i];
    Log::Info("Remove item clicked for uid: '{}'\nitemsList:\n{}", uid, names);
    const auto found = std::ranges::find(_profiles, uid);
    if (found == _profiles.end()) return;
    // Taken before the erase, which invalidates the iterator.
    const int position = static_cast<int>(found - _profiles.begin());
    Log::Info("Removing item at index '{}'", position);
    _profiles.erase(found);
    ScrollRectAnim->AnimatedRemoveItem(position);
}

void DebugScrollAnimTestController::MoveToEndOnClick(std::string uid) {
    Log::Info("Move to end click for item '{}'", uid);
    const auto found = std::ranges::find(_profiles, uid);
    // An empty vector already returns on the first test, so end() - 1 is not evaluated. A row that
    // is last has nowhere to go.
    if (found == _profiles.end() || found == _profiles.end() - 1) return;
    const int position = static_cast<int>(found - _profiles.begin());
    // Moves one name to the back and closes the gap: for a, b, c, d and uid b the result is a, c,
    // d, b, animated from 1 to 3.
    std::rotate(found, found + 1, _profiles.end());
    ScrollRectAnim->AnimatedMoveItemToPosition(position, static_cast<int>(_profiles.size()) - 1);
}

void DebugScrollAnimTestController::OnMoveUpClick(std::string uid) {
    Log::Info("Move up click for item '{}'", uid);
    // The destination is the row named in SelectedItem. If no row has that name, the first row
    // becomes the selection and the destination.
    auto target = std::ranges::find(_profiles, SelectedItem->GetText());
    if (target == _profiles.end()) {
        if (_profiles.empty()) return;
        SelectedItem->SetText(_profiles.front());
        target = _profiles.begin();
    }
    const auto source = std::ranges::find(_profiles, uid);
    if (source == _profiles.end() || source == target) return;
    const int from = static_cast<int>(source - _profiles.begin()), to = static_cast<int>(target - _profiles.begin());
    // Both branches put the moved name exactly at index to and shift those between by one. In a,
    // b, c, d, moving 0 to 2 gives b, c, a, d; moving 3 to 1 gives a, d, b, c.
    if (from < to)
        std::rotate(source, source + 1, target + 1);
    else
        std::rotate(target, source, source + 1);
    ScrollRectAnim->AnimatedMoveItemHighlightedWithAutofocus(
        from, to, {}, [](LoopScrollListItem*) { AudioProxy::PlaySound("GenericBurst"); },
        [](LoopScrollListItem*) { AudioProxy::PlaySound("ScrollTick"); });
}

// The whole text must be a number: "12" gives 12, while "12a", an empty text or a value too large
// for int gives 0, the first row.
int DebugScrollAnimTestController::FocusIndex() const {
    const std::string& text = FocusOnItemInput->GetText();
    int index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    return error == std::errc() && end == text.data() + text.size() ? index : 0;
}

void DebugScrollAnimTestController::FocusInstant() {
    const int index = FocusIndex();
    ScrollRect->SetContentNormalizedPosition(ScrollRect->CalcNormalizedItemPosition(index));
    _lastFocusedItem = index;
}

// Jumps back to the row last focused by FocusInstant, or to index 0 before that, and scrolls from
// there. The index reached is not stored, so repeated presses start from the same row.
void DebugScrollAnimTestController::FocusSmooth() {
    const int index = FocusIndex();
    ScrollRect->SetContentNormalizedPosition(ScrollRect->CalcNormalizedItemPosition(_lastFocusedItem));
    const float target =
        ScrollRect->CalcContentLocalPositionAtNormalizedPosition(ScrollRect->CalcNormalizedItemPosition(index));
    ScrollRectAnim->AnimateScrollMotionToLocalPosition(target, 2, Ease::Linear);
}

}  // namespace QFN
