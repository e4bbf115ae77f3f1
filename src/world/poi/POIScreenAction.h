#pragma once

#include "ui/framework/actions/ISimpleAction.h"

namespace QFN {

/// Opens the screen of a point of interest. Takes "entity". It has no name of its own.
class ShowPOIScreenAction : public ISimpleAction {
public:
    Promise<> Execute(IContext& context, const ActionParams& params) override;
};

}  // namespace QFN
