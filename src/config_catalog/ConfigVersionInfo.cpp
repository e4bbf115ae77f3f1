/*
 * Gives the members of ConfigVersionInfo their field numbers for the codec.
 */
#include "config_catalog/ConfigVersionInfo.h"

#include "codec/Table.h"

namespace RPC::Core {

QFN_FIELDS(ConfigVersionInfo, (1, Filename), (2, Hash), (3, Name), (4, Data));

}  // namespace RPC::Core
