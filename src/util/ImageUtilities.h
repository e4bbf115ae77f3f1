#pragma once

#include <functional>

#include "base/Math.h"
#include "base/Strings.h"

// The size in pixels of a BMP, GIF, PNG or JPEG picture, from the first bytes of its file.
namespace QFN::ImageUtilities {

/// Throws when the format is unknown or the bytes end too early.
[[nodiscard]] Vec2 GetDimensions(ByteSpan bytes);

/// Fetches the bytes from `startRange` to `endRange`, both included; none on a failure.
using GetSomeBytes = std::function<Bytes(int startRange, int endRange)>;

/// Fetches a remote file a kilobyte at a time until its size is known. Zero when twelve were not enough.
[[nodiscard]] Vec2 GetWebDimensions(const GetSomeBytes& getSomeBytes);

}  // namespace QFN::ImageUtilities
