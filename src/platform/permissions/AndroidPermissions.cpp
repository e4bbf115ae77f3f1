/*
 * Carries a permission request from the game to the device and the answer back. The controller
 * adds a handler for each request and either asks at once or first has the manager show an
 * explanation. The plug-in returns the answer as JSON to OnRequestPermissionsResult, which emits
 * OnPermissionStatusChanged and so reaches the waiting handler. The manager finds or makes the
 * controller's node and turns its signals into pop-ups. BindPlugin has to run before an answer
 * arrives, because the plug-in drops answers when the live controller's node doesn't bear the name
 * it was given.
 */
#include "platform/permissions/AndroidPermissions.h"

#include "base/Data.h"
#include "core/context/AppInterfaces.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "log/BDebug.h"
#include "platform/permissions/DevicePermissions.h"
#include "ui/framework/actions/GenericModalFactory.h"

namespace QFN {

bool PermissionsPlugin::shouldShowRequestPermissionRationale(const std::string& permission) {
    return DevicePermissions::ShouldShowRationale(permission);
}

void PermissionsPlugin::requestPermission(const std::string& permission) {
    // Captures the permission's name only and looks the controller up when the answer comes, as
    // one captured here might be gone by then.
    DevicePermissions::Request(Owner::Forever(), permission, [permission](bool granted) {
        AndroidPermissionsController* controller = AndroidPermissionsController::Instance();
        if (!controller || controller->GetNode().name != _objectName) return;
        // A list even for one answer, since the receiver expects a JSON array. The two status
        // texts must match the keys in StatusOf.
        const Data answer = Data::List{
            Data::Map{{"permission", permission}, {"status", granted ? "PERMISSION_GRANTED" : "PERMISSION_DENIED"}}};
        controller->OnRequestPermissionsResult(answer.ToJson());
    });
}

void AndroidPermissionsController::Describe(TypeBuilder<AndroidPermissionsController>& type) {
    type.Extends<Component>();
}

// Any other text, the empty one included, gives UNKNOWN.
PermissionStatus AndroidPermissionsController::StatusOf(std::string_view text) {
    static const OrderedMap<std::string, PermissionStatus> permissionsDict{
        {"PERMISSION_DENIED", PermissionStatus::DENIED}, {"PERMISSION_GRANTED", PermissionStatus::GRANTED}};
    return permissionsDict.GetOr(text, PermissionStatus::UNKNOWN);
}

void AndroidPermissionsController::OnWake() { BindPlugin(); }

// The last controller bound is the live one. Binding the same one again, as the manager does after
// adding it, sets the same values.
void AndroidPermissionsController::BindPlugin() {
    _instance = this;
    PermissionsPlugin::Init(GetNode().name);
}

bool AndroidPermissionsController::HasPermission(const std::string& permission) const {
    return DevicePermissions::Has(permission);
}

// An exception counts as "no explanation needed": a request is then sent directly, and a denial is
// treated as final.
bool AndroidPermissionsController::ShouldShowRequestPermissionRationale(const std::string& permission) const {
    try {
        return PermissionsPlugin::shouldShowRequestPermissionRationale(permission);
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::General, "{}", error.what());
        return false;
    }
}

void AndroidPermissionsController::RequestPermission(const std::string& permission,
                                                     std::function<void(PermissionStatus)> onResponse) {
    // One handler a request, which ends with the first change of its permission's status.
    auto request = std::make_shared<int>(0);
    // The list keeps the token alive, and the handler lives as long as the token. That is why the
    // lambda takes only the raw pointer as a key: a shared copy inside it would keep the token
    // from ending.
    _pendingRequests.push_back(request);
    OnPermissionStatusChanged.Add(Owner(request), [this, permission, onResponse, key = request.get()](
                                                      const std::string& changed, PermissionStatus status) {
        // The signal reports changes of all permissions, so a request for the camera has to pass
        // over an answer about another one.
        if (changed != permission) return;
        // A denial that leaves no room for an explanation is a refusal for good. After DenyForGood
        // the stored value is 3, the rationale test wants 2, and the forbidden signal goes out;
        // after a plain Deny it is 2 and only `onResponse` hears of it.
        if (status == PermissionStatus::DENIED && !ShouldShowRequestPermissionRationale(permission))
            OnPermissionForbidden.Emit(permission);
        if (onResponse) onResponse(status);
        // Comes last, because it ends the handler that is running.
        std::erase_if(_pendingRequests, [key](const auto& pending) { return pending.get() == key; });
    });
    // Holds its own copy of the name, as it may run long after this method returns, when the
    // explanation is closed.
    const auto sendRequest = [permission] { PermissionsPlugin::requestPermission(permission); };
    if (ShouldShowRequestPermissionRationale(permission)) {
        // Nothing is asked until a listener calls `sendRequest`; the handler above waits until
        // then.
        OnShowPermissionRequestRationale.Emit(permission, sendRequest);
    } else {
        sendRequest();
    }
}

void AndroidPermissionsController::OnRequestPermissionsResult(const std::string& result) {
    const std::optional<Data> parsed = Data::FromJson(result);
    if (!parsed || !parsed->IsList()) return;
    for (const Data& entry : parsed->AsList()) {
        // Caught entry by entry, so one bad entry doesn't keep the later ones from being reported.
        try {
            const Data* permission = entry.IsMap() ? entry.Find("permission") : nullptr;
            if (!permission) continue;
            const Data* status = entry.Find("status");
            if (!status) continue;
            // A status that isn't a string is read as empty text and reported as UNKNOWN.
            OnPermissionStatusChanged.Emit(permission->AsString(),
                                           StatusOf(status->IsString() ? status->AsString() : std::string()));
        } catch (const std::exception& error) {
            BDebug::LogError(LogCat::General, "{}", error.what());
        }
    }
}

std::pair<std::string, std::string> AndroidPermissionsManager::TextIdsOf(std::string_view permission) {
    // For "android.permission.CAMERA" the last dot is at 18, the part is "CAMERA", and the title's
    // id is "PERMISSION_REQUEST_CAMERA_TITLE". A name without a dot is used whole.
    const size_t dot = permission.rfind('.');
    const std::string_view part = dot == std::string_view::npos ? permission : permission.substr(dot + 1);
    return {fmt::format("PERMISSION_REQUEST_{}_TITLE", part), fmt::format("PERMISSION_REQUEST_{}_DESCRIPTION", part)};
}

void AndroidPermissionsManager::InitializeByContext(IContext& context) {
    context.Inject(_genericModalFactory, _localization);
    // The node outlives restarts, and so this manager.
    if (!_controller) _controller = AndroidPermissionsController::Instance();
    if (!_controller) {
        Node& node = Node::Create(ObjectName);
        node.tag = std::string(AppWideState::PersistentTag);
        _controller = &node.Add<AndroidPermissionsController>();
        _controller->BindPlugin();
    }
    // Removed before it is added, so that initializing again doesn't attach the handler twice and
    // show two pop-ups.
    _controller->OnShowPermissionRequestRationale.Remove(this, &AndroidPermissionsManager::OnRationale);
    _controller->OnShowPermissionRequestRationale.Add(this, &AndroidPermissionsManager::OnRationale);
    _controller->OnPermissionForbidden.Remove(this, &AndroidPermissionsManager::OnForbidden);
    _controller->OnPermissionForbidden.Add(this, &AndroidPermissionsManager::OnForbidden);
}

// Takes back the handlers but leaves the node alive for the next manager to find through Instance.
void AndroidPermissionsManager::ReleaseByContext(IContext&) {
    if (!_controller) return;
    _controller->OnShowPermissionRequestRationale.Remove(this, &AndroidPermissionsManager::OnRationale);
    _controller->OnPermissionForbidden.Remove(this, &AndroidPermissionsManager::OnForbidden);
}

void AndroidPermissionsManager::OnRationale(const std::string& permission, const std::function<void()>& doRequest) {
    const auto [title, description] = TextIdsOf(permission);
    _genericModalFactory->ShowWithOkButton(_localization->getLocalizedText(title),
                                           _localization->getLocalizedText(description),
                                           // Whichever way the explanation is closed, the request that waited
                                           // for it is made: its caller waits for an answer.
                                           Bind(this, [doRequest](int) {
                                               if (doRequest) doRequest();
                                           }));
}

// The same text serves every permission, and no request follows.
void AndroidPermissionsManager::OnForbidden(const std::string&) {
    _genericModalFactory->ShowWithCloseButton(
        _localization->getLocalizedText("PERMISSION_REQUEST_FORBIDDEN_TITLE"),
        _localization->getLocalizedText("PERMISSION_REQUEST_FORBIDDEN_DESCRIPTION"));
}

}  // namespace QFN
