#pragma once

#include "support/GameFixture.h"
#include "support/ServerProxy.h"

namespace QFN {

/// One account on two devices: two games, each on a data folder of its own, that take turns against one server behind
/// a proxy, and sign in to the same account. Device 0 plays on the fixture's own folder. A test kills a game, or has
/// the proxy kill one or the server when a named request has reached it.
class TwoDevices : public GameFixture {
protected:
    TwoDevices();
    ~TwoDevices() override;

    /// Quits the game in front and starts the device's, which signs in to the account on its first start.
    void UseDevice(int device);
    [[nodiscard]] int Device() const { return _device; }
    /// The player's id, which both devices share once signed in.
    [[nodiscard]] const std::string& Uid() const { return _uid; }

    /// Has the server carry out the next request that carries `name`, which `send` may send, and then kills the game
    /// before it hears the reply; steps the game until that has happened and starts the device again.
    void KillGameAfter(const std::string& name, const std::function<void()>& send = {});
    /// Kills the game at once, and starts the device again: what it wrote to its disk stays, and nothing that it
    /// would still send arrives.
    void KillGame();
    /// Steps the game until the armed fault has struck.
    void AwaitFault(std::string_view what);

    TemporaryFolder serverFolder, otherFolder;
    ServerProxy proxy{serverFolder.path, options.engine.contentDir};

private:
    /// What the device's disk held when its game was killed.
    void CopyDisk();
    /// Ends the killed game and puts back its disk.
    void Bury();
    [[nodiscard]] const Path& FolderOf(int device) const;

    int _device = -1;
    std::string _uid;
    std::array<bool, 2> _isSignedIn{};
    TemporaryFolder _disk;
};

}  // namespace QFN
