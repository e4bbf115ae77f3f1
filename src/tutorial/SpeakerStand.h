// Where a lesson's speaker stands in a window wider than it is tall.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/Math.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/text/Text.h"

namespace QFN {

class GenericHudManager;

/// A lesson's speaker, the captain with his bubble. A wide window shows the map or the board as a column in the middle,
/// whose levels and tiles he would hide: there he stands beside the column, on the left, between it and the HUD's
/// buttons, his bubble over his head, smaller only where the band is narrow, or, where he would stand over his lesson's
/// pointers or what it had better leave in sight, the largest smaller size, his feet lower if need be, that stands
/// clear of them. A tall one has no such band: he stands across it, at his template's place when that hides none of the
/// HUD's buttons, the player's pin, the levels next to it and the levels ahead, else at the nearest place up, down or
/// aside, a little smaller if need be, that hides none of the HUD and of the levels next to the pin, and the least of
/// the others; smaller than a size whose words read, he shrinks alone, his bubbles' words keeping that size. Every
/// child of the node but the captain is one of his bubbles. The hands and rings of his own lesson,
/// which point at what he speaks of, are kept in sight as well. A lesson that speaks over a pop-up names the pop-up's
/// parts that he must leave in sight, and those that he had better leave: he then stands across the window in either
/// shape, by the pop-up and clear of them, as he does of the HUD and of the levels ahead, and at his full size, so that
/// his words read as the pop-up's do, unless in a tall window no place at it leaves all of them in sight: there he is
/// the largest smaller size that does, down to the smallest whose words read; below it, he rather stands over the least
/// of the parts that the lesson lets him cover, his bubble beside his head where the band is too narrow for it over his
/// shoulder. Another speaker's bubble on the pop-up is never hidden under his: where no place leaves it in sight, it
/// gives way while he speaks and comes back as he goes. Part of the lessons' templates.
class SpeakerStand : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<SpeakerStand>& type);

    /// The map scrolls, settles and loads its levels in a lesson's first frames: a speaker or a bubble that keeps
    /// clear of them looks again this often.
    static constexpr int FramesBetweenLooks = 15;

    /// Where the player's pin is drawn on the screen, in pixels, with the level under it, and the levels next to it on
    /// the road: the two that he plays next and the two he won last, which a lesson on the map hides last. None on a
    /// map without his pin.
    struct NearPin {
        std::vector<Rect> level, ahead, pin, behind;
        [[nodiscard]] std::vector<Rect> All() const;
    };
    [[nodiscard]] static NearPin NearThePin();
    /// Moves a bubble that hides any of them or the pointer it speaks beside the least way, across, or up or down
    /// towards the pointer, to where it hides none of them inside the window, nor the HUD's buttons if it can; where
    /// no such place is, it stays.
    static void MoveClearOfThePin(Node& bubble, Node& pointer, const GenericHudManager* hud);
    /// Where the HUD's buttons and their timers are drawn, in pixels, while the HUD shows.
    [[nodiscard]] static std::vector<Rect> HudAreas(const GenericHudManager* hud);
    /// How many times, since he showed, he has weighed the places across a tall window: once as he comes in, and again
    /// only when the window, the HUD, the levels or his bubbles move, never with every frame.
    [[nodiscard]] int Weighings() const { return _weighings; }

private:
    struct Pose {
        Vec2 position, size, scale;
    };

    void InitWithContextInternal(IContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// Turns the tail of each of his bubbles to his face.
    void PointTheTails() const;
    /// Where the map made room for him, the wonders' cards no longer keep off him.
    void LetTheCardsBack();
    /// Shows again the bubbles of others that gave way to him.
    void GiveBack();
    void Stand();
    /// Beside the column of a wide window, with his bubbles beside his head, narrower if need be, at the largest size
    /// and the lowest place between `left` and `right` (in the world) where he leaves `kept` (in pixels) in sight; the
    /// size, else nothing.
    std::optional<float> StandBeside(float left, float right, float gap, const std::vector<Rect>& kept);
    /// In a tall window: across the map, at the place and size where he hides least of the HUD and the wonders' cards,
    /// then of the levels next to the pin, then of the levels ahead. Where a lesson lets the map make room for him, the
    /// map moves by the least that gives him a place that hides nothing, and the cards keep off him while he stands.
    void StandAcross();
    /// Where on the screen, in pixels, the player's pin and the levels ahead of it are drawn.
    [[nodiscard]] std::vector<Rect> KeptInSight() const;
    /// Where the captain and each of his bubbles, at its full size, are drawn, in pixels.
    [[nodiscard]] std::vector<Rect> Parts() const;
    /// Puts his bubbles back over his shoulder, as the template stands them, or beside his head, level with its top, at
    /// `share` of their template's width, and as much wider as their words read larger than his size.
    void SetBubblesBeside(bool beside, float share = 1);
    /// His bubbles' words this much larger than their template's, without laying them out.
    void SetWords(float larger);
    /// At a size smaller than the one whose words read, his bubbles' words keep that one, their bubbles as much wider.
    void ReadAt(float scale);
    /// Where the lesson's own pointers are drawn, in pixels.
    [[nodiscard]] std::vector<Rect> Pointers() const;
    /// Where the named nodes of the screen or its pop-ups that show are drawn, in pixels.
    [[nodiscard]] static std::vector<Rect> Drawn(const std::vector<std::string>& paths);
    static Pose PoseOf(const Node& node);
    /// A bubble's scale is its motion's: it pops in from nothing, and may be doing so when its pose is taken.
    static void Apply(Node& node, const Pose& pose, bool scaled = true);

    Ref<Node> _captain;
    /// The lesson's own pointers: whatever of them shows is kept in sight as the HUD is.
    std::vector<Ref<Node>> _keepClearOf;
    /// The parts of a pop-up that the lesson speaks over, by their paths in the scene ("LevelSuccessModal/hero"): those
    /// kept in sight as the HUD is, and those left in sight where he can, as the levels ahead.
    std::vector<std::string> _inSight, _ratherInSight;
    /// What he had better leave in sight as well beside the column of a wide window, where he may stand anywhere up the
    /// band: the level's panels and the board, which a tall window has him stand over ("top/goals").
    std::vector<std::string> _besideInSight;
    /// Those of the parts left in sight where he can that he may stand over in a tall window, the least of them, where
    /// no place leaves them all in sight but at a size too small for his words to read
    /// ("LevelSuccessModal/cardsHolder").
    std::vector<std::string> _mayStandOver;
    /// The bubbles of others on the pop-up ("LevelSuccessModal/VisitorSpeechBubble"): kept in sight as the HUD is where
    /// some place leaves them so, else hidden while he speaks.
    std::vector<std::string> _givesWay;
    /// Those of them that he has hidden, which show again as he goes or finds a place clear of them.
    std::vector<Ref<Node>> _gaveWay;
    /// Where no place in a tall window hides nothing, the map moves a little to make room for him: for a lesson that
    /// speaks of no level and holds the map while he speaks.
    bool _makesRoomOnTheMap = false;
    /// Whether the map has moved to make room for him, once each time he shows, and where he then stood, in the world.
    bool _roomMade = false;
    Pose _roomPose;
    /// Where the map's view rested before it moved for him, and where the move took it.
    float _roomFrom = 0, _roomTo = 0;
    /// How high his feet stand in a wide window, as a share of its height.
    float _foot = 0.06f;
    /// How much larger than his template he may stand beside the column of a wide window, which draws everything for
    /// its height: a lesson beside the board lets him grow, as far as the band has room, to read as large as a tall
    /// window draws him.
    float _largest = 1;
    GenericHudManager* _hud = nullptr;
    std::optional<Pose> _speaker;
    std::vector<std::pair<Ref<Node>, Pose>> _bubbles;
    /// The words of his bubbles, with their template's sizes, and how much larger than those they read now.
    std::vector<std::pair<Ref<Text>, float>> _wordSizes;
    float _words = 1;
    /// Whether his bubbles stand beside his head now, and at what share of their template's width.
    bool _besideNow = false;
    float _share = 1;
    Vec2 _stoodFor{};
    bool _beside = false;
    /// What was kept in sight when he last chose his place across a tall window, and how many times he has chosen it
    /// since he showed.
    std::vector<float> _tallFor;
    /// Where the captain stood across the speaker, and what his lesson had better leave in sight, when he last stood by
    /// the column of a wide window.
    std::vector<float> _besideFor;
    int _weighings = 0;
    /// Where the captain stood across the speaker in the last frame, while he may still be sliding in.
    float _captainWasAt = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace QFN
