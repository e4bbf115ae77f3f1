#pragma once

#include "core/context/IContext.h"
#include "net/IRpcComm.h"

namespace QFN {

class INetworkStatusSwitch;
struct HttpResponse;

/// The HTTP transport of the command channel. It reports the outcome of each request to the network status. Owned by
/// the global context.
class RpcComm : public ContextService, public IRpcComm {
public:
    /// Ends with a slash. With none, no request is made, and each fails with `ServerUrlMissing`.
    static void SetServerUrl(std::string url) { _serverUrl = std::move(url); }
    [[nodiscard]] static const std::string& ServerUrl() { return _serverUrl; }
    /// Each applies to the next payload only.
    static void SetUserIdOverride(std::string userIdOverride) { _userIdOverride = std::move(userIdOverride); }
    static void SetDeviceIdOverride(std::string deviceIdOverride) { _deviceIdOverride = std::move(deviceIdOverride); }

    RpcComm();
    void InitializeByContext(IContext& context) override;

    [[nodiscard]] Promise<RpcCommResponse> ExecuteRequest(Bytes bytes) override;
    [[nodiscard]] RPC::Batch::Payload GetPayload() override;
    [[nodiscard]] PBString GetSessionId() const override { return _payload.Session; }
    void SetSessionId(PBString sessionId) { _payload.Session = std::move(sessionId); }

    double TimeoutSeconds = 10;

private:
    [[nodiscard]] RpcCommResponse Conclude(HttpResponse& response);
    void DescribeGraphics();

    static inline std::string _serverUrl, _userIdOverride, _deviceIdOverride;

    Service<INetworkStatusSwitch> _networkStatusSwitch;
    RPC::Batch::Payload _payload;
};

}  // namespace QFN
