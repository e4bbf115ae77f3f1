// The permissions that the game asks for itself, with its own explanation and refusal pop-ups.
#pragma once

#include <functional>
#include <string>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "core/context/IContext.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

class GenericModalFactory;
class ILocalizationManager;

QFN_ENUM(PermissionStatus, int, UNKNOWN = -1, DENIED = 0, GRANTED = 1);

/// The app's permission plug-in: "Init" names the object that hears its answers, "requestPermission" asks the system
/// and later sends that object the answer as a JSON array of {"permission", "status"}.
class PermissionsPlugin {
public:
    static constexpr auto ClassName = "com.quillfen.permissions.Util";

    static void Init(const std::string& objectName) { _objectName = objectName; }
    [[nodiscard]] static bool shouldShowRequestPermissionRationale(const std::string& permission);
    static void requestPermission(const std::string& permission);

private:
    static inline std::string _objectName;
};

/// Answers permission queries, asks for permissions through the plug-in and hears its answers. On a persistent node
/// that the permissions manager makes; `Instance` is the live one.
class AndroidPermissionsController : public Component {
public:
    using PermissionStatus = QFN::PermissionStatus;
    static constexpr auto CLASS_NAME = PermissionsPlugin::ClassName;

    static void Describe(TypeBuilder<AndroidPermissionsController>& type);

    [[nodiscard]] static AndroidPermissionsController* Instance() { return _instance.Get(); }
    [[nodiscard]] static PermissionStatus StatusOf(std::string_view text);

    /// Becomes the instance and names its node to the plug-in.
    void BindPlugin();

    [[nodiscard]] bool HasPermission(const std::string& permission) const;
    /// Asks, first with the explanation when the player refused before; `onResponse` gets the final status.
    void RequestPermission(const std::string& permission, std::function<void(PermissionStatus)> onResponse);
    [[nodiscard]] bool ShouldShowRequestPermissionRationale(const std::string& permission) const;
    /// The plug-in's answer.
    void OnRequestPermissionsResult(const std::string& result);

    Signal<const std::string&, PermissionStatus> OnPermissionStatusChanged;
    Signal<const std::string&> OnPermissionForbidden;
    /// The explanation should be shown; calling `doRequest` then asks.
    Signal<const std::string&, const std::function<void()>&> OnShowPermissionRequestRationale;

protected:
    void OnWake() override;

private:
    static inline Ref<AndroidPermissionsController> _instance;
    std::vector<std::shared_ptr<int>> _pendingRequests;
};

/// Makes the permissions' node once and shows the explanation and the refusal as pop-ups. In the global context.
class AndroidPermissionsManager : public ContextService {
public:
    static constexpr auto ObjectName = "AndroidPermissionsObject";

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// "PERMISSION_REQUEST_" + what follows the last dot of the name + "_TITLE", and the same with "_DESCRIPTION".
    [[nodiscard]] static std::pair<std::string, std::string> TextIdsOf(std::string_view permission);

private:
    void OnRationale(const std::string& permission, const std::function<void()>& doRequest);
    void OnForbidden(const std::string& permission);

    Service<GenericModalFactory> _genericModalFactory;
    Service<ILocalizationManager> _localization;
    Ref<AndroidPermissionsController> _controller;
};

}  // namespace QFN
