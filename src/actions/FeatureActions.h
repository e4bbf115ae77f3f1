#pragma once

namespace QFN {

/// Names the features' actions for the configs, the links and the messages that run actions by name.
void RegisterFeatureActions();

}  // namespace QFN
