// The driver's text commands.
#include "account/signin/SignInClients.h"
#include "app/AppController.h"
#include "app/GameOptions.h"
#include "config/IConfig.h"
#include "core/device/PlatformUtil.h"
#include "drive/Driver.h"
#include "economy/lives/LivesManager.h"
#include "engine/Engine.h"
#include "engine/animation/TweenState.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/ObjectCensus.h"
#include "engine/system/Window.h"
#include "level/GameController.h"
#include "match3/goals/GoalsSystem.h"
#include "net/TimeManager.h"
#include "platform/cloud/CloudPlatform.h"
#include "platform/helpdesk/HelpDeskService.h"
#include "platform/permissions/DevicePermissions.h"
#include "util/DateTime.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

/// One command line, and the answer being put together.
struct Request {
    [[nodiscard]] int Count(size_t index) const {
        const auto number = ParseNumber<int>(words.at(index));
        if (!number || *number < 0)
            throw DriverError(fmt::format("'{}' is not a whole number from 0 up", words[index]));
        return *number;
    }

    [[nodiscard]] float Number(size_t index) const {
        const auto number = ParseNumber<float>(words.at(index));
        if (!number || !std::isfinite(*number)) throw DriverError(fmt::format("'{}' is not a number", words[index]));
        return *number;
    }

    [[nodiscard]] Vec2 Point(size_t index) const {
        return {Number(index), Renderer::CanvasView().Size().y - Number(index + 1)};
    }

    /// The words from that one on, as they stand in the line, spaces and all.
    [[nodiscard]] std::string_view Rest(size_t index) const {
        const std::string_view word = words.at(index);
        return Trim(line.substr(static_cast<size_t>(word.data() - line.data())));
    }

    Driver& driver;
    std::string_view line;
    std::vector<std::string_view> words;
    Data::Map answer;
};

struct Command {
    /// The name, then one word for each argument.
    std::string_view usage;
    void (*run)(Request& request);
};

/// Straight to a level's screen, as its start pop-up's Play leads, and like Play only with a life left or infinite
/// lives running: the level's first move spends one.
/// As the first command, a command waits for the game to start, as the road's commands do.
IContext& AwaitStartUp(Request& r) {
    r.driver.Await("the end of the start-up", [&r] {
        const IContext* started = r.driver.road.Ready();
        return started && started->TryResolve<LivesManager>();
    });
    return r.driver.GetGame().App().Context();
}

/// Whether the map lets the player start the level: one of a city that is open, played before or the next to play,
/// as its marker takes a tap only then; or the city's first, which its map opens when it is first shown. A level that
/// is not known at all is left to the level's own refusal.
bool IsOpenToPlayer(IContext& context, std::string_view levelUid) {
    const auto config = context.Resolve<IConfig>().Get<FBConfig::LevelConfig>().Find(levelUid);
    if (!config) return true;
    auto& cities = context.Resolve<ILocationManager>();
    if (!cities.IsLocationUnlocked(config.LocationUid())) return false;
    cities.InitStateOfLocation(config.LocationUid());
    const auto city = cities.GetLocationByUid(config.LocationUid());
    if (city && city->GetFallbackLevelUid() == levelUid) return true;
    const LevelStatePtr state = cities.GetLevelState(levelUid);
    return state && state->StateType() == LevelStateType::AvailableToPlay;
}

void OpenLevel(Request& r) {
    IContext& context = AwaitStartUp(r);
    if (!context.Resolve<LivesManager>().CanPlayLevel())
        throw DriverError(
            fmt::format("No life left to play {}: lives come back with time, or with the refill that the "
                        "out-of-lives pop-up sells",
                        r.words[1]));
    if (!IsOpenToPlayer(context, r.words[1]))
        throw DriverError(
            fmt::format("{} is not open to the player: the map starts only a level played before or the "
                        "next one, in a city that is open",
                        r.words[1]));
    r.driver.level.Open(context, r.words[1]);
}

void AwaitVisible(Request& r, int patience) {
    r.driver.Await(r.words[1], [&] { return !r.driver.FindVisible(r.words[1]).empty(); }, patience);
}

/// On to noon of the day that many days after today, on the device and on the game's server clock alike; the built-in
/// server reads the device's. With the game put aside (`focus 0`), as a player who comes back after that long: the
/// game's own clocks stand still meanwhile, as they do in a paused window. With the game left open, its clocks run on
/// as long, and the delayed calls, tweens and waits that fall due by then are done.
void MoveDays(Request& r) {
    using namespace std::chrono;
    const int count = r.Count(1);
    if (count == 0) throw DriverError("The date moves on by one day at least");
    auto& clock = AwaitStartUp(r).Resolve<TimeManager>();
    const DateTime now = clock.GetCurrentDateTime();
    const double shift = TotalSeconds(floor<days>(now) + days(count) + hours(12) - now);
    Runtime& runtime = Runtime::Current();
    const bool away = r.driver.GetGame().GetEngine().IsPaused();
    if (away) {
        runtime.ShiftDate(shift);
    } else {
        // The device's date follows the real clock here.
        runtime.clocks.real += shift;
        runtime.clocks.now += shift;
    }
    clock.SetLastServerTimeStamp(clock.LastServerTimeStamp() + shift);
    // What falls due finds the date already moved on.
    if (!away) System<TweenSystem>().Elapse(shift);
    r.driver.Frames();
    r.answer["date"] = FormatDateTime(clock.GetCurrentDateTime());
}

/// With a booster up, as its button's tap leaves it, a tap on the tile that the bot would move first, as a player aims
/// a hammer; then the board is left to rest.
void TapCell(Request& r) {
    LevelPlayer& level = r.driver.level;
    level.AwaitRest();
    const Match3::Coords cell = level.PickMove().AffectedCoordinates().front();
    r.driver.Tap(LevelPlayer::PointOf(cell));
    level.AwaitRest();
    r.answer["cell"] = fmt::format("{},{}", cell.X, cell.Y);
}

void Move(Request& r, bool awaitRest, bool plain = false) {
    const Ref<GameController> game = &LevelPlayer::Game();
    r.answer["move"] = r.driver.level.Move(awaitRest, plain).ToString();
    if (!game) return;
    r.answer["movesLeft"] = game->RemainingMoves();
    r.answer["ended"] = game->GameEnded();
    r.answer["won"] = game->HasWon();
    Data::Map goals;
    for (const auto& [name, count] : game->GoalsSystem->GoalProgressLeft.ToNameDict()) goals[name] = count;
    r.answer["goalsLeft"] = std::move(goals);
}

/// Runs a way of the road; if it fails, keeps what the player saw then beside the saved game, for whoever looks into
/// it.
void Seen(Request& r, std::string_view what, const std::function<void()>& way) {
    try {
        way();
    } catch (const DriverError& error) {
        const Path shot = System<FileSystem>().PersistentFolder() / fmt::format("{}-{}.png", what, Time::Frame());
        r.driver.Shot(shot);
        throw DriverError(fmt::format("{} (seen in {})", error.what(), shot.string()));
    }
}

const Command Commands[] = {
    {"frames N", [](Request& r) { r.driver.Frames(r.Count(1)); }},
    {"tap NAME", [](Request& r) { r.driver.TapEnabled(r.words[1]); }},
    {"tap X Y", [](Request& r) { r.driver.Tap(r.Point(1)); }},
    {"drag X Y X Y", [](Request& r) { r.driver.Drag(r.Point(1), r.Point(3)); }},
    {"wheel X Y NOTCHES",
     [](Request& r) {
         System<Input>().Wheel(r.Point(1), r.Number(3));
         r.driver.Frames();
     }},
    {"back", [](Request& r) { r.driver.Back(); }},
    {"type TEXT...", [](Request& r) { r.driver.Type(r.Rest(1)); }},
    {"type-in NAME TEXT...", [](Request& r) { r.driver.Type(r.words[1], r.Rest(2)); }},
    {"key KEY", [](Request& r) { r.driver.Press(r.words[1]); }},
    {"days N", MoveDays},
    {"focus 0|1",
     [](Request& r) {
         // As the window tells it, so that the game is paused while away, as a phone pauses an app put aside.
         using Kind = WindowEvent::Kind;
         r.driver.GetGame().GetEngine().HandleWindowEvent({r.Count(1) != 0 ? Kind::FocusGained : Kind::FocusLost});
         r.driver.Frames();
     }},
    {"size WxH",
     [](Request& r) {
         // As the player drags the window's corner: the game lays itself out anew at its next frame.
         System<Window>().Resize(GameOptions::ParseSize(r.words[1]));
         r.driver.Frames();
     }},
    {"link URL", [](Request& r) { System<PlatformPlugin>().OpenUrl(std::string(r.words[1])); }},
    {"push ID TYPE ACTION PARAMS",
     [](Request& r) {
         System<CloudPlatform>().Deliver(
             {{"id", r.words[1]}, {"ty", r.words[2]}, {"action", r.words[3]}, {"actionparams", r.words[4]}});
     }},
    {"reply TICKET TEXT", [](Request& r) { System<HelpDeskService>().Reply(r.Count(1), r.words[2]); }},
    {"level UID", OpenLevel},
    {"move", [](Request& r) { Move(r, true); }},
    // As move, but back as soon as the game has taken the move, while its matches and falls still play.
    {"move-now", [](Request& r) { Move(r, false); }},
    // As move, but an ordinary move in place of the best one: a match of plain tiles away from the goals if the board
    // has one, as a player spends moves before the level's last.
    {"move-plain", [](Request& r) { Move(r, true, true); }},
    {"tap-cell", TapCell},
    // What the player enters when a sign-in service asks: an account and its password (which the account's first
    // sign-in chooses), or a code that a device signed in to it showed; "-" cancels the service's question, and "page"
    // leaves the question to the game's own page, to be typed into.
    {"sign-in NAME",
     [](Request& r) {
         const std::string_view name = r.words[1];
         if (name != "-" && name != "page")
             throw DriverError(fmt::format("Give the password of '{}', or sign in with a code (sign-in-code)", name));
         if (name == "page") return SignInClients::SetAccountChooser({});
         SignInClients::SetAccountChooser([](std::string_view) { return std::optional<SignInClients::Entry>(); });
     }},
    {"sign-in NAME PASSWORD",
     [](Request& r) {
         SignInClients::SetAccountChooser(
             [entry = SignInClients::Entry{std::string(r.words[1]), std::string(r.words[2])}](std::string_view) {
                 return std::optional(entry);
             });
     }},
    {"sign-in-code NAME CODE",
     [](Request& r) {
         SignInClients::SetAccountChooser(
             [entry = SignInClients::Entry{.account = std::string(r.words[1]), .code = std::string(r.words[2])}](
                 std::string_view) { return std::optional(entry); });
     }},
    // The player's answer when the system next asks for a permission (the camera's): allow, deny, or never (a
    // refusal with "don't ask again"). An answer already given stands until the game's data is cleared.
    {"permission ANSWER",
     [](Request& r) {
         const std::string_view answer = r.words[1];
         if (answer != "allow" && answer != "deny" && answer != "never")
             throw DriverError(fmt::format("'{}' is not allow, deny or never", answer));
         DevicePermissions::choice = answer == "allow"  ? PermissionChoice::Allow
                                     : answer == "deny" ? PermissionChoice::Deny
                                                        : PermissionChoice::DenyForGood;
     }},
    {"play-level", [](Request& r) { Seen(r, "road", [&r] { r.answer = r.driver.road.PlayLevel().AsMap(); }); }},
    {"leave", [](Request& r) { Seen(r, "road", [&r] { r.driver.road.Leave(); }); }},
    // As leave, but the pop-up of that template is left open in front, once met, and named in the answer.
    {"leave POPUP",
     [](Request& r) {
         Seen(r, "road", [&r] {
             if (std::string popup = r.driver.road.Leave(Road::Patience, r.words[1]); !popup.empty())
                 r.answer["stoppedAt"] = std::move(popup);
         });
     }},
    {"buttons",
     [](Request& r) {
         Data::List buttons;
         const float height = Renderer::CanvasView().Size().y;
         for (const Driver::Button& button : r.driver.Buttons())
             buttons.push_back(
                 Data::Map{{"path", button.path},
                           {"at", Data::List{std::lround(button.point.x), std::lround(height - button.point.y)}}});
         r.answer["buttons"] = std::move(buttons);
     }},
    {"explore DEPTH", [](Request& r) { r.answer = r.driver.Explore(r.Count(1)); }},
    {"until NAME", [](Request& r) { AwaitVisible(r, Driver::DefaultPatience); }},
    {"until NAME FRAMES", [](Request& r) { AwaitVisible(r, r.Count(2)); }},
    {"shot FILE.png", [](Request& r) { r.driver.Shot(r.words[1]); }},
    {"tree", [](Request& r) { r.answer["tree"] = r.driver.Tree(""); }},
    {"tree NAME", [](Request& r) { r.answer["tree"] = r.driver.Tree(r.words[1]); }},
    {"monkey FRAMES SEED",
     [](Request& r) {
         try {
             r.answer = r.driver.Monkey(r.Count(1), r.Count(2));
             r.answer["moves"] = r.answer["moves"].AsInt() + r.driver.CheckWayOut();
         } catch (const DriverError& error) {
             // What the player saw then, beside the saved game, for whoever looks into it.
             const Path shot = System<FileSystem>().PersistentFolder() / fmt::format("monkey-{}.png", Time::Frame());
             r.driver.Shot(shot);
             Path trail = shot;
             System<FileSystem>().Write(trail.replace_extension(".txt"),
                                        AsBytes(fmt::format("{}\n", fmt::join(r.driver.MonkeyTrail(), "\n"))));
             if (const std::string popup = Road::FrontPopup(); !popup.empty()) {
                 Path tree = shot;
                 System<FileSystem>().Write(tree.replace_extension(".json"), AsBytes(r.driver.Tree(popup).ToJson()));
             }
             throw DriverError(fmt::format("{} (seen in {}, the touches before it in {})", error.what(), shot.string(),
                                           trail.string()));
         }
         r.answer["checks"] = r.answer["checks"].AsInt() + 1;
     }},
    {"profile 0|1", [](Request& r) { r.driver.preparesFrames = r.Count(1) != 0; }},
    {"state", [](Request& r) { r.answer = r.driver.State().AsMap(); }},
    {"census 0|1", [](Request& r) { TrackLiveObjects(r.Count(1) != 0); }},
    {"census",
     [](Request& r) {
         Data::Map census;
         for (const auto& [type, count] : ObjectCensus()) census[type] = count;
         r.answer["census"] = std::move(census);
     }},
};

void Dispatch(Request& request) {
    for (const Command& command : Commands) {
        const auto pattern = Split(command.usage, ' ');
        if (request.words.empty() || pattern[0] != request.words[0]) continue;
        // A last argument that ends in "..." takes the rest of the line, however many words it has.
        const bool takesRest = pattern.back().ends_with("...");
        if (takesRest ? request.words.size() >= pattern.size() : request.words.size() == pattern.size())
            return command.run(request);
    }
    throw DriverError(
        fmt::format("The commands are: {}; quit", fmt::join(Commands | std::views::transform(&Command::usage), "; ")));
}

}  // namespace

Data Driver::Execute(std::string_view line) {
    Request request{*this, line, Split(line, ' ')};
    std::erase(request.words, "");
    try {
        if (HasQuit()) throw DriverError("The game has quit");
        if (Trim(line) == "quit") {
            _game = nullptr;
            _ownGame.reset();
        } else {
            Dispatch(request);
        }
    } catch (const std::exception& error) {
        return Data::Map{{"ok", false}, {"reason", error.what()}};
    }
    Data::Map answer{{"ok", true}};
    for (auto& [key, value] : request.answer) answer[key] = std::move(value);
    return answer;
}

}  // namespace QFN
