/*
 * Connects two debug panels to longer-running work. The tests panel starts a configuration check,
 * a template load, a routine that fills memory and a cache dump; the check reports back through
 * callbacks, and closing the panel ends the routine and lets go of its textures. The replay panel
 * decodes clipboard data into _replaySystem, lists its moves as rows and hands the record to
 * DebugReplayPlayer, with a row's position serving as the index of the last move to play.
 */
#include "app/debug/DebugTestsPanels.h"

#include <cmath>

#include "app/debug/DebugReplayPlayer.h"
#include "app/debug/DebugScreenController.h"
#include "assets/IAssetsManager.h"
#include "assets/resources/IResourceCache.h"
#include "base/Log.h"
#include "core/ui/UiExtensions.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/Window.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "tools/configtest/ConfigTester.h"
#include "tools/editor/ReplayListItem.h"

namespace QFN {

void DebugTestsPanelController::Describe(TypeBuilder<DebugTestsPanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(_testConfigsButton, _testM3ResourcesButton, _memoryOverflowButton, _dumpResourceCacheButton,
                _percentText, _descText);
}

void DebugTestsPanelController::OnInit() {
    ReplaceOnClick(_testConfigsButton, this, &DebugTestsPanelController::TestConfigs);
    ReplaceOnClick(_testM3ResourcesButton, this, &DebugTestsPanelController::TestM3Resources);
    ReplaceOnClick(_memoryOverflowButton, this, &DebugTestsPanelController::MemoryOverflow);
    ReplaceOnClick(_dumpResourceCacheButton, this, &DebugTestsPanelController::DumpResourceCache);
}

void DebugTestsPanelController::OnClose() {
    // The routine must stop before the textures are cleared, or it would go on adding new ones to
    // the emptied vector.
    StopRoutines();
    RemoveOnClickListeners(
        {_testConfigsButton, _testM3ResourcesButton, _memoryOverflowButton, _dumpResourceCacheButton});
    _textures.clear();
}

void DebugTestsPanelController::TestConfigs() {
    // Stays disabled until OnConfigTestDone, so a second check cannot be started from this button
    // while one is running.
    _testConfigsButton->SetInteractable(false);
    // Emptied before the labels are shown, so the last run's progress does not reappear.
    _percentText->SetText("");
    _descText->SetText("");
    _percentText->GetNode().SetActive(true);
    _descText->GetNode().SetActive(true);
    // The check runs asynchronously and can outlast the panel, so both callbacks test their
    // reference before using it.
    Testers::ConfigTester::Test(
        Testers::ConfigTester::TestType::Asynchronous,
        [panel = Ref(this)](bool success) {
            if (panel) panel->OnConfigTestDone(success);
        },
        [panel = Ref(this)](float progress, const std::string& description) {
            if (panel) panel->OnConfigTestProgress(progress, description);
        });
}

void DebugTestsPanelController::OnConfigTestProgress(float progress, const std::string& description) {
    // Progress is a fraction that is rounded to a whole percent: 0.256 shows as 26%.
    _percentText->SetText(fmt::format("{}%", static_cast<int>(std::nearbyint(progress * 100.f))));
    _descText->SetText(description);
}

void DebugTestsPanelController::OnConfigTestDone(bool success) {
    _testConfigsButton->SetInteractable(true);
    _percentText->GetNode().SetActive(false);
    _descText->GetNode().SetActive(false);
    Log::Error("Test success:{}", success ? "True" : "False");
}

// Returns before the load has finished; the copy is made and destroyed in the continuation.
// Without an assets manager nothing is loaded.
void DebugTestsPanelController::MeasureLoadingFor(const std::string& assetName) {
    IAssetsManager* assets = Screen().assetsManager;
    if (!assets) return;
    assets->LoadAsync<Template>(assetName, AssetLoadPriority::InQueue)
        .Then(this, [](const IAssetLoaded<Template>& loaded) { loaded.Get()->Instantiate().Destroy(); });
}

void DebugTestsPanelController::MemoryOverflow() { StartRoutine(AllocateTextures()); }

// Has no end of its own and runs until StopRoutines in OnClose. Keeping the textures in _textures
// stops them from being freed between frames.
Routine DebugTestsPanelController::AllocateTextures() {
    constexpr int Side = 1024;
    while (true) {
        _textures.push_back(std::make_shared<Texture>(Bitmap(Side, Side), TextureOptions{.mipmaps = true}));
        // Gives control back once per texture; without it the loop would never let the frame
        // finish.
        co_await NextFrame();
    }
}

void DebugTestsPanelController::DumpResourceCache() {
    if (IResourceCacheHandle* cache = Screen().resourceCacheHandle) Log::Warning("{}", cache->ToString());
}

void DebugReplayLevelPanelController::Describe(TypeBuilder<DebugReplayLevelPanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(_btnPasteData, _playAllButton, _playOneStepButton, _pastedText, _itemTemplate, _listContent,
                OnPasteData);
}

void DebugReplayLevelPanelController::OnInit() {
    ReplaceOnClick(_btnPasteData, this, &DebugReplayLevelPanelController::OnPasteData);
    ReplaceOnClick(_playAllButton, this, &DebugReplayLevelPanelController::OnPlayAll);
    ReplaceOnClick(_playOneStepButton, this, &DebugReplayLevelPanelController::OnPlayOneStep);
}

// A negative last move stands for the whole record.
void DebugReplayLevelPanelController::OnPlayAll() { Play(-1); }

// The third row gives 2 as the last move. With no row selected, or a selection no longer in the
// list, it gives 0, the first move.
void DebugReplayLevelPanelController::OnPlayOneStep() {
    const auto selected = std::ranges::find(_listInstances, _selectedItem);
    Play(selected == _listInstances.end() ? 0 : static_cast<int>(selected - _listInstances.begin()));
}

// Ignores the press while a replay is marked as playing or when there is no starter. If the player
// reports that it could not start, both flags are cleared so that the buttons work again.
void DebugReplayLevelPanelController::Play(int lastMove) {
    if (_isPlaying || !Screen().starter) return;
    _isPlaying = true;
    _isPlayingOneStep = lastMove >= 0;
    if (!DebugReplayPlayer::Play(_replaySystem, *Screen().starter, lastMove)) _isPlaying = _isPlayingOneStep = false;
}

void DebugReplayLevelPanelController::OnPasteData() {
    try {
        // Throws when the clipboard does not hold a valid record; the handler then returns before
        // the summary and the rows are touched.
        _replaySystem.SetFromBinaryData(System<Window>().Clipboard());
    } catch (const ReplayFormatError& error) {
        Log::Error("{}", error.what());
        return;
    }
    _pastedText->SetText(_replaySystem.ToString());
    PopulateTurnList();
    _playAllButton->SetInteractable(true);
}

void DebugReplayLevelPanelController::PopulateTurnList() {
    // Row positions double as move indices in OnPlayOneStep, so _listInstances must keep the order
    // of the records.
    M3Editor::ReplayListItem::PopulateListView(_replaySystem, *_itemTemplate, _listInstances, *_listContent, this,
                                               [this](M3Editor::ReplayListItem& item) { OnItemSelected(item); });
    const bool anyMove = !_replaySystem.Records.empty();
    _playAllButton->SetInteractable(anyMove);
    _playOneStepButton->SetInteractable(anyMove);
}

void DebugReplayLevelPanelController::OnItemSelected(M3Editor::ReplayListItem& item) {
    // The selection stays fixed while a replay is marked as playing.
    if (_isPlaying) return;
    // Compares the raw pointer behind each reference with the clicked row. A row that is not found
    // becomes -1, which SetSelectedItem ignores.
    const auto found = std::ranges::find(_listInstances, &item, &Ref<M3Editor::ReplayListItem>::Get);
    SetSelectedItem(found == _listInstances.end() ? -1 : static_cast<int>(found - _listInstances.begin()));
}

void DebugReplayLevelPanelController::SetSelectedItem(int index) {
    if (index < 0 || index >= std::ssize(_listInstances)) return;
    // The old row is switched off before the new one is switched on, so choosing the same row
    // again leaves it selected.
    if (_selectedItem) _selectedItem->SetSelected(false);
    _selectedItem = _listInstances[index];
    _selectedItem->SetSelected(true);
}

}  // namespace QFN
