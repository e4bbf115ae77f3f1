#include "net/RpcComm.h"

#include "core/AppDefinesConverter.h"
#include "core/Util.h"
#include "core/log/BDebug.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"
#include "engine/system/Http.h"
#include "net/NetworkStatusManager.h"
#include "net/rpc/RpcSerializer.h"

namespace QFN {

RpcComm::RpcComm() {
    const Device& device = System<Device>();
    _payload.DModel = device.model;
    _payload.DName = device.name;
    _payload.SysMem = std::to_string(device.memoryMegabytes);
    _payload.Os = device.operatingSystem;
    _payload.Cpu = std::to_string(device.processorCount);
    _payload.CpuType = device.processorType;
    _payload.Tz = Util::GetTimeZone();
    _payload.TzOffset = Util::GetTimeZoneOffset();
    _payload.BuildNumber = CurrentBundleVersion::GetBuildCode();
    _payload.IsDebug = AppDefinesConverter::QfnDebug;
    // TODO(PlatformUtil): fill Platform, the Bundle fields, Country and AdvertisingId
    // TODO(LanguageHelper): fill Language with GetISOCodeFromSystemLanguage
}

void RpcComm::InitializeByContext(IContext& context) { context.Inject(_networkStatusSwitch); }

RPC::Batch::Payload RpcComm::GetPayload() {
    // TODO(MultiDevice): without an override, take GetUserId and GetDeviceId
    _payload.Uid = std::exchange(_userIdOverride, {});
    _payload.DeviceUid = std::exchange(_deviceIdOverride, {});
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
