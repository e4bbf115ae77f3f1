#pragma once

// The road between the game and rewarded videos: services make placements, placements report what happens to a
// manager, and the manager passes each report on to every listener at the end of the frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Promise.h"

namespace QFN {

class IContext;

/// How a request to an ads service ended.
class IAdsRequestResult {
public:
    virtual ~IAdsRequestResult() = default;

    [[nodiscard]] virtual bool Success() const = 0;
    [[nodiscard]] virtual const std::string& Description() const = 0;
};

/// The one result of this system; its values are fixed at construction.
class BaseAdsRequest final : public IAdsRequestResult {
public:
    explicit BaseAdsRequest(bool success, std::string description = {})
        : _success(success), _description(std::move(description)) {}

    [[nodiscard]] bool Success() const override { return _success; }
    [[nodiscard]] const std::string& Description() const override { return _description; }

private:
    bool _success;
    std::string _description;
};

using AdsRequestResultPtr = std::shared_ptr<const IAdsRequestResult>;

/// What a service needs to make a placement. Each service accepts one kind.
class AdsPlacementParamsBase {
public:
    virtual ~AdsPlacementParamsBase() = default;
};

/// One slot of videos, made by a service. It reports its events to the ads manager that its service was given.
class IAdsPlacement {
public:
    virtual ~IAdsPlacement() = default;

    virtual void Preload() = 0;
    [[nodiscard]] virtual bool IsReady() const = 0;
    [[nodiscard]] virtual bool IsLoading() const = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    /// Whether the show started; how it ended arrives as listener events.
    virtual Promise<AdsRequestResultPtr> ShowAsync() = 0;
    [[nodiscard]] virtual const std::string& Name() const = 0;
    virtual void UpdateParams(std::shared_ptr<const AdsPlacementParamsBase> placementParams) = 0;
};

/// No placement of this system shows banners; the sizes are here for one that would.
class IAdsBannerPlacement {
public:
    virtual ~IAdsBannerPlacement() = default;

    [[nodiscard]] virtual std::vector<float> GetBannerWidths() const = 0;
    [[nodiscard]] virtual std::vector<float> GetBannerHeights() const = 0;
};

/// Hears the events of every placement; each listener compares the placement with the one it cares about.
class IAdsListener {
public:
    virtual ~IAdsListener() = default;

    virtual void OnLoaded(IAdsPlacement* placement, AdsRequestResultPtr result) = 0;
    virtual void OnStarted(IAdsPlacement* placement) = 0;
    virtual void OnShown(IAdsPlacement* placement, AdsRequestResultPtr result) = 0;
    virtual void OnDismissed(IAdsPlacement* placement) = 0;
    virtual void OnRewarded(IAdsPlacement* placement, std::string currency, double amount) = 0;
    virtual void OnPreLoading(IAdsPlacement* placement) = 0;
    virtual void OnPreLoadingFinished(IAdsPlacement* placement) = 0;
};

/// A listener that needs only some of the events.
class AdsListenerBase : public IAdsListener {
public:
    void OnLoaded(IAdsPlacement*, AdsRequestResultPtr) override {}
    void OnStarted(IAdsPlacement*) override {}
    void OnShown(IAdsPlacement*, AdsRequestResultPtr) override {}
    void OnDismissed(IAdsPlacement*) override {}
    void OnRewarded(IAdsPlacement*, std::string, double) override {}
    void OnPreLoading(IAdsPlacement*) override {}
    void OnPreLoadingFinished(IAdsPlacement*) override {}
};

/// Makes placements of one kind. Throws for parameters of another kind.
class IAdsService {
public:
    virtual ~IAdsService() = default;

    virtual void Initialize(IContext& context) = 0;
    virtual std::shared_ptr<IAdsPlacement> CreatePlacement(const std::string& name,
                                                           std::shared_ptr<const AdsPlacementParamsBase> adsParams) = 0;
};

/// Holds the services and passes every placement event to the listeners. It owns none of them.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    virtual void AddService(IAdsService* service) = 0;
    virtual void AddListener(IAdsListener* listener) = 0;
    virtual void RemoveListener(IAdsListener* listener) = 0;
    /// Gives every service a context of its own, in which `IAdsManager` is this manager, over `context`.
    virtual void Initialize(IContext& context) = 0;
    /// None without a service.
    virtual std::shared_ptr<IAdsPlacement> CreatePlacement(
        const std::string& name, std::shared_ptr<const AdsPlacementParamsBase> placementParams) = 0;
};

/// What a rewarded view was worth, for a report.
struct AnalyticsInfo {
    AnalyticsInfo(std::string rewardType, int rewardAmount, int videoRank, std::string placement)
        : RewardType(std::move(rewardType)),
          RewardAmount(rewardAmount),
          VideoRank(videoRank),
          Placement(std::move(placement)) {}

    std::string RewardType;
    int RewardAmount;
    int VideoRank;
    std::string Placement;
};

}  // namespace QFN
