/*
 * Loads and shows one rewarded placement and reports its progress in a single status text. FetchAd
 * registers the panel with the ads manager, creates the placement named in the input field and
 * preloads it; ShowAd plays the placement that FetchAd stored. The listener callbacks overwrite
 * the same text, so only the latest step can be read. OnClose ends the registration that FetchAd
 * began.
 */
#include "app/debug/DebugAdsPanelController.h"

#include "app/debug/DebugScreenController.h"
#include "base/Log.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/InputField.h"
#include "platform/ads/AdMostService.h"
#include "platform/ads/FakeAdsService.h"
#include "platform/ads/VideoAdsPresenter.h"
#include "util/StringExtensions.h"

namespace QFN {
namespace {

// A missing result reads as a failure, so the callbacks need no null check of their own.
const char* Succeeded(const AdsRequestResultPtr& result) { return result && result->Success() ? "True" : "False"; }

std::string Description(const AdsRequestResultPtr& result) { return result ? result->Description() : ""; }

}  // namespace

void DebugAdsPanelController::Describe(TypeBuilder<DebugAdsPanelController>& type) {
    type.Extends<DebugPanelController>();
    type.Field("Status", &DebugAdsPanelController::Status_);
    QFN_MEMBERS(adId, ShowTestSuite, FetchAd, ShowAd, OnFetchSucceded, OnFetchFailed, OnVideoEnded);
}

void DebugAdsPanelController::OnClose() {
    // The manager was given a plain pointer to this panel, so the registration must not outlast
    // it.
    if (IAdsManager* ads = Screen().adsManager) ads->RemoveListener(this);
}

void DebugAdsPanelController::SetStatus(const std::string& status) { Status_->SetText(status); }

std::string DebugAdsPanelController::Status() const { return Status_->GetText(); }

void DebugAdsPanelController::ShowTestSuite() {
    // This device has no mediation service of its own, so there is no suite to open.
    Log::Info("Ads test suite for zone {}", TestSuiteZone);
}

void DebugAdsPanelController::FetchAd() {
    IAdsManager* ads = Screen().adsManager;
    if (ads) {
        // Taken off before it is added, so that repeated fetches do not pile up registrations of
        // the same panel.
        ads->RemoveListener(this);
        ads->AddListener(this);
        // The mediation takes its ad unit; the simulated service takes the reward's currency in its place.
        std::shared_ptr<const AdsPlacementParamsBase> params;
        if (VideoAdsPresenter::HasMediationSdk()) {
            params = std::make_shared<RewardedVideoAdParams>(GetStableHashCode(adId->GetText()),
                                                             AdsUtil::AdMobRewardedVideoUnits().front());
        } else {
            params = std::make_shared<FakePlacementParams>("regular");
        }
        _placement = ads->CreatePlacement(adId->GetText(), params);
        // The assignment above has already let go of the earlier placement, even when the new one
        // is null.
        if (_placement) _placement->Preload();
    }
    SetStatus("Fetch Ad");
}

void DebugAdsPanelController::ShowAd() {
    // Written before the call, so that a status set by a callback during ShowAsync is not
    // overwritten.
    SetStatus("Showing Ad");
    if (_placement) _placement->ShowAsync();
}

void DebugAdsPanelController::OnLoaded(IAdsPlacement*, AdsRequestResultPtr result) {
    SetStatus(fmt::format("OnLoaded Success: {} desc: {}", Succeeded(result), Description(result)));
}

void DebugAdsPanelController::OnShown(IAdsPlacement*, AdsRequestResultPtr result) {
    SetStatus(fmt::format("OnShown Success: {} desc: {}", Succeeded(result), Description(result)));
}

void DebugAdsPanelController::OnRewarded(IAdsPlacement*, std::string currency, double amount) {
    // Up to 15 significant digits without trailing zeros: 10.0 prints as 10 and 0.5 as 0.5.
    SetStatus(fmt::format("OnRewarded Currency: {} amount: {:.15g}", currency, amount));
}

}  // namespace QFN
