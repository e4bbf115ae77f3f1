/*
 * Fills a store card for one booster pack and passes a tap on its button to the callback given in
 * Setup. Texts and price are set at once, while the icon loads on its own and activates the node
 * when it arrives.
 */
#include "economy/store/offers/BoostOfferView.h"

#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

void IAPBoostOfferView::Describe(TypeBuilder<IAPBoostOfferView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_iconImage, _nameText, _descriptionText, _priceText, _buyButton);
}

void IAPBoostOfferView::Setup(
    IAssetsManager& assetsManager, std::shared_ptr<const PBConfig::IAPStoreVirtualItemPackConfig> offer,
    std::function<void(const PBConfig::IAPStoreVirtualItemPackConfig&)> onOfferPurchasedClicked) {
    _onClicked = std::move(onOfferPurchasedClicked);
    _offer = std::move(offer);
    // Without an offer the card's contents stay as they are, and the button's handler checks for
    // the offer as well.
    if (!_offer) return;
    assetsManager.LoadAsync<Sprite>(_offer->Icon, AssetLoadPriority::InQueue)
        .Then(this, [this](IAssetLoaded<Sprite> loaded) {
            // The loaded handle is kept as long as the image shows its sprite, so the old one is
            // released only when its successor is here.
            _icon.Dispose();
            _icon = std::move(loaded);
            _iconImage->sprite = _icon.Get();
            GetNode().SetActive(true);
            // Waking reads the text id again, so the count goes on once more.
            ShowName();
        });
    ShowName();
    _descriptionText->SetTextId(_offer->Description);
    // The offer is expected to hold a nine-pack priced in coins; without one no price shows.
    const auto nine = std::ranges::find(_offer->Packs, 9, &PBConfig::IAPStoreVirtualItemPackDescription::Amount);
    const int64_t* coins =
        nine != _offer->Packs.end() && nine->Price ? nine->Price->Currencies.Find("regular") : nullptr;
    _priceText->SetText(coins ? std::to_string(*coins) : "");
    ReplaceOnClick(_buyButton.Get(), this, [this] {
        if (_onClicked && _offer) _onClicked(*_offer);
    });
}

void IAPBoostOfferView::ShowName() {
    // Setting the id first writes the plain name again, so repeated calls give "Name x9" and not
    // "Name x9 x9". Needs _offer to be set.
    _nameText->SetTextId(_offer->Name);
    _nameText->GetText().SetText(_nameText->GetText().GetText() + " x9");
}

void IAPBoostOfferView::Hide() { GetNode().SetActive(false); }

}  // namespace QFN
