/*
 * Plays named clips on numbered tracks, each a queue whose front entry runs while the rest wait,
 * and poses the nodes below the rig with them. PlayFor moves time through the tracks and tells
 * listeners of events and finished laps; SamplePose gives the skin and each front entry to the
 * pose. Entries start through Begin, which binds the clip that SamplePose later reads. A separate
 * component makes its own node follow a bone.
 */
#include "engine/animation/Rig.h"

#include "base/Log.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {
namespace {

/// Ends a frame in which listeners keep starting animations of no length.
constexpr int MostEntriesInAFrame = 32;

}  // namespace

void Rig::Describe(TypeBuilder<Rig>& type) {
    type.Extends<ClipPlayer>();
    QFN_MEMBERS(animations, skins, startingAnimation, startingLoop, blend, frozen);
    type.Property("skin", &Rig::Skin, [](Rig& rig, std::string name) {
        rig._skin = std::move(name);
        rig._isSkinBound = false;
        rig.Invalidate();
    });
}

Rig::Entry Rig::MakeEntry(int track, std::string_view name, bool loop) const {
    if (!name.empty() && !HasAnimation(name)) Log::Error("The rig {} has no animation '{}'", GetNode().Path(), name);
    const auto entry = std::make_shared<TrackEntry>(track, std::string(name), animations.GetOr(name), loop);
    const Data* ownBlend = entry->clip->settings.Find("blend");
    entry->blend = ownBlend ? ownBlend->AsFloat() : blend;
    entry->playhead = Playhead(*entry->clip, loop);
    return entry;
}

Rig::Entry Rig::SetAnimation(int track, std::string_view name, bool loop) {
    return Replace(MakeEntry(track, name, loop));
}

// With nothing playing the entry starts at once and `delay` is dropped. Otherwise the delay runs
// on the clock of the entry before it: at speed 2, a delay of 3 passes in 1.5 seconds.
Rig::Entry Rig::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const Entry entry = MakeEntry(track, name, loop);
    if (!Current(track)) return Replace(entry);
    entry->delay = delay;
    return _tracks[track].emplace_back(entry);
}

Rig::Entry Rig::SetEmptyAnimation(int track, float blendSeconds) {
    const Entry entry = MakeEntry(track, "", false);
    entry->blend = blendSeconds;
    return Replace(entry);
}

Rig::Entry Rig::Replace(const Entry& entry) {
    const Entry before = Current(entry->track);
    _tracks[entry->track] = {entry};
    // An entry still at time 0 is not blended from, so setting A and then B before time passes
    // starts B outright.
    Begin(entry, before && before->Time() > 0);
    return entry;
}

void Rig::Begin(const Entry& entry, bool follows) {
    _pose.StartBlend(follows ? entry->blend : 0);
    _pose.Bind(GetNode(), entry->clip);
    Invalidate();
    started.EmitGuarded("The start of an animation", *entry);
}

void Rig::ClearTrack(int track) {
    // The emptied deque stays in the map, which keeps PlayFor's iterator and PlayTrack's reference
    // valid when a listener clears tracks.
    if (const auto found = _tracks.find(track); found != _tracks.end()) found->second.clear();
    Invalidate();
}

void Rig::ClearTracks() {
    for (const auto& [index, track] : _tracks) ClearTrack(index);
}

Rig::Entry Rig::Current(int track) const {
    const auto found = _tracks.find(track);
    return found == _tracks.end() || found->second.empty() ? nullptr : found->second.front();
}

void Rig::SetToSetupPose() {
    _pose.Reset();
    Invalidate();
}

// Clearing comes first because OnWake starts nothing while track 0 has an entry. It also makes the
// starting animation begin without a blend.
void Rig::Restart() {
    ClearTracks();
    SetToSetupPose();
    OnWake();
}

void Rig::OnWake() {
    if (!startingAnimation.empty() && !Current()) SetAnimation(0, startingAnimation, startingLoop);
}

void Rig::SetSkin(std::string_view name) {
    if (!name.empty() && !HasSkin(name)) return Log::Error("The rig {} has no skin '{}'", GetNode().Path(), name);
    _skin = name;
    _isSkinBound = false;
    Invalidate();
}

float Rig::Alpha() const {
    const AlphaGroup* group = GetNode().Get<AlphaGroup>();
    return group ? group->alpha : 1;
}

void Rig::SetAlpha(float alpha) { GetNode().GetOrAdd<AlphaGroup>().alpha = alpha; }

Rect Rig::LocalBounds() const {
    Mesh all, part;
    for (Drawable* drawable : GetNode().GetAllInChildren<Drawable>()) {
        part.Clear();
        drawable->Fill(part);
        for (const Vertex& vertex : part.vertices) {
            all.vertices.push_back({GetNode().ToLocal(drawable->GetNode().ToWorld(vertex.position))});
        }
    }
    return all.Bounds();
}

bool Rig::Provides(Need::Kind kind, std::string_view name) const {
    if (kind == Need::Kind::Animation) return HasAnimation(name);
    return kind == Need::Kind::Skin ? HasSkin(name) : ClipPlayer::Provides(kind, name);
}

ClipMap Rig::Clips() const {
    ClipMap clips = animations;
    // An animation hides a skin of the same name, just as Preview tries animations first.
    for (const auto& [name, skin] : skins) clips.try_emplace(name, skin);
    return clips;
}

void Rig::Preview(std::string_view name) {
    if (!HasAnimation(name)) return SetSkin(name);
    ClearTracks();
    SetAnimation(0, name, animations.GetOr(name)->loop);
}

void Rig::PlayFor(float seconds) {
    const uint64_t epoch = Epoch();
    for (auto track = _tracks.begin(); track != _tracks.end() && MayGoOn(epoch); ++track) {
        PlayTrack(track->first, frozen ? 0 : seconds);
    }
}

// Listeners may change the track in any way, so it is looked at afresh after each of them.
void Rig::PlayTrack(int index, float seconds) {
    const uint64_t epoch = Epoch();
    Track& track = _tracks[index];
    // Finishing and beginning an entry both count towards the limit; events and the laps of a loop
    // do not.
    for (int entries = 0; !track.empty() && MayGoOn(epoch) && entries < MostEntriesInAFrame;) {
        const Entry entry = track.front();
        const float delay = track.size() > 1 ? track[1]->delay : 0;
        if (!entry->playhead.IsFinished()) Invalidate();

        const float allowed = seconds * entry->speed;
        // Offers time only up to the moment a delayed entry is due. With 0.5 seconds at speed 2,
        // `allowed` is 1; a delay of 3 with 2.4 played offers 0.6. Once that is used, 0.5 - 0.6 /
        // 2 = 0.2 seconds are left for the next entry.
        const float offered = delay > 0 ? std::clamp(delay - entry->Time(), 0.0f, allowed) : allowed;
        // The entry had already finished when another was queued behind it, so that one takes over
        // with all the seconds.
        const bool awaitsNothing = entry->playhead.IsFinished() && track.size() > 1 && delay <= 0;
        float left = awaitsNothing ? 0 : offered;
        const auto stop = entry->playhead.Advance(left);
        if (entry->speed > 0 && !awaitsNothing) seconds = std::max(seconds - (offered - left) / entry->speed, 0.0f);

        if (stop && stop->event) {
            Fire(*stop->event);
            continue;
        }
        if (stop) {
            // Written before listeners run and before Begin takes the present pose as the start of
            // a blend.
            WritePose();
            Invalidate();
            entry->completed.EmitGuarded("The end of an animation", *entry);
            completed.EmitGuarded("The end of an animation", *entry);
            entries += entry->playhead.IsFinished();
        }
        const bool isQueueWaiting = track.size() > 1 && track.front() == entry;
        // A delayed entry is due once the delay cuts the offer short and the playhead has run
        // through it. One without delay waits for the end of a lap, even of a loop.
        const bool isDue = isQueueWaiting && (track[1]->delay > 0 ? !stop && offered < allowed : stop || awaitsNothing);
        if (isDue) {
            track.pop_front();
            // The copy keeps the entry alive if a listener empties the deque.
            Begin(Entry(track.front()), true);
            ++entries;
        } else if (!stop) {
            return;
        }
    }
}

void Rig::SamplePose() {
    const SharedClip skin = skins.GetOr(_skin);
    if (!std::exchange(_isSkinBound, true)) _pose.Bind(GetNode(), skin);
    _pose.Sample(*skin, 0, 0);
    for (const auto& [index, track] : _tracks) {
        if (track.empty()) continue;
        const TrackEntry& entry = *track.front();
        const float lapTime = entry.playhead.LapTime();
        // Queued entries add nothing until they reach the front. A loop passes its whole running
        // time as the total, a single play its lap time twice.
        _pose.Sample(*entry.clip, lapTime, entry.loop ? entry.Time() : lapTime);
    }
}

void BoneFollower::Describe(TypeBuilder<BoneFollower>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(rig, boneName, followXYPosition, followZPosition, followBoneRotation, followLocalScale, followFlip);
    type.Optional({"rig"});
}

void BoneFollower::LateUpdate() {
    const Node* bone = rig ? rig->GetNode().Find(boneName) : nullptr;
    if (!bone) return;
    Node& node = GetNode();
    const Vec3 own = node.WorldPosition(), wanted = bone->WorldPosition();
    node.SetWorldPosition(Vec3(Vec2(followXYPosition ? wanted : own), followZPosition ? wanted.z : own.z));
    if (followBoneRotation) node.SetWorldOrientation(bone->WorldOrientation());
    Vec3 scale = followLocalScale ? bone->Scale() : node.Scale();
    // Takes only the sign: 1.5 under a rig scaled by -2 becomes -1.5. Multiplying would flip the
    // node back and forth, since its own scale is read again at each update.
    if (followFlip) scale.x = std::copysign(scale.x, rig->GetNode().Scale().x);
    node.SetScale(scale);
}

}  // namespace QFN
