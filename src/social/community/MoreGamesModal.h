// The more-games pop-up: the studio's other games, from the config, each with its picture and a way to it.
#pragma once

#include <vector>

#include "config_records/ContentRecords.h"
#include "engine/runtime/Asset.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class IConfig;
class Template;

class IMoreViewPresenter : public ModalsViewPresenter {
public:
    /// Replaces the entries, in the order given.
    virtual void InitItems(const std::vector<PBConfig::OurGamesConfig>& games) = 0;
};

class MoreViewPresenter : public IMoreViewPresenter {
public:
    static void Describe(TypeBuilder<MoreViewPresenter>& type);

    void InitItems(const std::vector<PBConfig::OurGamesConfig>& games) override;

private:
    /// One game: an `OurGamesItem`, and a text named "name" for the game's name.
    Asset<Template> _itemTemplate;
    Ref<Node> _contentTr;
    /// Shown while the list is empty.
    Ref<Node> _emptyNote;
};

/// The pop-up "MoreGames", which a link opens by that name.
class MoreScreenController : public BaseModalsController<IMoreViewPresenter> {
public:
    /// The games of the config, by `Order`.
    [[nodiscard]] static std::vector<PBConfig::OurGamesConfig> SortedGames(const IConfig& config);

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;

    Service<IConfig> _config;
};

}  // namespace QFN
