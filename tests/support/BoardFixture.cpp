/*
 * Builds a bare screen with the board template on it, fills a global context with the services
 * that the views resolve, and plays levels on that setup without the rest of the game. The
 * constructor does the part that lasts for the whole test; Load then replaces the level, registers
 * the level's services over the global ones and hands the grid to the view. Show must come before
 * tiles can be looked up or seen in pictures, since Load by itself makes none. Shot and Film share
 * Photograph, which cuts the board out of a screenshot.
 */
#include "support/BoardFixture.h"

#include "app/GameTypes.h"
#include "board/render/Match3ResourceHelper.h"
#include "content/Build.h"
#include "core/events/EventDispatcher.h"
#include "core/motion/FlyAnimators.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "platform/device/MMVibrationsWrapper.h"

namespace QFN::Match3 {
namespace {

constexpr int FilmColumns = 4;
constexpr int FilmPictureWidth = 480;

// Null when the variable is unset, which turns pictures off. Callers check this before Save, which
// formats the result as a path.
const char* ShotsFolder() { return std::getenv("BOARD_SHOTS"); }

void Save(std::string_view name, const Bitmap& picture) {
    std::filesystem::create_directories(ShotsFolder());
    Content::WriteBytes(fmt::format("{}/{}.png", ShotsFolder(), name), picture.EncodePng());
}

}  // namespace

BoardFixture::BoardFixture() : engine({.contentDir = Engine::BuiltContentDir(), .window = {.size = {1080, 1920}}}) {
    RegisterGameTypes(TypeRegistry::Shared());
    System<Renderer>().background = Color::FromRgb(0x4fae62);
    screen = &Node::Create("Screen");
    screen->Add<Canvas>();
    Node& place = Node::Create("BoardPlace", screen);
    place.SetSize({1080, 1240});
    services.emplace(Asset<Template>("Match3Board")->Instantiate(&place));

    global.AddServiceToRegister<IConfig>(config);
    global.AddServiceToRegister<LevelHolder>(holder);
    global.Add<EventDispatcher, IEventDispatcher>();
    global.Add<CoroutineExecutor, ICoroutineExecutor>();
    global.Add<MMVibrationsWrapper, IVibrationsWrapper>();
    global.Add<SpawnerSettingsManager>().SetGlobalSpawners({.Spawners = {{}}});
    global.Add<Match3ResourceHelper>(/*editorMode=*/false);
    global.AddServiceToRegister<GoalIconFlyAnimator>(&GoalIconFlyAnimator::Instance());
    global.RegisterContext(nullptr);
}

// Both contexts are released before the errors are checked, so an error logged during the release
// fails the test too.
BoardFixture::~BoardFixture() {
    ContextBase::ReleaseTogether({&context, &global});
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

void BoardFixture::Load(Grid grid) {
    // The old tiles go while the holder still has the level that they were made for.
    BoardView().Clear();
    holder->level = std::make_shared<Level>(looks);
    Level& level = *holder->level;
    level.Grid = std::move(grid);
    const FBConfig::LevelConfig record = FBConfig::Pack(FBConfig::LevelConfigT{.Uid = "board1",
                                                                               .GoodReward = "regular=1",
                                                                               .BetterReward = "regular=1",
                                                                               .BestReward = "regular=1",
                                                                               .CompleteReward = "regular=1"});
    level.SetupRemoteData(LevelRemoteData(record, stage),
                          global.Resolve<SpawnerSettingsManager>().SpawnerSettings.get(), false);

    services->Register(context);
    AddServices(context);
    context.RegisterContextOverride(&global);
    services->RefreshForLevel(level);
    services->Prepare(level);
    BoardView().SetupGrid(Board());
}

void BoardFixture::Show(Grid grid) {
    Load(std::move(grid));
    BoardView().RevealGrid(true, 0);
    Frames();
}

TileView& BoardFixture::ViewAt(Coords coords) {
    if (TileView* view = Tiles().GetTileViewByCoord(coords, false)) return *view;
    throw std::runtime_error(fmt::format("No tile is shown at {}", coords.ToString()));
}

// Empties the log as it reads it, so errors that a test takes here no longer count in the
// destructor.
std::vector<std::string> BoardFixture::TakeErrors() { return std::exchange(_log.errors, {}); }

Bitmap BoardFixture::Photograph(int width) {
    constexpr float Surroundings = 70;
    const Bitmap whole = System<Renderer>().Screenshot();
    const Vec2 size = glm::min(Screen::BoundsOf(BoardView().Transform()).Size() + 2 * Surroundings, Screen::Size());
    Bitmap part(int(size.x), int(size.y));
    // The offsets are zero or negative, which crops equally from both sides: a part 1000 wide from
    // a 1080 window pastes at -40. This relies on the board lying in the middle of the window.
    part.Paste(whole, (part.width - whole.width) / 2, (part.height - whole.height) / 2);
    // Shrinks but never enlarges, keeping the proportions: 960x1200 with a width of 480 becomes
    // 480x600.
    return part.width <= width ? part : part.Resized(width, part.height * width / part.width);
}

void BoardFixture::Shot(std::string_view name) {
    if (ShotsFolder()) Save(name, Photograph(1080));
}

void BoardFixture::Film(std::string_view name, float seconds, int pictures) {
    Bitmap strip;
    for (int index = 0; index < pictures; ++index) {
        // Time passes even when no pictures are wanted, so a test runs the same with and without a
        // folder. Pass rounds up to whole steps for each picture, so a film can last a little
        // longer than asked.
        Pass(seconds / float(pictures));
        if (!ShotsFolder()) continue;
        const Bitmap picture = Photograph(FilmPictureWidth);
        // Rounds up, so a last row that is partly filled still gets its space: 12 pictures take 3
        // rows, 13 take 4.
        const int rows = (pictures + FilmColumns - 1) / FilmColumns;
        if (index == 0) strip = Bitmap(picture.width * FilmColumns, picture.height * rows);
        // Index 5 lands in column 1 of row 1, counting from zero.
        strip.Paste(picture, index % FilmColumns * picture.width, index / FilmColumns * picture.height);
    }
    if (ShotsFolder()) Save(name, strip);
}

}  // namespace QFN::Match3
