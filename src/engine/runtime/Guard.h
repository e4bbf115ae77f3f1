#pragma once

#include <exception>
#include <string_view>

#include "base/Log.h"

namespace QFN {

/// Runs game code from the engine: an exception is logged as a failure of `what`, and the frame goes on.
template <class F>
bool Guard(std::string_view what, F&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        Log::Exception("{} failed: {}", what, error.what());
        return false;
    }
}

}  // namespace QFN
