/*
 * Plays a video ad's events on a timer instead of showing a video. The service needs its context
 * before it can make a placement, because each placement looks up the ads manager there. ShowAsync
 * adds the placement to that manager's listeners and starts a routine. The routine reports to the
 * manager, and OnShown or OnDismissed then settles the promise that the caller holds.
 */
#include "platform/ads/FakeAdsService.h"

#include "core/context/IContext.h"
#include "core/routines/CoroutineExecutor.h"
#include "util/SystemRandom.h"

namespace QFN {

std::shared_ptr<IAdsPlacement> FakeAdsService::CreatePlacement(
    const std::string& name, std::shared_ptr<const AdsPlacementParamsBase> adsParams) {
    if (!adsParams) throw std::invalid_argument("FakeAdsService needs params to create placement");
    const auto* params = dynamic_cast<const FakePlacementParams*>(adsParams.get());
    if (!params) {
        // Applied to a reference, typeid names the object's actual class rather than the base it
        // is held by.
        const AdsPlacementParamsBase& given = *adsParams;
        throw std::invalid_argument(fmt::format("Wrong placement params type {}", typeid(given).name()));
    }
    if (!_context) throw std::logic_error("FakeAdsService creates placements only once it is initialised");
    return std::make_shared<FakePlacement>(name, *params, *_context);
}

FakePlacement::FakePlacement(std::string name, const FakePlacementParams& params, IContext& context)
    : _name(std::move(name)), _currency(params.Currency()) {
    _adsManager = &context.Resolve<IAdsManager>();
    // Null when the manager does not also implement the listener interface; the routines then keep
    // their timing but report nothing.
    _adsListener = dynamic_cast<IAdsListener*>(_adsManager);
    _coroutineExecutor = context.TryResolve<ICoroutineExecutor>();
}

Promise<AdsRequestResultPtr> FakePlacement::ShowAsync() {
    // OnShown resolves the promise but keeps it, so further calls share it and start no second
    // routine until OnDismissed clears it.
    if (_asyncInProgress) return *_asyncInProgress;
    _asyncInProgress.emplace();
    _adsManager->AddListener(this);
    // A fresh generator for each show, as the simulation asks.
    const bool prepare = SystemRandom().Next(0, 10) < 6;
    Routine routine = prepare ? Preparation() : ShowSequence();
    if (_coroutineExecutor) {
        _coroutineExecutor->StartCoroutine(this, std::move(routine));
    } else {
        StartRoutine(this, std::move(routine));
    }
    return *_asyncInProgress;
}

Routine FakePlacement::Preparation() {
    if (_adsListener) _adsListener->OnPreLoading(this);
    co_await Seconds(1);
    co_await Seconds(1);
    if (_adsListener) _adsListener->OnPreLoadingFinished(this);
    co_await ShowSequence();
}

// Loaded comes 0.25 s after this routine starts, started at 0.5 s and shown at 1.5 s. After
// Preparation they come at 2.25, 2.5 and 3.5 s.
Routine FakePlacement::ShowSequence() {
    const auto result = std::make_shared<const BaseAdsRequest>(true);
    co_await Seconds(0.25);
    if (_adsListener) _adsListener->OnLoaded(this, result);
    co_await Seconds(0.25);
    if (_adsListener) _adsListener->OnStarted(this);
    co_await Seconds(1);
    if (_adsListener) _adsListener->OnShown(this, result);
}

void FakePlacement::OnShown(IAdsPlacement*, AdsRequestResultPtr result) {
    if (!_asyncInProgress) return;
    _adsManager->RemoveListener(this);
    _asyncInProgress->Resolve(std::move(result));
}

void FakePlacement::OnDismissed(IAdsPlacement*) {
    if (!_asyncInProgress) return;
    _asyncInProgress->Resolve(std::make_shared<const BaseAdsRequest>(false, "Dismissed"));
    _adsManager->RemoveListener(this);
    _asyncInProgress.reset();
}

}  // namespace QFN
