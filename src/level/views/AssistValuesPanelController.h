#pragma once

#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "engine/scene/Component.h"

namespace QFN {

class Button;
class GameController;
class IEventDispatcher;
class Image;
class Text;
struct AssistParamsUpdated;

namespace Match3 {
struct AssistParams;
}

/// A developer's overlay on the level screen: what the difficulty assist decided for this turn, and how far the
/// player is towards its goals. Shows only in a debug build. The level screen registers it in the level's context.
class AssistValuesPanelController : public Component, public IContextInitializable, public IContextReleasable {
public:
    static constexpr int LogsLimit = 30;

    static void Describe(TypeBuilder<AssistValuesPanelController>& type);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override { Unsubscribe(); }

    void OnAssistParamsUpdated(const AssistParamsUpdated& event);
    /// Cycles the parts shown: none, the assist line, then the log, then its background.
    void LoggerToggleButtonHandler();
    // The log area is written by no one yet.
    void AppendToLog(const std::string&) {}
    void RefreshForLevel(int) {}

    /// The assist line for these parameters; `targetWinRate` and `inCoolDown` serve the new assist only.
    [[nodiscard]] static std::string DescribeAssist(const Match3::AssistParams& params, int targetWinRate,
                                                    bool inCoolDown);

private:
    void OnDestroy() override { Unsubscribe(); }
    void Unsubscribe();

    Ref<Text> _assistEfficiencyText, _assitGoals;
    Ref<Node> _loggerCanvas;
    Ref<Image> _loggerBackgroundImage;
    Ref<Button> _loggerToggleButton;
    Service<IEventDispatcher> _eventDispatcher;
    Ref<GameController> _gameController;
    int _displayMode = 0;
};

}  // namespace QFN
