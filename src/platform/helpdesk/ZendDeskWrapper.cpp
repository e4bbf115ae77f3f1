#include "platform/helpdesk/ZendDeskWrapper.h"

#include <algorithm>

#include "app/AppInterfaces.h"
#include "core/context/IContext.h"
#include "core/log/BDebug.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Settings.h"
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

void ZendDeskWrapper::Initialize(IContext& context) {
    if (IsInitialized()) return;
    _urlOpener = context.TryResolve<IUrlOpener>().Get();
    _started = true;
}

void ZendDeskWrapper::Login(std::string_view name, std::string_view email) {
    const std::string identity = std::string(name) + "|" + std::string(email);
    auto& settings = System<Settings>();
    if (settings.GetString(ZENDESK_IDENTITY) == identity) return;
    settings.SetString(ZENDESK_IDENTITY, identity);
    _identity = identity;
    Record("identity", Data::Map{{"name", name}, {"email", email}});
}

void ZendDeskWrapper::ShowHelpCenter() { OpenSupportPage(); }

void ZendDeskWrapper::ShowHelpCenterWithConfig(const HelCenterOptions& options) {
    if (options.ContactConfiguration) {
        const auto& contact = *options.ContactConfiguration;
        Data::List tags(contact.Tags.begin(), contact.Tags.end());
        const auto fields = ConvertCustomFields(contact.CustomFields);
        Record("help_center", Data::Map{{"subject", contact.RequestSubject},
                                        {"tags", std::move(tags)},
                                        {"fields", fields ? Data(*fields) : Data()}});
    }
    OpenSupportPage();
}

void ZendDeskWrapper::ShowRequestCreationWithConfig(std::string_view subject, const std::vector<std::string>& tags,
                                                    const std::optional<Data::Map>& customFields) {
    const auto fields = ConvertCustomFields(customFields);
    Record("request", Data::Map{{"subject", subject},
                                {"tags", Data::List(tags.begin(), tags.end())},
                                {"fields", fields ? Data(*fields) : Data()}});
    OpenSupportPage();
}

void ZendDeskWrapper::ShowRequestCreation() {
    Record("request", Data::Map{});
    OpenSupportPage();
}

void ZendDeskWrapper::ShowRequestList() { OpenSupportPage(); }

void ZendDeskWrapper::AddTags(const std::vector<std::string>& tags, ListCallback callback) {
    for (const std::string& tag : tags)
        if (std::ranges::find(_tags, tag) == _tags.end()) _tags.push_back(tag);
    if (callback) callback(TagList(), std::nullopt);
}

void ZendDeskWrapper::DeleteTags(const std::vector<std::string>& tags, ListCallback callback) {
    std::erase_if(_tags, [&](const std::string& tag) { return std::ranges::find(tags, tag) != tags.end(); });
    if (callback) callback(TagList(), std::nullopt);
}

void ZendDeskWrapper::GetUser(MapCallback callback) {
    if (callback) callback(Data::Map{{"identity", _identity}, {"tags", TagList()}}, std::nullopt);
}

void ZendDeskWrapper::GetUserFields(ListCallback callback) {
    Data::List names;
    for (const auto& [name, value] : _userFields) names.emplace_back(name);
    if (callback) callback(names, std::nullopt);
}

void ZendDeskWrapper::SetUserFields(const Data::Map& fields, MapCallback callback) {
    for (const auto& [name, value] : fields) _userFields[name] = value;
    if (callback) callback(_userFields, std::nullopt);
}

void ZendDeskWrapper::GetUpdates(UpdatesCallback callback) {
    if (!IsInitialized()) return;
    if (callback) callback(HelpDeskUpdatesResponse(false, std::nullopt));
}

void ZendDeskWrapper::SetNotificationToken(std::string_view) {
    // Answers would come as push notifications, and this desk sends none.
}

Data::List ZendDeskWrapper::TagList() const { return Data::List(_tags.begin(), _tags.end()); }

void ZendDeskWrapper::OpenSupportPage() const {
    if (_urlOpener) _urlOpener->OpenUrl(SocialLinks::SupportPage);
}

void ZendDeskWrapper::Record(std::string_view kind, Data details) const {
    FileSystem* files = Runtime::Current().Find<FileSystem>();
    if (!files) return;
    const Data line = Data::Map{{"kind", kind}, {"user_fields", _userFields}, {"details", std::move(details)}};
    try {
        files->Append(files->PersistentFolder() / LogFileName, AsBytes(line.ToJson() + '\n'));
    } catch (const FileError& error) {
        BDebug::LogWarning(LogCat::HelpDesk, "A help-desk request was not recorded: {}", error.what());
    }
}

}  // namespace QFN
