/*
 * Emits, moves and draws particles that are kept in the node's own space. Start seeds the random
 * numbers, takes the memory and resets the emitter's clock; Simulate then moves and removes the
 * particles in flight before RunEmitter adds new ones through Emit. Fill turns what is left into
 * sprites in a mesh. With `worldSpace`, LeaveBehind has to run before particles are moved or
 * added, so that they and `_lastWorld` belong to the same plane.
 */
#include "engine/animation/Particles.h"

#include "base/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {
namespace {

constexpr size_t MostParticles = 2000;
constexpr float ShortestDuration = 0.01f;
constexpr float PrewarmStep = 0.05f;
constexpr float GoldenTurn = std::numbers::phi_v<float> - 1;

Vec2 Heading(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }

/// The node's place in the world's plane; a board may have no depth, so the full matrix need not have an inverse.
glm::mat3 PlaneMatrix(const Node& node) {
    const Mat4& world = node.WorldMatrix();
    return {Vec3(Vec2(world[0]), 0), Vec3(Vec2(world[1]), 0), Vec3(Vec2(world[3]), 1)};
}

}  // namespace

Range Range::FromData(const Data& data) {
    const Vec4 ends = Detail::ReadChannels(data, 2, {});
    return {ends.x, ends.y};
}

void Particles::Describe(TypeBuilder<Particles>& type) {
    type.Extends<Drawable>();
    QFN_MEMBERS(sprites, colors, startColor, colorOverLife, burst, rate, duration, delay, loop, prewarm, playOnEnable);
    QFN_MEMBERS(worldSpace, seed, shape, radius, shapeScale, life, speed, direction, spread, gravity, drag, size);
    QFN_MEMBERS(sizeOverLife, alphaOverLife, angle, spin, flutter, stretch, Play, Stop, Emit);
}

template <class F>
void Particles::ForEachSystem(bool withChildren, const F& action) const {
    GetNode().ForEachInTree([&](Node& node) {
        for (const auto& component : node.Components()) {
            auto* system = dynamic_cast<Particles*>(component.get());
            if (system && (withChildren || system == this)) action(*system);
        }
    });
}

void Particles::Play(bool withChildren) {
    ForEachSystem(withChildren, [](Particles& system) {
        if (system.GetNode().IsActiveInTree()) system.Start();
    });
}

void Particles::Stop(bool withChildren) {
    ForEachSystem(withChildren, [](Particles& system) { system._isEmitting = false; });
}

void Particles::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](Particles& system) { system._particles.clear(); });
}

void Particles::StopAndClear(bool withChildren) {
    Stop(withChildren);
    Clear(withChildren);
}

bool Particles::IsPlaying(bool withChildren) const {
    bool isPlaying = false;
    ForEachSystem(withChildren, [&](const Particles& system) {
        isPlaying |= system.IsActiveAndEnabled() && (system._isEmitting || system.Count() > 0);
    });
    return isPlaying;
}

void Particles::OnEnable() {
    if (playOnEnable) Start();
}

void Particles::OnDisable() { StopAndClear(false); }

void Particles::LateUpdate() { Simulate(Time::Delta()); }

void Particles::Start() {
    // A running loop is left alone, so a second Play adds no extra burst.
    if (loop && _isEmitting) return;
    _random.seed(seed ? *seed : static_cast<uint32_t>(Random::Next()));
    // The bursts that can be in flight together: a life of 0.8 with a `duration` of 0.5 gives
    // ceil(1.6) + 1 = 3.
    const float bursts = loop ? std::ceil(life.max / std::max(duration, ShortestDuration)) + 1 : 1;
    const float needed = std::max(burst * bursts + rate * (life.max + Runtime::LongestFrame), 0.0f) + 1;
    _particles.reserve(std::min(_particles.size() + static_cast<size_t>(needed), MostParticles));
    _isEmitting = _isBurstDue = true;
    _time = -delay;
    _owed = 0;
    _turn = Pick({0, 1});
    // Runs through the delay and one longest life, so that a loop shows particles of every age
    // from its first frame.
    for (float time = 0; loop && prewarm && time < delay + life.max; time += PrewarmStep) Simulate(PrewarmStep);
}

void Particles::Simulate(float seconds) {
    if (!_isEmitting && _particles.empty()) return;
    if (worldSpace) LeaveBehind();
    if (!_particles.empty()) {
        // Gravity pulls down in the world, so it is turned into the node's space; a tilted node
        // still drops its particles straight down.
        const Vec2 fall = Vec2(glm::inverse(GetNode().WorldOrientation()) * Vec3(0, -gravity * seconds, 0));
        // Exponential, so two half steps slow a particle as much as one whole step; a drag of 1
        // leaves 37% after a second.
        const float kept = std::exp(-drag * seconds);
        for (Particle& particle : _particles) {
            particle.age += seconds;
            particle.velocity = particle.velocity * kept + fall;
            particle.position += particle.velocity * seconds;
        }
        // Keeps the age below the life, so that Fill sees a progress below 1, and frees places
        // before new particles are born.
        std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.life; });
    }
    RunEmitter(seconds);
}

void Particles::LeaveBehind() {
    const glm::mat3 world = PlaneMatrix(GetNode());
    // A plane squashed to nothing has no inverse. `_lastWorld` then keeps the last usable plane,
    // and the particles are carried over from it once there is one again.
    if (world == _lastWorld || std::abs(glm::determinant(world)) < 1e-12f) return;
    // From the old node space to the world and on into the new node space: an unturned, unscaled
    // node that moves 10 to the right shifts its particles by -10.
    const glm::mat3 change = glm::inverse(world) * std::exchange(_lastWorld, world);
    for (Particle& particle : _particles) {
        particle.position = change * Vec3(particle.position, 1);
        particle.velocity = change * Vec3(particle.velocity, 0);
    }
}

void Particles::RunEmitter(float seconds) {
    const float cycle = std::max(duration, ShortestDuration);
    // One pass for each `duration` that the step touches. In a loop with a cycle of 1, a `_time`
    // of 0.9 and a step of 0.3, the first pass emits for 0.1; the second starts with a burst and
    // emits for the remaining 0.2.
    while (_isEmitting) {
        const float from = std::max(_time, 0.0f);
        _time += std::exchange(seconds, 0);
        if (_time < 0) return;
        if (std::exchange(_isBurstDue, false)) Emit(burst);
        // Only whole particles are born and the fraction is carried on: at a rate of 30 and 60
        // frames a second, 0.5 is owed each frame, so one is born every other frame.
        _owed += rate * (std::min(_time, cycle) - from);
        Emit(static_cast<int>(_owed));
        _owed -= std::floor(_owed);

        _isEmitting = loop || (rate > 0 && _time < cycle);
        if (_time < cycle) return;
        seconds = std::exchange(_time, 0) - cycle;
        _isBurstDue = true;
    }
}

void Particles::Emit(int count) {
    // Brings `_lastWorld` up to date first; otherwise the next LeaveBehind would shift the newborn
    // by a movement from before their birth.
    if (count > 0 && worldSpace) LeaveBehind();
    for (; count > 0 && _particles.size() < MostParticles; --count) {
        _turn = glm::fract(_turn + GoldenTurn + Pick({-0.02f, 0.02f}));
        const Vec2 origin = PickOrigin();
        // With a radius of 0 there is no way outwards, and the heading comes from `_turn` instead.
        const bool radiates = spread >= 360 && shape <= EmitterShape::Ring && glm::length(origin) > 0;
        const Vec2 heading = radiates ? glm::normalize(origin) : Heading(direction + (_turn - 0.5f) * spread);
        // The braces fix the order of the draws; moving or adding one changes what a seed looks
        // like. `age` is left out and so starts at 0.
        _particles.push_back({.position = origin,
                              .velocity = heading * Pick(speed),
                              .life = std::max(Pick(life), ShortestDuration),
                              .size = Pick(size),
                              .angle = Pick(angle),
                              .spin = Pick(spin),
                              .flutter = Pick(flutter),
                              .color = colors.empty() ? startColor : startColor * colors[_random() % colors.size()],
                              .sprite = static_cast<uint32_t>(_random())});
    }
}

float Particles::Pick(Range range) {
    return Lerp(range.min, range.max, static_cast<float>(_random()) / static_cast<float>(std::minstd_rand::max()));
}

Vec2 Particles::PickOrigin() {
    const Vec2 unit{Pick({0, 1}), Pick({0, 1})};
    switch (shape) {
        // The root spreads them evenly by area: a quarter of the draws fall within half the
        // radius, which holds a quarter of the disc.
        case EmitterShape::Circle: return Heading(360 * _turn) * std::sqrt(unit.y) * radius * shapeScale;
        case EmitterShape::Ring: return Heading(360 * _turn) * radius * shapeScale;
        case EmitterShape::Box: return (unit - 0.5f) * shapeScale;
        case EmitterShape::Rect: return (GetNode().LocalRect().Min() + unit * GetNode().Size()) * shapeScale;
        case EmitterShape::Mesh: break;
    }
    if (_triangles.empty()) return {};
    // Rounding could carry the draw past the last sum, where lower_bound would find no triangle.
    // With sums of 1 and 4, a draw of 2.5 picks the second.
    const float area = std::min(Pick({0, _triangles.back().area}), _triangles.back().area);
    const Triangle& triangle = *std::ranges::lower_bound(_triangles, area, {}, &Triangle::area);
    // Folds the far half of the parallelogram back: (0.8, 0.6) becomes (0.2, 0.4), inside the
    // triangle.
    const Vec2 share = unit.x + unit.y > 1 ? 1.0f - unit : unit;
    return (triangle.a + share.x * (triangle.b - triangle.a) + share.y * (triangle.c - triangle.a)) * shapeScale;
}

void Particles::SetShapeMesh(const Mesh& mesh) {
    shape = EmitterShape::Mesh;
    _triangles.clear();
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto corner = [&](size_t n) { return mesh.vertices.at(mesh.indices[i + n]).position; };
        area += glm::length(glm::cross(corner(1) - corner(0), corner(2) - corner(0))) / 2;
        _triangles.push_back({corner(0), corner(1), corner(2), area});
    }
}

Color Particles::ColorOf(const Particle& particle, float progress) const {
    Color result = particle.color;
    if (!colorOverLife.empty()) {
        // With three colours a progress of 0.75 gives place 1.5, halfway between the second and
        // the third.
        const float place = progress * static_cast<float>(colorOverLife.size() - 1);
        const auto index = static_cast<size_t>(place);
        const Color& next = colorOverLife[std::min(index + 1, colorOverLife.size() - 1)];
        result = result * Lerp(colorOverLife[index], next, glm::fract(place));
    }
    return result.WithAlpha(result.a * Clamp01(alphaOverLife.Evaluate(progress)));
}

void Particles::Fill(Mesh& mesh) {
    for (const Particle& particle : _particles) {
        const Sprite* sprite = sprites.empty() ? nullptr : sprites[particle.sprite % sprites.size()].Get();
        if (!sprite || sprite->size.x <= 0) continue;
        const float progress = particle.age / particle.life;
        // A sprite of 64 by 32 at size 40 becomes 40 by 20, before `sizeOverLife`.
        Vec2 extent = sprite->size / sprite->size.x * particle.size * sizeOverLife.Evaluate(progress);
        Vec2 right = Heading(particle.angle + particle.spin * particle.age);
        if (const float pace = glm::length(particle.velocity); stretch > 0 && pace > 0) {
            right = particle.velocity / pace;
            extent.x += pace * stretch;
        }
        if (particle.flutter != 0) extent.y *= std::cos(2 * Pi * particle.flutter * particle.age + particle.angle);

        const size_t first = mesh.vertices.size();
        mesh.AddSprite(*sprite, {-0.5f, -0.5f, 1, 1}, ColorOf(particle, progress));
        for (Vertex& vertex : std::span(mesh.vertices).subspan(first)) {
            const Vec2 corner = Vec2(vertex.position) * extent;
            vertex.position = Vec3(particle.position + corner.x * right + corner.y * Vec2(-right.y, right.x), 0);
        }
    }
}

}  // namespace QFN
