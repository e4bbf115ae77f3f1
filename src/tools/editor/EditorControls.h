#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "match3/model/CardinalDirections.h"
#include "match3/model/TileTypes.h"

// The level editor's controls: fields that pack what is typed for a tool into one number, the tool and tile buttons,
// an editable table of texts, and the board overlays that show walls, spawners and coordinates.
namespace QFN {
class Button;
class Image;
class InputField;
class Text;
class Toggle;
namespace Match3 {
struct LevelData;
}
}  // namespace QFN

namespace QFN::M3Editor {

/// A field whose typed values become one parameter number of an editor tool.
class CustomInputField : public Component {
public:
    static void Describe(TypeBuilder<CustomInputField>& type);

    [[nodiscard]] virtual int GetCurrentValue() const = 0;

    /// sizeX + 100 sizeY + 10 000 count, and 10 000 000 more when single.
    [[nodiscard]] static int SerializeParamsToInt(int sizeX, int sizeY, int count, bool isSingle);
    static void DeserializeParamsFromInt(int number, int& sizeX, int& sizeY, int& count, bool& isSingle);

protected:
    /// 0 for a text that is no number.
    [[nodiscard]] static int ReadInt(const InputField* input);
};

/// The size and count of a multi-cell blocker, each kept within 1 and `Limit`.
class M3SizeInputField : public CustomInputField {
public:
    static void Describe(TypeBuilder<M3SizeInputField>& type);

    [[nodiscard]] int GetCurrentValue() const override;

protected:
    explicit M3SizeInputField(int limit) : _limit(limit) {}

    Ref<InputField> _sizeXInput, _sizeYInput, _countInput;
    Ref<Toggle> _isSingle;

private:
    int _limit;
};

class M3IceBarSizeInputField : public M3SizeInputField {
public:
    M3IceBarSizeInputField() : M3SizeInputField(11) {}
    static void Describe(TypeBuilder<M3IceBarSizeInputField>& type);
};

class M3MetalBarSizeInputField : public M3SizeInputField {
public:
    M3MetalBarSizeInputField() : M3SizeInputField(11) {}
    static void Describe(TypeBuilder<M3MetalBarSizeInputField>& type);
};

class M3SquidSizeInputField : public M3SizeInputField {
public:
    M3SquidSizeInputField() : M3SizeInputField(10) {}
    static void Describe(TypeBuilder<M3SquidSizeInputField>& type);
};

/// A TNT area, as typed.
class M3TntSizeInputField : public CustomInputField {
public:
    static void Describe(TypeBuilder<M3TntSizeInputField>& type);
    [[nodiscard]] int GetCurrentValue() const override;

private:
    Ref<InputField> _sizeXInput, _sizeYInput, _countInput;
};

/// A tuk-tuk: one byte each for its width, height, count and whether it is mirrored.
class M3TukTukInputField : public CustomInputField {
public:
    static void Describe(TypeBuilder<M3TukTukInputField>& type);
    [[nodiscard]] int GetCurrentValue() const override;

    [[nodiscard]] static int Serialize(int sizeX, int sizeY, int count, bool isMirror);
    static void DeSerialize(int input, int& sizeX, int& sizeY, int& count, bool& isMirror);

private:
    Ref<InputField> _sizeXInput, _sizeYInput, _countInput;
    Ref<Toggle> _isMirror;
};

/// Colours typed as numbers with commas between them, one a slot; a slot without one repeats the one before.
class M3ColorInputField : public CustomInputField {
public:
    static void Describe(TypeBuilder<M3ColorInputField>& type);
    [[nodiscard]] int GetCurrentValue() const override;

    /// Error, Undefined, None and Orange, which a bottle or box cannot hold; each becomes Blue.
    std::vector<int> _unusedColorList{-3, -2, 0, 6};

protected:
    /// Where the colour of typed slot `index` goes: one slot for a soda, two for a dynamite box.
    [[nodiscard]] virtual int Place(int state, int color, int index) const = 0;

    Ref<InputField> colorInput;
};

class M3SodaColorInputField : public M3ColorInputField {
public:
    static void Describe(TypeBuilder<M3SodaColorInputField>& type);

private:
    [[nodiscard]] int Place(int state, int color, int index) const override;
};

class M3DynamiteBoxColorInputField : public M3ColorInputField {
public:
    static void Describe(TypeBuilder<M3DynamiteBoxColorInputField>& type);

private:
    [[nodiscard]] int Place(int state, int color, int index) const override;
};

/// A button that follows the level being edited.
class M3EditorRefreshableButton : public Component {
public:
    static void Describe(TypeBuilder<M3EditorRefreshableButton>& type);
    virtual void RefreshState(const Match3::LevelData* level) = 0;
};

/// A tile button, usable only for the level's colours.
class M3EditorAddTileButtonActiveState : public M3EditorRefreshableButton {
public:
    static void Describe(TypeBuilder<M3EditorAddTileButtonActiveState>& type);

    void RefreshState(const Match3::LevelData* level) override;
    void SetButtonState(bool active);

private:
    Match3::TileKinds _color = Match3::TileKinds::Red;
    Ref<Button> _button;
};

/// A tool button: the editor's tool that it picks, and the tool's parameter.
class M3EditorUIActionButton : public Component {
public:
    static void Describe(TypeBuilder<M3EditorUIActionButton>& type);

    /// The typed number, else the custom field's value, else the fixed parameter.
    [[nodiscard]] int ParameterNumber() const;
    void DebugSetToolActionFromObjectName();

    std::string ToolAction;

private:
    Ref<InputField> _numberInputField;
    Ref<CustomInputField> _customInputField;
    int _parameter = 0;
};

/// One row of a TableLayout: a text field a column.
class TableLayoutElement : public Component {
public:
    using RowData = std::map<std::string, std::string, std::less<>>;

    static void Describe(TypeBuilder<TableLayoutElement>& type);

    void Apply(const RowData& rowData, const std::vector<std::string>& columnNames);
    [[nodiscard]] RowData GetRowData(const std::vector<std::string>& columnNames) const;

private:
    Asset<Template> _rowInputTemplate;
    std::vector<Ref<InputField>> _rowInputFields;
};

/// An editable table of texts with named columns; rows are added with defaults and removed from the end.
class TableLayout : public Component {
public:
    static void Describe(TypeBuilder<TableLayout>& type);

    void SetData(const std::vector<TableLayoutElement::RowData>& rows);
    [[nodiscard]] std::vector<TableLayoutElement::RowData> GetData() const;
    void AddRow();
    /// Hides the last shown row.
    void RemoveRow();

private:
    void OnStart() override;
    TableLayoutElement& NewRow();

    std::vector<std::string> _columnNames, _defaultValues;
    Ref<Node> _headerHolder, _rowsHolder;
    Asset<Template> _headerTextTemplate, _rowTemplate;
    Ref<Button> _addButton, _removeButton;
    std::vector<Ref<TableLayoutElement>> _tableElements;
};

/// Shows the sides of a cell that have invisible walls.
class DebugInvisibleWallRenderer : public Component {
public:
    static void Describe(TypeBuilder<DebugInvisibleWallRenderer>& type);
    void UpdateWalls(Match3::CardinalDirections directions);

private:
    Ref<Image> N_Image, E_Image, S_Image, W_Image;
};

class DebugSpawnerRenderer : public Component {
public:
    static void Describe(TypeBuilder<DebugSpawnerRenderer>& type);
    void SetSpawnerView(int spawnerIndex);

private:
    Ref<Text> _debugIndexText;
};

class DebugViewCoordRenderer : public Component {
public:
    static void Describe(TypeBuilder<DebugViewCoordRenderer>& type);
    void Init(int coordNumber, std::string_view horAlign);

private:
    Ref<Text> _text;
};

}  // namespace QFN::M3Editor
