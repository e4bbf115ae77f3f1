/*
 * Builds the list of other games anew each time the pop-up is shown. The controller copies the
 * records out of the config and sorts them, and the presenter makes one entry from the template
 * for each, in the order it is given. The presenter does not sort or filter, so a change to which
 * games appear belongs in SortedGames.
 */
#include "social/community/MoreGamesModal.h"

#include <algorithm>

#include "config/IConfig.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "ui/widgets/behaviours/AboutWidgets.h"
#include "util/UriBuilderExtensions.h"

namespace QFN {

void MoreViewPresenter::Describe(TypeBuilder<MoreViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_itemTemplate, _contentTr, _emptyNote);
}

void MoreViewPresenter::InitItems(const std::vector<PBConfig::OurGamesConfig>& games) {
    // Without a parent or a template no entry can be made, and the former content and the note
    // stay untouched.
    if (!_contentTr || !_itemTemplate) return;
    // The old entries go first, since each showing adds the full list again.
    _contentTr->DestroyChildren();
    for (const PBConfig::OurGamesConfig& game : games) {
        Node& entry = _itemTemplate->Instantiate(_contentTr.Get());
        entry.name = game.Uid;
        // A picture of the game's own is downloaded; one that ships with the game is shown at once.
        const bool remote = IsWebAddress(game.GameImage);
        if (auto* item = entry.Get<OurGamesItem>())
            item->InitItem(remote ? std::string(game.GameImage) : "", game.GameLink);
        // The sprite is set only if the asset is found, so a name in the config without a matching
        // picture leaves the template's own image.
        if (Node* picture = entry.Find("picture"); picture && !remote && FindAsset<Sprite>(game.GameImage))
            picture->Require<Image>().sprite = game.GameImage;
        if (Node* name = entry.Find("name"))
            if (auto* text = name->Get<Text>()) text->SetText(game.Name);
    }
    if (_emptyNote) _emptyNote->SetActive(games.empty());
}

std::vector<PBConfig::OurGamesConfig> MoreScreenController::SortedGames(const IConfig& config) {
    std::vector<PBConfig::OurGamesConfig> games;
    for (const auto& game : config.Get<PBConfig::OurGamesConfig>().Values()) games.push_back(*game);
    // Stable, so games with equal Order keep the sequence the config gave them: orders 2, 1, 1 put
    // the second game first and the third after it.
    std::ranges::stable_sort(games, {}, &PBConfig::OurGamesConfig::Order);
    return games;
}

void MoreScreenController::OnInitializeByContext(IContext& context) { _config = context.Link<IConfig>(); }

void MoreScreenController::OnShow() { View->InitItems(SortedGames(*_config)); }

}  // namespace QFN
