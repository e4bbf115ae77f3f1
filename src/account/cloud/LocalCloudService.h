#pragma once

#include "account/cloud/ICloudService.h"

namespace QFN {

/// Stands in for the cloud: it signs anyone in for the run, and keeps the documents in "cloud.json" in the data folder.
class LocalCloudService : public ICloudService {
public:
    bool HasCurrentUser() const override { return _providerId.has_value(); }
    bool IsLinkedTo(std::string_view providerId) const override { return _providerId == providerId; }
    Promise<> SignInAnonymouslyAsync() override { return SignInWithCredentialAsync("", ""); }
    Promise<> SignInWithCredentialAsync(std::string_view providerId, std::string_view token) override;
    Promise<> MergeDocument(const std::string& collection, const std::string& id, Data::Map fields) override;

private:
    std::optional<std::string> _providerId;
};

}  // namespace QFN
