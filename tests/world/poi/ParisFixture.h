#pragma once

#include "account/player/IPlayerManager.h"
#include "support/PopupFixture.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"

namespace QFN {

/// The started game in Paris, with the levels up to the one named at construction won at Good.
class ParisFixture : public PopupFixture {
protected:
    explicit ParisFixture(int wonLevels) : _wonLevels(wonLevels) {}

    void SetUp() override {
        PopupFixture::SetUp();
        auto& cities = Resolve<LocationManager>();
        cities.InitStateOfLocation("paris");
        Resolve<IPlayerManager>().SetCurrentLocation("paris");
        WinParis(cities, Resolve<IPlayerManager>().Player(), 1, _wonLevels);
    }

private:
    int _wonLevels;
};

}  // namespace QFN
