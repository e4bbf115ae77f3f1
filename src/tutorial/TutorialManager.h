#pragma once

#include <memory>

#include "engine/runtime/Object.h"
#include "tutorial/ITutorialManager.h"
#include "tutorial/TutorialPlaybackController.h"

namespace FBConfig {
struct MapPlaceableConfigT;
}
namespace PBConfig {
struct MapBackgroundMaskConfig;
}

namespace QFN {

class MapPlaceable;

/// Answers the level screen about the in-board lessons, and holds the placeholder wonder that the first city shows
/// until its first win. Made by the app object over the tutorial's playback.
class TutorialManager : public Object, public ITutorialManager {
public:
    TutorialManager() = default;

    void SetupTutorialPlayback(TutorialPlaybackController* controller) { _tutorialPlaybackController = controller; }
    [[nodiscard]] bool IsLevelBusyWithTutorial(std::string_view levelUid, int stage) const override;

    /// Whether the city map shows the placeholder wonder; the wonder's reveal ends it.
    static inline bool ShouldShowFakeWonder = true;
    /// A new record on every call.
    [[nodiscard]] static std::shared_ptr<FBConfig::MapPlaceableConfigT> FakeWonderConfig();
    [[nodiscard]] static const std::shared_ptr<MapPlaceable>& FakePlaceable();
    [[nodiscard]] static const std::shared_ptr<PBConfig::MapBackgroundMaskConfig>& FakeWonderMaskConfig();

private:
    Ref<TutorialPlaybackController> _tutorialPlaybackController;
};

}  // namespace QFN
