/*
 * Keeps handles with their boxes in a loose octree, so that a query can skip a whole cube when its
 * enlarged bounds miss the shape. BoundsOctree owns the root and the count: it doubles the root
 * until a new box fits and lets it halve after a removal, while the nodes do the recursive work.
 * The centre of a box picks the octant, and the object goes down as long as the child's loose
 * bounds hold the whole box; otherwise it stays with the parent. Queries therefore look at a
 * node's own objects as well as its children. Boxes are stored as copies, so an object that moves
 * must be removed and added again.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "base/Log.h"
#include "util/Bounds.h"

namespace QFN {

/// One cube of a BoundsOctree. Child i lies towards +x for bit 0, +z for bit 1 and -y for bit 2.
template <class T>
class BoundsOctreeNode {
public:
    // How many objects a leaf takes before it splits. A node may hold more when they fit no child
    // or when its children would be too small.
    static constexpr std::size_t NUM_OBJECTS_ALLOWED = 8;

    BoundsOctreeNode(float baseLength, float minSize, float looseness, Vec3 center)
        : Center(center), BaseLength(baseLength), _minSize(minSize), _looseness(looseness) {}

    Vec3 Center;
    float BaseLength;

    /// The cube enlarged by the looseness.
    [[nodiscard]] Bounds GetBounds() const { return {Center, Vec3(BaseLength * _looseness)}; }
    [[nodiscard]] bool HasChildren() const { return !_children.empty(); }
    [[nodiscard]] bool HasAnyObjects() const {
        return !_objects.empty() || std::ranges::any_of(_children, &BoundsOctreeNode::HasAnyObjects);
    }
    // Builds the child index from the bits that MakeChild reads back, so the two must change
    // together. Around a centre at 0, the point (3, -1, 2) gives 1 | 2 | 4 = 7, and the centre
    // itself gives 0.
    [[nodiscard]] int BestFitChild(Vec3 point) const {
        return (point.x > Center.x ? 1 : 0) | (point.z > Center.z ? 2 : 0) | (point.y < Center.y ? 4 : 0);
    }

    /// False when the box does not fit.
    bool Add(const T& obj, const Bounds& bounds) {
        // At the root a refusal makes the tree grow; from a child it leaves the object with the
        // parent.
        if (!GetBounds().Encapsulates(bounds)) return false;
        // The ninth object splits a leaf, unless the halves would fall below the minimum: a cube
        // of 8 with a minimum of 5 stays whole.
        if (!HasChildren() && _objects.size() >= NUM_OBJECTS_ALLOWED && BaseLength / 2 >= _minSize) {
            Split();
            // Runs backwards so that erasing an entry doesn't shift those still to be looked at.
            for (auto i = std::ssize(_objects) - 1; i >= 0; --i)
                if (AddToChild(_objects[i].Obj, _objects[i].Box)) _objects.erase(_objects.begin() + i);
        }
        if (!AddToChild(obj, bounds)) _objects.push_back({obj, bounds});
        return true;
    }

    /// With a box, only the nodes that could hold it are searched.
    bool Remove(const T& obj, const std::optional<Bounds>& bounds) {
        // Prunes by the same test that Add used, so the box must be the one the object was added
        // with; another box may steer the search past it.
        if (bounds && !GetBounds().Encapsulates(*bounds)) return false;
        // Takes out one entry: if equal objects were added twice, the other stays.
        if (const auto own = std::ranges::find(_objects, obj, &OctreeObject::Obj); own != _objects.end())
            _objects.erase(own);
        else if (std::ranges::none_of(_children, [&](auto& child) { return child.Remove(obj, bounds); }))
            return false;
        // Runs at each level as the recursion returns, so one removal can fold up several
        // generations of nodes.
        if (ShouldMerge()) Merge();
        return true;
    }

    void Clear() {
        _objects.clear();
        _children.clear();
    }

    /// Offers `visit` each object whose box meets the shape, until it answers true.
    bool Find(const auto& visit, const auto&... shape) const {
        // A node's loose bounds contain everything stored below it, so a miss here rules out the
        // whole branch.
        if (!GetBounds().Intersects(shape...)) return false;
        for (const auto& [obj, box] : _objects)
            if (box.Intersects(shape...) && visit(obj)) return true;
        // any_of stops at the first child that answers true, which carries the visitor's stop up
        // to the root.
        return std::ranges::any_of(_children, [&](const auto& child) { return child.Find(visit, shape...); });
    }

    /// Doubles the cube towards `direction`; what it was becomes one of its children.
    void Grow(Vec3 direction) {
        // A zero component counts as positive, so the cube moves along all three axes.
        const Vec3 side{direction.x >= 0 ? 1 : -1, direction.y >= 0 ? 1 : -1, direction.z >= 0 ? 1 : -1};
        // Moved out first, because the next statement overwrites this node. A cube of 10 at x = 0
        // growing towards +x becomes one of 20 at x = 5, and its old range of -5 to 5 is exactly
        // the lower half of -5 to 15.
        BoundsOctreeNode old = std::move(*this);
        *this = {old.BaseLength * 2, old._minSize, old._looseness, old.Center + side * (old.BaseLength / 2)};
        // An empty tree stays a leaf and needs no children.
        if (!old.HasAnyObjects()) return;
        Split();
        const int place = BestFitChild(old.Center);
        _children[place] = std::move(old);
    }

    /// Halves the cube when everything lies in one octant.
    void ShrinkIfPossible(float minLength) {
        // Keeps the halved cube from being shorter than minLength: with 16, a cube of 32 may
        // shrink but one of 30 may not.
        if (BaseLength < 2 * minLength) return;
        std::optional<int> bestFit;
        // The first call records its octant and agrees; later calls agree when they name the same
        // one. After a disagreement the caller returns, so the overwritten value is not used.
        const auto agrees = [&](int octant) { return std::exchange(bestFit, octant).value_or(octant) == octant; };
        for (const auto& [obj, box] : _objects) {
            const int octant = BestFitChild(box.Center);
            // Having its centre in the octant isn't enough: a box that sticks out of the child's
            // loose bounds needs the present cube.
            if (!agrees(octant) || !MakeChild(octant).GetBounds().Encapsulates(box)) return;
        }
        for (int i = 0; i < std::ssize(_children); ++i)
            if (_children[i].HasAnyObjects() && !agrees(i)) return;
        // Without objects there is no octant to choose, so the cube keeps its size.
        if (!bestFit) return;

        // A leaf has no child to promote, so an empty one is made for its objects.
        BoundsOctreeNode root = HasChildren() ? std::move(_children[*bestFit]) : MakeChild(*bestFit);
        // This node's own objects go down with it: the child alone would lose them.
        for (const auto& [obj, box] : _objects) root.Add(obj, box);
        *this = std::move(root);
    }

    void DrawAllBounds(const auto& draw, float depth) const {
        draw(GetBounds(), Color{depth / 7, 0, 1 - depth / 7});
        for (const auto& child : _children) child.DrawAllBounds(draw, depth + 1);
    }
    void DrawAllObjects(const auto& draw) const {
        for (const auto& object : _objects) draw(object.Box, Color{0, 1 - BaseLength / 20, BaseLength / 20, 0.25f});
        for (const auto& child : _children) child.DrawAllObjects(draw);
    }

private:
    struct OctreeObject {
        T Obj;
        Bounds Box;
    };

    [[nodiscard]] BoundsOctreeNode MakeChild(int i) const {
        // The inverse of BestFitChild. A quarter of the length leads to an octant's middle: a cube
        // of 8 at 0 has children of 4 centred at -2 and 2 on each axis.
        const Vec3 side{i & 1 ? 1 : -1, i & 4 ? -1 : 1, i & 2 ? 1 : -1};
        return {BaseLength / 2, _minSize, _looseness, Center + side * (BaseLength / 4)};
    }
    // The order of the children is their index. The node must have none yet, or the indexes would
    // no longer match.
    void Split() {
        for (int i = 0; i < 8; ++i) _children.push_back(MakeChild(i));
    }
    bool AddToChild(const T& obj, const Bounds& bounds) {
        // The child's Add may split in turn, so one insertion can go down several levels.
        return HasChildren() && _children[BestFitChild(bounds.Center)].Add(obj, bounds);
    }

    [[nodiscard]] bool ShouldMerge() const {
        // Counting one level down is enough, since the node merges only when none of its children
        // has children.
        std::size_t total = _objects.size();
        for (const auto& child : _children) total += child._objects.size();
        return total <= NUM_OBJECTS_ALLOWED && std::ranges::none_of(_children, &BoundsOctreeNode::HasChildren);
    }
    void Merge() {
        for (const auto& child : _children)
            _objects.insert(_objects.end(), child._objects.rbegin(), child._objects.rend());
        _children.clear();
    }

    float _minSize;
    float _looseness;
    std::vector<OctreeObject> _objects;
    std::vector<BoundsOctreeNode> _children;
};

/// Finds the objects whose boxes meet a box, a ray or a frustum without testing them all. T is a handle: the tree
/// does not own what it stands for.
template <class T>
class BoundsOctree {
public:
    // Looseness is kept between 1 and 2: at 1.25 a cube of 10 accepts boxes within 12.5 around its
    // centre. The minimum node size can't exceed the initial size.
    BoundsOctree(float initialWorldSize, Vec3 initialWorldPos, float minNodeSize, float looseness)
        : _rootNode(initialWorldSize, std::min(minNodeSize, initialWorldSize), std::clamp(looseness, 1.0f, 2.0f),
                    initialWorldPos),
          _initialSize(initialWorldSize) {
        if (minNodeSize > initialWorldSize)
            Log::Warning("Minimum node size must be at least as big as the initial world size. Was: {} Adjusted to: {}",
                         minNodeSize, initialWorldSize);
    }

    [[nodiscard]] int Count() const { return _count; }
    [[nodiscard]] Bounds GetMaxBounds() const { return _rootNode.GetBounds(); }

    void Add(const T& obj, const Bounds& objBounds) {
        // Each failed try doubles the root towards the box. The limit is needed because a box with
        // a NaN coordinate never fits; giving up leaves the object out and uncounted, but the root
        // stays enlarged.
        for (int growths = 0; !_rootNode.Add(obj, objBounds); ++growths) {
            _rootNode.Grow(objBounds.Center - _rootNode.Center);
            if (growths < MaxGrowths) continue;
            Log::Error("Aborted Add operation as it seemed to be going on forever ({}) attempts at growing the octree.",
                       MaxGrowths);
            return;
        }
        ++_count;
    }

    bool Remove(const T& obj, const std::optional<Bounds>& objBounds = {}) {
        if (!_rootNode.Remove(obj, objBounds)) return false;
        --_count;
        // Halves at most once per removal and not below the initial size, so a grown tree shrinks
        // step by step.
        _rootNode.ShrinkIfPossible(_initialSize);
        return true;
    }

    void Clear() {
        // The root keeps its present length and centre.
        _rootNode.Clear();
        _count = 0;
    }

    /// The shape is a box, or a ray and its greatest distance.
    [[nodiscard]] bool IsColliding(const auto&... shape) const {
        // Accepting the first object that meets the shape ends the search there.
        return _rootNode.Find([](const T&) { return true; }, shape...);
    }
    // Appends to the list without clearing it, so several queries can be gathered in one.
    void GetColliding(std::vector<T>& collidingWith, const auto&... shape) const {
        const auto collect = [&](const T& obj) {
            collidingWith.push_back(obj);
            // False keeps the search going, so that it collects all the hits.
            return false;
        };
        _rootNode.Find(collect, shape...);
    }
    [[nodiscard]] std::vector<T> GetWithinFrustum(std::span<const Plane> planes) const {
        std::vector<T> within;
        GetColliding(within, planes);
        return within;
    }

    /// For debugging: `draw(Bounds, Color)` is given every node, or every object.
    void DrawAllBounds(const auto& draw) const { _rootNode.DrawAllBounds(draw, 0); }
    void DrawAllObjects(const auto& draw) const { _rootNode.DrawAllObjects(draw); }

private:
    static constexpr int MaxGrowths = 20;

    BoundsOctreeNode<T> _rootNode;
    float _initialSize;
    int _count = 0;
};

}  // namespace QFN
