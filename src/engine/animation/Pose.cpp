/*
 * Plays clips onto a tree of nodes and puts back what was there before. Bind resolves tracks to
 * channels, one per target and property; Sample stores values in them, and Write then carries them
 * to the nodes, so several clips can be sampled before one Write. Position, scale, rotation, size
 * and alpha go through a Rest shared between poses, to which each pose adds its share; other
 * fields are overwritten and later restored. Unless Keep holds it, a channel that is no longer
 * sampled goes back to rest.
 */
#include "engine/animation/Pose.h"

#include "engine/render/Groups.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {
namespace {

/// A number of a node that clips move away from its rest.
struct RelativeProperty {
    std::string_view name;
    /// 0 for offsets, 1 for factors.
    float neutral;
    float (*get)(Node&);
    void (*set)(Node&, float);

    [[nodiscard]] float Combine(float a, float b) const { return neutral == 0 ? a + b : a * b; }
};

template <Vec3 (Node::*Get)() const, void (Node::*Set)(Vec3), int Axis>
constexpr RelativeProperty AxisOf(std::string_view name, float neutral) {
    return {name, neutral, [](Node& node) { return (node.*Get)()[Axis]; },
            [](Node& node, float value) {
                Vec3 whole = (node.*Get)();
                whole[Axis] = value;
                (node.*Set)(whole);
            }};
}

// The order counts: RestingPosition takes the first three entries as the axes x, y and z, and
// RestingScale expects scaleX before scaleY. An entry's address is also the identity of the
// property in RestTable and in the channels.
constexpr RelativeProperty RelativeProperties[] = {
    AxisOf<&Node::Position3D, &Node::SetPosition3D, 0>("x", 0),
    AxisOf<&Node::Position3D, &Node::SetPosition3D, 1>("y", 0),
    AxisOf<&Node::Position3D, &Node::SetPosition3D, 2>("z", 0),
    AxisOf<&Node::Scale, &Node::SetScale, 0>("scaleX", 1),
    AxisOf<&Node::Scale, &Node::SetScale, 1>("scaleY", 1),
    AxisOf<&Node::Angles, &Node::SetAngles, 0>("rotationX", 0),
    AxisOf<&Node::Angles, &Node::SetAngles, 1>("rotationY", 0),
    AxisOf<&Node::Angles, &Node::SetAngles, 2>("rotation", 0),
    {"width", 0, [](Node& node) { return node.SizeDelta().x; },
     [](Node& node, float width) { node.SetSizeDelta({width, node.SizeDelta().y}); }},
    {"height", 0, [](Node& node) { return node.SizeDelta().y; },
     [](Node& node, float height) { node.SetSizeDelta({node.SizeDelta().x, height}); }},
    {"alpha", 1, [](Node& node) { return node.Get<AlphaGroup>() ? node.Get<AlphaGroup>()->alpha : 1; },
     [](Node& node, float alpha) { node.GetOrAdd<AlphaGroup>().alpha = alpha; }},
};

std::vector<const RelativeProperty*> RelativePropertiesOf(const ClipTrack& track) {
    std::vector<const RelativeProperty*> found;
    for (const RelativeProperty& property : RelativeProperties) {
        const bool fits = track.field == "scale" ? property.name.starts_with("scale") : property.name == track.field;
        if (fits && track.component.empty()) found.push_back(&property);
    }
    return found;
}

/// The rest of one relative property, and what each player adds to it. Shared by their channels.
struct Rest {
    Rest(Node& node, const RelativeProperty& property)
        : node(&node), property(property), value(property.get(node)), written(value), isHidden(value == 0) {}

    void Write() {
        if (!node) return;
        // Something else has set the property since the last write, and its value becomes the new
        // rest. With a rest of 10 and a share of 5 the node is at 15; set it to 40, and the next
        // write gives 45.
        if (const float now = property.get(*node); now != written) {
            value = now;
            isHidden = false;
        }
        // Once the last share is gone, even a hidden rest goes back to its own 0.
        written = isHidden && !shares.empty() ? property.neutral : value;
        for (const float* share : shares) written = property.Combine(written, *share);
        property.set(*node, written);
    }

    Ref<Node> node;
    const RelativeProperty& property;
    float value, written;
    /// A factor of 0 could never show anything: what rests at scale or alpha 0 is driven as if from 1.
    bool isHidden;
    std::vector<const float*> shares;
};

/// Lets the players that drive the same property find its one Rest. A system of the runtime.
class RestTable {
public:
    std::shared_ptr<Rest> For(Node& node, const RelativeProperty& property) {
        if (_rests.size() > _sweepAt) {
            std::erase_if(_rests, [](const auto& entry) { return entry.second.expired(); });
            _sweepAt = 2 * _rests.size() + 64;
        }
        std::weak_ptr<Rest>& known = _rests[{&node, &property}];
        std::shared_ptr<Rest> rest = known.lock();
        // A new node can take the address of a dead one while a channel still holds the old Rest,
        // so the node inside is checked too.
        if (!rest || !rest->node) known = rest = std::make_shared<Rest>(node, property);
        return rest;
    }

private:
    std::map<std::pair<const Node*, const RelativeProperty*>, std::weak_ptr<Rest>> _rests;
    size_t _sweepAt = 0;
};

void CollectMatches(Node& node, std::string_view prefix, std::vector<Node*>& found) {
    for (Node* child : node.Children()) {
        if (!child->IsAlive()) continue;
        // A match is not searched further, so nodes with the same prefix below it are left out.
        if (child->name.starts_with(prefix)) {
            found.push_back(child);
        } else {
            CollectMatches(*child, prefix, found);
        }
    }
}

}  // namespace

/// One thing that this pose drives.
class Pose::Channel {
public:
    Channel(Object& target, const void* property) : target(&target), property(property) {}
    virtual ~Channel() = default;

    virtual void Sample(const ClipTrack& track, float time) = 0;
    /// `weight` rises from 0 to 1 during a blend.
    virtual void Write(float weight) = 0;
    virtual void StartBlend() {}

    const Ref<Object> target;
    const void* const property;
    // `isSampled` holds from a Sample to the next Write; `isDriving` means that the last write
    // left this channel in charge of the property; `isKept` makes Write pass over it until it is
    // sampled again or reset.
    bool isSampled = false, isDriving = false, isKept = false;
};

class Pose::RelativeChannel : public Channel {
public:
    RelativeChannel(Node& node, const RelativeProperty& driven)
        : Channel(node, &driven), _rest(System<RestTable>().For(node, driven)) {}
    // The Rest can live on in another pose's channel and would go on reading `_share`. Nothing is
    // written here, so the node keeps its value until the next write.
    ~RelativeChannel() override { std::erase(_rest->shares, &_share); }

    void Sample(const ClipTrack& track, float time) override {
        const float value = track.ValueAt(time).x;
        // Several tracks on one property combine before a Write: offsets of 3 and 4 give 7.
        _sampled = isSampled ? _rest->property.Combine(_sampled, value) : value;
    }

    void Write(float weight) override {
        // During a blend a channel that is no longer sampled keeps its share, so that it can fade
        // towards rest; at weight 1 the share is taken out.
        const bool drives = isSampled || weight < 1;
        if (drives && !isDriving) _rest->shares.push_back(&_share);
        if (!drives) std::erase(_rest->shares, &_share);
        isDriving = drives;
        // Without a share to blend from, it starts at rest. From 10 to 20 at weight 0.25 gives
        // 12.5.
        _share = std::lerp(_blendFrom.value_or(Resting()), isSampled ? _sampled : Resting(), weight);
        _rest->Write();
    }

    // Taking the present share, even in the middle of a blend, lets the new one go on without a
    // jump.
    void StartBlend() override { _blendFrom = isDriving ? std::optional(_share) : std::nullopt; }

private:
    // A hidden rest counts as 0 here although Rest::Write builds on the neutral value, so a blend
    // begins unseen instead of popping to full size.
    [[nodiscard]] float Resting() const { return _rest->isHidden ? 0 : _rest->property.neutral; }

    std::shared_ptr<Rest> _rest;
    float _sampled = 0, _share = 0;
    std::optional<float> _blendFrom;
};

class Pose::FieldChannel : public Channel {
public:
    FieldChannel(Object& owner, void* object, const FieldInfo& field)
        : Channel(owner, &field), _component(dynamic_cast<Component*>(&owner)), _object(object), _field(field) {}

    void Sample(const ClipTrack& track, float time) override {
        // Where two tracks drive one field, the one sampled later takes over only from its first
        // key on.
        if (isSampled && time < track.keys.front().time) return;
        _value = track.ValueAt(time);
        _key = &track.KeyAt(time);
    }

    // Fields take no part in a blend, whatever the weight: they switch at once, and go back to
    // what was read just before the first write.
    void Write(float) override {
        const bool wasDriving = std::exchange(isDriving, isSampled);
        if (!wasDriving) _rest = _field.Get(_object);
        if (!isDriving) {
            _field.Read(_object, _rest);
        } else if (_field.type->channels > 0 && _key->text.empty()) {
            _field.SetChannels(_object, _value);
        } else if (std::exchange(_keyWritten, _key) != _key || !wasDriving) {
            // Text is read only when the key changes or driving starts anew, not with each write.
            _field.Read(_object, _key->text);
        }
        // The write may have destroyed the owner, hence the second look at `target`.
        if (_component && target) _component->OnFieldsChanged();
    }

private:
    Component* _component;
    void* _object;
    const FieldInfo& _field;
    Data _rest;
    Vec4 _value{};
    const ClipTrack::Key *_key = nullptr, *_keyWritten = nullptr;
};

Pose::Pose() = default;
Pose::~Pose() = default;

std::optional<float> Pose::NeutralOf(const ClipTrack& track) {
    const auto properties = RelativePropertiesOf(track);
    return properties.empty() ? std::nullopt : std::optional(properties.front()->neutral);
}

Vec3 Pose::RestingScale(Node& node) {
    Vec3 scale = node.Scale();
    for (int axis = 0; const RelativeProperty* property : RelativePropertiesOf({.field = "scale"})) {
        const auto rest = System<RestTable>().For(node, *property);
        // Only a scale that is still as last written is swapped for its rest; one set from outside
        // since then already is the rest. A rest of 1 driven to 1.5 comes back as 1.
        if (scale[axis] == rest->written && !rest->isHidden) scale[axis] = rest->value;
        ++axis;
    }
    return scale;
}

Vec3 Pose::RestingPosition(Node& node) {
    Vec3 position = node.Position3D();
    for (int axis = 0; axis < 3; ++axis) {
        const auto rest = System<RestTable>().For(node, RelativeProperties[axis]);
        // An offset has no hidden rest: one of 0 is simply 0.
        if (position[axis] == rest->written) position[axis] = rest->value;
    }
    return position;
}

Mat4 Pose::RestingWorldMatrixUnder(const Node& parent, const Node& node, Vec3 position, Vec3 scale) {
    const Mat4 outer = RestingWorldMatrix(parent);
    const Rect& around = parent.LocalRect();
    // Where the pivot falls between the anchors: in a parent from -50 to 50, anchors at 0 and 1
    // with a pivot of 0.5 give 0.
    const Vec2 anchor =
        around.Min() + around.Size() * (node.AnchorMin() + (node.AnchorMax() - node.AnchorMin()) * node.Pivot());
    // The turn is the present one; only position and scale are taken at rest.
    const glm::mat3 turn = glm::mat3_cast(node.Orientation());
    Mat4 world{1};
    for (int axis = 0; axis < 3; ++axis) world[axis] = outer * Vec4(turn[axis] * scale[axis], 0);
    world[3] = outer * Vec4(position + Vec3(anchor, 0), 1);
    return world;
}

Mat4 Pose::RestingWorldMatrix(const Node& node) {
    const Node* parent = node.Parent();
    if (!parent) return node.WorldMatrix();
    Node& moved = const_cast<Node&>(node);
    return RestingWorldMatrixUnder(*parent, node, RestingPosition(moved), RestingScale(moved));
}

std::vector<Node*> Pose::FindTargets(Node& root, std::string_view path) {
    if (path.empty()) return {&root};
    const size_t star = path.find('*');
    if (star == path.npos) {
        Node* node = root.Find(path);
        return node ? std::vector{node} : std::vector<Node*>{};
    }
    const size_t nameStart = path.rfind('/', star) + 1;
    std::vector<Node*> matches, found;
    if (Node* parent = nameStart == 0 ? &root : root.Find(path.substr(0, nameStart - 1))) {
        CollectMatches(*parent, path.substr(nameStart, star - nameStart), matches);
    }
    for (Node* match : matches) {
        // Skips the star and the slash; when the path ends in the star, the empty rest stands for
        // the match itself.
        std::ranges::copy(FindTargets(*match, path.substr(std::min(star + 2, path.size()))), back_inserter(found));
    }
    return found;
}

std::vector<Pose::Channel*> Pose::ChannelsFor(Node& node, const ClipTrack& track) {
    std::vector<Channel*> found;
    const auto use = [&](const Object& target, const void* property, auto make) {
        const auto known = std::ranges::find_if(_channels, [&](const auto& channel) {
            return channel->property == property && channel->target.Get() == &target;
        });
        // Reusing a channel lets all clips of this pose share one rest for the property. The
        // pointers stay valid as `_channels` grows, since it holds each channel by unique_ptr.
        found.push_back(known != _channels.end() ? known->get() : _channels.emplace_back(make()).get());
    };
    const auto tryField = [&](Object& target, Instance instance) {
        // The first taker wins: relative properties, then the node's own fields, then its
        // components in order.
        if (!found.empty() || !instance || (!track.component.empty() && track.component != instance.type->name)) return;
        const FieldInfo* field = instance.type->FindField(track.field);
        if (field) use(target, field, [&] { return std::make_unique<FieldChannel>(target, instance.object, *field); });
    };

    for (const RelativeProperty* property : RelativePropertiesOf(track)) {
        use(node, property, [&] { return std::make_unique<RelativeChannel>(node, *property); });
    }
    tryField(node, {&node, &TypeOf<Node>()});
    for (const auto& component : node.Components()) {
        if (component->IsAlive()) tryField(*component, Instance::Of(*component));
    }
    return found;
}

std::vector<std::string> Pose::Bind(Node& root, const SharedClip& clip) {
    BoundClip& bound = _clips[&*clip];
    const auto isAlive = [](const BoundTrack& track) { return track.channel->target != nullptr; };
    // A settled binding is reused until a target dies. Patterns and clips with something missing
    // never settle, so each Bind looks again for nodes that have appeared since.
    if (bound.isSettled && std::ranges::all_of(bound.tracks, isAlive)) return {};

    bound = {.clip = clip, .isSettled = true};
    std::vector<std::string> missing;
    for (const ClipTrack& track : clip->tracks) {
        const std::vector<Node*> targets = FindTargets(root, track.target);
        const bool isPattern = Contains(track.target, "*");
        if (targets.empty() && !isPattern) missing.push_back(fmt::format("there is no node '{}'", track.target));
        bound.isSettled &= !isPattern;
        for (size_t i = 0; i < targets.size(); ++i) {
            // Five targets with a `spread` of 0.4 run 0, 0.1, 0.2, 0.3 and 0.4 behind; the first
            // is treated apart, as a single target would divide 0 by 0.
            const float delay = i == 0 ? 0 : track.spread * static_cast<float>(i) / (targets.size() - 1);
            const std::vector<Channel*> channels = ChannelsFor(*targets[i], track);
            for (Channel* channel : channels) bound.tracks.push_back({&track, channel, delay});
            if (channels.empty() && !isPattern) {
                missing.push_back(fmt::format("the node '{}' has no field '{}'", targets[i]->name, track.field));
            }
        }
    }
    bound.isSettled &= missing.empty();
    return missing;
}

void Pose::Sample(const Clip& clip, float lapTime, float totalTime) {
    const auto bound = _clips.find(&clip);
    if (bound == _clips.end()) return;
    for (const auto& [track, channel, delay] : bound->second.tracks) {
        channel->Sample(*track, track->TimeWithin(lapTime - delay, totalTime - delay));
        // Set only after the channel's own Sample, which uses it to tell the first track since the
        // last Write from later ones.
        channel->isSampled = true;
        channel->isKept = false;
    }
}

// A write can switch nodes on and off, and so run code that comes back to this pose: hence the index.
void Pose::Write() {
    // With 0.1 of 0.4 seconds left, the ease is read at 0.75 and gives about 0.85.
    const float weight = IsBlending() ? Evaluate(Ease::InOutSine, 1 - _blendLeft / _blendLength) : 1;
    for (size_t i = 0; i < _channels.size(); ++i) {
        Channel& channel = *_channels[i];
        // Channels that drive but were not sampled are written too: this is how they get back to
        // rest.
        if ((channel.isSampled || channel.isDriving) && !channel.isKept && channel.target) channel.Write(weight);
        channel.isSampled = false;
    }
}

void Pose::StartBlend(float seconds) {
    _blendLeft = _blendLength = seconds;
    for (const auto& channel : _channels) channel->StartBlend();
}

void Pose::Keep() {
    // What is held stays on the nodes through later calls of Write, until the channel is sampled
    // again or reset.
    for (const auto& channel : _channels) channel->isKept = channel->isDriving;
}

void Pose::Reset() {
    _blendLeft = 0;
    for (const auto& channel : _channels) channel->isSampled = channel->isKept = false;
    // Nothing counts as sampled and no blend is left, so each driving channel lets go and restores
    // its rest.
    Write();
}

void Pose::ResetRelative() {
    _blendLeft = 0;
    for (const auto& channel : _channels) {
        channel->isSampled = channel->isKept = false;
        // Other fields stay driven; offsets and factors let go at once, without waiting for the
        // next Write.
        if (channel->isDriving && dynamic_cast<RelativeChannel*>(channel.get())) channel->Write(1);
    }
}

}  // namespace QFN
