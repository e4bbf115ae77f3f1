#pragma once

#include <string>
#include <vector>

#include "app/debug/DebugPanelController.h"
#include "engine/scene/Template.h"

namespace QFN {

class Text;

/// One event of the analytics panel: a row to fill for each parameter, and a button that sends it.
class DebugAnalyticsEventItemObject : public Component {
public:
    static void Describe(TypeBuilder<DebugAnalyticsEventItemObject>& type);

    /// Adds copies of the first row where there are too few.
    void Setup(std::string eventName, std::vector<std::string> parameters);
    void LogEvent() const;

private:
    Ref<Node> _parametersTransform;
    Ref<Text> _eventNameText;
    std::string _eventName;
    std::vector<std::string> _parameters;
};

/// The debug panel that sends any analytics event by hand.
class DebugAnalyticsPanelController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugAnalyticsPanelController>& type);

    void Setup();

private:
    void OnInit() override { Setup(); }

    Asset<Template> _itemTemplate;
    Ref<Node> _container;
};

}  // namespace QFN
