#include "net/RpcComm.h"

#include "core/AppDefinesConverter.h"
#include "core/Util.h"
#include "core/device/MultiDevice.h"
#include "core/device/PlatformUtil.h"
#include "core/localization/LanguageHelper.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"
#include "engine/system/Http.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "rpc/RpcSerializer.h"

namespace QFN {

RpcComm::RpcComm() {
    const Device& device = System<Device>();
    _payload.DModel = device.model;
    _payload.DName = device.name;
    _payload.SysMem = std::to_string(device.memoryMegabytes);
    // The driver names itself but gives no ids.
    _payload.GDevice = _payload.GVendorId = "0";
    DescribeGraphics();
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
    PlatformUtil::RequestAdvertisingIdentifier(
        this, [this](const AdvertisingIdentifier& answer) { _payload.AdvertisingId = answer.id; });
}

void RpcComm::DescribeGraphics() {
    const Device& device = System<Device>();
    _payload.GName = device.graphicsDeviceName;
    _payload.GVendor = device.graphicsDeviceVendor;
    _payload.GDeviceVersion = device.graphicsDeviceVersion;
}

void RpcComm::InitializeByContext(IContext& context) { context.Inject(_networkStatusSwitch); }

RPC::Batch::Payload RpcComm::GetPayload() {
    // The window, and with it the driver, may open after the transport.
    if (_payload.GName.empty()) DescribeGraphics();
    _payload.Uid = _userIdOverride.empty() ? MultiDevice::GetUserId() : std::exchange(_userIdOverride, {});
    _payload.DeviceUid = _deviceIdOverride.empty() ? MultiDevice::GetDeviceId() : std::exchange(_deviceIdOverride, {});
    _payload.Time = fmt::to_string(Util::UnixLocalTimestamp());
    // The session that the server knows the device by is its key, which the transport keeps nowhere else.
    RPC::Batch::Payload payload = _payload;
    payload.Session = MultiDevice::GetDeviceKey();
    return payload;
}

Promise<RpcCommResponse> RpcComm::ExecuteRequest(Bytes bytes) {
    if (_serverUrl.empty()) {
        // Nothing is sent. The views that need a server ask the network status, so it tells them there is none.
        Promise<RpcCommResponse> missing;
        CallNextFrame(this, [this, missing] {
            _networkStatusSwitch->SwitchTo(false);
            missing.Reject(std::string(ServerUrlMissing));
        });
        return missing;
    }
    HttpRequest request{.url = _serverUrl + std::string(RpcSerializer::RpcServiceName),
                        .method = "PUT",
                        .body = std::move(bytes),
                        .timeoutSeconds = TimeoutSeconds};
    return System<Http>().Send(std::move(request)).response.Then(this, &RpcComm::Conclude);
}

RpcCommResponse RpcComm::Conclude(HttpResponse& response) {
    if (response.status == UnprovenStatus) {
        // The server is there, and refused the batch whole: the device's key does not prove the player it named.
        _networkStatusSwitch->SwitchTo(true);
        return {.ResponseStatus = RPC::Command::ResultType::Failure,
                .ErrorCode = RPC::Command::ServerError::ServerErrorAuthFailed};
    }
    _networkStatusSwitch->SwitchTo(response.IsSuccess());
    if (response.IsSuccess()) return {RPC::Command::ResultType::Success, std::move(response.body)};
    if (response.status >= 500) BDebug::LogError(LogCat::Rpc, "RpcComm error {}", response.error);
    return {};
}

}  // namespace QFN
