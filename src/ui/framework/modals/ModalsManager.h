#pragma once

#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/views/BaseViewsManager.h"

namespace QFN {

class IGenericModalsBlocker;
class IScreensManager;
class ILocationProgress;

/// Keeps the stack of shown pop-ups and the two queues behind it. A component of the main scene.
class ITutorialPlaybackController;

class ModalsManager : public BaseViewsManager, public IModalsManager {
public:
    static void Describe(TypeBuilder<ModalsManager>& type);

    void InitializeByContext(IContext& context) override;

    void PushModal(IModalsController* controller, ShowMode showMode, std::string tag,
                   ModalSetupParams setupParams) override;
    void HideModal(IController& controller) override;
    void HideAllModals() override;
    [[nodiscard]] bool IsShowingAModal(bool includingQueue = false) const override;
    [[nodiscard]] bool IsShowingModal(const std::type_info& controllerType, bool includingQueue) const override;
    [[nodiscard]] bool IsShowingModal(ModalsType type) const override;
    [[nodiscard]] bool HasModalInQueue() const override;
    [[nodiscard]] bool IsShowingOrOpeningAModal() const override;
    [[nodiscard]] bool IsQueueEmpty() const { return _modalsQueue.empty(); }
    void PrioritizeNextModalWithTag(std::string tag) override { _lastShowedTagModal = std::move(tag); }
    [[nodiscard]] std::string LastShowedModalTag() const override { return _lastShowedTagModal; }
    std::string LogQueue() const override;
    [[nodiscard]] std::string DescribeQueue() const override;
    void SetLoadingIndicatorPrefab(const Template& indicator) override;
    std::vector<ModalsType> OnLowMemory() override;
    /// The tutorial holds back delayed pop-ups while one of its lessons asks for it.
    void ProvideOtherManagers(ITutorialPlaybackController* tutorialPlayback, Owner life);

private:
    struct ModalsQueueEntry {
        std::string Tag;
        ControllerViewPtr Pair;
        ModalSetupParams SetupParams;
        /// Pushed by the player's own tap, not opening by itself: the top bar's count does not hold it back, and it
        /// goes before those that open by themselves.
        bool AskedFor = false;
    };
    using Queue = std::vector<ModalsQueueEntry>;

    void PostInstantiatedView(Node& view) override;
    /// A pop-up's view stays for the whole run, so its template is of no more use once the view is made.
    [[nodiscard]] bool KeepsTemplates() const override { return false; }
    void OnDestroy() override;

    void PushDelayed(ModalsQueueEntry entry);
    /// Pushed right now by a click or a tap of the player's on the screen or the HUD, with no pop-up shown and none
    /// closed by it: a pop-up that follows from another's button or closing opens by itself, whoever tapped there.
    [[nodiscard]] bool IsAskedForByTheTap() const;
    /// While the top bar counts a reward, only those that the player asked for may open.
    [[nodiscard]] bool IsHeldByTheCount() const;
    [[nodiscard]] bool IsBlocked() const;
    [[nodiscard]] bool IsBlockedByTutorial() const;
    /// Shown, or about to be.
    [[nodiscard]] bool IsOpen(const ControllerViewPtr& pair) const;
    /// A pop-up that closed and whose view still plays its exit.
    [[nodiscard]] bool IsAnyLeaving() const;
    [[nodiscard]] bool IsBusy() const { return !_activeModalsStack.empty() || !_opening.empty(); }
    void RunQueue();
    Routine WaitForTemporaryBlockComplete();
    void ShowWaitingImmediateModals();
    void ShowAgain(const ModalsQueueEntry& entry);
    void ShowNextDelayedModal(bool askedForOnly);
    void DisplayModalView(const ModalsQueueEntry& entry);
    Routine WaitForControllerIsReady(ControllerViewPtr pair);
    void Present(const ControllerViewPtr& pair);
    /// The others that are seen step back under the one that came to the front.
    void StepOthersBack(const ControllerViewPtr& front);
    /// The one left at the front after another closed comes forward again.
    void StepFrontForward();
    bool StopOpening(const ControllerViewPtr& pair);
    /// Takes out those still waiting for their turn or their view, each told so.
    void DropWaiting();
    void OnStackShrunk();

    Ref<Node> _modalCanvas;
    /// Stops all touches while a pop-up waits for its view.
    Ref<Node> _locker;
    Ref<Node> _lockerLoadingRoot;
    Service<IScreensManager> _screensManager;
    Service<IGenericModalsBlocker> _genericModalsBlocker;
    Service<ILocationProgress> _locationManager;
    Service<ITutorialPlaybackController> _tutorialPlayback;

    std::vector<ControllerViewPtr> _activeModalsStack;
    /// Their turn has come, and their views are not ready yet.
    std::vector<ControllerViewPtr> _opening;
    Queue _immediateModalsQueue;
    Queue _modalsQueue;
    RoutineHandle _waitTempBlockRoutine;
    std::string _lastShowedTagModal;
    /// The lift of the finger that last closed a shown pop-up (`Input::LiftBeingHandled`).
    int _liftThatClosed = 0;
    /// The gestures' setting from before the first of the shown pop-ups.
    std::optional<bool> _gestureUiCompatibility;
};

}  // namespace QFN
