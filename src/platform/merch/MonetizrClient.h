#pragma once

// The merchandise service: its product pages, its order form and the orders it reports. On this machine the built-in
// server keeps the orders: an order is the method "merch.order" of the JSON channel, which charges the player's VIP
// coins on the server's ledger and answers the product's tag. Each order carries an id of the game's, so that a repeat
// after a lost answer is answered as the first and charged once.

#include <memory>
#include <string>

#include "base/Strings.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

namespace QFN {

class IRPCService;

/// The service's record of a product, as far as the game reads it.
struct MonetizrProduct {
    std::string Tag;
    /// The server's ledger entry of what the order charged; 0 when its answer named none.
    std::int64_t Entry = 0;
    /// That entry's signed record, encoded, which the saved game keeps for a server that loses it; empty when the
    /// answer carried none.
    Bytes Record;
};

/// Made by `InitializeMonetizr` and owned by the merchandise manager of the app context, which ends it with the
/// channel that it posts through. Main thread only.
class MonetizrClient : public Object {
public:
    [[nodiscard]] static std::unique_ptr<MonetizrClient> InitializeMonetizr(IRPCService* channel);

    void SetPlayerId(std::string playerId) { _playerId = std::move(playerId); }
    void SetAccessToken(std::string token) { _accessToken = std::move(token); }

    /// Opens the product page of the tag; a locked page shows the product but takes no order.
    void ShowProductForTag(const std::string& tag, bool locked);
    void CloseProductPage() { _shownTag.clear(); }
    [[nodiscard]] const std::string& ShownTag() const { return _shownTag; }
    [[nodiscard]] bool IsLocked() const { return _locked; }
    /// Whether the service's own interface is up.
    void SetUiVisible(bool visible) { _uiVisible = visible; }
    [[nodiscard]] bool IsUiVisible() const { return _uiVisible; }

    /// The order form's button: orders the product of the page that shows. Answers come on a later frame. An order that
    /// heard no answer is sent again once at once, and then again under the same id at the next order of that product,
    /// so that the player who tries again after an error is charged for one.
    void PlaceOrder();

    Signal<const MonetizrProduct&> OrderConfirmed;
    Signal<const std::string&> ErrorOccurred;

private:
    IRPCService* _channel = nullptr;
    std::string _playerId, _accessToken, _shownTag;
    bool _locked = false;
    bool _uiVisible = false;
    bool _ordering = false;
    /// The order that no answer settled, and its product's tag.
    std::string _unansweredId, _unansweredTag;

    void Send(std::string tag, std::string orderId, int triesLeft);
};

}  // namespace QFN
