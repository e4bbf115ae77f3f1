#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Data.h"
#include "engine/scene/Component.h"

namespace QFN {

struct HelpDeskError;

/// The node "ZenDesk", which the help-desk service's native side calls by name with each answer, as a JSON text. The
/// adapter starts the service with it, and while it lives the service counts as started.
class ZenDeskWrapperComponent : public Component {
public:
    static constexpr auto ObjectName = "ZenDesk";
    using Answer = std::function<void(const Data& result, const std::optional<HelpDeskError>& error)>;

    /// `{"id": n, "result": …}`, or `{"id": n, "error": {"code": …, "description": …}}`.
    void OnZendeskCallback(const std::string& results);
    /// The number under which the service will answer.
    [[nodiscard]] int64_t Await(Answer answer);

private:
    OrderedMap<int64_t, Answer> _pending;
    int64_t _nextId = 1;
};

/// The help-desk service of this desktop, a system of the runtime. It files the requests that the game sends, keeps
/// the player's tags and fields and the agents' replies, and answers every call on the next frame through the
/// receiver, as the service's native side would. A test or the driver answers for an agent with `Reply`.
class HelpDeskService {
public:
    struct Ticket {
        int64_t id = 0;
        std::string subject;
        std::vector<std::string> tags;
        Data::Map fields;
        Data::List comments;
        /// How many of the comments the device has fetched.
        size_t seen = 0;
    };

    /// `logging` writes each call to the log, as the service's debug switch does.
    void Start(ZenDeskWrapperComponent& receiver, bool logging);
    /// Calls `method` with `args` and later hands the answer to `answer`.
    void Call(std::string_view method, Data::Map args, ZenDeskWrapperComponent::Answer answer);
    /// An agent answers a request; the device's next check for updates sees it.
    void Reply(int64_t ticket, std::string_view body);
    [[nodiscard]] ZenDeskWrapperComponent* Receiver() const { return _receiver.Get(); }

    std::vector<Ticket> tickets;
    std::string identity;
    std::vector<std::string> tags;
    Data::Map userFields;
    std::string pushToken;

private:
    [[nodiscard]] Data Respond(std::string_view method, const Data::Map& args);

    Ref<ZenDeskWrapperComponent> _receiver;
    bool _logging = false;
};

}  // namespace QFN
