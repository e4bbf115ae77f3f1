#include "tutorial/SpeakerStand.h"

#include "engine/animation/Tweens.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "hud/GenericHudManager.h"
#include "tutorial/BubbleTail.h"
#include "ui/widgets/timers/ClockCountdownText.h"
#include "util/StringExtensions.h"
#include "world/map/city/WonderMapPresenter.h"
#include "world/map/location/MapCamera.h"
#include "world/map/markers/LevelMarkerController.h"
#include "world/map/markers/PlayerPin.h"
#include "world/map/screen/MapScreenViewPresenter.h"

namespace QFN {
namespace {

/// The captain's height, and how far above his feet a bubble begins, in the template's units.
constexpr float CaptainHeight = 340, BubbleRise = 350;
/// Where his face is, as a share of his height from his feet.
constexpr float FaceHeight = 0.7f;
/// Room left on either side of the speaker, as a share of the window's height.
constexpr float Gap = 0.02f;
/// The sizes a speaker in a tall window may shrink to, largest first, and the heights his feet may stand at, as
/// shares of the window's height.
constexpr std::array TallScales{1.0f, 0.9f, 0.8f, 0.7f, 0.6f};
/// Larger than his template, where a lesson lets a wide window draw him so and the band has room for it: the last a
/// tenth larger, which a band between a level's goals and its picture leaves him where a fifth is too much, and at
/// which his words read 14 pixels high in a window 540 high.
constexpr std::array WideScales{1.8f, 1.6f, 1.4f, 1.2f, 1.1f};
/// Smaller still, where the HUD that a day's events fill leaves him no place clear of every button and timer, even on a
/// map that made room for him: a small captain reads better than one over a timer.
constexpr std::array SmallestScales{0.5f, 0.4f};
/// The smallest size at which his words read: below it he shrinks, but his bubbles' words keep that size.
constexpr float ReadableScale = TallScales.back();
constexpr float FootStep = 0.02f;
/// The widths that his bubble may take, over his shoulder or beside his head, as shares of its template's, and the room
/// between him and a bubble beside his head, in the template's units.
constexpr std::array BesideWidths{1.0f, 0.9f, 0.8f, 0.7f};
/// Over his shoulder, where he stands up the band, narrower still.
constexpr std::array OverTheShoulderWidths{1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
/// Across a tall window, the widths that a bubble beside his head may take: its template's first, then wider, in fewer
/// lines, where a longer text would reach below his feet, then narrower.
constexpr std::array AcrossWidths{1.0f, 1.15f, 1.3f, 0.9f, 0.8f};
constexpr float BesideGap = 10;
/// The sizes that he may take there, from the largest that the band is wide enough for, down in these steps.
constexpr float BesideScaleStep = 0.05f;
/// Room kept round the speaker's parts, as a share of the window's height, for their motions.
constexpr float Margin = 0.008f;
/// A bubble alone may find its room between a level and a button of the HUD: it moves in finer steps.
constexpr float BubbleStep = 0.004f;
/// How many levels before and after the pin's own are next to it.
constexpr int LevelsNearThePin = 2;
/// How far the map may move to make room for a speaker, as a share of the window's height.
constexpr float MapRoomShare = 0.3f;
/// How long the map takes to go back to its rest once he has spoken.
constexpr float RoomBackSeconds = 0.4f;

[[nodiscard]] Rect OnScreen(const Node& node) {
    return System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix());
}

/// The node with all that it draws, as a bubble's tail and its last line hang out of its panel.
[[nodiscard]] Rect DrawnWithPieces(Node& node) {
    Rect all = OnScreen(node);
    node.ForEachInTree(
        [&](Node& piece) {
            const Rect drawn = OnScreen(piece);
            if (drawn.width > 0 && drawn.height > 0)
                all = Rect::FromMinMax(glm::min(all.Min(), drawn.Min()), glm::max(all.Max(), drawn.Max()));
        },
        false);
    return all;
}

[[nodiscard]] float OverlapArea(std::span<const Rect> parts, std::span<const Rect> others) {
    float area = 0;
    for (const Rect& part : parts) {
        for (const Rect& other : others) {
            const Rect both = Intersection(part, other);
            if (both.width > 0 && both.height > 0) area += both.width * both.height;
        }
    }
    return area;
}

}  // namespace

void SpeakerStand::Describe(TypeBuilder<SpeakerStand>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_captain, _foot, _largest, _keepClearOf, _inSight, _ratherInSight, _besideInSight, _mayStandOver,
                _givesWay, _makesRoomOnTheMap);
    type.Optional({"_largest", "_keepClearOf", "_inSight", "_ratherInSight", "_besideInSight", "_mayStandOver",
                   "_givesWay", "_makesRoomOnTheMap"});
}

void SpeakerStand::InitWithContextInternal(IContext& context) { _hud = context.TryResolve<GenericHudManager>(); }

void SpeakerStand::OnEnable() {
    LazyInit();
    _stoodFor = {};
    _weighings = 0;
    Stand();
}

void SpeakerStand::OnDisable() {
    LetTheCardsBack();
    GiveBack();
}

void SpeakerStand::GiveBack() {
    for (const Ref<Node>& other : std::exchange(_gaveWay, {})) {
        if (other) other->SetActive(true);
    }
}

void SpeakerStand::LetTheCardsBack() {
    if (!std::exchange(_roomMade, false)) return;
    if (auto* wonders = System<Scene>().Top().GetInChildren<WonderMapPresenter>()) wonders->KeepCardsOff({});
    // The map moved for him alone: as he goes, it goes back to where it rested, unless something has moved it since.
    MapCamera* camera = System<Scene>().Top().GetInChildren<MapCamera>();
    if (!camera || camera->IsMovedByHand() || std::abs(camera->GetViewportPosition().y - _roomTo) > 0.01f) return;
    const auto at = std::make_shared<float>(_roomTo);
    Tweens::Value(camera, _roomTo, _roomFrom, RoomBackSeconds, [camera, at](float y) {
        // A finger, or a move to a level, since the last step ends the way back.
        if (camera->IsMovedByHand() || std::abs(camera->GetViewportPosition().y - *at) > 0.01f) return;
        camera->FocusOnPosition({0, y});
        *at = camera->GetViewportPosition().y;
    }).SetEase(Ease::OutQuad);
}

// The HUD settles in the speaker's first frames, and a window may change its shape.
void SpeakerStand::Update() {
    Stand();
    PointTheTails();
}

// Wherever he and his bubbles stand, and as he slides in, they point at his face.
void SpeakerStand::PointTheTails() const {
    if (!_captain || !_captain->IsActiveInTree()) return;
    const Rect captain = Screen::BoundsOf(*_captain);
    const Vec2 face{captain.Center().x, captain.y + FaceHeight * captain.height};
    for (const auto& [bubble, pose] : _bubbles) {
        if (bubble && bubble->IsActiveInTree()) PointTheTailAt(*bubble, face);
    }
}

SpeakerStand::Pose SpeakerStand::PoseOf(const Node& node) {
    return {node.Position(), node.SizeDelta(), Vec2(node.Scale())};
}

void SpeakerStand::Apply(Node& node, const Pose& pose, bool scaled) {
    if (scaled) node.SetScale(pose.scale);
    node.SetSizeDelta(pose.size);
    node.SetPosition(pose.position);
}

void SpeakerStand::Stand() {
    const Vec2 screen = Screen::Size();
    Node& speaker = GetNode();
    Node* root = speaker.Parent();
    if (!root || screen.x <= 0 || screen.y <= 0) return;
    if (!_speaker) {
        _speaker = PoseOf(speaker);
        for (Node* child : speaker.Children()) {
            if (child == _captain.Get()) continue;
            _bubbles.emplace_back(child, PoseOf(*child));
            for (Text* text : child->GetAllInChildren<Text>(true)) _wordSizes.emplace_back(text, text->fontSize);
        }
    }
    // Where the HUD stands beside the column, which it may still be laying out.
    float reserved = 0;
    const float column = 0.5f - MapColumnShare(screen) / 2;
    if (_hud && screen.x > screen.y) {
        for (const Rect& area : _hud->TakenScreenAreas()) {
            if (area.Max().x <= column * screen.x) reserved = std::max(reserved, area.Max().x / screen.x);
        }
    }
    const Vec2 key{screen.x + reserved, screen.y};
    // Over a pop-up there is no column to stand beside: the pop-up stands in the middle of either shape of window.
    _beside = screen.x > screen.y && column > 0 && _inSight.empty();
    if (!_beside) {
        // A tall window has no room beside the map: he stands across it where he hides the least that stays in sight.
        if (key != _stoodFor) {
            _tallFor.clear();
            LetTheCardsBack();
        }
        _stoodFor = key;
        return StandAcross();
    }
    // What his lesson would rather leave in sight may still be settling, as a level's picture that slides to its place
    // beside the board, and he slides in himself. His pointers pulse: they are weighed, but not waited for.
    std::vector<Rect> rather = Drawn(_ratherInSight);
    std::ranges::copy(Drawn(_besideInSight), std::back_inserter(rather));
    std::vector<float> besideFor{_captain ? _captain->Position().x : 0};
    for (const Rect& rect : rather) besideFor.insert(besideFor.end(), {rect.x, rect.y, rect.width, rect.height});
    if (key == _stoodFor && besideFor == _besideFor) return;
    _stoodFor = key;
    _besideFor = std::move(besideFor);
    // Beside the column he grows rather than shrinks: his words are his size.
    SetWords(1);
    _besideNow = false;
    _share = 1;

    // The speaker is as wide as the widest of his bubbles, which rise over his head. The captain keeps his corner of
    // the speaker, the bottom left one, where he slides in.
    // A bubble may be narrower than its template, in more lines, so that a narrow band lets him grow.
    const auto overTheShoulder = [&](float share) {
        Apply(speaker, *_speaker);
        for (auto& [bubble, pose] : _bubbles) {
            if (!bubble) continue;
            Apply(*bubble, pose, false);
            if (share < 1) bubble->SetSizeDelta({share * pose.size.x, pose.size.y});
        }
        if (share < 1) Layout::Flush();
        float width = 0;
        for (auto& [bubble, pose] : _bubbles) {
            if (bubble) width = std::max(width, bubble->Size().x);
        }
        speaker.SetSize({width, _captain ? _captain->Size().y : CaptainHeight});
        for (auto& [bubble, pose] : _bubbles) {
            if (!bubble) continue;
            const Rect rect = bubble->WorldRect(), room = speaker.WorldRect();
            const float rise = BubbleRise / CaptainHeight * room.height;
            bubble->SetWorldPosition(Vec2(bubble->WorldPosition()) +
                                     Vec2(room.Center().x - rect.Center().x, room.y + rise - rect.y));
        }
    };
    const Rect canvas = root->WorldRect();
    const float gap = Gap * canvas.height;
    const float left = canvas.x + reserved * canvas.width + gap, right = canvas.x + column * canvas.width - gap;
    // The widest bubble with which he stands as large as his lesson lets him, else the one with which he is largest.
    const auto fitsAt = [&](float share) {
        overTheShoulder(share);
        return std::clamp((right - left) / std::max(speaker.WorldRect().width, 1.0f), 0.1f, std::max(_largest, 1.0f));
    };
    float share = 1, fits = fitsAt(1);
    for (const float narrower : std::span(BesideWidths).subspan(1)) {
        if (fits >= _largest) break;
        if (const float there = fitsAt(narrower); there > fits + 0.01f) {
            share = narrower;
            fits = there;
        }
    }
    overTheShoulder(share);
    // In the band's middle, or against its outer edge, where the board's frame lies over its inner side.
    const auto standAt = [&](float scale, float foot, float aside = 0.5f) {
        speaker.SetScale(scale * _speaker->scale);
        const Rect stood = speaker.WorldRect();
        const Vec2 to{left + aside * (right - left - stood.width), canvas.y + foot};
        speaker.SetWorldPosition(Vec2(speaker.WorldPosition()) + to - Vec2(stood.x, stood.y));
    };
    std::vector<Rect> kept = Pointers();
    kept.insert(kept.end(), rather.begin(), rather.end());
    standAt(fits, _foot * canvas.height);
    if (kept.empty() || OverlapArea(Parts(), kept) == 0) return;
    // A narrower bubble is taller: where it reaches over what his lesson keeps in sight, his bubble keeps its width.
    if (share < 1) {
        share = 1;
        fits = fitsAt(1);
        standAt(fits, _foot * canvas.height);
        if (OverlapArea(Parts(), kept) == 0) return;
    }
    // Over what his lesson keeps in sight, as a level's picture beside the board with the corner under it, he stands
    // lower and smaller, the largest that stands clear of it, down to a size whose words read.
    // A band whose foot is taken, as by a level's picture that makes way for him there, leaves him room higher up,
    // where a narrower bubble, in more lines, may let him stand larger.
    std::vector<float> feet{_foot * canvas.height, gap};
    for (float foot = gap + FootStep * canvas.height; foot < canvas.height; foot += FootStep * canvas.height)
        feet.push_back(foot);
    struct Over {
        float scale, foot, share, aside;
    };
    std::optional<Over> over;
    for (const float width : OverTheShoulderWidths) {
        const float there = fitsAt(width);
        bool found = false;
        for (const std::span<const float> scales :
             {std::span<const float>(WideScales), std::span<const float>(TallScales)}) {
            for (const float scale : scales) {
                if (scale > there || found || (over && scale <= over->scale)) continue;
                for (const float foot : feet) {
                    for (const float aside : {0.5f, 0.0f}) {
                        standAt(scale, foot, aside);
                        const std::vector<Rect> parts = Parts();
                        const bool inSight = std::ranges::all_of(
                            parts, [&](const Rect& part) { return part.Max().y <= screen.y * (1 - Gap); });
                        if (inSight && OverlapArea(parts, kept) == 0) {
                            over = Over{scale, foot, width, aside};
                            found = true;
                            break;
                        }
                    }
                    if (found) break;
                }
            }
        }
    }
    // Where that leaves him small, or nowhere, his bubble stands beside his head, narrower if need be, and he stands
    // as high up the band as he must to leave it all in sight: a band whose corner is too low for him, as beside a
    // card's level under its goals and over its picture, may have room between them.
    if (!over || over->scale < TallScales.front()) {
        const std::optional<float> beside = StandBeside(left, right, gap, kept);
        if (beside && *beside > (over ? over->scale : 0)) return;
    }
    if (over) {
        overTheShoulder(over->share);
        return standAt(over->scale, over->foot, over->aside);
    }
    overTheShoulder(share);
    // Where nothing clears it, smaller still; where even that does not, as large as the band lets him.
    for (const float scale : SmallestScales) {
        for (const float foot : {_foot * canvas.height, gap}) {
            standAt(scale, foot);
            if (OverlapArea(Parts(), kept) == 0) return;
        }
    }
    standAt(fits, _foot * canvas.height);
}

std::optional<float> SpeakerStand::StandBeside(float left, float right, float gap, const std::vector<Rect>& kept) {
    Node& speaker = GetNode();
    Node* root = speaker.Parent();
    if (!_captain || !root) return std::nullopt;
    const Rect canvas = root->WorldRect();
    const float pixels = Screen::Size().y / std::max(canvas.height, 1.0f);
    const Vec2 captain = _captain->Size();
    float templateWidth = 0;
    for (auto& [bubble, pose] : _bubbles) {
        if (bubble) templateWidth = std::max(templateWidth, pose.size.x);
    }
    if (templateWidth <= 0) return std::nullopt;
    // Laid out at one size and foot, beside his head with its top level with it, then measured: a place up the band
    // moves what he covers by as much.
    const auto layOut = [&](float bubbleWidth) {
        Apply(speaker, *_speaker);
        float height = captain.y, widest = 0;
        for (auto& [bubble, pose] : _bubbles) {
            if (!bubble) continue;
            Apply(*bubble, pose, false);
            bubble->SetSizeDelta({bubbleWidth, pose.size.y});
        }
        Layout::Flush();
        for (auto& [bubble, pose] : _bubbles) {
            if (!bubble) continue;
            height = std::max(height, bubble->Size().y);
            widest = std::max(widest, bubble->Size().x);
        }
        speaker.SetSize({captain.x + BesideGap + widest, height});
        const Rect room = speaker.WorldRect(), face = _captain->WorldRect();
        for (auto& [bubble, pose] : _bubbles) {
            if (!bubble) continue;
            // Its top level with his head, or, taller than he is, its foot with his.
            const Rect rect = bubble->WorldRect();
            const float top = std::max(face.Max().y, room.y + rect.height);
            bubble->SetWorldPosition(
                Vec2(bubble->WorldPosition()) +
                Vec2(face.Max().x + BesideGap * room.width / speaker.Size().x - rect.x, top - rect.Max().y));
        }
    };
    // Against the band's outer edge, or in its middle: the board's frame may lie over the band's inner side.
    const auto standAt = [&](float scale, float foot, float aside) {
        speaker.SetScale(scale * _speaker->scale);
        const Rect stood = speaker.WorldRect();
        const Vec2 to{left + aside * (right - left - stood.width), canvas.y + foot};
        speaker.SetWorldPosition(Vec2(speaker.WorldPosition()) + to - Vec2(stood.x, stood.y));
    };
    struct Found {
        float scale, width, foot, aside;
    };
    std::optional<Found> best;
    for (const float share : BesideWidths) {
        const float bubbleWidth = share * templateWidth;
        layOut(bubbleWidth);
        const float fits =
            std::min((right - left) / std::max(speaker.WorldRect().width, 1.0f), std::max(_largest, 1.0f));
        std::vector<float> scales;
        for (float scale = fits; scale >= TallScales.back(); scale -= BesideScaleStep) scales.push_back(scale);
        for (const float scale : scales) {
            if (best && scale <= best->scale) break;
            standAt(scale, gap, 0);
            const std::vector<Rect> parts = Parts();
            const Rect stood = speaker.WorldRect();
            std::optional<Found> here;
            for (float foot = gap; !here && foot + stood.height <= canvas.height - gap;
                 foot += BubbleStep * canvas.height) {
                for (const float aside : {0.0f, 0.5f}) {
                    std::vector<Rect> there = parts;
                    for (Rect& part : there) {
                        part.x += aside * (right - left - stood.width) * pixels;
                        part.y += (foot - gap) * pixels;
                    }
                    if (OverlapArea(there, kept) > 0) continue;
                    here = Found{scale, bubbleWidth, foot, aside};
                    break;
                }
            }
            if (here) {
                best = here;
                break;
            }
        }
    }
    if (!best) return std::nullopt;
    layOut(best->width);
    standAt(best->scale, best->foot, best->aside);
    return best->scale;
}

std::vector<Rect> SpeakerStand::KeptInSight() const {
    // The player's pin and the levels from his own on, up the road: the levels that he plays next. A city without his
    // pin, one only previewed, has all its levels ahead.
    std::vector<Rect> kept;
    Node& top = System<Scene>().Top();
    std::optional<float> from;
    for (PlayerPin* pin : top.GetAllInChildren<PlayerPin>()) {
        if (!pin->GetNode().IsActiveInTree()) continue;
        const Rect drawn = OnScreen(pin->GetNode());
        kept.push_back(drawn);
        if (const auto* marker = pin->GetNode().GetInParents<LevelMarkerController>()) {
            if (const auto area = marker->ScreenArea()) from = std::min(from.value_or(area->y), area->y);
        }
    }
    for (const LevelMarkerController* marker : top.GetAllInChildren<LevelMarkerController>()) {
        const auto area = marker->ScreenArea();
        if (area && (!from || area->Max().y > *from)) kept.push_back(*area);
    }
    return kept;
}

SpeakerStand::NearPin SpeakerStand::NearThePin() {
    NearPin near;
    Node& top = System<Scene>().Top();
    const LevelMarkerController* under = nullptr;
    for (PlayerPin* pin : top.GetAllInChildren<PlayerPin>()) {
        if (!pin->GetNode().IsActiveInTree()) continue;
        near.pin.push_back(OnScreen(pin->GetNode()));
        if (const auto* marker = pin->GetNode().GetInParents<LevelMarkerController>()) under = marker;
    }
    if (!under || !under->GetState()) return near;
    if (const auto area = under->ScreenArea()) near.level.push_back(*area);
    // Levels of one road share their uid but for its number: "paris14" and "paris16" lie next to "paris15".
    const auto road = [](std::string_view uid) { return uid.substr(0, uid.find_last_not_of("0123456789") + 1); };
    const std::string& pinned = under->GetSourceUid();
    const int at = GetIntNumber(pinned);
    for (const LevelMarkerController* marker : top.GetAllInChildren<LevelMarkerController>()) {
        if (marker == under || !marker->GetState()) continue;
        const std::string& uid = marker->GetSourceUid();
        const int step = GetIntNumber(uid) - at;
        if (road(uid) != road(pinned) || std::abs(step) > LevelsNearThePin) continue;
        if (const auto area = marker->ScreenArea()) (step > 0 ? near.ahead : near.behind).push_back(*area);
    }
    return near;
}

std::vector<Rect> SpeakerStand::NearPin::All() const {
    std::vector<Rect> all = level;
    all.insert(all.end(), ahead.begin(), ahead.end());
    all.insert(all.end(), pin.begin(), pin.end());
    all.insert(all.end(), behind.begin(), behind.end());
    return all;
}

void SpeakerStand::MoveClearOfThePin(Node& bubble, Node& pointer, const GenericHudManager* hud) {
    const Vec2 screen = Screen::Size();
    if (!bubble.IsActiveInTree() || screen.x <= 0 || screen.y <= 0) return;
    const std::vector<Rect> near = NearThePin().All(), areas = HudAreas(hud);
    // The pointer's pieces, but a veil that it may hold round what it lights, which fills the window.
    std::vector<Rect> pointed;
    pointer.ForEachInTree(
        [&](Node& piece) {
            const Rect drawn = OnScreen(piece);
            if (drawn.width < screen.x && drawn.height < screen.y) pointed.push_back(drawn);
        },
        false);
    const Vec2 towards = System<Renderer>().ViewOf(pointer).WorldToScreen(pointer.WorldPosition());
    // At its full size, which it may be popping in to.
    const auto popping = bubble.Scale();
    bubble.SetScale(Vec2(1));
    Layout::Flush();
    const Rect drawn = DrawnWithPieces(bubble);
    bubble.SetScale(popping);
    if (drawn.width <= 0 || drawn.height <= 0) return;
    // What it hides of the levels and the pointer, and of the HUD.
    const auto hides = [&](const Rect& at) {
        const std::array part{at};
        return std::pair(OverlapArea(part, near) + OverlapArea(part, pointed), OverlapArea(part, areas));
    };
    // Where it hides none of the levels and the pointer, it stays, though it may lie over the HUD.
    if (hides(drawn).first == 0) return;
    // Steps up or down towards the pointer, till the bubble's edge reaches it, and across either way, nearest first:
    // the bubble stays over or beside what it speaks of.
    const float gap = Gap * screen.y, step = BubbleStep * screen.y;
    const float reach = towards.y - drawn.Center().y;
    const float far = std::abs(reach) + drawn.height / 2;
    std::vector<Vec2> moves;
    for (float dy = 0; dy <= far + step; dy += step) {
        for (float dx = 0; dx <= screen.x; dx += step) {
            for (const float side : {1.0f, -1.0f})
                moves.emplace_back(side * dx, std::copysign(std::min(dy, far), reach));
        }
    }
    std::ranges::stable_sort(moves, {}, [](Vec2 move) { return glm::length(move); });
    // Where it hides none of them, else none of the levels and the pointer: the HUD lies under the lesson's veil.
    std::optional<Vec2> clear, clearOfLevels;
    for (const Vec2 move : moves) {
        const Rect at{drawn.x + move.x, drawn.y + move.y, drawn.width, drawn.height};
        if (at.x < gap || at.y < gap || at.Max().x > screen.x - gap || at.Max().y > screen.y - gap) continue;
        const auto [levels, hud] = hides(at);
        if (levels > 0) continue;
        if (!clearOfLevels) clearOfLevels = move;
        if (hud == 0) {
            clear = move;
            break;
        }
    }
    const auto move = clear ? clear : clearOfLevels;
    if (!move) return;
    const float pixel = bubble.WorldRect().width / std::max(OnScreen(bubble).width, 1.0f);
    bubble.SetWorldPosition(Vec2(bubble.WorldPosition()) + *move * pixel);
}

std::vector<Rect> SpeakerStand::Parts() const {
    // A bubble fits its words once laid out: measured before, it is as the template wrote it.
    Layout::Flush();
    std::vector<Rect> drawn;
    if (_captain) drawn.push_back(OnScreen(*_captain));
    // Every bubble, shown yet or not, so that he need not move when the next one shows, and at its full size, which it
    // may be popping in to.
    for (const auto& [bubble, pose] : _bubbles) {
        if (!bubble) continue;
        const auto popping = bubble->Scale();
        bubble->SetScale(Vec2(1));
        drawn.push_back(DrawnWithPieces(*bubble));
        bubble->SetScale(popping);
    }
    return drawn;
}

void SpeakerStand::SetWords(float larger) {
    _words = larger;
    for (auto& [text, size] : _wordSizes) {
        if (text) text->fontSize = larger * size;
    }
}

void SpeakerStand::ReadAt(float scale) {
    const float larger = scale < ReadableScale ? ReadableScale / scale : 1;
    if (larger == _words) return;
    SetWords(larger);
    SetBubblesBeside(_besideNow, _share);
}

void SpeakerStand::SetBubblesBeside(bool beside, float share) {
    if (!beside) share = 1;
    _besideNow = beside;
    _share = share;
    for (auto& [bubble, pose] : _bubbles) {
        if (!bubble) continue;
        bubble->SetPosition(pose.position);
        // Words that read larger than his size take a bubble as much wider.
        const float width = share * _words * pose.size.x;
        if (bubble->SizeDelta().x == width) continue;
        // Wider or narrower, its edge by his head stays where the template drew it.
        const bool right = !_captain || bubble->WorldRect().Center().x >= _captain->WorldRect().Center().x;
        const float grows = width - pose.size.x;
        bubble->SetSizeDelta({width, bubble->SizeDelta().y});
        bubble->SetPosition(pose.position + Vec2(grows * (right ? bubble->Pivot().x : bubble->Pivot().x - 1), 0));
    }
    Layout::Flush();
    if (!beside || !_captain) return;
    // Measured at their full size, which they may be popping in to, as the parts of the speaker are.
    const float head = OnScreen(*_captain).Max().y;
    for (auto& [bubble, pose] : _bubbles) {
        if (!bubble) continue;
        const auto popping = bubble->Scale();
        bubble->SetScale(Vec2(1));
        const Rect drawn = DrawnWithPieces(*bubble), own = OnScreen(*bubble);
        const float pixel = bubble->WorldRect().width / std::max(own.width, 1.0f);
        bubble->SetScale(popping);
        // Its top level with the top of his head, and never higher than it stood.
        const float down = std::max(0.0f, drawn.Max().y - head);
        bubble->SetWorldPosition(Vec2(bubble->WorldPosition()) - Vec2(0, down * pixel));
    }
}

// The HUD's buttons, and the timers under them, which take no tap.
std::vector<Rect> SpeakerStand::HudAreas(const GenericHudManager* hud) {
    if (!hud) return {};
    std::vector<Rect> areas = hud->TakenScreenAreas();
    if (areas.empty()) return areas;
    for (const ClockCountdownText* timer : hud->GetNode().GetAllInChildren<ClockCountdownText>())
        areas.push_back(OnScreen(timer->GetNode()));
    return areas;
}

std::vector<Rect> SpeakerStand::Drawn(const std::vector<std::string>& paths) {
    std::vector<Rect> drawn;
    Node& top = System<Scene>().Top();
    for (const std::string& path : paths) {
        Node* node = top.Find(path);
        if (!node || !node->IsActiveInTree()) continue;
        // A node of no size of its own, as the board's edge, is drawn by its pieces.
        const Rect own = OnScreen(*node);
        drawn.push_back(own.width > 0 && own.height > 0 ? own : DrawnWithPieces(*node));
    }
    return drawn;
}

// A pointer is drawn by its pieces, which may hang out of its own node, as a finger from its tip.
std::vector<Rect> SpeakerStand::Pointers() const {
    std::vector<Rect> drawn;
    for (const Ref<Node>& pointer : _keepClearOf) {
        if (!pointer || !pointer->IsActiveInTree()) continue;
        pointer->ForEachInTree([&](Node& piece) { drawn.push_back(OnScreen(piece)); }, false);
    }
    return drawn;
}

void SpeakerStand::StandAcross() {
    Node& speaker = GetNode();
    Node* root = speaker.Parent();
    const Vec2 screen = Screen::Size();
    // He slides in from the side: where he stands is weighed once he has come to his place, not on his way there.
    const float captainAt = _captain ? _captain->Position().x : 0;
    if (std::exchange(_captainWasAt, captainAt) != captainAt) return;
    std::vector<Rect> kept = KeptInSight();
    std::ranges::copy(Drawn(_ratherInSight), std::back_inserter(kept));
    // What he may stand over before he shrinks below a size whose words read: none but where no other place is.
    std::vector<Rect> over;
    const NearPin near = NearThePin();
    // His own lesson's pointers weigh as the HUD does: he would hide what he speaks of; so do the parts of the pop-up
    // that he speaks over which he must not hide.
    std::vector<Rect> hud = HudAreas(_hud);
    std::ranges::copy(Pointers(), std::back_inserter(hud));
    std::ranges::copy(Drawn(_inSight), std::back_inserter(hud));
    // The bubbles of others that show, or that he has hidden, weigh as the HUD does while a place leaves them in sight.
    std::vector<std::pair<Node*, Rect>> others;
    for (const std::string& path : _givesWay) {
        Node* other = System<Scene>().Top().Find(path);
        if (!other) continue;
        const bool hidden = std::ranges::any_of(_gaveWay, [&](const Ref<Node>& gave) { return gave.Get() == other; });
        if (hidden || other->IsActiveInTree()) others.emplace_back(other, DrawnWithPieces(*other));
    }
    const size_t hudOwn = hud.size();
    for (const auto& [other, drawn] : others) hud.push_back(drawn);
    // A wonder's card is tapped as a button of the HUD is, wherever it has made way for the HUD: it weighs as they do,
    // though it goes with the map.
    std::vector<Rect> cards;
    for (const WonderMapView* wonder : System<Scene>().Top().GetAllInChildren<WonderMapView>()) {
        if (const auto card = wonder->CardBounds()) cards.push_back(*card);
    }
    // Rounded to whole pixels, so that a level's hop or a tween's last step does not make him move. A bubble lays its
    // text out in its first frames, and grows: its size counts too.
    std::vector<float> key;
    for (const std::vector<Rect>* rects :
         {&std::as_const(kept), &near.behind, &std::as_const(hud), &std::as_const(cards)}) {
        for (const Rect& rect : *rects)
            key.insert(key.end(), {std::round(rect.x), std::round(rect.y), std::round(rect.width)});
    }
    const size_t bubblesAt = key.size();
    for (auto& [bubble, pose] : _bubbles) {
        if (bubble) key.insert(key.end(), {std::round(bubble->Size().x), std::round(bubble->Size().y)});
    }
    // What moves by less than the room kept round his parts, as a pointer's pulse or a card's bob, leaves him where
    // he stands: weighed against where it stood when he last chose his place, so that a slow drift still counts.
    const float still = std::max(1.0f, std::round(Margin * screen.y));
    const bool moved =
        key.size() != _tallFor.size() ||
        !std::ranges::equal(key, _tallFor, [still](float now, float then) { return std::abs(now - then) < still; });
    if (!moved) return;
    // A move of less than the room left beside him, as the pin leaning the other way, leaves him where he stands while
    // he hides none of it there: only a larger one, as the map scrolling or the HUD filling, has him weigh again.
    const float nearBy = Gap * screen.y;
    const bool nudged =
        _weighings > 0 && key.size() == _tallFor.size() &&
        std::ranges::equal(key, _tallFor, [nearBy](float now, float then) { return std::abs(now - then) < nearBy; });
    if (nudged) {
        const std::vector<Rect> here = Parts();
        if (OverlapArea(here, hud) + OverlapArea(here, cards) + OverlapArea(here, near.All()) +
                OverlapArea(here, kept) ==
            0) {
            _tallFor = std::move(key);
            return;
        }
    }
    _tallFor = std::move(key);
    ++_weighings;
    // Where the map has made room for him, the wonders' cards keep off him, as his bubble grows too: he stays while he
    // hides nothing else.
    if (_roomMade) {
        const std::vector<Rect> here = Parts();
        if (OverlapArea(here, hud) + OverlapArea(here, near.All()) + OverlapArea(here, kept) == 0) {
            if (auto* wonders = System<Scene>().Top().GetInChildren<WonderMapPresenter>()) wonders->KeepCardsOff(here);
            return;
        }
    }

    // Back to the template's place, width and words; a bubble keeps the height that its text gave it.
    Apply(speaker, *_speaker);
    SetWords(1);
    _besideNow = false;
    _share = 1;
    for (auto& [bubble, pose] : _bubbles) {
        if (!bubble) continue;
        if (bubble->SizeDelta().x != pose.size.x) bubble->SetSizeDelta({pose.size.x, bubble->SizeDelta().y});
        bubble->SetPosition(pose.position);
    }
    const Rect canvas = root->WorldRect();
    const float pixel = canvas.height / screen.y;
    const auto parts = [this] { return Parts(); };
    const auto extent = [](std::span<const Rect> drawn) {
        Rect all = drawn.empty() ? Rect{} : drawn.front();
        for (const Rect& part : drawn)
            all = Rect::FromMinMax(glm::min(all.Min(), part.Min()), glm::max(all.Max(), part.Max()));
        return all;
    };
    const float startFoot = extent(parts()).y;
    const Vec3 start = speaker.WorldPosition();
    // The template's place is the first tried, then places ever further from it, up, down and aside, at each size from
    // the largest: the first that hides nothing kept in sight wins; else the one that hides least of the HUD, then of
    // the pin's level, of the next two levels, of the pin, of the last two won, then of the levels further ahead, and
    // last of what he may stand over.
    struct Choice {
        float scale;
        Vec2 shift;
        float hud, level, ahead, pin, behind, kept, over, crowded;
        [[nodiscard]] auto Weights() const { return std::tie(hud, level, ahead, pin, behind, kept, over, crowded); }
        [[nodiscard]] bool HidesNothing() const {
            return hud == 0 && level == 0 && ahead == 0 && pin == 0 && behind == 0 && kept == 0;
        }
    };
    const float gap = Gap * screen.y, margin = Margin * screen.y;
    std::optional<Vec2> pointed;
    if (const std::vector<Rect> pointers = Pointers(); !_inSight.empty() && !pointers.empty())
        pointed = extent(pointers).Center();
    // The best place with what the map shows moved up the screen by `dy` pixels: the HUD and his pointers stay.
    // Over a pop-up his words are read as the pop-up is, at their size: where no place hides nothing, he stands over
    // the least of what the lesson lets him hide rather than shrink.
    const std::span<const float> fullSize = std::span(TallScales).first(1);
    const std::span<const float> sizes = _inSight.empty() ? std::span<const float>(TallScales) : fullSize;
    const auto search = [&](float dy, std::span<const float> scales) {
        const auto up = [dy](std::vector<Rect> rects) {
            for (Rect& rect : rects) rect.y += dy;
            return rects;
        };
        const std::vector<Rect> keptThere = up(kept), levelThere = up(near.level), aheadThere = up(near.ahead),
                                pinThere = up(near.pin), behindThere = up(near.behind), overThere = up(over);
        std::vector<Rect> hudThere = hud;
        for (Rect& card : up(cards)) hudThere.push_back(card);
        std::optional<Choice> best;
        for (const float scale : scales) {
            speaker.SetWorldPosition(start);
            speaker.SetScale(scale * _speaker->scale);
            ReadAt(scale);
            const std::vector<Rect> scaled = parts();
            const Rect all = extent(scaled);
            // Centred as the template stands him, across the window, else anywhere across it that his words fit in.
            const float centre = screen.x / 2 - all.width / 2;
            const float lowest = gap, highest = screen.y - gap - all.height;
            const float leftmost = gap, rightmost = screen.x - gap - all.width;
            std::vector<float> feet, lefts{centre};
            for (float foot = lowest; foot <= highest; foot += FootStep * screen.y) feet.push_back(foot);
            const float templateFoot = std::clamp(startFoot, lowest, std::max(lowest, highest));
            feet.push_back(templateFoot);
            for (float left = leftmost; left <= rightmost; left += 2 * FootStep * screen.x) lefts.push_back(left);
            if (rightmost >= leftmost) lefts.push_back(rightmost);
            // Over a pop-up, also right against each part that he keeps in sight, so that he stands close by it.
            if (pointed) {
                for (const Rect& part : hudThere) {
                    for (const float left : {part.x - margin - all.width, part.Max().x + margin})
                        if (left >= leftmost && left <= rightmost) lefts.push_back(left);
                    for (const float foot : {part.y - margin - all.height, part.Max().y + margin})
                        if (foot >= lowest && foot <= highest) feet.push_back(foot);
                }
            }
            std::vector<Vec2> places;
            for (const float foot : feet) {
                for (const float left : lefts) places.emplace_back(left, foot);
            }
            // Across the window's middle first, as the template stands him, and only then aside. Over a pop-up, as near
            // as may be to the button that his lesson points at.
            if (pointed) {
                std::ranges::stable_sort(places, {}, [&](Vec2 place) {
                    return glm::length(place + Vec2(all.width, all.height) / 2.0f - *pointed);
                });
            } else {
                std::ranges::stable_sort(places, {}, [&](Vec2 place) {
                    return std::pair(place.x != centre, glm::length(place - Vec2(centre, templateFoot)));
                });
            }
            for (const Vec2 place : places) {
                const Vec2 shift = place - Vec2(all.x, all.y);
                std::vector<Rect> moved = scaled, roomy = scaled;
                for (Rect& part : moved) part.x += shift.x, part.y += shift.y;
                // Of two places that hide nothing, the one with room round each part for the captain's bob and a
                // bubble's pulse.
                for (Rect& part : roomy)
                    part = {part.x + shift.x - margin, part.y + shift.y - margin, part.width + 2 * margin,
                            part.height + 2 * margin};
                const Choice choice{scale,
                                    shift,
                                    OverlapArea(moved, hudThere),
                                    OverlapArea(moved, levelThere),
                                    OverlapArea(moved, aheadThere),
                                    OverlapArea(moved, pinThere),
                                    OverlapArea(moved, behindThere),
                                    OverlapArea(moved, keptThere),
                                    OverlapArea(moved, overThere),
                                    OverlapArea(roomy, behindThere) + OverlapArea(roomy, keptThere)};
                if (!best || choice.Weights() < best->Weights()) best = choice;

                if (choice.HidesNothing() && choice.over == 0 && choice.crowded == 0) break;
            }
            if (best && best->HidesNothing()) break;
        }
        return best;
    };
    // A lesson that speaks of no level may have the map make room for him, up or down the screen by the least, where
    // the pin and the levels next to it stay whole in the window and clear of the HUD: so that his words read at their
    // size, he shrinks only where no such room is for him at his full size.
    MapCamera* camera = _makesRoomOnTheMap ? System<Scene>().Top().GetInChildren<MapCamera>() : nullptr;
    const bool mayMakeRoom = camera && !camera->IsMovedByHand() && !_roomMade;
    std::optional<Choice> best = search(0, mayMakeRoom ? fullSize : sizes);
    float roomMade = 0;
    const std::vector<Rect> hudOnly = HudAreas(_hud), nearAll = near.All();
    const auto staysInSight = [&](float dy) {
        return std::ranges::all_of(nearAll, [&](Rect rect) {
            rect.y += dy;
            const std::array one{rect};
            return rect.y >= 0 && rect.Max().y <= screen.y && OverlapArea(one, hudOnly) == 0;
        });
    };
    const auto makeRoom = [&](std::span<const float> scales) {
        for (float step = FootStep * screen.y, dy = step; dy <= MapRoomShare * screen.y; dy += step) {
            for (const float way : {1.0f, -1.0f}) {
                if (!staysInSight(way * dy)) continue;
                const std::optional<Choice> there = search(way * dy, scales);
                if (there && there->HidesNothing()) {
                    best = there;
                    roomMade = way * dy;
                    return true;
                }
            }
        }
        return false;
    };
    // The smallest sizes, each where the map stands and then, where it may, with the map moved for him, before the
    // next: a weekend's HUD, fuller than the week's, would otherwise take him down to a size whose words no one reads
    // where the map could have moved for him at the larger one.
    // Where even the map moved for him leaves no place clear at the largest of them, he stands over no more than the
    // levels last won and those further up the road, as little of them as the map can make room for, rather than at a
    // size whose words no one reads: the HUD, the pin and the levels next to it stay clear.
    const auto overTheFarOnly = [&](bool moveTheMap) {
        const std::span<const float> largest = std::span(SmallestScales).first(1);
        const auto farOnly = [](const std::optional<Choice>& choice) {
            return choice && choice->hud == 0 && choice->level == 0 && choice->ahead == 0 && choice->pin == 0;
        };
        std::optional<Choice> least = search(0, largest);
        float leastAt = 0;
        if (!farOnly(least)) least.reset();
        for (float step = FootStep * screen.y, dy = step; moveTheMap && dy <= MapRoomShare * screen.y; dy += step) {
            for (const float way : {1.0f, -1.0f}) {
                if (!staysInSight(way * dy)) continue;
                const std::optional<Choice> there = search(way * dy, largest);
                if (farOnly(there) && (!least || there->Weights() < least->Weights())) {
                    least = there;
                    leastAt = way * dy;
                }
            }
        }
        if (!least) return false;
        best = least;
        roomMade = leastAt;
        return true;
    };
    const auto shrink = [&](bool moveTheMap) {
        for (size_t at = 0; at < SmallestScales.size(); ++at) {
            const std::span<const float> one = std::span(SmallestScales).subspan(at, 1);
            if (const std::optional<Choice> smaller = search(0, one); smaller && smaller->HidesNothing()) {
                best = smaller;
                return true;
            }
            if (moveTheMap && makeRoom(one)) return true;
            if (at == 0 && overTheFarOnly(moveTheMap && !_roomMade)) return true;
        }
        return false;
    };
    // Where the map has made room for him, a HUD that has grown since, as a day's event shows its timer, may leave
    // him a place clear of it only at the smallest sizes, or with the map moved a little further. Else he stays.
    if (_roomMade && (!best || !best->HidesNothing()) && !shrink(camera && !camera->IsMovedByHand())) {
        speaker.SetWorldPosition(start);
        speaker.SetScale(_roomPose.scale);
        ReadAt(_roomPose.scale.x / _speaker->scale.x);
        speaker.SetWorldPosition(_roomPose.position);
        return;
    }
    if (best && !best->HidesNothing() && mayMakeRoom && !makeRoom(fullSize)) {
        best = search(0, sizes);
        if (best && !best->HidesNothing()) makeRoom(sizes);
    }
    // On the map he shrinks further rather than hide a button or a timer.
    if (best && !best->HidesNothing() && _inSight.empty()) shrink(mayMakeRoom);
    // Over a pop-up in a tall window, whose parts fill the band he would stand in, he takes a smaller size rather than
    // hide the rewards, the fox or the cards: the largest that leaves all of them in sight, down to the smallest of the
    // sizes whose words read. Below it, he rather stands over the least of what the lesson lets him cover, at the
    // largest size that hides nothing else: first with his bubbles over his shoulder, then beside his head, which
    // takes a narrower band.
    if (best && !best->HidesNothing() && !_inSight.empty() && screen.y > screen.x) {
        const auto hidesNothing = [](const std::optional<Choice>& choice) { return choice && choice->HidesNothing(); };
        std::optional<Choice> smaller = search(0, std::span(TallScales).subspan(1));
        if (!hidesNothing(smaller) && !_mayStandOver.empty()) {
            const std::vector<Rect> all = kept;
            over = Drawn(_mayStandOver);
            std::erase_if(kept, [&](const Rect& rect) { return std::ranges::find(over, rect) != over.end(); });
            for (const float scale : TallScales) {
                for (const bool beside : {false, true}) {
                    SetBubblesBeside(beside);
                    smaller = search(0, std::span(&scale, 1));
                    if (hidesNothing(smaller)) break;
                }
                if (hidesNothing(smaller)) break;
            }
            kept = all;
            over.clear();
            if (!hidesNothing(smaller)) SetBubblesBeside(false);
        }
        if (!hidesNothing(smaller)) smaller = search(0, SmallestScales);
        if (hidesNothing(smaller)) best = smaller;
    }
    // Where the map stands and his bubbles over his shoulder leave him only a small size, or no place clear of what
    // his lesson keeps in sight, as over a level's picture between its goals and its board, his bubbles beside his
    // head take a lower band and may let him stand larger. A longer text, in more lines, would reach below his feet
    // there: its bubble may be wider, or narrower, where that lets him stand larger still.
    if (best && (!best->HidesNothing() || best->scale < TallScales[1]) && _inSight.empty() && roomMade == 0 &&
        !_roomMade) {
        std::optional<std::pair<Choice, float>> found;
        const float least = best->HidesNothing() ? best->scale : 0;
        for (const float share : AcrossWidths) {
            SetBubblesBeside(true, share);
            speaker.SetWorldPosition(start);
            speaker.SetScale(_speaker->scale);
            const float across = extent(parts()).width;
            // Only the sizes larger than the one he has, at which he and his bubbles fit across the window: the search
            // is the costly part of a weighing.
            std::vector<float> larger;
            std::ranges::copy_if(sizes, std::back_inserter(larger), [&](float scale) {
                return scale > (found ? found->first.scale : least) && scale * across <= screen.x - 2 * gap;
            });
            if (larger.empty()) continue;
            if (const std::optional<Choice> beside = search(0, larger); beside && beside->HidesNothing())
                found = {*beside, share};
        }
        SetBubblesBeside(found.has_value(), found ? found->second : 1);
        if (found) best = found->first;
    }
    // Where every place hides some of what must stay in sight, the bubbles of others give way to him rather than lie
    // under his.
    if (best && best->hud > 0 && !others.empty()) {
        hud.resize(hudOwn);
        if (const std::optional<Choice> without = search(0, sizes)) best = without;
    }
    if (!best) return;
    speaker.SetWorldPosition(start);
    speaker.SetScale(best->scale * _speaker->scale);
    ReadAt(best->scale);
    speaker.SetWorldPosition(Vec2(start) + best->shift * pixel);
    // The width of his bubbles is his own choice: what it laid them out at is what his next look compares with.
    Layout::Flush();
    for (size_t at = bubblesAt; auto& [bubble, pose] : _bubbles) {
        if (!bubble || at + 1 >= _tallFor.size()) continue;
        _tallFor[at++] = std::round(bubble->Size().x);
        _tallFor[at++] = std::round(bubble->Size().y);
    }
    if (!others.empty()) {
        const std::vector<Rect> here = Parts();
        std::vector<Ref<Node>> giving;
        for (const auto& [other, drawn] : others) {
            const std::array one{drawn};
            if (OverlapArea(here, one) == 0) continue;
            other->SetActive(false);
            giving.emplace_back(other);
        }
        for (const Ref<Node>& gave : _gaveWay) {
            if (gave && std::ranges::none_of(giving, [&](const Ref<Node>& now) { return now.Get() == gave.Get(); }))
                gave->SetActive(true);
        }
        _gaveWay = std::move(giving);
    }
    if (roomMade != 0) {
        const float unitsPerPixel = camera->GetViewport().height / screen.y;
        // Moved again for him, the map still goes back to where it rested before the first move.
        const float from = camera->GetViewportPosition().y;
        if (!_roomMade) _roomFrom = from;
        camera->FocusOnPosition({0, from + roomMade * unitsPerPixel});
        _roomTo = camera->GetViewportPosition().y;
        _roomMade = true;
    }
    if (_roomMade) {
        _roomPose = {Vec2(speaker.WorldPosition()), {}, Vec2(speaker.Scale())};
        // A card that makes way for the HUD where the map now stands keeps off him as well.
        if (auto* wonders = System<Scene>().Top().GetInChildren<WonderMapPresenter>()) wonders->KeepCardsOff(Parts());
    }
}

}  // namespace QFN
