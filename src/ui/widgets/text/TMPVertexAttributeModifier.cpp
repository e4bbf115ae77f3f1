/*
 * Distorts or recolours a text's character quads in place, with one routine for each mode.
 * Starting a mode stops the running one and lays the text out afresh, so modes don't mix. Most
 * modes then take a fresh layout at every step and apply the whole distortion to it; colour and
 * reveal write on top of what is there, and so build up. Characters are fetched again after each
 * wait, because the text may change in between.
 */
#include "ui/widgets/text/TMPVertexAttributeModifier.h"

#include "base/Random.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"

namespace QFN {

namespace {

// Limits jitter and dangling in steps and reveal in passes; the other modes run until stopped.
constexpr int MostSteps = 10000;
constexpr float EmptyTextWait = 0.25f;
constexpr Vec3 Upwards{0, 1, 0}, Facing{0, 0, 1};

// Corners 0 and 2 lie opposite each other, so their midpoint stays the centre after a turn.
Vec3 CentreOf(const TextCharacter& character) {
    return (character.quad[0].position + character.quad[2].position) / 2.0f;
}

Vec3 FootOf(const TextCharacter& character) { return {CentreOf(character).x, character.pen.y, 0}; }

glm::quat Turn(float degrees, Vec3 axis = Facing) { return glm::angleAxis(glm::radians(degrees), axis); }

/// Scales and turns about the pivot, and then shifts.
void Transform(TextCharacter& character, Vec3 pivot, Vec3 shift, glm::quat turn = Turn(0), float scale = 1) {
    // On one axis, with pivot 10, shift 1 and scale 2, a vertex at 14 goes to 10 + 1 + 4 * 2 = 19.
    for (Vertex& vertex : character.quad) vertex.position = pivot + shift + turn * ((vertex.position - pivot) * scale);
}

float Within(float reach) { return Random::Range(-reach, reach); }

}  // namespace

void TMPVertexAttributeModifier::Describe(TypeBuilder<TMPVertexAttributeModifier>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(PlayOnEnable, MTextComponent, MeshAnimationMode, VertexCurve, AngleMultiplier, SpeedMultiplier,
                CurveScale, WaveSpeed, DangleRefresh, DanglingRange, DanglingSpeed, ScaleMultiplier, RotationMultiplier,
                PlayAnimation, Play, Stop, ResetText);
}

void TMPVertexAttributeModifier::OnEnable() {
    if (PlayOnEnable) Play();
}

void TMPVertexAttributeModifier::ResetGeometry() { MTextComponent->ForceLayout(); }

// Laying out first drops the last step's distortion, so steps don't add up. Writing to the span
// changes the text's own characters, and it must not be held across a wait.
std::span<TextCharacter> TMPVertexAttributeModifier::FreshCharacters() {
    ResetGeometry();
    return MTextComponent->Characters();
}

void TMPVertexAttributeModifier::Stop() {
    StopRoutines();
    ResetGeometry();
}

void TMPVertexAttributeModifier::PlayAnimation(AnimationMode mode) {
    Stop();
    switch (mode) {
        case AnimationMode::Color: StartRoutine(AnimateColor()); break;
        case AnimationMode::Wave: StartRoutine(AnimateWave()); break;
        case AnimationMode::Jitter: StartRoutine(AnimateJitter()); break;
        case AnimationMode::Dangling: StartRoutine(AnimateDangling()); break;
        case AnimationMode::Reveal: StartRoutine(AnimateReveal()); break;
        case AnimationMode::ShakeA: StartRoutine(AnimateShake(false)); break;
        case AnimationMode::ShakeB: StartRoutine(AnimateShake(true)); break;
        case AnimationMode::Warp: StartRoutine(AnimateWarp()); break;
    }
}

Routine TMPVertexAttributeModifier::AnimateColor() {
    for (size_t current = 0;;) {
        const auto characters = MTextComponent->Characters();
        // True for an empty text too, so the search below has a visible character to find and
        // never takes a remainder by 0. The wait keeps this endless loop from spinning without
        // giving way.
        if (std::ranges::none_of(characters, &TextCharacter::visible)) {
            co_await Seconds(EmptyTextWait);
            continue;
        }
        do current = (current + 1) % characters.size();
        while (!characters[current].visible);
        const auto channel = [] { return Random::Range(0, 255) / 255.0f; };
        const Color color{channel(), channel(), channel(), 127 / 255.0f};
        for (Vertex& vertex : characters[current].quad) vertex.color = color;
        co_await Seconds(0.05);
    }
}

Routine TMPVertexAttributeModifier::AnimateWave() {
    for (float loop = 0;; ++loop) {
        const auto characters = FreshCharacters();
        for (size_t i = 0; i < characters.size(); ++i) {
            // Each step moves the phase by 1/50. Of 10 characters, number 5 reads the curve at 0.5
            // on step 0 and number 0 reads it there on step 25, so the wave runs towards the start
            // of the text.
            const float height = VertexCurve.Evaluate(static_cast<float>(i) / characters.size() + loop / 50);
            Transform(characters[i], Vec3(0), Upwards * height * CurveScale);
        }
        co_await Seconds(WaveSpeed);
    }
}

Routine TMPVertexAttributeModifier::AnimateJitter() {
    for (int loop = 0; loop < MostSteps; ++loop) {
        for (TextCharacter& character : FreshCharacters()) {
            const Vec3 shift{Within(0.25f), Within(0.25f), 0};
            Transform(character, FootOf(character), shift * CurveScale, Turn(Within(5) * AngleMultiplier));
        }
        co_await Seconds(0.1 * SpeedMultiplier);
    }
}

Routine TMPVertexAttributeModifier::AnimateDangling() {
    std::vector<VertexAnim> swings;
    for (int loop = 0; loop < MostSteps; ++loop) {
        const auto characters = FreshCharacters();
        // Grows with the text and doesn't shrink, so characters keep their swing when the length
        // changes.
        while (swings.size() < characters.size())
            swings.push_back(
                {Random::Range(DanglingRange.x, DanglingRange.y), 0, Random::Range(DanglingSpeed.x, DanglingSpeed.y)});
        for (size_t i = 0; i < characters.size(); ++i) {
            VertexAnim& swing = swings[i];
            const Vec3 top{CentreOf(characters[i]).x, characters[i].quad[2].position.y, 0};
            Transform(characters[i], top, Vec3(0), Turn(swing.Angle));
            // Rises from 0 to 1 and falls back: at speed 1, step 0 gives 0, step 25 gives 1 and
            // step 50 gives 0 again. The angle follows from one end of its range to the other and
            // is drawn a step later.
            const float toAndFro = 1 - std::abs(std::fmod(loop / 25.0f * swing.Speed, 2.0f) - 1);
            swing.Angle = Lerp(-swing.AngleRange, swing.AngleRange, glm::smoothstep(0.0f, 1.0f, toAndFro));
        }
        co_await Seconds(DangleRefresh);
    }
}

Routine TMPVertexAttributeModifier::AnimateReveal() {
    constexpr int FramesPerCharacter = 6;
    for (int pass = 0; pass < MostSteps; ++pass) {
        // Each of a character's 6 frames adds 15 degrees to the last, so one pass turns it by 90
        // and the next turns it back. A fresh layout at each frame would lose the sum.
        const glm::quat step = Turn((pass % 2 == 0 ? 90.0f : -90.0f) / FramesPerCharacter, Upwards);
        // The text may change between any two frames, so nothing of it is kept.
        for (size_t frame = 0; frame / FramesPerCharacter < MTextComponent->Characters().size(); ++frame) {
            TextCharacter& character = MTextComponent->Characters()[frame / FramesPerCharacter];
            if (!character.visible) continue;
            Transform(character, FootOf(character), Vec3(0), step);
            co_await NextFrame();
        }
        co_await Seconds(0.1);
    }
}

Routine TMPVertexAttributeModifier::AnimateShake(bool aboutCharacters) {
    constexpr Vec3 Shift{1, 1, 1};
    for (;;) {
        const auto characters = FreshCharacters();
        for (const TextLayout::Line& line : MTextComponent->Lines()) {
            auto shown =
                characters.subspan(line.first, line.end - line.first) | std::views::filter(&TextCharacter::visible);
            if (shown.empty()) continue;
            // Taken before the loop, which moves the corners it is read from.
            const Vec3 centre = (shown.front().quad[0].position + shown.back().quad[2].position) / 2.0f;
            const glm::quat turn = Turn(Within(aboutCharacters ? 1 : 0.25f) * RotationMultiplier);
            for (TextCharacter& character : shown) {
                if (aboutCharacters)
                    Transform(character, CentreOf(character), Shift, Turn(0), 1 + Within(ScaleMultiplier));
                Transform(character, centre, Shift, turn,
                          aboutCharacters ? 1 : 1 + Within(0.005f + 0.001f * ScaleMultiplier));
            }
        }
        co_await Seconds(characters.empty() ? EmptyTextWait : 0.1f);
    }
}

Routine TMPVertexAttributeModifier::AnimateWarp() {
    constexpr float Nudge = 0.0001f;
    const auto shape = [this] {
        // Just the scale and the second key's value are watched; other edits of the curve cause no
        // redraw by themselves.
        return std::pair(CurveScale, VertexCurve.Keys().size() > 1 ? VertexCurve.Keys()[1].value : 0);
    };
    for (auto drawn = shape();;) {
        co_await Until([&] { return shape() != drawn; });
        drawn = shape();
        const Rect bounds = MTextComponent->Bounds();
        for (TextCharacter& character : FreshCharacters()) {
            const float x = InverseLerp(bounds.x, bounds.Max().x, CentreOf(character).x);
            const float depth = VertexCurve.Evaluate(x) * CurveScale;
            // The change of depth over a tiny step gives the slope: with a width of 100 the step
            // is 0.01, and a rise of 0.01 makes 45 degrees. The character turns by that much to
            // follow the curve.
            const float slope = std::atan2(VertexCurve.Evaluate(x + Nudge) * CurveScale - depth, bounds.width * Nudge);
            Transform(character, FootOf(character), Facing * depth, Turn(-glm::degrees(slope), Upwards));
        }
        co_await Seconds(0.025);
    }
}

}  // namespace QFN
