#pragma once

#include <functional>
#include <string>

#include "core/context/Service.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "util/DateTime.h"

namespace QFN {

class ILocalizationManager;
class Text;

/// Asks once a second for the time that is left, and shows it; at zero, a finished text.
class ClockCountdownText : public Component {
public:
    using TimeLeftGetter = std::function<TimeSpan(const std::string& argument)>;

    static void Describe(TypeBuilder<ClockCountdownText>& type);

    /// The countdown is over once `owner`, whose members the getter uses, is gone.
    void Init(ILocalizationManager& localization, Owner owner, TimeLeftGetter timeLeftGetter,
              std::string argument = {});
    void SetAsFinished(ILocalizationManager& localization);
    void Uninit();

    /// Each second for as long as it is finished.
    Signal<> TimerExpired;

private:
    void Update() override;
    void UpdateText();
    void PutFinished();

    Ref<Text> _clockText;
    std::string _finishedLocUid = "FINISHED_LOC";
    bool _hideWhenFinished = false;

    Service<ILocalizationManager> _localizationManager;
    Owner _getterOwner;
    TimeLeftGetter _timeLeftGetter;
    std::string _specificArgument;
    int _lastTimeTextUpdateTime = 0;
};

}  // namespace QFN
