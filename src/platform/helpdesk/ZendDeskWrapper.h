#pragma once

#include "core/GameSettings.h"
#include "platform/helpdesk/IHelpDeskImpl.h"

namespace QFN {

class IUrlOpener;

/// The help desk of this desktop: its screens are the support web page, and each request that the game would file
/// goes as a line into "helpdesk.log" in the data folder, with its custom fields under their field ids. No one
/// answers there, so an update check always reports none.
class ZendDeskWrapper : public IHelpDeskImpl {
public:
    static constexpr auto ZENDESK_IDENTITY = "ZendeskIdentity";
    static constexpr auto LogFileName = "helpdesk.log";

    /// Custom ticket field name to the field id of the help-desk account.
    [[nodiscard]] static const OrderedMap<std::string, int64_t>& CustomFieldsMapping();
    /// Field id to text; fields without an id are logged and left out.
    [[nodiscard]] static std::optional<Data::Map> ConvertCustomFields(const std::optional<Data::Map>& fields);

    void Initialize(IContext& context) override;
    [[nodiscard]] bool IsInitialized() const override { return _started; }
    void Login(std::string_view name, std::string_view email) override;
    void ShowHelpCenter() override;
    void ShowHelpCenterWithConfig(const HelCenterOptions& options) override;
    void ShowRequestCreationWithConfig(std::string_view subject, const std::vector<std::string>& tags,
                                       const std::optional<Data::Map>& customFields) override;
    void ShowRequestCreation() override;
    void ShowRequestList() override;
    void AddTags(const std::vector<std::string>& tags, ListCallback callback) override;
    void DeleteTags(const std::vector<std::string>& tags, ListCallback callback) override;
    void GetUser(MapCallback callback) override;
    void GetUserFields(ListCallback callback) override;
    void SetUserFields(const Data::Map& fields, MapCallback callback) override;
    void GetUpdates(UpdatesCallback callback) override;
    void SetNotificationToken(std::string_view token) override;

private:
    void Record(std::string_view kind, Data details) const;
    void OpenSupportPage() const;
    [[nodiscard]] Data::List TagList() const;

    bool _started = false;
    IUrlOpener* _urlOpener = nullptr;
    std::string _identity;
    std::vector<std::string> _tags;
    Data::Map _userFields;
};

}  // namespace QFN
