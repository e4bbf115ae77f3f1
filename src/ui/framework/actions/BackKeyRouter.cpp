#include "ui/framework/actions/BackKeyRouter.h"

#include "engine/input/Input.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/Runtime.h"

namespace QFN {

BackKeyRouter::BackKeyRouter() {
    System<Input>().backPressed.Add(this, [this] { Route(); });
}

void BackKeyRouter::Add(BackKeyStage stage, Owner owner, Handler handler) {
    std::erase_if(_entries, [](const Entry& entry) { return !entry.owner.IsAlive(); });
    _entries.push_back({stage, std::move(owner), std::make_shared<Handler>(std::move(handler))});
}

void BackKeyRouter::Remove(const Owner& owner) {
    std::erase_if(_entries, [&](const Entry& entry) { return entry.owner == owner || !entry.owner.IsAlive(); });
}

// A handler may add or remove others, as a pop-up that its button closes does: the round goes on over a copy, and skips
// those that were removed meanwhile.
std::optional<BackKeyStage> BackKeyRouter::Route() {
    std::vector<Entry> asked = _entries;
    for (const BackKeyStage stage : EnumValues<BackKeyStage>()) {
        for (auto entry = asked.rbegin(); entry != asked.rend(); ++entry) {
            if (entry->stage != stage || !entry->owner.IsAlive()) continue;
            const bool current =
                std::ranges::any_of(_entries, [&](const Entry& kept) { return kept.handler == entry->handler; });
            if (!current) continue;
            bool took = true;  // One that fails has had its turn.
            Guard("The back key", [&] { took = (*entry->handler)(); });
            if (took) return stage;
        }
    }
    return std::nullopt;
}

}  // namespace QFN
