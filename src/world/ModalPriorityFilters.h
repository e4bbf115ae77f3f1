#pragma once

#include "ui/framework/modals/ModalPriorityFilter.h"

// The pop-ups that arriving at the globe, a city map or the mayor's map may show, in their order.
namespace QFN {

class GlobeModalPriorityFilter : public ModalPriorityFilter {
public:
    GlobeModalPriorityFilter() : ModalPriorityFilter(ScreenType::MainScreen) {}

private:
    void Initialize(SelectorPriorityHandler& root) override;
};

class MapModalPriorityFilter : public ModalPriorityFilter {
public:
    MapModalPriorityFilter() : ModalPriorityFilter(ScreenType::MapScreen) {}

private:
    void Initialize(SelectorPriorityHandler& root) override;
};

class MayorMapModalPriorityFilter : public ModalPriorityFilter {
public:
    MayorMapModalPriorityFilter() : ModalPriorityFilter(ScreenType::MayorScreen) {}

private:
    void Initialize(SelectorPriorityHandler& root) override;
};

}  // namespace QFN
