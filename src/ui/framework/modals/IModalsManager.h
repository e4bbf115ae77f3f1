#pragma once

#include "engine/runtime/Signal.h"
#include "ui/framework/ModalsType.h"

namespace QFN {

class IController;
class IModalsController;
class Template;

/// Decides when each pop-up appears, and tells what is shown or waiting.
class IModalsManager {
public:
    virtual ~IModalsManager() = default;

    /// These two are reached through the controller's ShowModal and Hide.
    virtual void PushModal(IModalsController* controller, ShowMode showMode, std::string tag,
                           ModalSetupParams setupParams) = 0;
    virtual void HideModal(IController& controller) = 0;
    /// Also drops those that wait.
    virtual void HideAllModals() = 0;

    [[nodiscard]] virtual bool IsShowingAModal(bool includingQueue = false) const = 0;
    /// By the exact class of its controller.
    [[nodiscard]] virtual bool IsShowingModal(const std::type_info& controllerType, bool includingQueue) const = 0;
    [[nodiscard]] virtual bool IsShowingModal(ModalsType type) const = 0;
    /// One whose view is still loading counts too.
    [[nodiscard]] virtual bool HasModalInQueue() const = 0;
    /// A pop-up is shown, or is on its way whatever holds back the delayed ones: its view is loading, or it was asked
    /// for at once and waits only for the screen to be free.
    [[nodiscard]] virtual bool IsShowingOrOpeningAModal() const = 0;

    /// Of the delayed pop-ups, those with this tag go next.
    virtual void PrioritizeNextModalWithTag(std::string tag) = 0;
    [[nodiscard]] virtual std::string LastShowedModalTag() const = 0;
    /// Logs each delayed pop-up as an error, and lists their tags.
    virtual std::string LogQueue() const = 0;
    /// The pop-ups on their way, by controller: those loading, those that wait for a clear frame, and the delayed ones
    /// with their tags, and whether the screen or a lesson holds them back. Logs nothing.
    [[nodiscard]] virtual std::string DescribeQueue() const = 0;
    /// What turns while a pop-up's view is loading.
    virtual void SetLoadingIndicatorPrefab(const Template& indicator) = 0;
    /// Destroys every pop-up that is neither shown nor waiting, and lists them.
    virtual std::vector<ModalsType> OnLowMemory() = 0;

    /// Before anything is decided.
    Signal<IController&> ModalPushed;
    /// These two come just before the controller's Show.
    Signal<IController&> ModalShown;
    Signal<ModalsType> ModalShownType;
    /// Its view may still be playing its exit.
    Signal<IController&> ModalHidden;
};

}  // namespace QFN
