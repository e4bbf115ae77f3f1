#include "platform/merch/MonetizrClient.h"

#include "account/json/IRPCService.h"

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
    const std::string tag = _shownTag;
    _channel->AddRequest(
        {"merch.order", Data::Map{{"tag", tag}, {"player_id", _playerId}, {"access_token", _accessToken}},
         Bind(this, [this, tag](const RPCResponse& response) {
             _ordering = false;
             const Data* error = response.Result.Find("error");
             if (!response.IsDelivered() || error) {
                 return ErrorOccurred.Emit(error ? error->ToText() : std::string("The order could not be sent"));
             }
             CloseProductPage();
             OrderConfirmed.Emit(MonetizrProduct{.Tag = tag});
         })});
    _channel->ExecuteRequests();
}

}  // namespace QFN
