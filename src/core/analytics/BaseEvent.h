#pragma once

#include <optional>
#include <string>

#include "base/Data.h"

namespace QFN {

/// One analytics event: a name and parameters in order. A value; the subclasses only fill it.
struct BaseEvent {
    BaseEvent() = default;
    explicit BaseEvent(std::string eventName, Data::Map eventParameters = {}) {
        Initialize(std::move(eventName), std::move(eventParameters));
    }
    BaseEvent(const BaseEvent&) = default;
    BaseEvent& operator=(const BaseEvent&) = default;
    virtual ~BaseEvent() = default;

    void Initialize(std::string eventName, Data::Map eventParameters = {}) {
        EventName = std::move(eventName);
        EventParameters = std::move(eventParameters);
    }

    std::string EventName;
    Data::Map EventParameters;
    /// False only for the funnel event of a level that is no step of the funnel.
    bool ShouldBeRecord = true;
};

}  // namespace QFN
