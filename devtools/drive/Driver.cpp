/*
 * Steps a game frame by frame and plays it through its input system, as a test or a text command
 * asks. A name is matched against the scene, narrowed to what the renderer draws, and turned into
 * a screen point that a tap can reach; the touch then goes to Input with frames stepped in
 * between. Frames is the one place where the game moves on, so waits, touches and keys all pass
 * through it, and it also times each frame and keeps the clock file. Monkey and Explore build on
 * these touches and rely on the road and level helpers to find the way back out. Failures surface
 * as DriverError.
 */
#include "drive/Driver.h"

#include <random>

#include "account/signin/SignInClients.h"
#include "base/Log.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/system/Device.h"
#include "engine/text/Text.h"
#include "engine/ui/Control.h"
#include "engine/ui/InputField.h"

namespace QFN {
namespace {

Rect Screen() { return Renderer::CanvasView().ScreenRect(); }
// Goes through the view that draws the node, so the results for nodes under different views can be
// compared with each other and with Screen().
Rect ScreenBounds(const Node& node) {
    return System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix());
}

// Matches the last part of the path against the node and the rest against its ancestors. The
// ancestors need not be adjacent: "Panel/close" fits a `close` three levels below `Panel`. Without
// a slash, npos + 1 wraps to 0 and the whole path is the name.
bool HasName(const Node& node, std::string_view path) {
    const size_t slash = path.rfind('/');
    if (node.name != path.substr(slash + 1)) return false;
    if (slash == path.npos) return true;
    for (const Node* outer = node.Parent(); outer; outer = outer->Parent()) {
        // An ancestor that fails does not end the search, since one further out may still fit the
        // rest of the path.
        if (HasName(*outer, path.substr(0, slash))) return true;
    }
    return false;
}

bool IsSeen(const DrawItem& item) {
    const Rect bounds = ScreenBounds(item.drawable->GetNode());
    // Half a pixel on each side gives a flat item some area to overlap with: a line from x 10 to x
    // 10 is tested as 9.5 to 10.5.
    const Rect padded = Rect::FromMinMax(bounds.Min() - 0.5f, bounds.Max() + 0.5f);
    return item.state.alpha > 0.01f && padded.Overlaps(item.state.clip) && padded.Overlaps(Screen());
}

// A node counts as seen through what is drawn inside it, so a panel without a picture of its own
// is found by its children.
bool HasSeenPart(const std::vector<DrawItem>& items, const Node& node) {
    return std::ranges::any_of(
        items, [&](const DrawItem& item) { return item.drawable->GetNode().IsInside(node) && IsSeen(item); });
}

Data Describe(Node& node) {
    Data description;
    description.Set("name", node.name);
    Text* text = node.Get<Text>();
    if (text) description.Set("text", text->GetText());
    // A node without a size gets no box, and the font's division by the height below has its own
    // guard, as a node may have a width alone.
    if (node.Size() != Vec2(0)) {
        const Rect bounds = ScreenBounds(node);
        // Turns the y axis over, for the answer counts from the top: on a screen 1000 high, a node
        // from y 100 to y 150 gets the top 850.
        description.Set("box", Data::List{std::lround(bounds.x), std::lround(Screen().height - bounds.Max().y),
                                          std::lround(bounds.width), std::lround(bounds.height)});
        // The size that its letters are drawn at, in pixels, after any shrinking to fit.
        if (text && node.Size().y > 0)
            description.Set("font",
                            std::round(double(text->ShownFontSize() * bounds.height / node.Size().y) * 10) / 10);
    }
    Data::List children;
    for (Node* child : node.Children()) {
        if (child->IsActiveInTree()) children.push_back(Describe(*child));
    }
    if (!children.empty()) description.Set("children", std::move(children));
    return description;
}

// Takes a copy because it sorts. The empty case must leave first, as the mean, the p99 and the max
// all need at least one value.
Data Summary(std::vector<float> milliseconds) {
    if (milliseconds.empty()) return {};
    std::ranges::sort(milliseconds);
    const auto rounded = [](double value) { return std::round(value * 1000) / 1000; };
    const double total = std::reduce(milliseconds.begin(), milliseconds.end(), 0.0);
    // The p99 index rounds down and stays below the size: 200 frames give index 198, the second
    // slowest, while 100 or fewer give the last one, the same as the max.
    return Data::Map{{"total", rounded(total)},
                     {"mean", rounded(total / milliseconds.size())},
                     {"p99", rounded(milliseconds[milliseconds.size() * 99 / 100])},
                     {"max", rounded(milliseconds.back())}};
}

}  // namespace

// The error count is taken before the game is made, so errors logged while it starts up count in
// State.
Driver::Driver(GameOptions options) : _errorsAtStart(Log::ErrorCount()) {
    // A tap that opens a sign-in on the way, as a menu's row or a pop-up's button that the road presses to get past
    // it, must not sign the player in with the account of this computer's user.
    SignInClients::SetAccountChooser([](std::string_view) { return std::optional<SignInClients::Entry>(); });
    // Read here because the next line moves the options away.
    const bool sound = options.sound;
    _game = &_ownGame.emplace(std::move(options));
    if (sound) System<AudioSystem>().OpenDevice();
    // Before the first frame, which is when the game first looks at the date.
    _clockFile = System<FileSystem>().PersistentFolder() / ClockFile;
    // A file that is absent, does not parse or holds no finite number leaves the date alone, and
    // so does a date already past: the clock is only ever shifted forward. With 1000 saved and 400
    // now, the shift is 600.
    const std::optional<Bytes> saved = System<FileSystem>().TryRead(_clockFile);
    const std::optional<double> date = saved ? ParseNumber<double>(AsText(*saved)) : std::nullopt;
    if (date && std::isfinite(*date) && *date > Time::UnixNow()) Runtime::Current().ShiftDate(*date - Time::UnixNow());
    // Writes at once, as _clockKeptUntil is still 0, so even a run that ends before its first
    // frame leaves a later date behind.
    KeepClock();
}

// _clockFile stays empty here, which turns KeepClock off and tells the destructor that the account
// chooser was not set by this driver.
Driver::Driver(Game& game) : _game(&game), _errorsAtStart(Log::ErrorCount()) {}

Driver::~Driver() {
    // The chooser is shared by the whole process, so a driver on somebody else's game must not
    // clear it.
    if (!_clockFile.empty()) SignInClients::SetAccountChooser({});
}

// A count of zero or less steps nothing, which Monkey uses for touches without a pause.
void Driver::Frames(int count, float realSeconds) {
    using Clock = std::chrono::steady_clock;
    while (count-- > 0) {
        const auto start = Clock::now();
        _game->GetEngine().Step(1, realSeconds);
        KeepClock();
        if (preparesFrames) System<Renderer>().Prepare();
        // The time covers the step, the clock file and, if asked for, the draw list. The list
        // grows until State takes it.
        _frameMilliseconds.push_back(std::chrono::duration<float, std::milli>(Clock::now() - start).count());
    }
}

// Writes a date ahead of the clock and then rests until the clock reaches it, so the disk is not
// touched at each frame. At 100 it writes 110 and next writes at 110; a run that ends at 103 is
// followed by one that starts from 110.
void Driver::KeepClock() {
    if (_clockFile.empty() || Time::UnixNow() < _clockKeptUntil) return;
    _clockKeptUntil = Time::UnixNow() + ClockLeadSeconds;
    System<FileSystem>().Replace(_clockFile, AsBytes(fmt::format("{:.3f}\n", _clockKeptUntil)));
}

// The condition is asked before any frame, so one that already holds costs nothing, and once more
// after the last. A patience of 3 means up to four questions and three frames.
void Driver::Await(std::string_view what, const std::function<bool()>& condition, int patience) {
    for (int frame = 0; !condition(); ++frame) {
        if (frame >= patience) throw DriverError(fmt::format("Waited {} frames in vain for {}", patience, what));
        Frames();
    }
}

void Driver::Idle(std::string_view what, const std::function<bool()>& condition, double patienceSeconds) {
    // The limit is in seconds of Time::Real, not in frames. The condition is asked before the
    // limit is checked, so one that comes true in the last frame still counts.
    for (const double end = Time::Real() + patienceSeconds; !condition();) {
        if (Time::Real() >= end) throw DriverError(fmt::format("Waited {} s in vain for {}", patienceSeconds, what));
        Frames(1, IdleFrameSeconds);
    }
}

// The nodes keep the order of the walk through the scene, which callers rely on when they take the
// first one; it says nothing about which lies in front.
std::vector<Node*> Driver::FindVisible(std::string_view name) const {
    std::vector<Node*> nodes;
    System<Scene>().Top().ForEachInTree(
        [&](Node& node) {
            if (HasName(node, name)) nodes.push_back(&node);
        },
        false);
    // Spares gathering the draw list when no name fits, as is common while a wait asks again at
    // each frame.
    if (nodes.empty()) return nodes;

    const std::vector<DrawItem>& items = System<Renderer>().Gather().items;
    std::erase_if(nodes, [&](const Node* node) { return !HasSeenPart(items, *node); });
    return nodes;
}

bool Driver::IsSeen(const Node& node) { return HasSeenPart(System<Renderer>().Gather().items, node); }

std::optional<Rect> Driver::Bounds(std::string_view name) const {
    const std::vector<Node*> nodes = FindVisible(name);
    if (nodes.empty()) return std::nullopt;
    return ScreenBounds(*nodes.front());
}

std::optional<Vec2> Driver::TapPoint(std::string_view name) const {
    // Fractions of the node's bounds, the centre first and then off it, so a node covered in its
    // middle can still be reached. A box at 100,200 of size 50 by 100 is tried at 125,250 and then
    // at 125,280.
    static constexpr std::array<Vec2, 5> Spots{{{0.5f, 0.5f}, {0.5f, 0.8f}, {0.5f, 0.2f}, {0.2f, 0.5f}, {0.8f, 0.5f}}};
    for (const Node* node : FindVisible(name)) {
        const Rect bounds = ScreenBounds(*node);
        // A button shrunk to nothing, as the ones a panel hides by scaling them down, takes no tap.
        if (bounds.Size().x <= 0 || bounds.Size().y <= 0) continue;
        // The part on screen counts too, as of a card that a list has half scrolled away.
        std::vector<Vec2> points;
        for (const Vec2 spot : Spots) points.push_back(bounds.Min() + bounds.Size() * spot);
        points.push_back(Intersection(bounds, Screen()).Center());
        for (const Vec2 point : points) {
            if (!Screen().Contains(point)) continue;
            // With nothing in the way, a tap reaches what listens to gestures, such as the map's items.
            const Node* hit = UiEvents::HitTest(point);
            if (!hit || hit->IsInside(*node)) return point;
            // Something else was hit, but the tap still counts if the control that takes it holds
            // both that thing and the named node. A label inside a button is reached this way
            // although the button's icon lies over it.
            if (const Node* target = UiEvents::TapTarget(point);
                target && node->IsInside(*target) && hit->IsInside(*target))
                return point;
        }
    }
    return std::nullopt;
}

// With no reachable point the check is skipped, and Tap below throws with the reason. A target
// without a Control passes, as there is nothing to be switched off.
void Driver::TapEnabled(std::string_view name) {
    // A control that is switched off takes the finger and does nothing.
    if (const auto point = TapPoint(name)) {
        const Node* target = UiEvents::TapTarget(*point);
        if (const auto* control = target ? target->Get<Control>() : nullptr; control && !control->CanInteract())
            throw DriverError(fmt::format("{} cannot be pressed now: {} is switched off", name, target->Path()));
    }
    Tap(name);
}

// Tells why a tap fails: either nothing of that name is visible, or something lies over the centre
// of the first such node.
void Driver::Tap(std::string_view name) {
    if (const auto point = TapPoint(name)) return Tap(*point);
    const std::vector<Node*> nodes = FindVisible(name);
    if (nodes.empty()) throw DriverError(fmt::format("No node named {} is visible", name));
    const Node* cover = UiEvents::HitTest(ScreenBounds(*nodes.front()).Center());
    throw DriverError(fmt::format("{} is covered by {}", name, cover ? cover->Path() : "the screen's edge"));
}

// A drag that goes nowhere: no move is sent, and the finger goes down and up over three frames.
void Driver::Tap(Vec2 point) { Drag(point, point, 1); }

// Takes `frames` + 2 frames in all, as the press and the release each get one of their own.
void Driver::Drag(Vec2 from, Vec2 to, int frames) {
    Input& input = System<Input>();
    input.PointerDown(from);
    Frames();
    for (int frame = 1; frame <= frames; ++frame) {
        // The fraction ends at exactly 1, so the finger is at `to` before it lifts. The cast keeps
        // the division from being done in whole numbers, which would give 0 until the last step.
        if (from != to) input.PointerMove(Lerp(from, to, static_cast<float>(frame) / frames));
        Frames();
    }
    input.PointerUp(to);
    Frames();
}

void Driver::Back() {
    System<Input>().Back();
    Frames();
}

void Driver::Type(std::string_view text) {
    if (!System<UiEvents>().Focus()) throw DriverError("Nothing has the keyboard's focus");
    System<Input>().Type(std::string(text));
    Frames();
}

void Driver::Type(std::string_view field, std::string_view text) {
    Tap(field);
    const auto* input = FindVisible(field).front()->Get<InputField>();
    if (!input) throw DriverError(fmt::format("{} is not a text field", field));
    // As a player clears it: to the end, then back over every character.
    const auto characters = std::ranges::count_if(input->GetText(), [](char byte) { return (byte & 0xC0) != 0x80; });
    // The tap may have put the caret in the middle of the text, where backspaces would miss what
    // follows it.
    if (characters > 0) Press("end");
    for (int index = 0; index < characters; ++index) Press("backspace");
    Type(text);
}

void Driver::Press(std::string_view key) {
    static constexpr std::pair<std::string_view, WindowEvent::Kind> Keys[] = {
        {"enter", WindowEvent::Kind::Enter},   {"backspace", WindowEvent::Kind::Backspace},
        {"delete", WindowEvent::Kind::Delete}, {"left", WindowEvent::Kind::Left},
        {"right", WindowEvent::Kind::Right},   {"home", WindowEvent::Kind::Home},
        {"end", WindowEvent::Kind::End}};
    const auto found = std::ranges::find(Keys, key, &std::pair<std::string_view, WindowEvent::Kind>::first);
    // An unknown key is reported before the focus is looked at, with the list taken from the table
    // above so that the two agree.
    if (found == std::end(Keys))
        throw DriverError(fmt::format("The keys are: {}", fmt::join(Keys | std::views::keys, ", ")));
    if (!System<UiEvents>().Focus()) throw DriverError("Nothing has the keyboard's focus");
    System<Input>().Post({.kind = found->second});
    Frames();
}

Data::Map Driver::Monkey(int frames, uint64_t seed) {
    // Each choice below draws from this one generator, so adding, dropping or reordering a draw
    // changes what an old seed plays.
    std::mt19937_64 random(seed);
    const auto below = [&](size_t limit) { return static_cast<int>(random() % limit); };
    // Braces evaluate from left to right, so x is drawn before y with any compiler.
    const auto anywhere = [&] { return Vec2{below(Screen().width), below(Screen().height)}; };
    // Blind taps seldom meet a small button, so half of them aim at something that takes input.
    const auto atSomething = [&] {
        // One random point is in the list from the start, so `below` is not given 0 when nothing
        // on screen takes input.
        std::vector<Vec2> targets{anywhere()};
        for (const DrawItem& item : System<Renderer>().Gather().items) {
            // Items that do not block input get a point off the screen, which the next line drops.
            const Vec2 middle = item.drawable->blocksInput ? ScreenBounds(item.drawable->GetNode()).Center() : Vec2(-1);
            if (Screen().Contains(middle)) targets.push_back(middle);
        }
        return targets[below(targets.size())];
    };
    // Counted from here, so errors from before the monkey do not stop it.
    const int errors = Log::ErrorCount();
    const auto expectNoError = [&] {
        if (Log::ErrorCount() != errors)
            throw DriverError(fmt::format("An error line was logged by frame {}, with seed {}", Time::Frame(), seed));
    };
    int checks = 0, moves = 0;
    const int64_t end = Time::Frame() + frames;
    // Between touches 0 to 14 frames pass. The end is looked at only here, so the last touch or
    // check may run past it.
    for (int64_t nextCheck = Time::Frame() + MonkeyCheckFrames; Time::Frame() < end; Frames(below(15))) {
        if (Time::Frame() >= nextCheck) {
            _monkeyTrail.push_back(fmt::format("{} the way out is checked", Time::Frame()));
            moves += CheckWayOut();
            expectNoError();
            ++checks;
            // Counted anew from the end of the check, as the check itself takes many frames.
            nextCheck = Time::Frame() + MonkeyCheckFrames;
        }
        // Of 100 choices, 0 to 24 are aimed taps, 25 to 49 blind taps, 50 to 84 short swipes, 85
        // to 96 long drags and 97 to 99 the back button.
        const int choice = below(100);
        const Vec2 point = choice < 25 ? atSomething() : anywhere();
        const Node* met = UiEvents::HitTest(point);
        Data::Map seen = road.Describe();
        // Written before the touch, so the trail already holds the touch that makes something
        // throw, with the node as it was before it changed.
        _monkeyTrail.push_back(fmt::format("{} {} {} lives {}: {} at {:.0f},{:.0f} on {}", Time::Frame(),
                                           seen["screen"].ToJson(), seen["modal"].ToJson(), seen["lives"].ToJson(),
                                           choice < 50   ? "tap"
                                           : choice < 97 ? "drag"
                                                         : "back",
                                           point.x, point.y, met ? met->Path() : "nothing"));
        if (_monkeyTrail.size() > MonkeyTrailLength) _monkeyTrail.pop_front();
        if (choice < 50) {
            Tap(point);
        } else if (choice < 85) {
            static constexpr std::array<Vec2, 4> Ways{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
            // A straight swipe of a ninth of the screen's width: 120 pixels on a screen 1080 wide.
            Drag(point, point + Ways[below(Ways.size())] * Screen().width / 9.0f, 3);
        } else if (choice < 97) {
            // Drawn on a line of its own because the order in which a call's arguments are
            // evaluated is not fixed, and the seed would then play differently from one compiler
            // to another.
            const int duration = 2 + below(20);
            Drag(point, anywhere(), duration);
        } else {
            Back();
        }
        expectNoError();
    }
    return {{"checks", checks}, {"moves", moves}};
}

bool Driver::CheckWayOut() {
    // What the last touch opened has come in.
    Frames(40);
    // Asked before the move and kept, since the move may end the level and Leave takes the game
    // away from it.
    const bool awaitsMove = road.AwaitsMove();
    if (awaitsMove) level.Move();
    road.Leave();
    return awaitsMove;
}

void Driver::Shot(const Path& file) {
    Bitmap picture = System<Renderer>().Screenshot();
    // A screen shows no alpha: what a translucent veil leaves of it there would make the picture look washed out.
    if (picture.channels == 4) {
        // Every fourth byte, at 3, 7, 11 and so on, is a pixel's alpha.
        for (size_t alpha = 3; alpha < picture.pixels.size(); alpha += 4) picture.pixels[alpha] = 255;
    }
    System<FileSystem>().Write(file, picture.EncodePng());
}

std::vector<Driver::Button> Driver::Buttons() const {
    std::vector<Button> buttons;
    std::set<const Node*> found;
    for (const DrawItem& item : System<Renderer>().Gather().items) {
        // The qualifier is needed: inside the class, Driver::IsSeen hides the function of the same
        // name that takes a draw item.
        if (!QFN::IsSeen(item)) continue;
        // Cut to the screen and the item's clip, so that the centre lies on the part that shows,
        // as with a row half scrolled out of its list.
        const Rect shown =
            Intersection(Intersection(ScreenBounds(item.drawable->GetNode()), Screen()), item.state.clip);
        const Node* target = UiEvents::TapTarget(shown.Center());
        // A button's picture and its label lead to the same target; the first of them to be met
        // gives the point.
        if (!target || !found.insert(target).second) continue;
        // The path from the top of the scene, which is nameless.
        buttons.push_back({target->Path().substr(1), shown.Center()});
    }
    return buttons;
}

Data::Map Driver::Explore(int depth) {
    using Way = std::vector<Button>;
    const auto where = [&] {
        const Data::Map seen = road.Describe();
        return fmt::format("{} {}", seen.at("screen").AsString(), seen.at("modal").AsString());
    };
    // A place is a screen and its pop-up with the buttons that it shows, as a pop-up's tabs differ.
    const auto place = [&](const std::vector<Button>& buttons) {
        // A set, so the same buttons drawn in another order still make the same place.
        std::set<std::string> paths;
        for (const Button& button : buttons) paths.insert(button.path);
        return fmt::format("{}: {}", where(), fmt::join(paths, " "));
    };
    const auto describe = [](const Way& way) {
        return fmt::format("{}", fmt::join(way | std::views::transform(&Button::path), " > "));
    };

    // Home is whatever Leave leads to here, and goHome compares with it later. A failure at this
    // point goes to the caller, as there is nothing to explore from.
    road.Leave();
    const std::string start = where();
    // A way may end on the globe, or on the map of another city: the bottom bar's home button brings the map back.
    const auto goHome = [&] {
        road.Leave();
        // TapPoint is asked first so that a missing home button ends the loop quietly instead of
        // throwing. Two tries at most keep it from going round for ever.
        for (int tries = 0; tries < 2 && where() != start && TapPoint("bottomBar/home"); ++tries) {
            Tap("bottomBar/home");
            road.Leave();
        }
    };
    std::set<std::string> places, reached{start};
    std::deque<Way> pending;
    std::vector<Button> home = Buttons();
    places.insert(place(home));
    for (const Button& button : home) pending.push_back({button});
    Data::List stuck;
    size_t ways = 0;
    // Ways are taken from the front and added at the back, so all ways of one tap come before
    // those of two, and a place is first looked into by one of its shortest ways.
    for (; !pending.empty() && ways < ExploreMostWays; ++ways) {
        const Way way = std::move(pending.front());
        pending.pop_front();
        try {
            std::vector<Button> before;
            for (const Button& button : way) {
                // Compares addresses to find the last tap of the way, since the same button may
                // occur in it twice. `before` is what was on screen just ahead of that tap.
                if (&button == &way.back()) before = Buttons();
                Tap(button.point);
                Frames(ExploreSettleFrames);
            }
            reached.insert(where());
            const std::vector<Button> after = Buttons();
            // The depth is tested first, so a way of full length adds nothing. With a depth of 1
            // only the buttons at home are tapped.
            if (std::ssize(way) < depth && places.insert(place(after)).second) {
                std::set<std::string> old;
                for (const Button& button : before) old.insert(button.path);
                for (const Button& button : after) {
                    // Buttons that were there before the tap, such as a bar that stays in place,
                    // are left to the shorter way that led there; otherwise each would be walked
                    // again from every place.
                    if (old.contains(button.path)) continue;
                    Way next = way;
                    next.push_back(button);
                    pending.push_back(std::move(next));
                }
            }
        } catch (const DriverError& error) {
            stuck.push_back(fmt::format("{}: {}", describe(way), error.what()));
        }
        // Stands apart from the walk's own try, so the way home is taken after a failed walk too
        // and the next way starts from there.
        try {
            goHome();
        } catch (const DriverError& error) {
            stuck.push_back(fmt::format("{}, on the way home: {}", describe(way), error.what()));
        }
    }
    // A "left" above zero means that the limit on ways was reached with some still waiting.
    return {{"ways", static_cast<int64_t>(ways)},
            {"left", static_cast<int64_t>(pending.size())},
            {"reached", Data::List(reached.begin(), reached.end())},
            {"stuck", std::move(stuck)}};
}

Data Driver::Tree(std::string_view name) const {
    Data::List trees;
    // An empty name stands for the whole scene, root by root. Hidden nodes are then listed too as
    // long as they are active, while a name finds only what can be seen.
    for (Node* root : name.empty() ? System<Scene>().Roots() : FindVisible(name)) {
        if (root->IsActiveInTree()) trees.push_back(Describe(*root));
    }
    return trees;
}

Data Driver::State() {
    Renderer& renderer = System<Renderer>();
    // Builds the draw list now, as Frames does so only with `preparesFrames` set, so that the draw
    // calls read below belong to the present scene.
    renderer.Prepare();
    Data::Map state = road.Describe();
    // Laid over the road's description, so a key that is in both takes its value from here. The
    // exchange empties the timings, which makes each answer cover the frames since the last one.
    // The shifts turn bytes into whole units, rounded down: 268435456 >> 20 is 256.
    for (auto& [key, value] : Data::Map{{"errors", Log::ErrorCount() - _errorsAtStart},
                                        {"frame", Time::Frame()},
                                        {"frameMs", Summary(std::exchange(_frameMilliseconds, {}))},
                                        {"drawCalls", renderer.DrawCalls()},
                                        {"objects", Object::LiveCount()},
                                        {"residentMb", Device::ResidentBytes() >> 20},
                                        {"heapKb", Device::HeapBytes() >> 10},
                                        {"rawTextIds", Data::List(road.RawTextIds().begin(), road.RawTextIds().end())},
                                        {"missing", Data::List(System<AssetLibrary>().MissedSpritesAndSounds().begin(),
                                                               System<AssetLibrary>().MissedSpritesAndSounds().end())}})
        state[key] = std::move(value);
    return state;
}

}  // namespace QFN
