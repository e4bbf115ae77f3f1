#pragma once

#include <functional>
#include <string>

namespace QFN {

/// The passport, where VIP coins are won city by city, as the store opens it. The passport implements it, and the app
/// registers it.
class IPassportPage {
public:
    virtual ~IPassportPage() = default;

    /// Queues the passport at the current city's page under the tag; `onHidden`, if given, is called once it closes.
    virtual void QueueCityPage(std::string tag, std::function<void()> onHidden) = 0;
};

}  // namespace QFN
