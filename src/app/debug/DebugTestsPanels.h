#pragma once

#include <memory>
#include <vector>

#include "app/debug/DebugPanelController.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Template.h"
#include "level/reports/ReplayLevelSystem.h"

namespace QFN {

class Button;
class Text;
class Texture;

namespace M3Editor {
class ReplayListItem;
}

/// Starts the quality checks and stress tests: the configuration check, a load of the board's resources, a memory
/// pressure test and a dump of the resource cache.
class DebugTestsPanelController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugTestsPanelController>& type);

    void OnInit() override;
    void OnClose() override;

    void TestConfigs();
    void TestM3Resources() { MeasureLoadingFor("Match3Board"); }
    /// Loads the template, makes one copy and destroys it at once.
    void MeasureLoadingFor(const std::string& assetName);
    /// Allocates a texture of 4 MiB with its mipmaps every frame, until the panel closes.
    void MemoryOverflow();
    void DumpResourceCache();

    /// What the configuration check reports as it goes, and at its end.
    void OnConfigTestProgress(float progress, const std::string& description);
    void OnConfigTestDone(bool success);

private:
    Routine AllocateTextures();

    Ref<Button> _testConfigsButton, _testM3ResourcesButton, _memoryOverflowButton, _dumpResourceCacheButton;
    Ref<Text> _percentText, _descText;
    std::vector<std::shared_ptr<Texture>> _textures;
};

/// Reads a replay record from the clipboard, shows its summary and lists its moves, and plays it again in its level:
/// every move, or those up to the selected one.
class DebugReplayLevelPanelController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugReplayLevelPanelController>& type);

    void OnInit() override;
    void OnPasteData();
    void PopulateTurnList();
    void OnItemSelected(M3Editor::ReplayListItem& item);
    void SetSelectedItem(int index);
    void OnPlayAll();
    /// Up to the selected move, or the first; then the board is the developer's.
    void OnPlayOneStep();

    [[nodiscard]] const std::vector<Ref<M3Editor::ReplayListItem>>& Rows() const { return _listInstances; }

private:
    Ref<Button> _btnPasteData, _playAllButton, _playOneStepButton;
    Ref<Text> _pastedText;
    Asset<Template> _itemTemplate;
    Ref<Node> _listContent;
    std::vector<Ref<M3Editor::ReplayListItem>> _listInstances;
    Ref<M3Editor::ReplayListItem> _selectedItem;
    void Play(int lastMove);

    ReplayLevelSystem _replaySystem;
    bool _isPlaying = false, _isPlayingOneStep = false;
};

}  // namespace QFN
