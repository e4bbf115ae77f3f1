/*
 * Runs one whole game per test: the settings file is written, the game is built from the options,
 * and frames are stepped until a condition holds. Whatever resolves a service, steps frames or
 * asks for the backend uses the live game, so Launch or Start has to come first. After Quit, Start
 * builds a new game over the same data folder.
 */
#include "support/GameFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/Data.h"
#include "config/Config.h"
#include "config/IConfig.h"
#include "config/loading/ConfigDecoders.h"
#include "config/loading/ConfigResolvers.h"
#include "config_catalog/ConfigList.h"
#include "content/Yaml.h"
#include "content/configs/ConfigSources.h"
#include "core/commands/CommandQueues.h"
#include "engine/assets/AssetLibrary.h"
#include "net/TimeManager.h"
#include "server/StandInServer.h"

namespace QFN {

GameFixture::GameFixture() { options.engine.dataDir = dataFolder.path; }

GameFixture::~GameFixture() {
    // Quits before the check, so that errors logged during the shutdown fail the test too.
    Quit();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Takes the YAML through the config's own encoding and decoding: the records are parsed, their
// extends resolved, the result written to bytes and decoded into a resolver, which is added under
// the listing's key. A name that no config lists makes value() throw.
void GameFixture::ServeConfig(std::string_view name, std::string_view yaml, bool announce) {
    auto& config = dynamic_cast<Config&>(Resolve<IConfig>());
    const ConfigListing listing = ConfigListing::Find(name).value();
    const Data records = Content::ParseYaml(yaml, name);
    const auto resolver = MakeResolver(listing, listing.Key());
    resolver->Serve(DecodeConfig(listing, listing.Write(Content::ResolveExtends(records.AsMap()))));
    config.AddConfig(listing.Key(), resolver, true);
    if (announce) config.TriggerOnConfigUpdated();
}

void GameFixture::Launch() {
    // Where the game reads it: a file of the data folder moves to the config folder at the start, unless one is there.
    const std::filesystem::path config = options.engine.configDir, data = options.engine.dataDir;
    // With a config folder set and no settings file in either folder, the new file goes into the
    // config folder.
    const bool inData = config.empty() || (!exists(config / "settings.json") && exists(data / "settings.json"));
    const std::filesystem::path file = (inData ? data : config) / "settings.json";
    // A test that puts a pipe, a folder or a link there sees how the game takes it.
    if (const auto kind = symlink_status(file).type();
        kind == std::filesystem::file_type::not_found || kind == std::filesystem::file_type::regular) {
        std::stringstream text;
        if (std::ifstream stored(file); stored) text << stored.rdbuf();
        // A missing file, text that does not parse and JSON that is no map all end as an empty
        // map; from a readable map the other settings are kept.
        Data settings = Data::FromJson(text.str()).value_or(Data::Map{});
        if (!settings.IsMap()) settings = Data::Map{};
        settings.AsMap().insert_or_assign("TutorialEnabled", tutorialEnabled ? 1 : 0);
        if (!remindersEnabled) settings.AsMap().insert_or_assign("NotificationsOn", 0);
        std::ofstream(file) << settings.ToJson();
    }
    game.emplace(options);
    // The tests step the game's date by hand, back as well as forwards, and its server's with it.
    if (game->BuiltInServer()) Backend().Clock().FollowDateBack(true);
    if (startDate) Runtime::Current().ShiftDate(*startDate - Time::UnixNow());
}

void GameFixture::Start() {
    if (!game) Launch();
    Await("the end of the start-up", [this] { return !Resolve<ProgressCommandsManager>().IsRunning(); });
}

void GameFixture::Restart() {
    App().Restart();
    // The game still exists here, so Start launches nothing and only waits.
    Frames();
    Start();
}

Server::Backend& GameFixture::Backend() { return game->BuiltInServer()->GetBackend(); }

void GameFixture::GoToNoonOf(std::chrono::weekday day) {
    using namespace std::chrono;
    auto& clock = Resolve<TimeManager>();
    const DateTime now = clock.GetCurrentDateTime();
    const sys_days today = floor<days>(now);
    // The weekday difference wraps into 0 to 6 days, so the shift goes back only within the same
    // day. From Wednesday 15:00 to Monday it is 5 days less 3 hours, 421200 seconds; from
    // Wednesday 15:00 to Wednesday it is -10800.
    const double shift = TotalSeconds(today + (day - weekday(today)) + hours(12) - now);
    Runtime::Current().ShiftDate(shift);
    clock.SetLastServerTimeStamp(clock.LastServerTimeStamp() + shift);
}

std::vector<std::string> GameFixture::MissedSounds() const {
    std::vector<std::string> sounds;
    for (const std::string& missed : System<AssetLibrary>().MissedSpritesAndSounds())
        if (missed.starts_with("Sound ")) sounds.push_back(missed.substr(6));
    return sounds;
}

void GameFixture::Await(std::string_view what, const std::function<bool()>& condition, int patience) {
    for (int frame = 0; !condition(); ++frame) {
        // The condition is tested once more after the last allowed frame, and a patience of 0
        // tests it without stepping.
        if (frame == patience) throw std::runtime_error(fmt::format("Waited {} frames for {}", patience, what));
        Frames();
    }
}

void GameFixture::AwaitServer(std::string_view what, const std::function<bool()>& condition,
                              std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error(fmt::format("Waited {} s for {}", patience.count(), what));
        Frames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace QFN
