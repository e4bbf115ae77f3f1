#include "drive/Road.h"

#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "app/AppController.h"
#include "core/commands/CommandQueues.h"
#include "core/device/MultiDevice.h"
#include "core/localization/LanguageHelper.h"
#include "core/screens/IScreensManager.h"
#include "currency/Currencies.h"
#include "drive/Driver.h"
#include "economy/lives/LivesManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/input/UiEvents.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "level/GameController.h"
#include "level/LevelController.h"
#include "platform/ads/AdsMediation.h"
#include "tutorial/TutorialPlaybackController.h"
#include "tutorial/TutorialStep.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/views/ViewPresenter.h"
#include "util/TextPattern.h"
#include "world/cities/LocationManager.h"
#include "world/globe/EarthViewPresenter.h"

namespace QFN {
namespace {

/// Pop-ups come and go with some motion; a tap waits for it to end, as a player's eye does.
constexpr int SettleFrames = 40;
/// How long the map must stay calm before the road counts as back: a city's dialog may follow a win by some seconds.
constexpr int CalmFrames = 300;
constexpr int CalmStep = 10;
/// How often the road looks again while the game is busy: a look walks the whole scene.
constexpr int WaitStep = 5;
/// Once they all have a stage won, the map's level button shows the way to the higher stages instead.
constexpr int LevelsPerCity = 100;
/// Longer than any refill of a life, in seconds.
constexpr double LifePatience = 60 * 60;
/// In a level, the pause menu's way out, then the panel that says what leaving costs.
constexpr std::array<std::string_view, 2> LevelWayOut{"exitMenu/endGame", "loseLife/leave"};
/// The pause menu, found open in the middle of a level (as a lesson leaves it), is closed to play on.
constexpr std::array<std::string_view, 1> LevelMenuClose{"exitMenu/close"};
// A picture's level, won, offers to play on from its picture.
constexpr std::array<std::string_view, 1> PictureWayOut{"info/keepPlaying"};

/// A milestone's prize flies to the middle of the screen, dims all else and waits for a tap, which its prompt asks for
/// once it has landed.
constexpr std::string_view HudPrize = "reward/scrim";
constexpr std::string_view HudPrizePrompt = "reward/scrim/tapText";

/// What closes each pop-up on the way back to the map, by the name of its template, in the order of trying.
const std::map<std::string, std::vector<std::string_view>, std::less<>> WayOut{
    {"StartLevelModal", {"StartLevelModal/close"}},
    {"LevelSuccessModal", {"LevelSuccessModal/go", "LevelSuccessModal/skip", "LevelSuccessModal/noThanks"}},
    {"OutOfLivesModal", {"OutOfLivesModal/close"}},
    // The shop's offers have buttons of the common names too, and a tap on one buys instead of closing.
    {"StoreModal", {"StoreModal/close"}},
    // The passport's rows of the player's page take taps too, and lead to other pages.
    {"PassportModal", {"PassportModal/close"}},
    // The bonus spin after a purchase closes once its prize is claimed; the back key leaves it open.
    {"StoreGacha", {"StoreGacha/spin"}},
    // The gift card that the spin may give is sent on, which closes it and brings the prize's claim; turning it down
    // asks again on a panel over it.
    {"BuddyGiftCardModal", {"BuddyGiftCardModal/send"}},
    // A step of the treasure trail has a button of a common name, and a tap on it buys the step.
    {"EndlessTreasureModal", {"EndlessTreasureModal/close"}},
};
/// For pop-ups that are not listed above.
constexpr std::array<std::string_view, 10> CommonWayOut{"continue", "next",  "claim", "collect", "go",
                                                        "ok",       "close", "skip",  "later",   "noThanks"};

/// A rewarded film lies over everything, pop-ups and all, and has no way out but its close button. A player watches it
/// to its end, when the seconds left give way to a check mark, and closes it then, which pays its reward.
const std::string Film = AdsMediation::OverlayTemplate;
const std::string FilmDone = Film + "/done";
const std::string FilmClose = Film + "/close";

/// Waits out a rewarded film that is up, and closes it once it has played to its end. False if there is none.
bool SeeOutFilm(Driver& driver) {
    if (driver.FindVisible(Film).empty()) return false;
    const auto close = driver.TapPoint(FilmClose);
    if (close && driver.Bounds(FilmDone)) {
        driver.Tap(*close);
        driver.Frames(SettleFrames);
    } else {
        driver.Frames(WaitStep);
    }
    return true;
}

/// Opens a prize that the HUD shows off over the dimmed screen, once it says to tap, and waits for it meanwhile.
/// False if there is none.
bool OpenHudPrize(Driver& driver) {
    const auto scrim = driver.TapPoint(HudPrize);
    if (!scrim) return false;
    if (driver.Bounds(HudPrizePrompt)) {
        driver.Tap(*scrim);
        driver.Frames(SettleFrames);
    } else {
        driver.Frames(WaitStep);
    }
    return true;
}

}  // namespace

IContext* Road::Ready() const {
    Game& game = _driver.GetGame();
    IContext& context = game.App().Context();
    const Service<ProgressCommandsManager> startUp = context.TryResolve<ProgressCommandsManager>();
    if (!startUp || startUp->IsRunning()) return nullptr;
    if (!context.TryResolve<IScreensManager>()) return nullptr;
    return &context;
}

std::string Road::FrontPopup() {
    for (const Node* root : System<Scene>().Roots()) {
        const Node* layer = root->Find("popups/modals");
        if (!layer) continue;
        // Put last is drawn on top.
        const std::vector<Node*>& popups = layer->Children();
        for (auto popup = popups.rbegin(); popup != popups.rend(); ++popup) {
            if ((*popup)->IsActiveInTree() && Driver::IsSeen(**popup)) return (*popup)->name;
        }
    }
    // Below them, a pop-up that its owner shows on a screen, as a won level's stands on the level's screen.
    for (Node* root : System<Scene>().Roots()) {
        for (ModalsViewPresenter* view : root->GetAllInChildren<ModalsViewPresenter>()) {
            if (Driver::IsSeen(view->GetNode())) return view->GetNode().name;
        }
    }
    return {};
}

Data::Map Road::Describe() const {
    IContext* context = Ready();
    if (!context) return {{"screen", "LoadingScreen"}, {"modal", FrontPopup()}};
    const auto& screens = context->Resolve<IScreensManager>();
    auto& cities = context->Resolve<ILocationManager>();
    // The road's levels: a trading card's, played aside, moves the player no further along it.
    int levelsWon = 0;
    for (const std::string& uid : cities.GetListOfUnlockedLocations()) {
        const auto city = cities.GetLocationByUid(uid);
        if (!city) continue;
        for (const auto& state : city->GetLevelStates())
            if (state->Stage >= 1 && !city->IsTradingCardLevelOptimized(state->SourceUid)) ++levelsWon;
    }
    return {{"screen", std::string(ToString(screens.GetCurrentScreenType()))},
            {"modal", FrontPopup()},
            {"user", MultiDevice::GetUserId()},
            {"coins", context->Resolve<WalletManager>().Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY)},
            {"lives", context->Resolve<LivesManager>().GetNumberOfLives()},
            {"levelsWon", levelsWon},
            {"language", std::string(ToString(LanguageHelper::LanguageOfTexts()))}};
}

void Road::Look() {
    // As "OK_BUTTON" or "LEVEL_SUCCESS_TITLE".
    static const TextPattern TextId("[A-Z][A-Z0-9]*(_[A-Z0-9]+)+");
    for (Text* text : System<Scene>().Top().GetAllInChildren<Text>()) {
        const std::string& shown = text->GetText();
        if (TextId.Matches(shown) && Driver::IsSeen(text->GetNode())) _rawTextIds.insert(shown);
    }
}

bool Road::TapTutorialBubble() {
    // A spotlight lets the tap through to what it lights, which answers it.
    if (_driver.Bounds("tutorialTarget")) {
        _driver.Frames(SettleFrames);
        if (const auto lit = _driver.Bounds("tutorialTarget")) _driver.Tap(lit->Center());
        _driver.Frames(SettleFrames);
        return true;
    }
    const auto bubble = _driver.TapPoint("tutorialTap");
    if (!bubble) return false;
    // A bubble hears taps only once it has come in.
    _driver.Frames(SettleFrames);
    if (const auto still = _driver.TapPoint("tutorialTap")) _driver.Tap(*still);
    _driver.Frames(SettleFrames);
    return true;
}

bool Road::TapAny(std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
        if (const auto point = _driver.TapPoint(name)) {
            _driver.Tap(*point);
            return true;
        }
    }
    return false;
}

void Road::Dismiss(const std::string& popup, bool hasPlayed) {
    if (popup == "StartLevelModal" && !hasPlayed) {
        if (!TapAny(std::array<std::string_view, 1>{"StartLevelModal/play"})) _driver.Frames();
        return;
    }
    // The dialog listens for a tap anywhere; its hint is the last line of the bubble that speaks.
    if (popup == "DialogModal") {
        if (const auto hint = _driver.Bounds("DialogModal/hint")) return _driver.Tap(hint->Center());
    }
    // A promotion's question has no way out but an answer, which is sent once it is picked.
    if (popup == "GenericPromoModal" &&
        TapAny(std::array<std::string_view, 1>{"GenericPromoModal/answers/PromoSurveyAnswer"})) {
        _driver.Frames(SettleFrames);
        if (TapAny(std::array<std::string_view, 1>{"GenericPromoModal/send"})) return;
    }
    if (const auto listed = WayOut.find(popup); listed != WayOut.end() && TapAny(listed->second)) return;
    std::vector<std::string> inside;
    for (const std::string_view button : CommonWayOut) inside.push_back(fmt::format("{}/{}", popup, button));
    // A common name may belong to something that only shows, as the passport's row of the next city does.
    for (const std::string& name : inside) {
        const auto point = _driver.TapPoint(name);
        const Node* target = point ? UiEvents::TapTarget(*point) : nullptr;
        const auto named = _driver.FindVisible(name);
        if (target && std::ranges::any_of(named, [&](const Node* node) { return target->IsInside(*node); }))
            return _driver.Tap(*point);
    }
    // A pop-up with no button of its own yields to the back key, as it does for a player.
    _driver.Back();
}

Data Road::PlayLevel() {
    std::string played;
    bool won = false;
    std::string popupSeen;
    int calm = 0;
    for (int64_t end = Time::Frame() + Patience; Time::Frame() < end;) {
        IContext* context = Ready();
        const auto* screens = context ? &context->Resolve<IScreensManager>() : nullptr;
        if (!screens || screens->IsTransitionInProgress()) {
            calm = 0;
            _driver.Frames(WaitStep);
            continue;
        }

        if (SeeOutFilm(_driver)) {
            calm = 0;
            continue;
        }
        // Back on the map after a level, a lesson's bubble waits for the next call, as the next level does.
        if ((played.empty() || screens->GetCurrentScreenType() != ScreenType::MapScreen) && TapTutorialBubble()) {
            calm = 0;
            continue;
        }
        if (OpenHudPrize(_driver)) {
            calm = 0;
            continue;
        }
        if (const std::string popup = FrontPopup(); !popup.empty()) {
            calm = 0;
            // Waits for its entrance, and for that of the next one.
            if (popup != popupSeen) {
                popupSeen = popup;
                _driver.Frames(SettleFrames);
                Look();
                continue;
            }
            // A lesson that speaks over the pop-up covers its buttons and keeps the back key: it is heard out first.
            if (TapTutorialBubble()) continue;
            if (popup == "OutOfLivesModal") {
                // The clock is stepped by hand, so the wait for a life costs only frames.
                Dismiss(popup, !played.empty());
                const Service<LivesManager> lives = context->Link<LivesManager>();
                // The player sets the phone aside for the life, as the clock is stepped by hand; stepped a sixtieth
                // of a second a frame, the half hour cost a hundred thousand frames' work.
                const int64_t start = Time::Frame();
                _driver.Idle("a new life", [&] { return lives->GetNumberOfLives() > 0; }, LifePatience);
                end += Time::Frame() - start;
                popupSeen.clear();
                continue;
            }
            Dismiss(popup, !played.empty());
            _driver.Frames(SettleFrames);
            popupSeen.clear();
            continue;
        }
        popupSeen.clear();

        const ScreenType screen = screens->GetCurrentScreenType();
        // No level is played on the map or the globe, and a look for one walks the whole scene.
        const bool mayPlay = screen != ScreenType::MapScreen && screen != ScreenType::MainScreen;
        if (LevelController* level = mayPlay ? LevelPlayer::FindController() : nullptr) {
            calm = 0;
            const Ref<GameController> game = level->GameController;
            played = game->Level().LevelUid();
            won |= game->HasWon();
            if (!game->GameEnded() && TapAny(LevelMenuClose)) {
                _driver.Frames(SettleFrames);
            } else if (game->GameEnded() || game->IsInputLocked()) {
                // A picture's level, won, waits on its picture for a tap that plays on.
                if (!game->GameEnded() || !TapAny(PictureWayOut)) _driver.Frames(WaitStep);
            } else {
                if (game->MovesMade() == 0) Look();
                try {
                    _driver.level.Move();
                } catch (const DriverError&) {
                    // A pop-up came over the board; it goes first.
                }
                if (game) won |= game->HasWon();
            }
            continue;
        }

        if (screen == ScreenType::MapScreen) {
            if (!played.empty()) {
                // A lesson's bubble holds back the pop-ups queued behind it, until the next call taps it away.
                const bool isHeldByLesson =
                    _driver.TapPoint("tutorialTap").has_value() || _driver.Bounds("tutorialTarget").has_value();
                if (context->Resolve<IModalsManager>().IsShowingAModal(true) && !isHeldByLesson) calm = 0;
                if (calm >= CalmFrames) {
                    Look();
                    return Data::Map{{"level", played}, {"won", won}};
                }
                // Nothing is tapped meanwhile, so a look now and then does.
                calm += CalmStep;
                _driver.Frames(CalmStep);
                continue;
            }
            // A finished city, or one that is only previewed, has no level button: the next city is on the globe.
            if (context->Resolve<IPlayerManager>().CurrentLocationUid() == NextCity(*context)) {
                if (!TapAny(std::array<std::string_view, 1>{"mapFlow/level"})) _driver.Frames();
            } else if (TapAny(std::array<std::string_view, 2>{"bottomBar/globe", "previewBack"})) {
                _driver.Frames(SettleFrames);
            } else {
                _driver.Frames();
            }
        } else if (screen == ScreenType::MainScreen) {
            // The globe's start may fly on to another city: a player watches it land.
            const auto globes = System<Scene>().Top().GetAllInChildren<EarthViewPresenter>();
            const bool isFlying = std::ranges::any_of(globes, [](const EarthViewPresenter* globe) {
                return globe->IsActiveAndEnabled() && !globe->IsIntroFinished;
            });
            // The list of cities is swiped to bring a city's card into focus, and the play button, once the globe has
            // turned, enters it; a tap on a card opens its page of the passport instead.
            const std::string next = NextCity(*context);
            const bool inFocus = context->Resolve<IPlayerManager>().CurrentLocationUid() == next;
            const auto card = _driver.Bounds(fmt::format("card_{}", next));
            const auto focused =
                _driver.Bounds(fmt::format("card_{}", context->Resolve<IPlayerManager>().CurrentLocationUid()));
            if (isFlying) {
                _driver.Frames();
            } else if (!inFocus && focused) {
                // From the card in focus, which lies wholly on screen, by most of the way to the next one; a card
                // off the list lies at least a card's width further on.
                const Vec2 from = focused->Center();
                const float way = card ? card->Center().x - from.x : focused->Size().x;
                _driver.Drag(from, {from.x - way * 0.8f, from.y});
                _driver.Frames(SettleFrames);
            } else if (!TapAny(std::array<std::string_view, 1>{"globeFlow/play"})) {
                _driver.Frames();
            }
        } else if (screen == ScreenType::LevelScreen) {
            _driver.Frames(WaitStep);
        } else {
            _driver.Back();
            _driver.Frames(SettleFrames);
        }
    }
    throw Stuck(fmt::format("The road did not get back to the map within {} frames, {}", Patience,
                            played.empty() ? "with no level played" : "after " + played));
}

std::string Road::NextCity(IContext& context) {
    auto& cities = context.Resolve<ILocationManager>();
    const std::string current = context.Resolve<IPlayerManager>().CurrentLocationUid();
    // As the map's level button shows: none in a city that is only previewed, nor once the city's levels all have a
    // stage won. A city's map opens its first level when it is first shown.
    const auto hasLevel = [&](const std::string& uid) {
        const std::shared_ptr<ILocation> city = cities.IsLocationUnlocked(uid) ? cities.GetLocationByUid(uid) : nullptr;
        return city && city->GetStagesProgress().good < LevelsPerCity;
    };
    if (hasLevel(current)) return current;
    const std::vector<std::string>& unlocked = cities.GetListOfUnlockedLocations();
    const auto next = std::ranges::find_if(unlocked, hasLevel);
    return next == unlocked.end() ? current : *next;
}

bool Road::IsHome() const {
    IContext* context = Ready();
    if (!context || context->Resolve<IScreensManager>().IsTransitionInProgress()) return false;
    const ScreenType screen = context->Resolve<IScreensManager>().GetCurrentScreenType();
    return (screen == ScreenType::MainScreen || HasAny(screen, ScreenType::Map)) &&
           !context->Resolve<IModalsManager>().IsShowingAModal(true) && FrontPopup().empty() &&
           !_driver.Bounds(HudPrize) && _driver.FindVisible(Film).empty();
}

bool Road::AwaitsMove() const {
    const LevelController* level = LevelPlayer::FindController();
    if (!level || level->GameController->IsInputLocked() || !FrontPopup().empty()) return false;
    const Match3::Grid& grid = level->GameController->Grid();
    if (LevelPlayer::CoverOf({grid.Width / 2, grid.Height / 2})) return false;
    return std::ranges::none_of(LevelWayOut, [&](std::string_view name) { return _driver.TapPoint(name).has_value(); });
}

std::string Road::Leave(int patience, std::string_view stopAt) {
    std::string popupSeen;
    bool hasPressedBack = false, hasTappedHome = false;
    int calm = 0;
    for (const int64_t end = Time::Frame() + patience; Time::Frame() < end;) {
        if (IsHome()) {
            // A pop-up may still be on its way, as a city's dialog after a win.
            if (calm < CalmFrames) {
                calm += CalmStep;
                _driver.Frames(CalmStep);
                continue;
            }
            // The globe is left for the city's map by the bottom bar, as a player would; it stays home for a player
            // whose bar is not there yet or takes no tap.
            IContext* context = Ready();
            if (context && context->Resolve<IScreensManager>().GetCurrentScreenType() == ScreenType::MainScreen &&
                !std::exchange(hasTappedHome, true) && TapAny(std::array<std::string_view, 1>{"bottomBar/home"})) {
                calm = 0;
                _driver.Frames(SettleFrames);
                continue;
            }
            return {};
        }
        calm = 0;
        IContext* context = Ready();
        if (!context || context->Resolve<IScreensManager>().IsTransitionInProgress()) {
            _driver.Frames(WaitStep);
            continue;
        }
        if (SeeOutFilm(_driver) || TapTutorialBubble() || OpenHudPrize(_driver)) continue;
        if (const std::string popup = FrontPopup(); !popup.empty()) {
            if (std::exchange(popupSeen, popup) != popup) {
                _driver.Frames(SettleFrames);
                continue;
            }
            if (!stopAt.empty() && popup == stopAt) return popup;
            Dismiss(popup, true);
            _driver.Frames(SettleFrames);
            popupSeen.clear();
            continue;
        }
        popupSeen.clear();
        if (TapAny(LevelWayOut) || TapAny(PictureWayOut)) {
            _driver.Frames(SettleFrames);
            continue;
        }
        if (LevelController* level = LevelPlayer::FindController()) {
            const Ref<GameController> game = level->GameController;
            if (game->IsInputLocked()) {
                _driver.Frames(WaitStep);
            } else if (!std::exchange(hasPressedBack, true)) {
                // The back key opens the level's menu, unless the level holds the player in.
                _driver.Back();
                _driver.Frames(SettleFrames);
            } else {
                // Something that is neither a pop-up nor the menu may be passing over the board.
                AwaitsMove() ? void(_driver.level.Move()) : _driver.Frames(SettleFrames);
                hasPressedBack = false;
            }
            continue;
        }
        _driver.Back();
        _driver.Frames(SettleFrames);
    }
    throw Stuck(fmt::format("The player could not leave within {} frames", patience));
}

DriverError Road::Stuck(std::string_view what) const {
    const Data::Map state = Describe();
    const IContext* context = Ready();
    const auto* modals = context ? &context->Resolve<IModalsManager>() : nullptr;
    const std::string queue =
        modals && modals->HasModalInQueue() ? fmt::format(" and a pop-up waiting: {}", modals->DescribeQueue()) : "";
    std::string lessons;
    if (const auto playback = context ? context->TryResolve<ITutorialPlaybackController>() : nullptr) {
        if (const auto* steps = dynamic_cast<const TutorialPlaybackController*>(playback.Get())) {
            for (const Ref<BaseStep>& step : {steps->CurrentSequenceStep, steps->CurrentJitStep})
                if (step) lessons += fmt::format(", lesson {} running", step->GetNode().name);
        }
    }
    // On a map, what keeps the level's button from a tap.
    std::string button;
    if (state.at("screen").ToText() == "MapScreen" && !_driver.TapPoint("mapFlow/level")) {
        const auto seen = _driver.Bounds("mapFlow/level");
        const Node* cover = seen ? UiEvents::HitTest(seen->Center()) : nullptr;
        button = !seen ? ", no level button"
                       : fmt::format(", the level button under {}", cover ? cover->Path() : "the edge");
    }
    return DriverError(fmt::format("{}, on {} with {}{}{}{}", what, state.at("screen").ToJson(),
                                   state.at("modal").ToJson(), queue, lessons, button));
}

}  // namespace QFN
