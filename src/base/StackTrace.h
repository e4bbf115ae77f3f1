#pragma once

#include <string>

namespace QFN {

/// The calls that led here, innermost first, one a line: "  at Name(arguments) (module+0x1c2f)", or "  at
/// module+0x1c2f" where the binary keeps no name for the function. The offset is the call's address in the module's
/// file, for `addr2line -e module`, and only a module's own file name is kept: the folder it lies in is the player's
/// business. Leaves out itself and the `skip` callers nearest it. Safe on any thread; it logs nothing.
[[nodiscard]] std::string CurrentStackTrace(int skip = 0, int maxFrames = 48);

/// For a listener of the log: the stack of the thread that writes the line, from the caller of `Log::Write` outwards,
/// since what lies between it and the listener is the same for every line.
[[nodiscard]] std::string LogWritersStackTrace();

}  // namespace QFN
