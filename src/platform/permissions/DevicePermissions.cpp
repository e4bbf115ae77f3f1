/*
 * Plays the system's permission dialog on the desktop. Answers are stored as numbers under a key
 * for each permission, and an undecided request takes its answer from `choice`. Replies go through
 * CallNextFrame, so a caller's `done` doesn't run inside Request.
 */
#include "platform/permissions/DevicePermissions.h"

#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"

namespace QFN {
namespace {

/// As stored: none before an answer.
enum Stored { Granted = 1, Denied = 2, DeniedForGood = 3 };

std::string KeyOf(const std::string& permission) { return "Permissions/" + permission; }
int StoredOf(const std::string& permission) { return System<Settings>().GetInt(KeyOf(permission)); }

}  // namespace

bool DevicePermissions::Has(const std::string& permission) { return StoredOf(permission) == Granted; }

bool DevicePermissions::ShouldShowRationale(const std::string& permission) { return StoredOf(permission) == Denied; }

void DevicePermissions::Request(Owner owner, const std::string& permission, std::function<void(bool granted)> done) {
    const int stored = StoredOf(permission);
    // A plain Denied is left out, so the player is asked again after a first refusal.
    if (stored == Granted || stored == DeniedForGood) {
        CallNextFrame(std::move(owner), [done = std::move(done), stored] {
            if (done) done(stored == Granted);
        });
        return;
    }
    _asking = true;
    Runtime::Current().focusChanged(false);
    CallNextFrame(std::move(owner), [permission, done = std::move(done)] {
        // Read when the dialog closes, so a `choice` set after the request still counts.
        const Stored answer = choice == PermissionChoice::Allow  ? Granted
                              : choice == PermissionChoice::Deny ? Denied
                                                                 : DeniedForGood;
        // Stored before `done` runs, because the permissions controller then calls
        // ShouldShowRationale and needs the new answer to tell the two refusals apart.
        System<Settings>().SetInt(KeyOf(permission), answer);
        _asking = false;
        Runtime::Current().focusChanged(true);
        if (done) done(answer == Granted);
    });
}

void DevicePermissions::Reset(const std::string& permission) { System<Settings>().DeleteKey(KeyOf(permission)); }

}  // namespace QFN
