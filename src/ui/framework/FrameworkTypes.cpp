/*
 * Registers the framework's view, manager, tips, pop-up and behaviour classes with the
 * TypeRegistry passed in. It keeps no state, and the result depends only on the type lists below.
 */
#include "ui/framework/FrameworkTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Template.h"
#include "ui/framework/actions/GenericModal.h"
#include "ui/framework/actions/SmallBehaviours.h"
#include "ui/framework/binding/Binding.h"
#include "ui/framework/modals/ModalsManager.h"
#include "ui/framework/modals/PopupAnimation.h"
#include "ui/framework/screens/LandingScreen.h"
#include "ui/framework/screens/LoadingScreen.h"
#include "ui/framework/screens/ScreensManager.h"
#include "ui/framework/screens/TipsViews.h"
#include "ui/framework/views/PopupFactory.h"
#include "ui/framework/views/ViewsResources.h"

namespace QFN {

// The classes are template arguments, so each must be declared by one of the headers above, and a
// renamed or removed class stops the build here. A new class is not picked up by itself: it has to
// be added to one of these calls. The grouping into calls is only for reading.
void RegisterFrameworkTypes(TypeRegistry& registry) {
    // A view with no code of its own uses one of the first two.
    registry.Add<ModalsViewPresenter, ScreensViewPresenter, PopupAnimation, ScreenResources>();
    registry.Add<ScreensManager, ModalsManager, TransitionManager, TransitionPrefab>();
    registry.Add<LoadingViewPresenter, LandingViewPresenter, TextTipsView, ImageTipsView, RandomText>();
    registry.Add<GenericModalViewPresenter, NoConnectionModalViewPresenter, GenericStatusButtonSwitcher>();
    registry.Add<InvokeButtonClickOnBackButtonPress, PlaySoundOnParticlesSpawn, PlaySoundOnTrigger,
                 DontFireAnimationEvents, ContextHolder>();
    registry.Add<PopupManager, HideIfPopup, GenericPopupViewPresenter, GenericPopupController,
                 GenericPopupContentController>();
    registry.Add<GenericPopupSingleButtonController, GenericPopupSinglePayButtonController,
                 GenericPopupDualButtonController>();
}

}  // namespace QFN
