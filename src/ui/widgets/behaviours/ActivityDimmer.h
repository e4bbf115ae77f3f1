#pragma once

#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

class Template;

/// Dims the whole screen while the game waits for something, for ten seconds at most. The app object's node has one.
class ActivityDimmer : public Component {
public:
    static constexpr float DURATION = 10;

    static void Describe(TypeBuilder<ActivityDimmer>& type);

    static void Show();
    static void Hide();

private:
    void OnWake() override { _instance = this; }

    static inline Ref<ActivityDimmer> _instance;

    Asset<Template> _activityDimmerPrefab;
    Ref<Node> _viewInstance;
    RoutineHandle _timeLimit;
};

}  // namespace QFN
