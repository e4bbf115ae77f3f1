// Components whose methods the clips of the map and of the reward pop-ups call, each to play one sound.
#pragma once

#include "core/audio/AudioProxy.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace QFN {

// The clip side knows only the method name that Describe lists, and the audio side only the string
// given to PlaySound. Renaming either one therefore has to be matched in the clips or in the sound
// data, and the C++ code alone will not show the mismatch.
struct BlueprintRewardScreenSounds : Component {
    static void Describe(TypeBuilder<BlueprintRewardScreenSounds>& type) { QFN_MEMBERS(PlayOutroSound); }
    void PlayOutroSound() { AudioProxy::PlaySound("QuestBlueprintReward_Outro"); }
};

struct GenericCheckmarkSoundInvoker : Component {
    static void Describe(TypeBuilder<GenericCheckmarkSoundInvoker>& type) { QFN_MEMBERS(PlayGenericCheckmarkSound); }
    void PlayGenericCheckmarkSound() { AudioProxy::PlaySound("GenericCheckmarkSound"); }
};

struct PlaceablesUnderConstructionSounds : Component {
    static void Describe(TypeBuilder<PlaceablesUnderConstructionSounds>& type) {
        QFN_MEMBERS(PlayConstructionCompletedSound);
    }
    void PlayConstructionCompletedSound() { AudioProxy::PlaySound("Placeables_ConstructionCompleted"); }
};

struct PlaceablesWaitingForBlueprintSounds : Component {
    static void Describe(TypeBuilder<PlaceablesWaitingForBlueprintSounds>& type) {
        QFN_MEMBERS(PlayVisitButtonAppearingSound);
    }
    void PlayVisitButtonAppearingSound() { AudioProxy::PlaySound("Placeables_VisitButtonAppearing"); }
};

struct PlaceablesWaitingForInagurationSounds : Component {
    static void Describe(TypeBuilder<PlaceablesWaitingForInagurationSounds>& type) {
        QFN_MEMBERS(PlayPaintBrushSound, PlayAccordionSound, PlayFireworkSound, PlayHeartSound,
                    PlayInagurationCheckMarkSound);
    }
    void PlayPaintBrushSound() { AudioProxy::PlaySound("Placeables_PaintBrush"); }
    void PlayAccordionSound() { AudioProxy::PlaySound("Placeables_Accordion"); }
    void PlayFireworkSound() { AudioProxy::PlaySound("Placeables_Firework"); }
    void PlayHeartSound() { AudioProxy::PlaySound("Placeables_Heart"); }
    void PlayInagurationCheckMarkSound() { AudioProxy::PlaySound("Placeables_InagurationCheckMark"); }
};

// Three separate methods let one clip place each sound at its own moment; nothing here keeps an
// order or stops a sound from playing twice.
struct VIPRewardScreenSounds : Component {
    static void Describe(TypeBuilder<VIPRewardScreenSounds>& type) {
        QFN_MEMBERS(PlayVisitedSound, PlayPinDropSound, PlayBoxOpenSound);
    }
    void PlayVisitedSound() { AudioProxy::PlaySound("QuestVIPReward_Visited"); }
    void PlayPinDropSound() { AudioProxy::PlaySound("QuestVIPReward_PinDrop"); }
    void PlayBoxOpenSound() { AudioProxy::PlaySound("QuestVIPReward_BoxOpen"); }
};

/// Can be limited to so many bangs each time that it is shown.
class FireworkSoundInvoker : public Component {
public:
    // SoundNames refers to the field by its text, so the string has to follow the member if that
    // is renamed.
    static void Describe(TypeBuilder<FireworkSoundInvoker>& type) {
        QFN_MEMBERS(_specialSound, _mute, _maxNumberOfRepeats, _unlimited, PlayFireworkSound);
        type.SoundNames({"_specialSound"});
    }

    // With _unlimited off and _maxNumberOfRepeats at 2, the first two calls play and bring the
    // count to 2; the third finds 2 >= 2 and returns. A muted call returns before the count goes
    // up, so it uses up none of the allowance.
    void PlayFireworkSound() {
        if (_mute || (!_unlimited && _currentNumberOfRepeats >= _maxNumberOfRepeats)) return;
        ++_currentNumberOfRepeats;
        AudioProxy::PlaySound(_specialSound);
    }

private:
    // Starts the allowance afresh for the next showing. Without this the limit would hold for the
    // whole life of the component.
    void OnDisable() override { _currentNumberOfRepeats = 0; }

    std::string _specialSound = "Firework";
    bool _mute = false, _unlimited = true;
    // The maximum of 0 has no effect while _unlimited is true; once that is switched off, 0 means
    // that no bang is heard.
    int _maxNumberOfRepeats = 0, _currentNumberOfRepeats = 0;
};

}  // namespace QFN
