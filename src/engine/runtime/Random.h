#pragma once

#include "base/Random.h"
