/*
 * Runs HTTP transfers through libcurl's multi interface, driven from the frame. Send builds an
 * HttpTransferState and queues it, and no bytes move until Advance. Each frame Pump calls Advance,
 * which moves bytes and sets `outcome` on what has ended, and then hands those to Finish, which
 * resolves the promise. The state is shared by every copy of an HttpTransfer, so the caller can
 * follow or abort a transfer that is still in the list.
 */
#include "engine/system/Http.h"

#include <curl/curl.h>

#include "engine/runtime/Runtime.h"

namespace QFN {

// libcurl keeps pointers to this object and to its request's body, so it must stay at one address
// while the transfer runs; it lives behind a shared_ptr.
struct HttpTransferState {
    explicit HttpTransferState(HttpRequest what) : request(std::move(what)) {
        for (const auto& [name, value] : request.headers) AddHeader(fmt::format("{}: {}", name, value));
        // A header without a value takes out the one that libcurl adds by itself, here the
        // "Expect: 100-continue" that makes a larger upload wait for the server's leave. It also
        // means the list is never empty below: appending then keeps the same first node, so the
        // Content-Type added after CURLOPT_HTTPHEADER is still sent.
        AddHeader("Expect:");
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
        // Keeps libcurl from using signals for its timeouts, which do not go with several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long{request.stallSeconds});
        // Less than one byte a second for `stallSeconds` counts as a stall.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long{request.stallSeconds});
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        // A proxy named in the environment cannot reach this machine's own ports.
        if (Contains(request.url, "://127.0.0.1") || Contains(request.url, "://localhost")) {
            curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost");
        }
        if (request.method == "GET") return;
        // Changes only the verb; the options below still make libcurl send a body, as for a PUT.
        if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // Without this libcurl would call the body a URL-encoded form.
        if (!request.headers.contains("Content-Type")) AddHeader("Content-Type: application/octet-stream");
        // The size is given because a body may hold zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        // libcurl does not copy these bytes; they stay alive in `request`. An empty body needs a
        // real pointer, since null would make libcurl ask a read callback for the data.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.empty() ? "" : AsText(request.body).data());
    }

    ~HttpTransferState() {
        // The handle goes before the header list that it refers to.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    void AddHeader(const std::string& line) { headers = curl_slist_append(headers, line.c_str()); }

    // Returning anything but `size` makes libcurl end the transfer with a write error. With a
    // limit of 100 and 90 received, a piece of 20 is refused whole.
    static size_t Receive(char* data, size_t, size_t size, void* self) {
        auto& state = *static_cast<HttpTransferState*>(self);
        if (static_cast<size_t>(state.received) + size > state.request.maxResponseBytes) return 0;
        if (state.request.onData) {
            if (!state.request.onData(ByteSpan(reinterpret_cast<const uint8_t*>(data), size))) return 0;
        } else {
            state.body.insert(state.body.end(), data, data + size);
        }
        // Counted for both ways of taking the data, so Progress works with `onData` too.
        state.received += size;
        return size;
    }

    HttpRequest request;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    Bytes body;
    int64_t received = 0;
    /// Set once it has ended: empty if a whole answer arrived.
    std::optional<std::string> outcome;
};

HttpRequest HttpRequest::Form(std::string url, const OrderedMap<std::string, std::string>& fields) {
    std::vector<std::string> pairs;
    // Names and values are escaped before joining, so an "&" or "=" inside one cannot split it: "a
    // b" with "x&y" becomes "a%20b=x%26y".
    for (const auto& [name, value] : fields) pairs.push_back(Http::Escape(name) + "=" + Http::Escape(value));
    return {.url = std::move(url),
            .method = "POST",
            .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
            .body = ToBytes(fmt::to_string(fmt::join(pairs, "&")))};
}

float HttpTransfer::Progress() const {
    // A transfer that failed is also at 1, as its response is resolved.
    if (!response.IsPending()) return 1;
    curl_off_t length = 0;
    if (_state) curl_easy_getinfo(_state->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // libcurl reports -1 for an unknown length.
    return length > 0 ? static_cast<float>(_state->received) / static_cast<float>(length) : 0;
}

void HttpTransfer::Abort() {
    // Only marks it; the promise is resolved by the next Pump. One that has already ended keeps
    // its outcome.
    if (_state && !_state->outcome) _state->outcome = "Request aborted";
}

Http::Http() : _multi(curl_multi_init()) { Runtime::Current().On(Phase::Results).Add(this, &Http::Pump); }

Http::~Http() {
    // Handles must leave the multi handle before it is cleaned up. Copies that callers hold may
    // keep the states alive beyond that.
    for (const HttpTransfer& transfer : _transfers) curl_multi_remove_handle(_multi, transfer._state->easy);
    curl_multi_cleanup(_multi);
}

HttpTransfer Http::Send(HttpRequest request) {
    HttpTransfer& transfer = _transfers.emplace_back();
    transfer._state = std::make_shared<HttpTransferState>(std::move(request));
    curl_multi_add_handle(_multi, transfer._state->easy);
    return transfer;
}

// Records outcomes but resolves no promise; that is left to Pump. With a patience of 0 it makes
// one pass and returns before the poll.
void Http::Advance(double patienceSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(patienceSeconds);
    const auto hasEnded = [](const HttpTransfer& transfer) { return transfer._state->outcome.has_value(); };
    while (!std::ranges::all_of(_transfers, hasEnded)) {
        int count = 0;
        curl_multi_perform(_multi, &count);
        while (const CURLMsg* message = curl_multi_info_read(_multi, &count)) {
            for (const HttpTransfer& transfer : _transfers) {
                // An aborted transfer may still get a message from libcurl, and its own outcome
                // stands.
                if (transfer._state->easy != message->easy_handle || hasEnded(transfer)) continue;
                transfer._state->outcome =
                    message->data.result == CURLE_OK ? "" : curl_easy_strerror(message->data.result);
            }
        }
        if (std::ranges::all_of(_transfers, hasEnded) || std::chrono::steady_clock::now() >= deadline) return;
        // Wakes early when a socket is ready, and after 5 ms at the latest, to look at the
        // deadline again.
        curl_multi_poll(_multi, nullptr, 0, 5, nullptr);
    }
}

void Http::Pump() {
    if (_transfers.empty()) return;
    Advance(Runtime::Current().lockstep ? lockstepPatienceSeconds : 0);
    // Walks a copy, because Finish erases from `_transfers`.
    for (const HttpTransfer& transfer : std::vector(_transfers)) {
        if (transfer._state->outcome) Finish(transfer);
    }
}

void Http::Finish(const HttpTransfer& transfer) {
    HttpTransferState& state = *transfer._state;
    curl_multi_remove_handle(_multi, state.easy);
    // `transfer` must not be an element of this list, or it would be gone before its promise is
    // resolved below.
    std::erase_if(_transfers, [&](const HttpTransfer& other) { return other._state == transfer._state; });

    HttpResponse response{.error = *state.outcome};
    // The status is filled in only for a whole answer, so 0 marks a network error. A 404 keeps its
    // status and body and gets an error as well.
    if (response.error.empty()) {
        long status = 0;
        curl_easy_getinfo(state.easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(state.body);
        if (status >= 400) response.error = fmt::format("HTTP status {}", status);
    }
    transfer.response.Resolve(std::move(response));
}

std::string Http::Escape(std::string_view text) {
    std::string escaped;
    // Goes byte by byte, so "é" in UTF-8 becomes "%C3%A9". The bytes are unsigned because
    // std::isalnum is undefined for negative values.
    for (const unsigned char c : text) {
        const bool isPlain = (c < 128 && std::isalnum(c)) || c == '-' || c == '.' || c == '_' || c == '~';
        escaped += isPlain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return escaped;
}

}  // namespace QFN
