#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Strings.h"
#include "engine/runtime/Promise.h"

namespace QFN {

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    OrderedMap<std::string, std::string> headers;
    Bytes body;
    /// For the whole transfer; 0 for no limit.
    double timeoutSeconds = 0;
    /// Gives up when connecting, or a pause in the data, takes this long.
    int stallSeconds = 30;
    size_t maxResponseBytes = 256 << 20;
    /// Takes the answer's bytes as they arrive, in place of the response's body, which then stays empty: a large
    /// download goes to a file without being held whole. False ends the transfer with a network error.
    std::function<bool(ByteSpan)> onData;

    /// A POST of URL-encoded fields.
    [[nodiscard]] static HttpRequest Form(std::string url, const OrderedMap<std::string, std::string>& fields);
};

struct HttpResponse {
    /// A whole answer arrived, with a status below 400.
    [[nodiscard]] bool IsSuccess() const { return error.empty(); }
    /// No whole answer arrived, as opposed to one with a failing status.
    [[nodiscard]] bool IsNetworkError() const { return status == 0; }

    int status = 0;
    Bytes body;
    std::string error;
};

/// A request under way. Copies share it, and dropping them does not end it.
class HttpTransfer {
public:
    /// From 0 to 1; 0 while the length is unknown.
    [[nodiscard]] float Progress() const;
    /// Ends it with a network error.
    void Abort();

    /// Always resolved, never rejected: a failure is a response with an error.
    Promise<HttpResponse> response;

private:
    friend class Http;
    std::shared_ptr<struct HttpTransferState> _state;
};

/// The HTTP and HTTPS client: a system of the runtime. It checks certificates, follows redirects, never blocks a real
/// window's frame and answers in the Results phase.
class Http : public Object {
public:
    Http();
    ~Http() override;

    HttpTransfer Send(HttpRequest request);

    /// Moves the transfers on, blocking for at most that long while some have not ended. Each frame does this by
    /// itself; call it to get the last requests out before quitting.
    void Advance(double patienceSeconds);

    /// In lockstep a frame waits this long for the transfers. A test of a stalled peer lowers it.
    double lockstepPatienceSeconds = 60;

    [[nodiscard]] static std::string Escape(std::string_view text);

private:
    void Pump();
    void Finish(const HttpTransfer& transfer);

    void* _multi;
    std::vector<HttpTransfer> _transfers;
};

}  // namespace QFN
