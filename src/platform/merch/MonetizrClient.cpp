/*
 * Turns a press of the order button into a request on the JSON channel and reports the outcome
 * through two signals. PlaceOrder picks the order id, and Send posts it with a handler that sends
 * again, emits the error or confirms the product. The unanswered id and tag outlive a failed
 * order, which is how a later press can repeat it.
 */
#include "platform/merch/MonetizrClient.h"

#include "engine/system/Digest.h"
#include "net/json/IRPCService.h"

namespace QFN {
std::unique_ptr<MonetizrClient> MonetizrClient::InitializeMonetizr(IRPCService* channel) {
    auto client = std::make_unique<MonetizrClient>();
    client->_channel = channel;
    return client;
}

void MonetizrClient::ShowProductForTag(const std::string& tag, bool locked) {
    _shownTag = tag;
    _locked = locked;
}

void MonetizrClient::PlaceOrder() {
    if (_shownTag.empty() || _locked || _ordering) return;
    if (!_channel) return ErrorOccurred.Emit("The merchandise service is not connected");
    _ordering = true;
    std::string orderId = _unansweredTag == _shownTag ? _unansweredId : Digest::NewUuid();
    Send(_shownTag, std::move(orderId), 2);
}

void MonetizrClient::Send(std::string tag, std::string orderId, int triesLeft) {
    _unansweredId = orderId;
    _unansweredTag = tag;
    const auto answer = [this, tag, orderId, triesLeft](const RPCResponse& response) {
        // Starting from 2, the first undelivered answer sends again with 1 and the second falls
        // through to the error. _ordering stays true in between, so another press is ignored.
        if (!response.IsDelivered() && triesLeft > 1) return Send(tag, orderId, triesLeft - 1);
        _ordering = false;
        // A delivered error settles the order as well, so the next press gets a new id.
        if (response.IsDelivered()) _unansweredId = _unansweredTag = {};
        const Data* error = response.Result.Find("error");
        if (!response.IsDelivered() || error) {
            return ErrorOccurred.Emit(error ? error->ToText() : std::string("The order could not be sent"));
        }
        // Clears _shownTag, hence the confirmation below uses the captured tag.
        CloseProductPage();
        const Data* entry = response.Result.Find("entry");
        const Data* record = response.Result.Find("record");
        OrderConfirmed.Emit(MonetizrProduct{
            .Tag = tag,
            .Entry = entry && entry->IsInt() ? entry->AsInt() : 0,
            .Record = record && record->IsString() ? FromBase64(record->AsString()).value_or(Bytes()) : Bytes()});
    };
    _channel->AddRequest(
        {"merch.order",
         Data::Map{{"tag", tag}, {"order_id", orderId}, {"player_id", _playerId}, {"access_token", _accessToken}},
         Bind(this, answer)});
    _channel->ExecuteRequests();
}

}  // namespace QFN
