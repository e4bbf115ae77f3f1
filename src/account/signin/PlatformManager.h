#pragma once

#include <functional>
#include <optional>
#include <string>

#include "account/signin/AccountType.h"
#include "core/context/IContext.h"

namespace QFN {

class IAccountManager;

/// The game's side of one outside sign-in service. Owned by the account manager. Each operation calls its callback
/// exactly once, on the main thread, and reports the service's failures there rather than throwing.
class PlatformManager : public Object {
public:
    explicit PlatformManager(IContext& context);

    [[nodiscard]] virtual QFN::AccountType AccountType() const = 0;
    virtual void Init(std::function<void()> callback) = 0;
    [[nodiscard]] virtual bool IsLoggedIn() const = 0;
    /// Empty when nobody is signed in.
    [[nodiscard]] virtual std::string UserId() const = 0;

    /// Signs in from what the device remembers, without showing anything.
    virtual void TryAutoLogin(std::function<void(bool success, PlatformManager& provider)> callback) = 0;
    /// The callback gets the user id, or nothing if the player gave up or the service failed.
    virtual void Login(std::function<void(std::optional<std::string> userId)> callback) = 0;
    /// Also clears the provider's fields of the profile. The callback may be empty.
    virtual void Logout(std::function<void()> callback) = 0;
    /// Copies names, e-mail and picture into the profile, or asks the service for them.
    virtual bool TryLoadProfileInfo() = 0;
    /// What the game server checks. Throws unless the provider has one.
    [[nodiscard]] virtual std::string GetPlatformToken() const;

    /// Called every frame, for a service whose results have to be fetched.
    virtual void Update() {}

protected:
    /// Writes the stored settings to the disk now, as the providers do after each change of theirs.
    static void WriteSettings();

    Service<IAccountManager> AccountManager;
};

}  // namespace QFN
