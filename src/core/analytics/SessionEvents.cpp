/*
 * Turns two plain report structs into the parameter maps of the login, resume and saved-game
 * events, and passes each to BaseEvent with its event name. Login and resume share one builder, so
 * they differ only in the name. The saved-game events start from flags given in the constructor's
 * initializer and then extend the base's EventParameters with shared groups. A parameter added to
 * a shared helper therefore shows up in each event that uses it.
 */
#include "core/analytics/SessionEvents.h"

#include "core/analytics/EventNames.h"

namespace QFN {
namespace {

// An absent optional becomes a default-constructed Data, so it stays distinct from a notification
// text that is present but empty.
Data TextOrNull(const std::optional<std::string>& text) { return text ? Data(*text) : Data(); }

Data::Map ParametersOf(const SessionReport& session) {
    // The notification keys are in the map even when no notification opened the app; only their
    // values change. NotificationsEnabled goes out as the number 1 or 0, unlike the flags of the
    // saved-game events, which are passed as bool.
    return {{CustomEventParameters::LoginType, session.LoginType},
            {CustomEventParameters::NotificationId, TextOrNull(session.NotificationId)},
            {CustomEventParameters::NotificationType, TextOrNull(session.NotificationType)},
            {CustomEventParameters::NotificationsEnabled, session.NotificationsEnabled ? 1 : 0},
            {CustomEventParameters::FacebookId, session.FacebookId},
            {CustomEventParameters::FacebookDisplayName, session.FacebookDisplayName},
            {CustomEventParameters::FacebookDob, ""},
            {CustomEventParameters::FacebookGender, ""},
            {CustomEventParameters::AppleId, session.AppleId},
            {CustomEventParameters::AppleName, session.AppleName},
            {CustomEventParameters::GoogleId, session.GoogleId},
            {CustomEventParameters::GoogleName, session.GoogleName}};
}

// Both sides are sent as raw numbers with no difference worked out: 40 remote and 25 local stars
// go out as 40 and 25. Progress starts at 0, so a side that was not filled in reports zeros.
void AddProgress(Data::Map& parameters, const SaveGameChoiceReport& choice) {
    parameters[CustomEventParameters::RemoteStars] = choice.Remote.Stars;
    parameters[CustomEventParameters::RemoteMaxCity] = choice.Remote.MaxCity;
    parameters[CustomEventParameters::RemoteMaxLevel] = choice.Remote.MaxLevel;
    parameters[CustomEventParameters::LocalStars] = choice.Local.Stars;
    parameters[CustomEventParameters::LocalMaxCity] = choice.Local.MaxCity;
    parameters[CustomEventParameters::LocalMaxLevel] = choice.Local.MaxLevel;
}

void AddOutcome(Data::Map& parameters, const SaveGameChoiceReport& choice) {
    parameters[CustomEventParameters::ApplyChangesImmediately] = choice.ApplyImmediately;
    parameters[CustomEventParameters::LocalUid] = choice.LocalUid;
    parameters[CustomEventParameters::ServerUid] = choice.ServerUid;
}

}  // namespace

LoginEvent::LoginEvent(const SessionReport& session) : BaseEvent(EventNames::Login, ParametersOf(session)) {}

ResumeEvent::ResumeEvent(const SessionReport& session) : BaseEvent(EventNames::Resume, ParametersOf(session)) {}

SaveGameSelectedEvent::SaveGameSelectedEvent(const SaveGameChoiceReport& choice, bool useRemote)
    : BaseEvent(EventNames::SaveGameSelected, {{CustomEventParameters::ForceSyncUp, choice.ForceSyncUp},
                                               {CustomEventParameters::UseRemote, useRemote}}) {
    // EventParameters belongs to the base, so the shared groups can be added only here, after the
    // base has been built with the event's own flags.
    AddProgress(EventParameters, choice);
    AddOutcome(EventParameters, choice);
}

SaveGameAppliedEvent::SaveGameAppliedEvent(const SaveGameChoiceReport& choice, bool remotePlayerNotNull)
    : BaseEvent(EventNames::SaveGameApplied, {{CustomEventParameters::RemotePlayerNotNull, remotePlayerNotNull},
                                              {CustomEventParameters::ForceSyncUp, choice.ForceSyncUp}}) {
    // Only the outcome is added, so a reader of this event gets the two uids but no stars, cities
    // or levels.
    AddOutcome(EventParameters, choice);
}

SaveGameMissingEvent::SaveGameMissingEvent(const SaveGameChoiceReport& choice, bool remoteProgressSelected,
                                           bool gotLocal, bool gotRemote)
    : BaseEvent(EventNames::SaveGameMissing, {{CustomEventParameters::RemoteProgressSelected, remoteProgressSelected},
                                              {CustomEventParameters::ForceSyncUp, choice.ForceSyncUp},
                                              {CustomEventParameters::GotLocal, gotLocal},
                                              {CustomEventParameters::GotRemote, gotRemote}}) {
    AddProgress(EventParameters, choice);
    AddOutcome(EventParameters, choice);
}

}  // namespace QFN
