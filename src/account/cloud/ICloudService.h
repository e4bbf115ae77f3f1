#pragma once

#include "base/Data.h"
#include "engine/runtime/Promise.h"

namespace QFN {

/// An outside document store with a sign-in of its own. Owned by the account's cloud wrapper. A failure rejects the
/// promise.
class ICloudService {
public:
    /// The rejection of an operation that was given up.
    struct Cancelled : std::runtime_error {
        Cancelled() : std::runtime_error("Cancelled") {}
    };

    virtual ~ICloudService() = default;

    [[nodiscard]] virtual bool HasCurrentUser() const = 0;
    [[nodiscard]] virtual bool IsLinkedTo(std::string_view providerId) const = 0;
    virtual Promise<> SignInAnonymouslyAsync() = 0;
    virtual Promise<> SignInWithCredentialAsync(std::string_view providerId, std::string_view token) = 0;

    /// Fields that are not given keep their stored values.
    virtual Promise<> MergeDocument(const std::string& collection, const std::string& id, Data::Map fields) = 0;
};

}  // namespace QFN
