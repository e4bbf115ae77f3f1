#pragma once

#include "base/TypeName.h"
