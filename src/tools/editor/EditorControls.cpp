/*
 * Turns what is typed into the level editor's fields into single int parameters, and runs its
 * table and overlay widgets. A tool button asks its number field first and then its custom field,
 * whose GetCurrentValue packs sizes, counts, flags or colours into one int by decimal digits,
 * bytes or colour slots. The table keeps its row objects, and each row keeps its text fields, for
 * reuse: hiding one takes it out of the data, so SetData, RemoveRow and GetData all work through
 * the active state of nodes. The overlays push given values into images and texts.
 */
#include "tools/editor/EditorControls.h"

#include <charconv>

#include "base/Strings.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "match3/model/ColorSlots.h"
#include "match3/model/LevelData.h"

namespace QFN::M3Editor {
namespace {

// The whole text has to be one number that fits an int. "12" gives 12 and "-3" gives -3, while
// "12a", " 12", an empty text and an overflowing number all give 0, so a caller can't tell a typed
// 0 from a bad text.
int ParseIntOrZero(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

void CustomInputField::Describe(TypeBuilder<CustomInputField>& type) { type.Extends<Component>(); }

int CustomInputField::ReadInt(const InputField* input) { return input ? ParseIntOrZero(input->GetText()) : 0; }

// Each part has its own decimal digits: two for sizeX, two for sizeY, three for count, then the
// flag. Sizes 3 and 2, count 5 and single give 3 + 200 + 50 000 + 10 000 000 = 10 050 203. The
// parts can be read back only while both sizes stay within 0 to 99 and count within 0 to 999; a
// larger one would carry into its neighbour.
int CustomInputField::SerializeParamsToInt(int sizeX, int sizeY, int count, bool isSingle) {
    return sizeX + 100 * sizeY + 10'000 * count + (isSingle ? 10'000'000 : 0);
}

// Cuts off the higher digits with % and the lower ones with /. For 10 050 203 the flag is true,
// count is 50 203 / 10 000 = 5, sizeY is 203 / 100 = 2 and sizeX is 3. The digit positions must
// stay the same as in SerializeParamsToInt.
void CustomInputField::DeserializeParamsFromInt(int number, int& sizeX, int& sizeY, int& count, bool& isSingle) {
    isSingle = number >= 10'000'000 && number < 20'000'000;
    count = number % 10'000'000 / 10'000;
    sizeY = number % 10'000 / 100;
    sizeX = number % 100;
}

void M3SizeInputField::Describe(TypeBuilder<M3SizeInputField>& type) {
    type.Extends<CustomInputField>();
    QFN_MEMBERS(_sizeXInput, _sizeYInput, _countInput, _isSingle);
    type.Optional({"_isSingle"});
}

int M3SizeInputField::GetCurrentValue() const {
    // The lower bound is applied last, so an empty or unreadable field, read as 0, becomes 1. With
    // a limit of 11, a typed 40 becomes 11. The limits that the subclasses pass, 10 and 11, keep
    // each size within its two digits.
    const auto limited = [this](const InputField* input) { return std::max(std::min(ReadInt(input), _limit), 1); };
    return SerializeParamsToInt(limited(_sizeXInput), limited(_sizeYInput), limited(_countInput),
                                _isSingle && _isSingle->IsOn());
}

void M3IceBarSizeInputField::Describe(TypeBuilder<M3IceBarSizeInputField>& type) { type.Extends<M3SizeInputField>(); }
void M3MetalBarSizeInputField::Describe(TypeBuilder<M3MetalBarSizeInputField>& type) {
    type.Extends<M3SizeInputField>();
}
void M3SquidSizeInputField::Describe(TypeBuilder<M3SquidSizeInputField>& type) { type.Extends<M3SizeInputField>(); }

void M3TntSizeInputField::Describe(TypeBuilder<M3TntSizeInputField>& type) {
    type.Extends<CustomInputField>();
    QFN_MEMBERS(_sizeXInput, _sizeYInput, _countInput);
}

// Unlike the size fields above, this one has no limits: an empty field stays 0 and a typed number
// goes into the packed value as it is.
int M3TntSizeInputField::GetCurrentValue() const {
    return SerializeParamsToInt(ReadInt(_sizeXInput), ReadInt(_sizeYInput), ReadInt(_countInput), false);
}

void M3TukTukInputField::Describe(TypeBuilder<M3TukTukInputField>& type) {
    type.Extends<CustomInputField>();
    QFN_MEMBERS(_sizeXInput, _sizeYInput, _countInput, _isMirror);
    type.Optional({"_isMirror"});
}

// Each number must lie within 0 to 255, or its bits would spill into the next byte. Width 2,
// height 1, count 5 and mirrored give 0x02010501. The shifts are done on unsigned values, so a
// width of 128 or more can reach the top bit without signed overflow.
int M3TukTukInputField::Serialize(int sizeX, int sizeY, int count, bool isMirror) {
    return static_cast<int>((static_cast<uint32_t>(sizeX) << 24) | (static_cast<uint32_t>(sizeY) << 16) |
                            (static_cast<uint32_t>(count) << 8) | (isMirror ? 1u : 0u));
}

void M3TukTukInputField::DeSerialize(int input, int& sizeX, int& sizeY, int& count, bool& isMirror) {
    // As an unsigned value, the top byte comes down without sign bits, even when the packed int is
    // negative.
    const auto bits = static_cast<uint32_t>(input);
    sizeX = static_cast<int>(bits >> 24);
    sizeY = static_cast<int>((bits >> 16) & 0xff);
    count = static_cast<int>((bits >> 8) & 0xff);
    isMirror = (bits & 0xff) != 0;
}

int M3TukTukInputField::GetCurrentValue() const {
    // A side is either 1 or 2: an empty, negative or unreadable entry gives 1, and a 7 gives 2.
    // The count is clamped to what one byte holds.
    const auto side = [](int typed) { return typed < 2 ? 1 : 2; };
    return Serialize(side(ReadInt(_sizeXInput)), side(ReadInt(_sizeYInput)), std::clamp(ReadInt(_countInput), 0, 255),
                     _isMirror && _isMirror->IsOn());
}

void M3ColorInputField::Describe(TypeBuilder<M3ColorInputField>& type) {
    type.Extends<CustomInputField>();
    QFN_MEMBERS(colorInput);
}

// Builds the state slot by slot, passing it through Place four times. The colour lives outside the
// loop, so the last typed one fills the slots that are left: "5, 6" gives 5, then 3 for the
// unusable 6, then 3 and 3. Pieces after the fourth are ignored.
int M3ColorInputField::GetCurrentValue() const {
    const std::vector<std::string_view> pieces = Split(colorInput->GetText(), ',');
    int state = 0, color = 0;
    for (int i = 0; i < 4; ++i) {
        if (i < std::ssize(pieces)) {
            color = ParseIntOrZero(Trim(pieces[i]));
            // A piece that is no number was read as 0, which is in the default list too, so it
            // also becomes 3. A number outside 1 to 7 that isn't listed, such as 9, goes on to the
            // check below, and its empty slot is repeated like a colour.
            if (std::ranges::find(_unusedColorList, color) != _unusedColorList.end()) color = 3;
        }
        // A colour that fits no slot leaves the slot empty.
        state = Place(state, color >= 1 && color <= 7 ? color : 0, i);
    }
    return state;
}

void M3SodaColorInputField::Describe(TypeBuilder<M3SodaColorInputField>& type) { type.Extends<M3ColorInputField>(); }

int M3SodaColorInputField::Place(int state, int color, int index) const {
    return Match3::SodaSlots.SetColorNumInState(state, color, index);
}

void M3DynamiteBoxColorInputField::Describe(TypeBuilder<M3DynamiteBoxColorInputField>& type) {
    type.Extends<M3ColorInputField>();
}

// Writes the colour twice, four slots apart, so the four typed colours fill eight slots: index 0
// sets slots 0 and 4, index 3 sets 3 and 7.
int M3DynamiteBoxColorInputField::Place(int state, int color, int index) const {
    state = Match3::DynamiteBoxSlots.SetColorNumInState(state, color, index);
    return Match3::DynamiteBoxSlots.SetColorNumInState(state, color, index + 4);
}

void M3EditorRefreshableButton::Describe(TypeBuilder<M3EditorRefreshableButton>& type) { type.Extends<Component>(); }

void M3EditorAddTileButtonActiveState::Describe(TypeBuilder<M3EditorAddTileButtonActiveState>& type) {
    type.Extends<M3EditorRefreshableButton>();
    QFN_MEMBERS(_color, _button);
    type.Optional({"_button"});
}

// With no level there is nothing to restrict the colour, so the button stays usable.
void M3EditorAddTileButtonActiveState::RefreshState(const Match3::LevelData* level) {
    SetButtonState(!level || std::ranges::find(level->UsedKinds, _color) != level->UsedKinds.end());
}

void M3EditorAddTileButtonActiveState::SetButtonState(bool active) {
    // The button may be left unset in the description; it is then looked up on the same node and
    // kept for later calls.
    if (!_button) _button = GetNode().Get<Button>();
    if (_button) _button->SetInteractable(active);
}

void M3EditorUIActionButton::Describe(TypeBuilder<M3EditorUIActionButton>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(ToolAction, _numberInputField, _customInputField, _parameter);
    type.Optional({"_numberInputField", "_customInputField"});
}

// Does its own parsing because a typed 0 has to count as a number here. With ParseIntOrZero, a
// typed 0 and an unreadable text would look the same, and the fallbacks could not tell when to
// step in.
int M3EditorUIActionButton::ParameterNumber() const {
    if (_numberInputField) {
        const std::string& text = _numberInputField->GetText();
        int value = 0;
        if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            !text.empty() && error == std::errc() && end == text.data() + text.size())
            return value;
    }
    if (_customInputField) return _customInputField->GetCurrentValue();
    return _parameter;
}

void M3EditorUIActionButton::DebugSetToolActionFromObjectName() { ToolAction = GetNode().name; }

void TableLayoutElement::Describe(TypeBuilder<TableLayoutElement>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rowInputTemplate);
}

// Fields are matched to columns by position and made on demand. Hiding them all first means that a
// shorter column list leaves the surplus fields inactive, and GetRowData then skips them.
void TableLayoutElement::Apply(const RowData& rowData, const std::vector<std::string>& columnNames) {
    for (InputField* input : _rowInputFields) {
        input->SetText("");
        input->GetNode().SetActive(false);
    }
    for (size_t j = 0; j < columnNames.size(); ++j) {
        if (j == _rowInputFields.size())
            _rowInputFields.emplace_back(&_rowInputTemplate->Instantiate(&GetNode()).Require<InputField>());
        InputField& input = *_rowInputFields[j];
        input.GetNode().SetActive(true);
        const auto found = rowData.find(columnNames[j]);
        // A column that the row lacks shows its own name with " not found" in the field.
        input.SetText(found == rowData.end() ? columnNames[j] + " not found" : found->second);
    }
}

// Pairs fields with names by position, so the names must come in the same order as in the last
// Apply. Columns with the same name would share one entry, and the later field would win.
TableLayoutElement::RowData TableLayoutElement::GetRowData(const std::vector<std::string>& columnNames) const {
    RowData row;
    for (size_t j = 0; j < columnNames.size() && j < _rowInputFields.size(); ++j)
        if (_rowInputFields[j]->GetNode().IsActive()) row[columnNames[j]] = _rowInputFields[j]->GetText();
    return row;
}

void TableLayout::Describe(TypeBuilder<TableLayout>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_columnNames, _defaultValues, _headerHolder, _rowsHolder, _headerTextTemplate, _rowTemplate, _addButton,
                _removeButton, AddRow, RemoveRow);
    type.Optional({"_addButton", "_removeButton"});
}

void TableLayout::OnStart() {
    // Without columns there are no headers, and the two buttons are not bound either.
    if (_columnNames.empty()) return;
    const float width = GetNode().Size().x;
    for (const std::string& column : _columnNames) {
        Node& header = _headerTextTemplate->Instantiate(_headerHolder.Get());
        // The headers share the table's width equally: 600 over three columns gives 200 each.
        header.SetWidth(width / static_cast<float>(_columnNames.size()));
        if (Text* text = header.GetInChildren<Text>(true)) text->SetText(column);
    }
    ReplaceOnClick(_addButton, this, &TableLayout::AddRow);
    ReplaceOnClick(_removeButton, this, &TableLayout::RemoveRow);
}

// The row joins the end of _tableElements but has no contents yet; the callers fill it with Apply
// and then activate it.
TableLayoutElement& TableLayout::NewRow() {
    auto& row = _rowTemplate->Instantiate<TableLayoutElement>(_rowsHolder.Get());
    row.GetNode().SetWidth(GetNode().Size().x);
    _tableElements.emplace_back(&row);
    return row;
}

// Reuses existing rows from the front and makes new ones only when they run out. With five rows
// and data for three, the first three are refilled and shown and the other two stay hidden, out of
// reach of GetData.
void TableLayout::SetData(const std::vector<TableLayoutElement::RowData>& rows) {
    for (TableLayoutElement* row : _tableElements) row->GetNode().SetActive(false);
    for (size_t i = 0; i < rows.size(); ++i) {
        TableLayoutElement& row = i < _tableElements.size() ? *_tableElements[i] : NewRow();
        row.Apply(rows[i], _columnNames);
        row.GetNode().SetActive(true);
    }
}

std::vector<TableLayoutElement::RowData> TableLayout::GetData() const {
    std::vector<TableLayoutElement::RowData> rows;
    for (const TableLayoutElement* row : _tableElements)
        if (row->GetNode().IsActive()) rows.push_back(row->GetRowData(_columnNames));
    return rows;
}

// Makes a new row even when hidden ones are left, so it comes after all the shown rows in GetData.
// Defaults go by column position, and a column without one starts blank.
void TableLayout::AddRow() {
    TableLayoutElement::RowData defaults;
    for (size_t j = 0; j < _columnNames.size(); ++j)
        defaults[_columnNames[j]] = j < _defaultValues.size() ? _defaultValues[j] : "";
    TableLayoutElement& row = NewRow();
    row.Apply(defaults, _columnNames);
    row.GetNode().SetActive(true);
}

void TableLayout::RemoveRow() {
    // Rows at the end may already be hidden, so the search goes backwards to the last active one.
    // The row stays in the list, where SetData can use it again.
    for (auto row = _tableElements.rbegin(); row != _tableElements.rend(); ++row)
        if ((*row)->GetNode().IsActive()) {
            (*row)->GetNode().SetActive(false);
            return;
        }
}

void DebugInvisibleWallRenderer::Describe(TypeBuilder<DebugInvisibleWallRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(N_Image, E_Image, S_Image, W_Image);
}

void DebugInvisibleWallRenderer::UpdateWalls(Match3::CardinalDirections directions) {
    using enum Match3::CardinalDirections;
    // Each image is switched on or off, so a call fully replaces the walls shown before: N | E
    // shows the first two images and hides the others.
    for (const auto& [image, side] :
         {std::pair{N_Image.Get(), N}, {E_Image.Get(), E}, {S_Image.Get(), S}, {W_Image.Get(), W}})
        image->GetNode().SetActive((directions & side) != None);
}

void DebugSpawnerRenderer::Describe(TypeBuilder<DebugSpawnerRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_debugIndexText);
}

void DebugSpawnerRenderer::SetSpawnerView(int spawnerIndex) { _debugIndexText->SetText(std::to_string(spawnerIndex)); }

void DebugViewCoordRenderer::Describe(TypeBuilder<DebugViewCoordRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_text);
}

void DebugViewCoordRenderer::Init(int coordNumber, std::string_view horAlign) {
    _text->SetText(std::to_string(coordNumber));
    // A name that is no TextAlign value leaves the text's alignment as it was.
    if (const auto align = ParseEnum<TextAlign>(horAlign)) _text->align = *align;
}

}  // namespace QFN::M3Editor
