#include "net/RpcComm.h"

#include "core/AppDefinesConverter.h"
#include "core/Util.h"
#include "core/log/BDebug.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"
#include "engine/system/Http.h"
#include "net/NetworkStatusManager.h"
#include "net/rpc/RpcSerializer.h"
#include "platform/device/MultiDevice.h"
#include "platform/device/PlatformUtil.h"
#include "ui/localization/LanguageHelper.h"

namespace QFN {

RpcComm::RpcComm() {
    const Device& device = System<Device>();
    _payload.DModel = device.model;
    _payload.DName = device.name;
    _payload.SysMem = std::to_string(device.memoryMegabytes);
    // The engine asks the graphics driver nothing until it draws; the JSON channel describes it alike.
    _payload.GDevice = _payload.GVendorId = "0";
    _payload.GName = _payload.GVendor = _payload.GDeviceVersion = "";
    _payload.GMem = std::to_string(device.graphicsMemoryMegabytes);
    _payload.Os = device.operatingSystem;
    _payload.Cpu = std::to_string(device.processorCount);
    _payload.CpuType = device.processorType;
    _payload.Tz = Util::GetTimeZone();
    _payload.TzOffset = Util::GetTimeZoneOffset();
    _payload.BuildNumber = CurrentBundleVersion::GetBuildCode();
    _payload.IsDebug = AppDefinesConverter::QfnDebug;
    _payload.Platform = PlatformUtil::GetPlatform();
    _payload.BundleIdentifier = PlatformUtil::GetAppIdentifier();
    _payload.BundleVersion = PlatformUtil::GetAppVersion();
    _payload.BundleDisplayName = PlatformUtil::GetBundleDisplayName();
    _payload.Country = PlatformUtil::GetCurrentCountryCode();
    _payload.Language = LanguageHelper::GetISOCodeFromSystemLanguage();
}

void RpcComm::InitializeByContext(IContext& context) { context.Inject(_networkStatusSwitch); }

RPC::Batch::Payload RpcComm::GetPayload() {
    _payload.Uid = _userIdOverride.empty() ? MultiDevice::GetUserId() : std::exchange(_userIdOverride, {});
    _payload.DeviceUid = _deviceIdOverride.empty() ? MultiDevice::GetDeviceId() : std::exchange(_deviceIdOverride, {});
    _payload.Time = fmt::to_string(Util::UnixLocalTimestamp());
    return _payload;
}

Promise<RpcCommResponse> RpcComm::ExecuteRequest(Bytes bytes) {
    Promise<HttpResponse> response;
    if (_serverUrl.empty()) {
        CallNextFrame(this, [response] { response.Resolve({.error = "Server URL Is Missing"}); });
    } else {
        HttpRequest request{.url = _serverUrl + std::string(RpcSerializer::RpcServiceName),
                            .method = "PUT",
                            .body = std::move(bytes),
                            .timeoutSeconds = TimeoutSeconds};
        response = System<Http>().Send(std::move(request)).response;
    }
    return response.Then(this, &RpcComm::Conclude);
}

RpcCommResponse RpcComm::Conclude(HttpResponse& response) {
    _networkStatusSwitch->SwitchTo(response.IsSuccess());
    if (response.IsSuccess()) return {RPC::Command::ResultType::Success, std::move(response.body)};
    if (response.status >= 500) BDebug::LogError(LogCat::Rpc, "RpcComm error {}", response.error);
    return {};
}

}  // namespace QFN
