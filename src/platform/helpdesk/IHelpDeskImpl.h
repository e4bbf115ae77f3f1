#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Data.h"

namespace QFN {

class IContext;

struct HelpDeskError {
    int64_t Code = 0;
    std::string Description;

    [[nodiscard]] std::string ToString() const;
};

/// The answer to a check for answered requests.
class HelpDeskUpdatesResponse {
public:
    explicit HelpDeskUpdatesResponse(HelpDeskError error) : _error(std::move(error)) {}
    /// The comments arrive after the response, into the same list; none when there is nothing to fetch.
    HelpDeskUpdatesResponse(bool hasUpdate, std::shared_ptr<const std::vector<Data::List>> ticketsComments)
        : _hasUpdate(hasUpdate), _ticketsComments(std::move(ticketsComments)) {}

    [[nodiscard]] bool IsError() const { return _error.has_value(); }
    [[nodiscard]] const std::optional<HelpDeskError>& GetError() const { return _error; }
    [[nodiscard]] bool HasUpdate() const { return _hasUpdate; }
    [[nodiscard]] const std::vector<Data::List>* GetTicketComments() const { return _ticketsComments.get(); }

private:
    std::optional<HelpDeskError> _error;
    bool _hasUpdate = false;
    std::shared_ptr<const std::vector<Data::List>> _ticketsComments;
};

/// Options of the help centre screen.
struct HelCenterOptions {
    /// The request form opened from the help centre.
    struct ContactConfig {
        std::string RequestSubject;
        std::vector<std::string> Tags;
        std::string AdditionalInfo;
        std::optional<Data::Map> CustomFields;
    };

    std::optional<std::vector<int64_t>> IncludeCategoryIds;
    std::optional<std::vector<int64_t>> IncludeSectionIds;
    bool ContactUsButtonVisibility = true;
    bool CollapseSections = false;
    bool ArticleVoting = true;
    std::optional<std::vector<std::string>> IncludeLabelNames;
    std::optional<ContactConfig> ContactConfiguration;
};

/// The help-desk service, as the manager sees it.
class IHelpDeskImpl {
public:
    using ListCallback = std::function<void(const Data::List&, const std::optional<HelpDeskError>&)>;
    using MapCallback = std::function<void(const Data::Map&, const std::optional<HelpDeskError>&)>;
    using UpdatesCallback = std::function<void(const std::optional<HelpDeskUpdatesResponse>&)>;

    virtual ~IHelpDeskImpl() = default;

    virtual void Initialize(IContext& context) = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    virtual void Login(std::string_view name, std::string_view email) = 0;
    virtual void ShowHelpCenter() = 0;
    virtual void ShowHelpCenterWithConfig(const HelCenterOptions& options) = 0;
    virtual void ShowRequestCreationWithConfig(std::string_view subject, const std::vector<std::string>& tags,
                                               const std::optional<Data::Map>& customFields) = 0;
    virtual void ShowRequestCreation() = 0;
    virtual void ShowRequestList() = 0;
    virtual void AddTags(const std::vector<std::string>& tags, ListCallback callback) = 0;
    virtual void DeleteTags(const std::vector<std::string>& tags, ListCallback callback) = 0;
    virtual void GetUser(MapCallback callback) = 0;
    virtual void GetUserFields(ListCallback callback) = 0;
    virtual void SetUserFields(const Data::Map& fields, MapCallback callback) = 0;
    virtual void GetUpdates(UpdatesCallback callback) = 0;
    virtual void SetNotificationToken(std::string_view token) = 0;
};

/// Does nothing, and never answers.
class EditorHelpDeskStub : public IHelpDeskImpl {
public:
    void Initialize(IContext&) override {}
    [[nodiscard]] bool IsInitialized() const override { return false; }
    void Login(std::string_view, std::string_view) override {}
    void ShowHelpCenter() override {}
    void ShowHelpCenterWithConfig(const HelCenterOptions&) override {}
    void ShowRequestCreationWithConfig(std::string_view, const std::vector<std::string>&,
                                       const std::optional<Data::Map>&) override {}
    void ShowRequestCreation() override {}
    void ShowRequestList() override {}
    void AddTags(const std::vector<std::string>&, ListCallback) override {}
    void DeleteTags(const std::vector<std::string>&, ListCallback) override {}
    void GetUser(MapCallback) override {}
    void GetUserFields(ListCallback) override {}
    void SetUserFields(const Data::Map&, MapCallback) override {}
    void GetUpdates(UpdatesCallback) override {}
    void SetNotificationToken(std::string_view) override {}
};

}  // namespace QFN
