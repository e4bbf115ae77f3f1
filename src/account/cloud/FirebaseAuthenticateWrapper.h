#pragma once

#include "account/cloud/ICloudService.h"

namespace QFN {

class IAccountManager;

/// Keeps the player's document in the cloud store: identity, device, progress and spending. Owned by the account
/// manager, whose profile and player it reads as they are when it writes.
class FirebaseAuthenticateWrapper : public Object {
public:
    using Connect = std::function<std::unique_ptr<ICloudService>()>;

    FirebaseAuthenticateWrapper(IAccountManager& account, Connect connect)
        : _account(account), _connect(std::move(connect)) {}

    /// Signs in, unless that was done, and then writes the document.
    void Authenticate();
    /// Nothing before the first sign-in of the run.
    void PostData();

private:
    void Initialize() { _service = _connect(); }
    void PostDataInternal();
    [[nodiscard]] Data::Map Document() const;
    void LogFailure(const Promise<>& operation, std::string_view name);

    IAccountManager& _account;
    Connect _connect;
    std::unique_ptr<ICloudService> _service;
};

}  // namespace QFN
