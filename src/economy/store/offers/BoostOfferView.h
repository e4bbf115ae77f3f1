#pragma once

#include <functional>

#include "assets/IAssetsManager.h"
#include "config_records/StoreRecords.h"
#include "engine/scene/Component.h"

namespace QFN {

class Button;
class Image;
class LocalizedTextPro;
struct Sprite;
class Text;

/// One booster pack of the store's config shown as its nine-pack: icon, name, description and price in coins. It only
/// reports the tap; whoever sets it up buys. It shows itself once its icon has loaded.
class IAPBoostOfferView : public Component {
public:
    static void Describe(TypeBuilder<IAPBoostOfferView>& type);

    void Setup(IAssetsManager& assetsManager, std::shared_ptr<const PBConfig::IAPStoreVirtualItemPackConfig> offer,
               std::function<void(const PBConfig::IAPStoreVirtualItemPackConfig&)> onOfferPurchasedClicked);
    void Hide();

private:
    void OnDestroy() override { _icon.Dispose(); }
    void ShowName();

    Ref<Image> _iconImage;
    Ref<LocalizedTextPro> _nameText;
    Ref<LocalizedTextPro> _descriptionText;
    Ref<Text> _priceText;
    Ref<Button> _buyButton;
    IAssetLoaded<Sprite> _icon;
    std::shared_ptr<const PBConfig::IAPStoreVirtualItemPackConfig> _offer;
    std::function<void(const PBConfig::IAPStoreVirtualItemPackConfig&)> _onClicked;
};

}  // namespace QFN
