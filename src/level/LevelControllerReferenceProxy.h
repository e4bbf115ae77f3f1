#pragma once

#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

class Button;
class Camera;
class Canvas;
class LevelControllerDebugMenu;
class LevelExitMenuController;
class LevelRevealer;
class LevelSkipper;
class LevelTitle;
class StagePaletteApplier;
class Text;
struct HelpingHandsAnimationSettings;
class WonderTitle;

/// The links that the screen's template gives the level's controllers, which are added to its node by code. Owned by
/// the node `LevelScreen`.
class LevelControllerReferenceProxy : public Component {
public:
    static void Describe(TypeBuilder<LevelControllerReferenceProxy>& type);

    Ref<QFN::LevelTitle> LevelTitle;
    Ref<QFN::WonderTitle> WonderTitle;
    Ref<Button> MenuButton;
    Ref<QFN::LevelRevealer> LevelRevealer;
    Ref<QFN::LevelSkipper> LevelSkipper;
    Ref<LevelExitMenuController> ExitMenu;
    /// The name of the side-map or mayor event, in the place of the level's title on those screens.
    Ref<Text> EventTitle;
    /// Where the helping-hands picture is made, and how the board slides for it.
    Ref<Node> HelpingHandsHolder;
    Asset<QFN::HelpingHandsAnimationSettings> HelpingHandsAnimationSettings;

    /// These may be left out.
    Ref<Camera> LevelCamera;
    Ref<LevelControllerDebugMenu> DebugMenu;
    Ref<QFN::StagePaletteApplier> StagePaletteApplier;
    /// The canvas of the screen's root.
    Ref<Canvas> CanvasScaler;
};

}  // namespace QFN
