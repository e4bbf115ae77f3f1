#pragma once

#include "account/player/GameEventTypes.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "world/map/screen/MapFlow.h"
#include "world/passport/PassportModal.h"
#include "world/passport/PassportTabCityView.h"
#include "world/passport/PassportWonderItem.h"

namespace QFN {

class GenericModalFactory;
class IModalsBuilder;
class IScreensBuilder;
class IUIWalletManager;
class MapPlaceableManager;
class WalletManager;

class PassportTabCityController : public PassportTabController<PassportTabCityView> {
public:
    /// The texts of the reward pop-up after a claim.
    static constexpr std::string_view HeaderLocalisedId = "ANNOUNCEMENT_REWARD_TITLE";
    static constexpr std::string_view SubtitleLocalisedId = "LEVES_COMPLETED_FLOW_CELEBRATORY_NUMBER_TITLE";

    [[nodiscard]] const std::shared_ptr<ILocation>& Location() const { return _location; }
    void SetupLocation(std::shared_ptr<ILocation> location) { _location = std::move(location); }

    void CompleteButtonClickedHandler();
    void PreviewButtonClickedHandler();
    void RestoreButtonClickedHandler();
    void ClaimButtonClickedHandler();
    void DiscoverButtonClickedHandler(const MapPlaceablePtr& wonder);
    /// The OK of the pop-up that says a claim found no connection: the page stays, to claim again.
    void NoConnectionClickedHandler(int) {}

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void Close();
    /// The city of the page on show, else the one set up for the next showing.
    [[nodiscard]] std::shared_ptr<ILocation> PageCity() const;
    [[nodiscard]] bool IsCurrentCity(const ILocation& city) const;
    [[nodiscard]] bool OnMap() const;
    void ShowGlobe(const ILocation& city, std::optional<FlowType> flow);

    std::shared_ptr<ILocation> _location;
    Ref<IContext> _context;
    Service<IScreensManager> _screensManager;
    Service<IScreensBuilder> _screensBuilder;
    Service<IPlayerManager> _playerManager;
    Service<WalletManager> _walletManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<GenericModalFactory> _genericModalFactory;
    Service<IEventDispatcher> _eventDispatcher;
    Service<MapPlaceableManager> _mapPlaceableManager;
    Service<LocationManager> _locationManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<NotifierAggregator> _notifiers;
};

}  // namespace QFN
