#pragma once

#include <functional>
#include <string>

#include "core/context/Service.h"
#include "core/screens/ScreenType.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

class BaseStep;
class IContext;
class IModalsManager;
class IPlayerManager;
class IScreensManager;
class LivesManager;
class ISocialManager;
class LocationManager;
class POIManager;
class Node;
class Template;
using ILocationManager = LocationManager;

/// What decides when a lesson may run and which script it runs. A component on the tutorial's template: those on its
/// root run in sequence by `Order`, those listed as just-in-time sit on nodes of their own. Subclasses set the two
/// conditions in their Init, after this one's.
class BaseTutorialStepSetup : public Component {
public:
    static void Describe(TypeBuilder<BaseTutorialStepSetup>& type);
    ~BaseTutorialStepSetup() override;

    virtual void Init(IContext& context);
    virtual void Validate() {}
    /// After every completion of the step.
    virtual void OnExit() {}

    [[nodiscard]] bool IsEnterCondition() const { return EnterCondition && EnterCondition(); }
    [[nodiscard]] bool IsExitCondition() const { return ExitCondition && ExitCondition(); }
    /// A pop-up stands over the map that the lesson would speak over: the playback holds the lesson back until it is
    /// closed, neither running it nor passing it over. Once the lesson runs, the pop-ups that come wait for it.
    [[nodiscard]] bool IsHeldByAPopup() const;

    /// The step to run: the one placed on the template, or a new one made from StepPrefab.
    [[nodiscard]] BaseStep* GetStep();
    /// The node of the step that GetStep made, while it lives.
    [[nodiscard]] const Node* StepNode() const { return _stepGO.Get(); }
    void ReleaseStepGO();

    std::function<bool()> EnterCondition, ExitCondition;
    /// The key of the step's completion in the saved game, and the item of its analytics event.
    std::string Name;
    float Order = 0;
    bool Enabled = true;
    bool IsCompleted = false;
    Asset<Template> StepPrefab;
    ScreenType LastScreenType = ScreenType::None;

    Service<IPlayerManager> PlayerManager;
    Service<IScreensManager> ScreensManager;
    Service<ILocationManager> LocationManager;
    /// Null in a game without points of interest.
    Service<POIManager> PoiManager;
    Service<ISocialManager> SocialManager;
    Service<IModalsManager> ModalsManager;
    /// Null in a game without lives.
    Service<LivesManager> LivesManager;

protected:
    void OnDestroy() override;
    /// False for a lesson that speaks of the pop-up on screen, and so starts over it.
    [[nodiscard]] virtual bool WaitsForAClearMap() const { return true; }
    /// Conditions that several lessons share.
    [[nodiscard]] bool IsTransitionFree() const;
    [[nodiscard]] bool IsOnMap() const { return LastScreenType == ScreenType::MapScreen; }
    [[nodiscard]] bool IsInCity(std::string_view cityUid) const;
    /// The stage of a level of that city, -1 for one without a saved state.
    [[nodiscard]] int StageIn(std::string_view cityUid, std::string_view levelUid) const;
    [[nodiscard]] bool IsWon(std::string_view levelUid) const { return StageIn("paris", levelUid) > 0; }
    [[nodiscard]] std::string CurrentLevelUid() const;
    /// A lesson that opens a level itself waits until the player has a life for it, as the level's own button does.
    [[nodiscard]] bool CanPlayLevel() const;

private:
    Ref<Node> _specialRoot;
    Ref<BaseStep> _alreadyInstantiatedStep;
    Ref<Node> _stepGO;
};

}  // namespace QFN
