/*
 * Shows the time that a caller's getter reports, polling it again when the whole second of the
 * clock has moved on. Init stores the getter and its owner and writes the first text at once; from
 * then on Update decides when to ask. A missing getter, a dead owner or a missing localization
 * manager all count as no time left, so they lead to the finished text and its signal.
 */
#include "ui/widgets/timers/ClockCountdownText.h"

#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "util/StringTimeFormat.h"

namespace QFN {

void ClockCountdownText::Describe(TypeBuilder<ClockCountdownText>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_clockText, _finishedLocUid, _hideWhenFinished);
    type.TextIds({"_finishedLocUid"});
}

void ClockCountdownText::Init(ILocalizationManager& localization, Owner owner, TimeLeftGetter timeLeftGetter,
                              std::string argument) {
    _localizationManager = &localization;
    _getterOwner = std::move(owner);
    _timeLeftGetter = std::move(timeLeftGetter);
    _specificArgument = std::move(argument);
    UpdateText();
}

// With no getter the first update takes the finished path, so TimerExpired is raised before this
// returns.
void ClockCountdownText::SetAsFinished(ILocalizationManager& localization) { Init(localization, {}, {}); }

void ClockCountdownText::Uninit() {
    _localizationManager = nullptr;
    _timeLeftGetter = {};
}

void ClockCountdownText::Update() {
    // The cast drops the fraction: after an update at 12.3, a call at 12.9 does nothing and one at
    // 13.0 updates.
    if (static_cast<int>(Time::Now()) > _lastTimeTextUpdateTime) UpdateText();
}

void ClockCountdownText::UpdateText() {
    _lastTimeTextUpdateTime = static_cast<int>(Time::Now());
    // The owner is checked before the getter runs, because the getter uses the owner's members.
    const bool isRunning = _timeLeftGetter && _getterOwner.IsAlive() && _localizationManager;
    const TimeSpan left = isRunning ? _timeLeftGetter(_specificArgument) : TimeSpan();
    // Zero and negative spans both finish. Nothing records that, so a getter that later reports
    // time again brings the countdown back.
    if (left <= TimeSpan()) return PutFinished();
    _clockText->SetText(ToLocalizedTimeFormat(left, *_localizationManager));
}

// The text comes first, since a listener may start the next countdown.
void ClockCountdownText::PutFinished() {
    const bool hasText = _localizationManager && !_finishedLocUid.empty();
    const std::string text = hasText ? _localizationManager->getLocalizedText(_finishedLocUid) : SecondsToMS(0);
    _clockText->SetText(_hideWhenFinished ? "" : text);
    TimerExpired();
}

}  // namespace QFN
