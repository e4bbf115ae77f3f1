#pragma once

namespace QFN {

/// The badges of the store's offers on the HUD: the baskets ready to claim, and the tip jar to pick or to collect. The
/// HUD implements it, and the app registers it.
class IStoreBadges {
public:
    virtual ~IStoreBadges() = default;

    virtual void SetBasketBadge(int readyBaskets) = 0;
    /// 1 while the jar waits for the player, else nothing.
    virtual void SetTipJarBadge(bool shown) = 0;
};

}  // namespace QFN
