#include "platform/helpdesk/HelpDeskService.h"

#include <algorithm>

#include "engine/runtime/Routine.h"
#include "log/BDebug.h"
#include "platform/helpdesk/IHelpDeskImpl.h"

namespace QFN {

void ZenDeskWrapperComponent::OnZendeskCallback(const std::string& results) {
    const std::optional<Data> parsed = Data::FromJson(results);
    const Data* id = parsed && parsed->IsMap() ? parsed->Find("id") : nullptr;
    if (!id || !id->IsNumber()) {
        BDebug::LogError(LogCat::HelpDesk, "An answer of the help desk names no call: {}", results);
        return;
    }
    const auto found = _pending.find(id->AsInt());
    if (found == _pending.end()) return;
    const Answer answer = std::move(found->second);
    _pending.erase(found);

    std::optional<HelpDeskError> error;
    if (const Data* failure = parsed->Find("error"); failure && failure->IsMap()) {
        const Data* code = failure->Find("code");
        const Data* description = failure->Find("description");
        error = HelpDeskError{.Code = code && code->IsNumber() ? code->AsInt() : -1,
                              .Description = description && description->IsString() ? description->AsString() : ""};
    }
    const Data* result = parsed->Find("result");
    if (answer) answer(result ? *result : Data(), error);
}

int64_t ZenDeskWrapperComponent::Await(Answer answer) {
    const int64_t id = _nextId++;
    _pending[id] = std::move(answer);
    return id;
}

void HelpDeskService::Start(ZenDeskWrapperComponent& receiver, bool logging) {
    _receiver = &receiver;
    _logging = logging;
}

void HelpDeskService::Call(std::string_view method, Data::Map args, ZenDeskWrapperComponent::Answer answer) {
    if (!_receiver) return;
    const int64_t id = _receiver->Await(std::move(answer));
    if (_logging) BDebug::Log(LogCat::HelpDesk, "Help desk: {} {}", method, Data(args).ToJson());
    const Data result = Respond(method, args);
    CallNextFrame(_receiver.Get(), [receiver = _receiver, id, result] {
        if (receiver) receiver->OnZendeskCallback(Data(Data::Map{{"id", id}, {"result", result}}).ToJson());
    });
}

void HelpDeskService::Reply(int64_t ticket, std::string_view body) {
    const auto found = std::ranges::find(tickets, ticket, &Ticket::id);
    if (found != tickets.end()) found->comments.emplace_back(Data::Map{{"body", body}, {"author", "agent"}});
}

Data HelpDeskService::Respond(std::string_view method, const Data::Map& args) {
    const auto list = [](const std::vector<std::string>& texts) { return Data::List(texts.begin(), texts.end()); };
    const auto textsOf = [&args](std::string_view key) {
        std::vector<std::string> texts;
        if (const auto found = args.find(std::string(key)); found != args.end() && found->second.IsList())
            for (const Data& text : found->second.AsList()) texts.push_back(text.AsString());
        return texts;
    };
    if (method == "setAnonymousIdentity") {
        identity = args.at("name").AsString() + "|" + args.at("email").AsString();
        return Data();
    }
    if (method == "createRequest") {
        const Data::Map fields =
            args.contains("fields") && args.at("fields").IsMap() ? args.at("fields").AsMap() : Data::Map{};
        tickets.push_back({.id = static_cast<int64_t>(tickets.size()) + 1,
                           .subject = args.contains("subject") ? args.at("subject").AsString() : "",
                           .tags = textsOf("tags"),
                           .fields = fields});
        return Data::Map{{"id", tickets.back().id}};
    }
    if (method == "getUpdatesForDevice") {
        Data::Map withUpdates;
        for (const Ticket& ticket : tickets)
            if (ticket.comments.size() > ticket.seen)
                withUpdates[std::to_string(ticket.id)] = static_cast<int64_t>(ticket.comments.size() - ticket.seen);
        return Data::Map{{"hasUpdates", !withUpdates.empty()}, {"requestsWithUpdates", std::move(withUpdates)}};
    }
    if (method == "getComments") {
        const auto found = std::ranges::find(tickets, std::stoll(args.at("requestId").AsString()), &Ticket::id);
        if (found == tickets.end()) return Data::List{};
        found->seen = found->comments.size();
        return found->comments;
    }
    if (method == "addTags") {
        for (const std::string& tag : textsOf("tags"))
            if (std::ranges::find(tags, tag) == tags.end()) tags.push_back(tag);
        return list(tags);
    }
    if (method == "deleteTags") {
        const std::vector<std::string> gone = textsOf("tags");
        std::erase_if(tags, [&](const std::string& tag) { return std::ranges::find(gone, tag) != gone.end(); });
        return list(tags);
    }
    if (method == "registerPush") {
        pushToken = args.at("identifier").AsString();
        return Data();
    }
    if (method == "getUser") return Data::Map{{"identity", identity}, {"tags", list(tags)}};
    if (method == "getUserFields") {
        Data::List names;
        for (const auto& [name, value] : userFields) names.emplace_back(name);
        return names;
    }
    if (method == "setUserFields") {
        if (args.contains("fields") && args.at("fields").IsMap())
            for (const auto& [name, value] : args.at("fields").AsMap()) userFields[name] = value;
        return userFields;
    }
    return Data();
}

}  // namespace QFN
