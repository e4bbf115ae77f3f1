/*
 * Fills the parameter maps of the login, resume and save-game events from plain report structs.
 * Login and resume share ParametersOf and differ only in the event name. The save-game events pass
 * their own flags to BaseEvent and then let AddProgress and AddOutcome write the shared keys into
 * EventParameters.
 */
#include "platform/analytics/SessionEvents.h"

#include "platform/analytics/EventNames.h"

namespace QFN {
namespace {

using namespace CustomEventParameters;

// An absent text becomes a null Data rather than an empty string, so the key is still in the map
// and "none" stays distinct from "empty".
Data TextOrNull(const std::optional<std::string>& text) { return text ? Data(*text) : Data(); }

// The whole map is built anew for each event, and its set of keys is the same whatever the session
// holds. NotificationsEnabled goes out as the number 1 or 0, unlike the save-game flags, which
// stay booleans. The birthday and gender keys are sent as empty texts.
Data::Map ParametersOf(const SessionReport& session) {
    return {{CustomEventParameters::LoginType, session.LoginType},
            {NotificationId, TextOrNull(session.NotificationId)},
            {NotificationType, TextOrNull(session.NotificationType)},
            {NotificationsEnabled, session.NotificationsEnabled ? 1 : 0},
            {FacebookId, session.FacebookId},
            {FacebookDisplayName, session.FacebookDisplayName},
            {FacebookDob, ""},
            {FacebookGender, ""},
            {AppleId, session.AppleId},
            {AppleName, session.AppleName},
            {GoogleId, session.GoogleId},
            {GoogleName, session.GoogleName}};
}

// Writes by key, so a value already stored under one of these six keys is replaced.
void AddProgress(Data::Map& parameters, const SaveGameChoiceReport& choice) {
    parameters[RemoteStars] = choice.Remote.Stars;
    parameters[RemoteMaxCity] = choice.Remote.MaxCity;
    parameters[RemoteMaxLevel] = choice.Remote.MaxLevel;
    parameters[LocalStars] = choice.Local.Stars;
    parameters[LocalMaxCity] = choice.Local.MaxCity;
    parameters[LocalMaxLevel] = choice.Local.MaxLevel;
}

void AddOutcome(Data::Map& parameters, const SaveGameChoiceReport& choice) {
    parameters[ApplyChangesImmediately] = choice.ApplyImmediately;
    parameters[LocalUid] = choice.LocalUid;
    parameters[ServerUid] = choice.ServerUid;
}

}  // namespace

LoginEvent::LoginEvent(const SessionReport& session) : BaseEvent(EventNames::Login, ParametersOf(session)) {}

ResumeEvent::ResumeEvent(const SessionReport& session) : BaseEvent(EventNames::Resume, ParametersOf(session)) {}

SaveGameSelectedEvent::SaveGameSelectedEvent(const SaveGameChoiceReport& choice, bool useRemote)
    : BaseEvent(EventNames::SaveGameSelected, {{ForceSyncUp, choice.ForceSyncUp}, {UseRemote, useRemote}}) {
    // This runs after the base constructor has received the event's own flags, so the helpers add
    // to that map.
    AddProgress(EventParameters, choice);
    AddOutcome(EventParameters, choice);
}

SaveGameAppliedEvent::SaveGameAppliedEvent(const SaveGameChoiceReport& choice, bool remotePlayerNotNull)
    : BaseEvent(EventNames::SaveGameApplied,
                {{RemotePlayerNotNull, remotePlayerNotNull}, {ForceSyncUp, choice.ForceSyncUp}}) {
    // Only the outcome is added here; this event carries no star, city or level counts of either
    // save.
    AddOutcome(EventParameters, choice);
}

SaveGameMissingEvent::SaveGameMissingEvent(const SaveGameChoiceReport& choice, bool remoteProgressSelected,
                                           bool gotLocal, bool gotRemote)
    : BaseEvent(EventNames::SaveGameMissing, {{RemoteProgressSelected, remoteProgressSelected},
                                              {ForceSyncUp, choice.ForceSyncUp},
                                              {GotLocal, gotLocal},
                                              {GotRemote, gotRemote}}) {
    AddProgress(EventParameters, choice);
    AddOutcome(EventParameters, choice);
}

}  // namespace QFN
