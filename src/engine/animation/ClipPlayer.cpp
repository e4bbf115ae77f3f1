/*
 * Steps the clip players and gives them the common parts of playing: scaled time, the blend, the
 * writing of the pose and the firing of events. In the animation phase the system advances the
 * enabled players; in the late update it calls Advance(0) on those still stale, so a change made
 * in between shows in the same frame. Invalidate marks a player stale, and WritePose clears the
 * mark.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

/// Steps the enabled clip players, in the order of their enabling. A system of the runtime.
class AnimationSystem : public Object {
public:
    AnimationSystem() {
        Runtime::Current().On(Phase::Animation).Add(this, &AnimationSystem::Update);
        Runtime::Current().On(Phase::LateUpdate).Add(this, &AnimationSystem::ShowStale);
    }

    void List(ClipPlayer& player) {
        // The flag prevents a second entry when a player is disabled and enabled again before the
        // sweep in Update.
        if (!std::exchange(player._isListed, true)) _players.emplace_back(&player);
    }

private:
    template <class F>
    void ForEachEnabled(const F& action) {
        // An action may list new players, which can move the vector's storage. So the count is
        // fixed beforehand, entries are reached by index, and newcomers wait for the next pass.
        for (size_t i = 0, count = _players.size(); i < count; ++i) {
            ClipPlayer* player = _players[i];
            if (player && player->IsActiveAndEnabled()) Guard("An animation", [&] { action(*player); });
        }
    }

    void Update() {
        const float delta = Time::Delta(), realDelta = std::min(Time::RealDelta(), Runtime::LongestFrame);
        ForEachEnabled([&](ClipPlayer& player) {
            if (!player._clockTaken) player.TakeClock();
            player.Advance(player.realTime ? realDelta : delta);
        });
        // The test also assigns: a dropped player is marked unlisted, so its next enabling lists
        // it again, at the back.
        std::erase_if(_players, [](ClipPlayer* player) {
            return !player || !(player->_isListed = player->IsActiveAndEnabled());
        });
    }

    void ShowStale() {
        ForEachEnabled([](ClipPlayer& player) {
            if (player._isStale) player.Advance(0);
        });
    }

    std::vector<Ref<ClipPlayer>> _players;
};

namespace {

struct Receiver {
    Ref<Component> component;
    void* object;
    const MethodInfo* method;
};

void CollectReceivers(const Node& node, std::string_view name, std::vector<Receiver>& receivers) {
    for (const auto& component : node.Components()) {
        const Instance instance = Instance::Of(*component);
        const MethodInfo* method = instance ? instance.type->FindMethod(name) : nullptr;
        if (method) receivers.push_back({component.get(), instance.object, method});
    }
}

std::vector<Receiver> ReceiversOf(Node& root, const ClipEvent& event) {
    std::vector<Receiver> receivers;
    if (event.target.empty()) {
        // Stops at the first node with a receiver, and there takes each component that has the
        // method.
        for (Node* node = &root; node && receivers.empty(); node = node->Parent()) {
            CollectReceivers(*node, event.name, receivers);
        }
    } else {
        for (Node* node : Pose::FindTargets(root, event.target)) CollectReceivers(*node, event.name, receivers);
    }
    return receivers;
}

std::string SoundOf(const ClipEvent& event) {
    return event.name == ClipEvent::Sound && !event.arguments.empty() ? event.arguments.front().ToText() : "";
}

}  // namespace

void ClipPlayer::Describe(TypeBuilder<ClipPlayer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(speed, realTime);
}

void ClipPlayer::Advance(float seconds) {
    const float step = std::max(seconds * speed, 0.0f);
    // Asked before the blend advances, so the frame in which it ends is still shown.
    if (_pose.IsBlending()) Invalidate();
    _pose.AdvanceBlend(step);
    PlayFor(step);
    if (_isStale && IsAlive() && GetNode().IsActiveInTree()) WritePose();
}

bool ClipPlayer::Provides(Need::Kind kind, std::string_view name) const {
    const auto fires = [&](const auto& entry) {
        return std::ranges::count(entry.second->events, name, &ClipEvent::name) > 0;
    };
    return kind == Need::Kind::Event && std::ranges::any_of(Clips(), fires);
}

std::vector<std::string> ClipPlayer::FindFaults() {
    std::vector<std::string> faults;
    for (const auto& [name, clip] : Clips()) {
        std::vector<std::string> found = Pose().Bind(GetNode(), clip);
        for (const ClipTrack& track : clip->tracks) {
            for (const ClipTrack::Key& key : track.keys) {
                if (track.field == "sprite" && !key.text.empty() && !FindAsset<Sprite>(key.text)) {
                    found.push_back(fmt::format("there is no sprite '{}'", key.text));
                }
            }
        }
        for (const ClipEvent& event : clip->events) {
            if (const std::string sound = SoundOf(event); !sound.empty() && !FindAsset<AudioClip>(sound)) {
                // Events without a target, or with `*` in it, may go unheard and are not reported.
                found.push_back(fmt::format("there is no sound '{}'", sound));
            } else if (!event.target.empty() && !Contains(event.target, "*") && ReceiversOf(GetNode(), event).empty()) {
                found.push_back(fmt::format("no node '{}' has a method '{}'", event.target, event.name));
            }
        }
        for (const std::string& fault : found) faults.push_back(fmt::format("in the clip '{}', {}", name, fault));
    }
    return faults;
}

void ClipPlayer::TakeClock() {
    // What is made under a player on the real clock, as a picture that a pop-up shows once it is open, moves with it
    // while the game's clock stands still.
    _clockTaken = true;
    // Stops at the nearest ancestor on the real clock. `realTime` is not put back, even when the
    // player is enabled elsewhere later.
    for (const Node* up = GetNode().Parent(); up && !realTime; up = up->Parent()) {
        for (const ClipPlayer* player : up->GetAll<ClipPlayer>()) realTime |= player->realTime;
    }
}

void ClipPlayer::OnEnable() {
    _clockTaken = false;
    Invalidate();
    System<AnimationSystem>().List(*this);
}

void ClipPlayer::Interrupt() { ++_epoch; }

void ClipPlayer::WritePose() {
    // Cleared first, so that an Invalidate during the writing is not lost.
    _isStale = false;
    SamplePose();
    _pose.Write();
}

void ClipPlayer::Fire(const ClipEvent& event) {
    if (!fireEvents) return;
    WritePose();
    // The clip may move on after this event within the same frame, so the pose just written has to
    // be replaced by the frame's last one.
    Invalidate();
    // A sound reaches neither the components nor `eventFired`.
    if (const std::string sound = SoundOf(event); !sound.empty()) return System<AudioSystem>().PlayNamed(sound);
    for (const Receiver& receiver : ReceiversOf(GetNode(), event)) {
        // An earlier receiver may have removed this component, so the Ref is tested just before
        // the call.
        if (receiver.component) Guard(event.name, [&] { receiver.method->Call(receiver.object, event.arguments); });
    }
    eventFired.EmitGuarded("A clip's event", event);
}

bool ClipPlayer::IsMoving(const Clip& clip, const Playhead& playhead) {
    const auto loops = [](const ClipTrack& track) { return track.loopLength > 0; };
    // After the end, tracks that repeat by themselves still change the pose.
    return !playhead.IsFinished() || std::ranges::any_of(clip.tracks, loops);
}

}  // namespace QFN
