/*
 * Passes each call on to the push provider it was built with, or does nothing when it was built
 * with none, so callers need no check of their own. The context starts the provider through
 * InitializeByContext and ends it through ReleaseByContext, which takes back both callbacks before
 * the release.
 */
#pragma once

#include "core/context/IContext.h"
#include "platform/notifications/INotificationService.h"

namespace QFN {

/// Forwards to one push provider. Registered as INotificationService in the global context.
class NotificationService : public Object,
                            public INotificationService,
                            public IContextInitializable,
                            public IContextReleasable {
public:
    // Null is accepted and turns every method into a no-op.
    explicit NotificationService(std::shared_ptr<INotificationService> implementation)
        : _implementation(std::move(implementation)) {}

    void RegisterNotificationToken(TokenCallback callback) override {
        // Without a provider the callback is dropped and never called, so a caller mustn't wait
        // for a token.
        if (_implementation) _implementation->RegisterNotificationToken(std::move(callback));
    }
    void RegisterNotificationMessage(MessageCallback callback) override {
        if (_implementation) _implementation->RegisterNotificationMessage(std::move(callback));
    }
    void UnRegisterNotificationToken() override {
        if (_implementation) _implementation->UnRegisterNotificationToken();
    }
    void UnRegisterNotificationMessage() override {
        if (_implementation) _implementation->UnRegisterNotificationMessage();
    }
    void SetUserId(const std::string& userId) override {
        if (_implementation) _implementation->SetUserId(userId);
    }
    void RefreshNotificationToken() override {
        if (_implementation) _implementation->RefreshNotificationToken();
    }
    void InitializeByContext(IContext& context) override {
        if (_implementation) _implementation->InitializeByContext(context);
    }
    void Release() override {
        if (_implementation) _implementation->Release();
    }
    void ReleaseByContext(IContext&) override {
        // Both callbacks go first, so that the provider no longer holds them when it is released.
        UnRegisterNotificationToken();
        UnRegisterNotificationMessage();
        Release();
    }

private:
    std::shared_ptr<INotificationService> _implementation;
};

}  // namespace QFN
