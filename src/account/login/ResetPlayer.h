#pragma once

namespace QFN::ResetPlayer {

/// Wipes the player from this device, opens the server's page that resets them there, and quits.
void Invoke();

}  // namespace QFN::ResetPlayer
