/*
 * Shows and hides one shared dimming view through static calls. The first Show creates the view
 * under the dimmer's node; later ones switch the same view on again, and Hide only switches it
 * off.
 */
#include "ui/widgets/behaviours/ActivityDimmer.h"

#include "base/Log.h"
#include "core/scene/NodeExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"
#include "log/LogCat.h"

namespace QFN {

void ActivityDimmer::Describe(TypeBuilder<ActivityDimmer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_activityDimmerPrefab);
}

void ActivityDimmer::Show() {
    if (!_instance) return Log::Error("ActivityDimmer doesn't exist on scene");
    ActivityDimmer& dimmer = *_instance;
    if (!dimmer._viewInstance) {
        if (!dimmer._activityDimmerPrefab) return BDebug::Log(LogCat::General, "Missing dimmer prefab");
        dimmer._viewInstance = &dimmer._activityDimmerPrefab->Instantiate(&dimmer.GetNode());
    }
    dimmer._viewInstance->SetActive(true);
    // The limit counts from the latest Show: shown at 0 and again at 6 seconds, the view goes at
    // 16, not at 10.
    dimmer._timeLimit.Stop();
    dimmer._timeLimit = CallAfter(dimmer, DURATION, &Hide);
}

void ActivityDimmer::Hide() {
    // Hiding without a dimmer is quiet, whereas Show logs an error.
    if (!_instance) return;
    _instance->_timeLimit.Stop();
    SetActiveSafe(_instance->_viewInstance, false);
}

}  // namespace QFN
