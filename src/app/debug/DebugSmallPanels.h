#pragma once

#include "app/debug/DebugPanelController.h"

// The small panels of the debug screen, and the switch that speeds up the game's time.
namespace QFN {

class Text;

/// Switches the lessons and the characters' dialogs on or off for the next runs.
class DebugTutorialPanelController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugTutorialPanelController>& type);

    void OnEnableTutorialClicked();
    void OnDisableTutorialClicked();
    void OnEnableNarrativeClicked();
    void OnDisableNarrativeClicked();
    // Lessons cannot be restarted or completed from here yet.
    void OnRestartTutorialClicked() {}
    void OnCompleteTutorialClicked() {}
};

/// A place for the narrative's tools; its template holds all there is.
class DebugNarrativePanelController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugNarrativePanelController>& type);
};

/// What the player's own profile says about them.
class DebugProfileDataPanelController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugProfileDataPanelController>& type);

    void OnInit() override { RefreshData(); }
    void RefreshData();

private:
    Ref<Text> _name, _email, _providedEmail, _phone, _country, _highestLevel, _lastUnlockedLocation, _trophies;
};

/// Runs the game's time faster from the moment that its node is made; nothing sets it back.
class TimeScaleHack : public Component {
public:
    static void Describe(TypeBuilder<TimeScaleHack>& type);

private:
    void OnWake() override;

    float _multiplier = 10;
};

}  // namespace QFN
