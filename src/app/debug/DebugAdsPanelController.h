#pragma once

#include <memory>

#include "app/debug/DebugPanelController.h"
#include "platform/ads/IAdsManager.h"

namespace QFN {

class InputField;
class Text;

/// Loads a rewarded-video placement under a name of the tester's choice, shows it, and prints every callback of the
/// ads service as a status line.
class DebugAdsPanelController : public DebugPanelController, public IAdsListener {
public:
    /// The zone that the mediation service's test suite opens for.
    static constexpr std::string_view TestSuiteZone = "3d5c7a12-8e4b-4f6a-9c21-5b7e0d4f8a36";

    static void Describe(TypeBuilder<DebugAdsPanelController>& type);

    void OnInit() override { SetStatus("No Ad"); }
    void OnClose() override;
    void SetStatus(const std::string& status);
    void ShowTestSuite();
    void FetchAd();
    void ShowAd();
    void OnFetchSucceded() { SetStatus("Ad Ready"); }
    void OnFetchFailed() { SetStatus("Ad Fetch Failed"); }
    void OnVideoEnded() { SetStatus("Ad Ended"); }

    void OnLoaded(IAdsPlacement* placement, AdsRequestResultPtr result) override;
    void OnStarted(IAdsPlacement*) override { SetStatus("OnStarted"); }
    void OnShown(IAdsPlacement* placement, AdsRequestResultPtr result) override;
    void OnDismissed(IAdsPlacement*) override { SetStatus("OnDismissed"); }
    void OnRewarded(IAdsPlacement* placement, std::string currency, double amount) override;
    void OnPreLoading(IAdsPlacement*) override {}
    void OnPreLoadingFinished(IAdsPlacement*) override {}

    [[nodiscard]] std::string Status() const;

private:
    Ref<Text> Status_;
    Ref<InputField> adId;
    std::shared_ptr<IAdsPlacement> _placement;
};

}  // namespace QFN
