/*
 * Builds the triangles of meshes, lines and balls in their node's own space, anew on each Fill.
 * Sight answers how the view that shows the node sees it, which turns lines to face the eye and
 * picks the near side of a ball. For a line, FindJoints must run first: FillBand and FillDots read
 * the joints and the pixel size it leaves behind. Lines and balls number their grids from vertex
 * 0, so they need an empty mesh, as Renderer::FillMesh provides.
 */
#include "engine/render/Shapes.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace QFN {
namespace {

/// How a node is looked at, in its own space.
struct Sight {
    explicit Sight(const Node& node) : view(System<Renderer>().ViewOf(node)), node(node) {}

    [[nodiscard]] Vec3 TowardsEye(Vec3 local) const {
        const Vec3 world = node.ToWorld(local);
        // Going through the screen works for flat and perspective views alike. The ray leads away
        // from the eye, hence the minus below, and the inverse matrix brings it into the node's
        // space, where scaling makes normalising necessary.
        const Vec3 direction = view.ScreenPointToRay(view.WorldToScreen(world)).direction;
        return glm::normalize(glm::inverse(glm::mat3(node.WorldMatrix())) * -direction);
    }

    /// The length that covers one pixel at a point, along a direction of length 1.
    [[nodiscard]] float Pixel(Vec3 local, Vec3 direction) const {
        // Projects a step of length 1 and inverts its size: a step of 4 pixels makes a pixel 0.25
        // long. The floor caps the result at 1000 when the direction points at the eye and the
        // step vanishes.
        const Vec2 step = view.WorldToScreen(node.ToWorld(local + direction)) - view.WorldToScreen(node.ToWorld(local));
        return 1 / std::max(glm::length(step), 1e-3f);
    }

    View view;
    const Node& node;
};

Vec3 NormalisedOrZero(Vec3 vector) {
    const float length = glm::length(vector);
    return length > 1e-6f ? vector / length : Vec3(0);
}

/// Joins rows of `columns` vertices, the first of them at `first`, wherever `keep` allows for a cell's corner.
void AddGrid(Mesh& mesh, std::uint32_t first, int columns, auto keep) {
    // Runs to the mesh's last vertex, so the grid's vertices must be the last ones added. The last
    // column starts no cell: with 4 columns, corner 3 is skipped, while corner 0 gives the
    // triangles 0, 1, 5 and 0, 4, 5. These wind opposite ways.
    for (std::uint32_t corner = first; corner + columns < mesh.vertices.size(); ++corner) {
        if ((corner - first + 1) % columns == 0) continue;
        for (const std::uint32_t other : {corner + 1, corner + columns}) {
            if (keep(corner, other, corner + columns + 1)) mesh.AddTriangle(corner, other, corner + columns + 1);
        }
    }
}

bool KeepAll(std::uint32_t, std::uint32_t, std::uint32_t) { return true; }

}  // namespace

void MeshRenderer::Fill(Mesh& result) {
    result = mesh;
    // A mesh without parts gets one that starts at index 0 and so covers all its triangles.
    if (result.parts.empty()) result.parts.push_back({texture.Get()});
}

void LineRenderer::Fill(Mesh& mesh) {
    FindJoints();
    if (_joints.size() < 2) return;
    if (spacing > 0) {
        FillDots(mesh);
    } else {
        FillBand(mesh);
    }
}

void LineRenderer::FindJoints() {
    _joints.clear();
    for (const Vec3 point : points) {
        const Vec3 position = worldSpace ? GetNode().ToLocal(point) : point;
        // A point that repeats the one before is dropped, since a segment without length has no
        // side. Points at x = 0, 3, 3 and 7 become joints at distances 0, 3 and 7.
        const float step = _joints.empty() ? 0 : glm::distance(position, _joints.back().position);
        if (_joints.empty()) {
            _joints.push_back({position, Vec3(0), 0});
        } else if (step > 0) {
            _joints.push_back({position, Vec3(0), _joints.back().distance + step});
        }
    }
    if (_joints.size() < 2) return;

    const Sight sight(GetNode());
    for (std::size_t i = 0; i < _joints.size(); ++i) {
        Joint& joint = _joints[i];
        const Vec3 eye = sight.TowardsEye(joint.position);
        const auto sideOf = [&](std::size_t segment) {
            return NormalisedOrZero(glm::cross(_joints[segment + 1].position - _joints[segment].position, eye));
        };
        // The first and last joints have one segment, which the clamped indices use for both
        // sides.
        const Vec3 before = sideOf(std::max<std::size_t>(i, 1) - 1);
        const Vec3 mitre = NormalisedOrZero(before + sideOf(std::min(i, _joints.size() - 2)));
        // Lengthening the mitre keeps the band's width even round a bend: a right angle gives 1 /
        // 0.71 = 1.41. The floor of 0.5 stops sharp turns from growing spikes longer than 2.
        joint.side = mitre / std::max(glm::dot(mitre, before), 0.5f);
    }
    _pixel = sight.Pixel(_joints.front().position, _joints.front().side);
}

void LineRenderer::FillBand(Mesh& mesh) const {
    const Sprite* picture = sprite.Get();
    const Rect uv = picture ? picture->UvRect() : Rect{};
    mesh.SetTexture(picture ? picture->texture.get() : nullptr);
    // The edge fades over one pixel, centred on half the width: width 12 and pixel 1 give 5.5 and
    // 6.5. A line thinner than a pixel has inner 0 and fades from its middle.
    const float inner = std::max(width - _pixel, 0.0f) / 2;
    const float outer = inner + _pixel;
    for (const Joint& joint : _joints) {
        const float u = uv.x + uv.width * joint.distance / _joints.back().distance;
        for (const auto [offset, alpha] : {std::pair(outer, 0.0f), {inner, 1}, {-inner, 1}, {-outer, 0}}) {
            const float v = uv.y + uv.height * (0.5f - offset / outer / 2);
            mesh.vertices.push_back({joint.position + joint.side * offset, {u, v}, Color::White().WithAlpha(alpha)});
        }
    }
    AddGrid(mesh, 0, 4, KeepAll);
}

void LineRenderer::FillDots(Mesh& mesh) const {
    const Sprite* picture = sprite.Get();
    const Vec2 half = Vec2(picture ? picture->size.x / picture->size.y : 1, 1) * width / 2.0f;
    auto next = _joints.begin() + 1;
    // Dots sit in the middle of their stretch: a line of 100 with spacing 30 has them at 15, 45
    // and 75. Staying below the last joint's distance keeps next from running off the end.
    for (float distance = spacing / 2; distance < _joints.back().distance; distance += spacing) {
        while (next->distance < distance) ++next;
        const Joint& previous = next[-1];
        const float t = InverseLerp(previous.distance, next->distance, distance);
        const Vec3 centre = Lerp(previous.position, next->position, t);
        const Vec3 along = glm::normalize(next->position - previous.position);
        const Vec3 leaning = Lerp(previous.side, next->side, t);
        // The blended side leans near a bend and carries the mitre's length. Taking out the part
        // along the segment and normalising keeps the dot from being skewed or stretched.
        const Vec3 side = NormalisedOrZero(leaning - along * glm::dot(leaning, along));

        const std::size_t first = mesh.vertices.size();
        if (picture) {
            mesh.AddSprite(*picture, Rect::FromMinMax(-half, half));
        } else {
            mesh.AddQuad(Rect::FromMinMax(-half, half));
        }
        for (Vertex& vertex : std::span(mesh.vertices).subspan(first)) {
            vertex.position = centre + along * vertex.position.x + side * vertex.position.y;
        }
    }
}

Vec3 Sphere::DirectionOf(float latitude, float longitude) {
    const float north = glm::radians(latitude);
    const float east = glm::radians(longitude);
    return {-std::sin(east) * std::cos(north), std::sin(north), std::cos(east) * std::cos(north)};
}

void Sphere::Fill(Mesh& mesh) {
    constexpr int Meridians = 72;
    constexpr int Parallels = 36;
    const Sight sight(GetNode());
    const Vec3 forward = sight.TowardsEye(Vec3(0));

    // The rows of the projection give the screen's axes, and how fast things shrink with distance.
    const Mat4 rows = glm::transpose(sight.view.worldToClip * GetNode().WorldMatrix());
    const Vec3 right = NormalisedOrZero(Vec3(rows[0]) - forward * glm::dot(Vec3(rows[0]), forward));
    const Vec3 up = glm::cross(right, forward);
    // Clip w falls evenly towards the eye and is 0 there, so its slope over its value at the
    // centre is one over the eye's distance. An eye 4 radii away gives 0.25; a flat view, whose w
    // does not change, gives 0.
    const float nearness =
        radius * -glm::dot(Vec3(rows[3]), forward) / rows[3].w;  // The radius over the eye's distance.
    // Draws nothing when the centre is not in front of the eye, or the eye is within the ball. The
    // negated test also catches NaN.
    if (rows[3].w <= 0 || !(nearness < 1)) return;

    const Vec3 towardsLight = glm::normalize(right * light.x + up * light.y + forward * light.z);
    mesh.SetTexture(texture.Get());
    // Built once and shared by all balls, as it depends on constants alone. The first and last
    // columns coincide in place but have u 0 and 1, so the map does not run backwards across the
    // seam.
    static const std::vector<Vertex> unitBall = [] {
        std::vector<Vertex> vertices;
        for (int row = 0; row <= Parallels; ++row) {
            for (int column = 0; column <= Meridians; ++column) {
                const Vec2 uv = Vec2(column, row) / Vec2(Meridians, Parallels);
                vertices.push_back({DirectionOf(90 - uv.y * 180, uv.x * 360 - 180), uv});
            }
        }
        return vertices;
    }();
    for (const Vertex& unit : unitBall) {
        const float lit = glm::smoothstep(-0.2f, 0.9f, glm::dot(unit.position, towardsLight));
        mesh.vertices.push_back({unit.position * radius, unit.uv, Lerp(shade, Color::White(), lit)});
    }
    // Without a depth buffer the far side would paint over the near one. A point of the unit ball
    // is in sight when its dot product with forward exceeds nearness, so the sum of three corners
    // is held against three times that. The grid starts at vertex 0, which lets its indices serve
    // for unitBall too.
    AddGrid(mesh, 0, Meridians + 1, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        return glm::dot(unitBall[a].position + unitBall[b].position + unitBall[c].position, forward) > 3 * nearness;
    });

    // The halo lies in the plane of the outline, which it is densest on and so also smooths.
    constexpr std::pair<float, float> Rings[] = {{-1.6f, 0},    {-0.7f, 0.1f}, {-0.3f, 0.3f},  {-0.06f, 0.85f}, {0, 1},
                                                 {0.08f, 0.7f}, {0.3f, 0.33f}, {0.62f, 0.09f}, {1, 0}};
    // The outline seen from the eye is smaller than the equator and lies nearer: radius 1 and
    // nearness 0.6 give a circle of 0.8, shifted 0.6 towards the eye.
    const float outline = radius * std::sqrt(1 - nearness * nearness);
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.SetTexture(nullptr);
    // The last column repeats the first to close the ring.
    for (int column = 0; column <= Meridians; ++column) {
        const float angle = 2 * Pi * column / Meridians;
        const Vec3 outwards = (right * std::cos(angle) + up * std::sin(angle)) * outline;
        for (const auto [offset, density] : Rings) {
            mesh.vertices.push_back({forward * radius * nearness + outwards * (1 + offset * haloWidth),
                                     {0, 0},
                                     halo.WithAlpha(halo.a * density)});
        }
    }
    AddGrid(mesh, first, std::size(Rings), KeepAll);
}

std::optional<Vec3> Sphere::Raycast(const Ray& ray) const {
    const Vec3 origin = GetNode().ToLocal(ray.origin);
    // Two points are converted and subtracted, which takes the node's scale and rotation into
    // account. Length 1 makes nearest a distance in the node's units.
    const Vec3 direction = NormalisedOrZero(GetNode().ToLocal(ray.At(1000)) - origin);
    const float nearest = -glm::dot(origin, direction);
    const Vec3 passing = origin + direction * nearest;
    // The square of half the chord, negative on a miss: radius 5 passed at distance 3 leaves 16,
    // so the ray enters 4 before its closest point.
    const float spare = radius * radius - glm::dot(passing, passing);
    if (spare < 0 || direction == Vec3(0)) return std::nullopt;
    // A flat view has no eye, and sees what is behind its rays' origins as well.
    const bool hasEye = System<Renderer>().ViewOf(GetNode()).IsPerspective();
    if (hasEye && nearest < 0) return std::nullopt;
    return GetNode().ToWorld(passing - direction * std::sqrt(spare));
}

}  // namespace QFN
