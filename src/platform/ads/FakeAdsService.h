#pragma once

#include "engine/runtime/Routine.h"
#include "platform/ads/IAdsManager.h"

namespace QFN {

class ICoroutineExecutor;

/// The parameters that the simulated service accepts.
class FakePlacementParams : public AdsPlacementParamsBase {
public:
    explicit FakePlacementParams(std::string currency) : _currency(std::move(currency)) {}

    [[nodiscard]] const std::string& Currency() const { return _currency; }

private:
    std::string _currency;
};

/// Stands in for the ads-mediation service where there is none: its placements play a fixed, timed sequence of
/// events. The app adds it to the ads manager in builds without ads.
class FakeAdsService : public IAdsService {
public:
    void Initialize(IContext& context) override { _context = &context; }
    /// Throws for parameters of any other kind.
    std::shared_ptr<IAdsPlacement> CreatePlacement(const std::string& name,
                                                   std::shared_ptr<const AdsPlacementParamsBase> adsParams) override;

private:
    IContext* _context = nullptr;
};

/// Always ready: a show reports loaded, started and shown over a second and a half, after two seconds of preparation
/// six times in ten. It never reports a reward or a dismissal, so only a dismissal from elsewhere ends a show.
class FakePlacement : public Object, public IAdsPlacement, public IAdsListener {
public:
    FakePlacement(std::string name, const FakePlacementParams& params, IContext& context);

    void Preload() override {}
    [[nodiscard]] bool IsReady() const override { return true; }
    [[nodiscard]] bool IsLoading() const override { return false; }
    void Hide() override {}
    void Destroy() override {}
    Promise<AdsRequestResultPtr> ShowAsync() override;
    [[nodiscard]] const std::string& Name() const override { return _name; }
    void UpdateParams(std::shared_ptr<const AdsPlacementParamsBase>) override {}
    [[nodiscard]] const std::string& Currency() const { return _currency; }

    void OnLoaded(IAdsPlacement*, AdsRequestResultPtr) override {}
    void OnStarted(IAdsPlacement*) override {}
    void OnShown(IAdsPlacement* placement, AdsRequestResultPtr result) override;
    void OnDismissed(IAdsPlacement* placement) override;
    void OnRewarded(IAdsPlacement*, std::string, double) override {}
    void OnPreLoading(IAdsPlacement*) override {}
    void OnPreLoadingFinished(IAdsPlacement*) override {}

private:
    Routine Preparation();
    Routine ShowSequence();

    std::string _name, _currency;
    IAdsManager* _adsManager = nullptr;
    IAdsListener* _adsListener = nullptr;
    ICoroutineExecutor* _coroutineExecutor = nullptr;
    std::optional<Promise<AdsRequestResultPtr>> _asyncInProgress;
};

}  // namespace QFN
