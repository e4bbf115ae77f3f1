#pragma once

#include <gmock/gmock.h>

#include <mutex>

#include "assets/AssetsManagerFactory.h"
#include "base/Log.h"
#include "core/context/ScopedContext.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/Engine.h"
#include "support/TestConfig.h"

namespace QFN {

/// A download host on a loopback port that can be told to misbehave.
class Host {
public:
    enum class Fault { None, Missing, CutOff, Damaged, Stalled };

    Host();
    ~Host();

    /// Returns the file's address.
    std::string Serve(const std::string& path, Bytes bytes);

    std::string address;
    /// Applies to this many of the next requests.
    std::atomic<int> faultsLeft = 0;
    std::atomic<Fault> fault = Fault::None;
    std::atomic<int> requests = 0;

private:
    struct Server;
    std::unique_ptr<Server> _server;
};

/// The asset services over the shipped content and a Host, without the rest of the game.
class AssetsFixture : public testing::Test, public Object {
protected:
    AssetsFixture();
    ~AssetsFixture() override { Stop(); }

    /// Builds the services anew, as a start of the game does; the data folder stays.
    void Start();
    void Stop();
    /// Serves a bundle that holds the text asset `asset`, and lists it in the server's index.
    BundleInfo Publish(const std::string& bundle, const std::string& asset, std::string_view text = "hello",
                       std::string_view dependencies = "[]");
    void Misbehave(Host::Fault fault, int requests);

    void Pass(double seconds) { engine.Step(static_cast<int>(seconds * 60)); }
    template <class T>
    Promise<T> Settle(Promise<T> promise) {
        for (int frame = 0; frame < 4000 && promise.IsPending(); ++frame) engine.Step();
        engine.Step(2);
        return promise;
    }
    /// The asset's text, or the error.
    std::string Fetch(const std::string& asset);
    [[nodiscard]] std::vector<Path> StoredBundles() const;

    Log::Capture log;
    Host host;
    Engine engine{{.contentDir = Engine::BuiltContentDir()}};
    std::shared_ptr<TestConfig> config = TestConfig::Shipped();
    CoroutineExecutor executor;
    ScopedContext context;
    AssetBundleConfig stack;

private:
    void MergeIndex();
};

}  // namespace QFN
