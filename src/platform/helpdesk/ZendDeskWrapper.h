#pragma once

#include "core/GameSettings.h"
#include "platform/helpdesk/HelpDeskService.h"
#include "platform/helpdesk/IHelpDeskImpl.h"

namespace QFN {

class IUrlOpener;

/// The help desk over its service (`HelpDeskService` on this desktop), which answers through the node "ZenDesk". Its
/// screens are the support web page; each request that the game files also goes as a line into "helpdesk.log" in the
/// data folder, with its custom fields under their field ids.
class ZendDeskWrapper : public IHelpDeskImpl {
public:
    static constexpr auto ZENDESK_IDENTITY = "ZendeskIdentity";
    static constexpr auto LogFileName = "helpdesk.log";

    /// Custom ticket field name to the field id of the help-desk account.
    [[nodiscard]] static const OrderedMap<std::string, int64_t>& CustomFieldsMapping();
    /// Field id to text; fields without an id are logged and left out.
    [[nodiscard]] static std::optional<Data::Map> ConvertCustomFields(const std::optional<Data::Map>& fields);

    void Initialize(IContext& context) override;
    [[nodiscard]] bool IsInitialized() const override { return _wrapperInstance; }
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
    /// The service's answer to the check for updates of this device.
    static void OnUpdates(const Data& result, const std::optional<HelpDeskError>& error,
                          const UpdatesCallback& callback);

    /// Shared by every adapter: the service stays started while the node lives, and starts again after a restart.
    static inline Ref<ZenDeskWrapperComponent> _wrapperInstance;
    IUrlOpener* _urlOpener = nullptr;
};

}  // namespace QFN
