#pragma once

#include "engine/scene/Template.h"

namespace QFN::ObjectUtils {

/// A copy of the template under `parent`. With `worldPositionStays` it lies where it would with no parent.
inline Node& Instantiate(const Template& original, Node* parent, bool worldPositionStays) {
    Node& copy = original.Instantiate(worldPositionStays ? nullptr : parent);
    if (worldPositionStays) copy.SetParent(parent, true);
    return copy;
}

template <class T>
T& Instantiate(const Template& original, Node* parent, bool worldPositionStays) {
    return Instantiate(original, parent, worldPositionStays).Require<T>();
}

}  // namespace QFN::ObjectUtils
