#include "platform/helpdesk/ZendDeskWrapper.h"

#include <algorithm>

#include "core/AppDefinesConverter.h"
#include "core/context/AppInterfaces.h"
#include "core/context/IContext.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Settings.h"
#include "log/BDebug.h"
#include "platform/links/ExternalLinksOpener.h"

namespace QFN {

const OrderedMap<std::string, int64_t>& ZendDeskWrapper::CustomFieldsMapping() {
    static const OrderedMap<std::string, int64_t> mapping = {
        {"Platform", 360012480011},   {"Version", 360012480031},
        {"OS Version", 360012480051}, {"Country", 360012480071},
        {"Language", 360012480091},   {"PlayerType", 360012480111},
        {"Email", 360012480131},      {"Highest Passed Level", 360012480151},
        {"Device", 360012480171},     {"Game", 360012480191}};
    return mapping;
}

std::optional<Data::Map> ZendDeskWrapper::ConvertCustomFields(const std::optional<Data::Map>& fields) {
    if (!fields) return std::nullopt;
    Data::Map converted;
    for (const auto& [name, value] : *fields) {
        const auto& mapping = CustomFieldsMapping();
        const auto found = mapping.find(name);
        const int64_t id = found != mapping.end() ? found->second : -1;
        if (id < 1) {
            BDebug::LogError(LogCat::HelpDesk, "Can't find ZenDesk CustomField Mapping for {}", name);
            continue;
        }
        converted[std::to_string(id)] = value.GetKind() == Data::Kind::String ? value.AsString() : value.ToJson();
    }
    return converted;
}

namespace {

/// The service's answers, with its errors in the game's form.
ZenDeskWrapperComponent::Answer ListAnswer(IHelpDeskImpl::ListCallback callback) {
    return [callback = std::move(callback)](const Data& result, const std::optional<HelpDeskError>& error) {
        if (callback) callback(result.IsList() ? result.AsList() : Data::List{}, error);
    };
}

ZenDeskWrapperComponent::Answer MapAnswer(IHelpDeskImpl::MapCallback callback) {
    return [callback = std::move(callback)](const Data& result, const std::optional<HelpDeskError>& error) {
        if (callback) callback(result.IsMap() ? result.AsMap() : Data::Map{}, error);
    };
}

Data::List ListOf(const std::vector<std::string>& texts) { return Data::List(texts.begin(), texts.end()); }

HelpDeskService& Desk() { return System<HelpDeskService>(); }

}  // namespace

void ZendDeskWrapper::Initialize(IContext& context) {
    _urlOpener = context.TryResolve<IUrlOpener>().Get();
    if (IsInitialized()) return;
    auto& component = Node::Create(ZenDeskWrapperComponent::ObjectName).Add<ZenDeskWrapperComponent>();
    Desk().Start(component, AppDefinesConverter::QfnDebug);
    _wrapperInstance = &component;
}

void ZendDeskWrapper::Login(std::string_view name, std::string_view email) {
    const std::string identity = std::string(name) + "|" + std::string(email);
    auto& settings = System<Settings>();
    if (settings.GetString(ZENDESK_IDENTITY) == identity) return;
    settings.SetString(ZENDESK_IDENTITY, identity);
    Desk().Call("setAnonymousIdentity", Data::Map{{"name", name}, {"email", email}}, nullptr);
    Record("identity", Data::Map{{"name", name}, {"email", email}});
}

void ZendDeskWrapper::ShowHelpCenter() { OpenSupportPage(); }

void ZendDeskWrapper::ShowHelpCenterWithConfig(const HelCenterOptions& options) {
    if (options.ContactConfiguration) {
        const auto& contact = *options.ContactConfiguration;
        const auto fields = ConvertCustomFields(contact.CustomFields);
        Record("help_center", Data::Map{{"subject", contact.RequestSubject},
                                        {"tags", ListOf(contact.Tags)},
                                        {"contact_us", options.ContactUsButtonVisibility ? 2 : 0},
                                        {"fields", fields ? Data(*fields) : Data()}});
    }
    OpenSupportPage();
}

void ZendDeskWrapper::ShowRequestCreationWithConfig(std::string_view subject, const std::vector<std::string>& tags,
                                                    const std::optional<Data::Map>& customFields) {
    const auto fields = ConvertCustomFields(customFields);
    Data::Map request{{"subject", subject}, {"tags", ListOf(tags)}, {"fields", fields ? Data(*fields) : Data()}};
    Record("request", request);
    Desk().Call("createRequest", std::move(request), nullptr);
    OpenSupportPage();
}

void ZendDeskWrapper::ShowRequestCreation() {
    Record("request", Data::Map{});
    Desk().Call("createRequest", Data::Map{}, nullptr);
    OpenSupportPage();
}

void ZendDeskWrapper::ShowRequestList() { OpenSupportPage(); }

void ZendDeskWrapper::AddTags(const std::vector<std::string>& tags, ListCallback callback) {
    Desk().Call("addTags", Data::Map{{"tags", ListOf(tags)}}, ListAnswer(std::move(callback)));
}

void ZendDeskWrapper::DeleteTags(const std::vector<std::string>& tags, ListCallback callback) {
    Desk().Call("deleteTags", Data::Map{{"tags", ListOf(tags)}}, ListAnswer(std::move(callback)));
}

void ZendDeskWrapper::GetUser(MapCallback callback) { Desk().Call("getUser", {}, MapAnswer(std::move(callback))); }

void ZendDeskWrapper::GetUserFields(ListCallback callback) {
    Desk().Call("getUserFields", {}, ListAnswer(std::move(callback)));
}

void ZendDeskWrapper::SetUserFields(const Data::Map& fields, MapCallback callback) {
    Desk().Call("setUserFields", Data::Map{{"fields", fields}}, MapAnswer(std::move(callback)));
}

void ZendDeskWrapper::GetUpdates(UpdatesCallback callback) {
    if (!IsInitialized()) return;
    Desk().Call("getUpdatesForDevice", {},
                [callback = std::move(callback)](const Data& result, const std::optional<HelpDeskError>& error) {
                    OnUpdates(result, error, callback);
                });
}

void ZendDeskWrapper::OnUpdates(const Data& result, const std::optional<HelpDeskError>& error,
                                const UpdatesCallback& callback) {
    if (error) {
        BDebug::LogError(LogCat::HelpDesk, "Zendesk updates request resulted with error code: {}, {}", error->Code,
                         error->Description);
        if (callback) callback(HelpDeskUpdatesResponse(*error));
        return;
    }
    if (!result.IsMap()) {
        BDebug::LogError(LogCat::HelpDesk, "Zendesk updates request resulted with no error and no result");
        if (callback) callback(HelpDeskUpdatesResponse(HelpDeskError{.Code = -1, .Description = "No Error"}));
        return;
    }
    const Data* flag = result.Find("hasUpdates");
    const bool hasUpdate = flag && flag->IsBool() && flag->AsBool();
    std::shared_ptr<std::vector<Data::List>> comments;
    const Data* requests = result.Find("requestsWithUpdates");
    if (hasUpdate && requests && requests->IsMap() && !requests->AsMap().empty()) {
        comments = std::make_shared<std::vector<Data::List>>();
        for (const auto& [request, count] : requests->AsMap())
            Desk().Call("getComments", Data::Map{{"requestId", request}},
                        [comments](const Data& answer, const std::optional<HelpDeskError>&) {
                            if (answer.IsList()) comments->push_back(answer.AsList());
                        });
    }
    if (callback) callback(HelpDeskUpdatesResponse(hasUpdate, std::move(comments)));
}

void ZendDeskWrapper::SetNotificationToken(std::string_view token) {
    // Agents' replies would come as pushes to this token; its completion is of no interest.
    Desk().Call("registerPush", Data::Map{{"identifier", token}}, nullptr);
}

void ZendDeskWrapper::OpenSupportPage() const {
    if (_urlOpener) _urlOpener->OpenUrl(SocialLinks::SupportPage);
}

void ZendDeskWrapper::Record(std::string_view kind, Data details) const {
    FileSystem* files = Runtime::Current().Find<FileSystem>();
    if (!files) return;
    const Data line = Data::Map{
        {"kind", kind}, {"user_fields", System<HelpDeskService>().userFields}, {"details", std::move(details)}};
    try {
        files->Append(files->PersistentFolder() / LogFileName, AsBytes(line.ToJson() + '\n'));
    } catch (const FileError& error) {
        BDebug::LogWarning(LogCat::HelpDesk, "A help-desk request was not recorded: {}", error.what());
    }
}

}  // namespace QFN
