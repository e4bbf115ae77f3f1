/*
 * Connects a small developers' panel to the race manager and to the opponents switch of the race
 * pop-up. Init must run before the buttons can work, and Refresh names the race that their calls
 * act on. A typed score passes through ParseScore, and the two score handlers go on only with a
 * positive result.
 */
#include "liveops/races/ui/RaceEventDebugPanel.h"

#include <charconv>
#include <cstdint>

#include "core/context/IContext.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "liveops/races/IRaceEventManager.h"
#include "liveops/races/ui/RaceViewModels.h"

namespace QFN {

void RaceEventDebugPanel::Describe(TypeBuilder<RaceEventDebugPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_addScoreButton, _setScoreButton, _resetEventButton, _scoreInputField, _opponentsDebugToggle);
}

void RaceEventDebugPanel::Init(IContext& context) {
    _raceEventManager = context.Link<IRaceEventManager>();
    ReplaceOnClick(_addScoreButton, this, &RaceEventDebugPanel::OnAddScore);
    ReplaceOnClick(_setScoreButton, this, &RaceEventDebugPanel::OnSetScore);
    ReplaceOnClick(_resetEventButton, this, &RaceEventDebugPanel::OnResetEvent);
    // Removing this panel's handler before adding it keeps a repeated Init from stacking handlers.
    // The switch takes its position from the shared static flag silently, so that showing the
    // value doesn't count as a change.
    _opponentsDebugToggle->onValueChanged.RemoveAll(this);
    _opponentsDebugToggle->SetOnSilently(RaceCompetitionViewModel::OpponentsDebug);
    _opponentsDebugToggle->onValueChanged.Add(this, [](bool on) { RaceCompetitionViewModel::OpponentsDebug = on; });
}

int RaceEventDebugPanel::ParseScore(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars takes neither leading blanks nor a plus sign, so both are stripped first: "
    // +25 " gives 25.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check turns down trailing characters, so "12a" gives -1, as do empty text and
    // numbers beyond 32 bits such as 3000000000. "-5" does parse, to -5.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return -1;
    return value;
}

int RaceEventDebugPanel::TypedScore() const { return ParseScore(_scoreInputField->GetText()); }

void RaceEventDebugPanel::OnAddScore() {
    // The test for more than zero drops both the -1 of unreadable text and a typed 0.
    if (const int score = TypedScore(); score > 0) _raceEventManager->IncrementScores(_eventUid, score);
}

void RaceEventDebugPanel::OnSetScore() {
    if (const int score = TypedScore(); score > 0) _raceEventManager->DebugSetScore(_eventUid, score);
}

void RaceEventDebugPanel::OnResetEvent() { _raceEventManager->DebugReleaseEvent(_eventUid); }

}  // namespace QFN
