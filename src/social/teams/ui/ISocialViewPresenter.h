// The social pop-up's view, as its controller sees it.
#pragma once

#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

/// The root of the social pop-up's template; the presenter of its team views derives from it.
class ISocialViewPresenter : public ModalsViewPresenter {};

}  // namespace QFN
