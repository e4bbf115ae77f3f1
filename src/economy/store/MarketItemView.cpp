/*
 * Turns a currency or booster uid and a count into a small picture with text, taken from a pool.
 * The factory looks up the icon and writes the count text, then hands both to a view, which only
 * applies them to its parts. Services and pool are set up by Init or by the first Create,
 * whichever comes first. Views are used again after a release, so each Create puts the background
 * tint back before it fills the view.
 */
#include "economy/store/MarketItemView.h"

#include "assets/resources/CurrencyIconsLoader.h"
#include "base/Strings.h"
#include "config_records/BoosterRecords.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "ui/widgets/currency/Amounts.h"

namespace QFN {

void MarketItemView::Describe(TypeBuilder<MarketItemView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_icon, _countText, _colorisedBG, _countTextStringFormat);
    // The coloured background may be absent from a prefab, so each use of it has to check for
    // null.
    type.Optional({"_colorisedBG"});
}

void MarketItemView::OnWake() {
    // Keeps the prefab's own tint before SetupColor can overwrite it, since ResetColor has no
    // other source for it.
    if (_colorisedBG) _originalColor = _colorisedBG->color;
}

void MarketItemView::SetupColor(Color color) {
    if (!_colorisedBG) {
        BDebug::LogError(LogCat::Ui, "Missing _colorisedBG on MarketItemView prefab {}", GetNode().name);
        return;
    }
    _colorisedBG->color = color;
}

void MarketItemView::ResetColor() {
    if (_colorisedBG) _colorisedBG->color = _originalColor;
}

void MarketItemView::SetupIcon(std::string_view iconName) { _icon->sprite = Asset<Sprite>(iconName); }

void MarketItemView::SetupIcon(std::shared_ptr<const Sprite> sprite) {
    _icon->sprite = Asset<Sprite>(std::move(sprite));
}

void MarketItemView::SetupCount(std::string_view countText) {
    // An empty format shows the count as it stands. Otherwise the count fills the placeholder: the
    // format "x{}" with the count "5" gives "x5". The format comes from the prefab, so it is
    // parsed only at run time and has to be valid for fmt.
    const std::string text = _countTextStringFormat.empty()
                                 ? std::string(countText)
                                 : fmt::format(fmt::runtime(_countTextStringFormat), countText);
    // Runs after formatting, so a backslash followed by an n breaks the line whether it came from
    // the format or from the count.
    _countText->SetText(ReplaceAll(text, "\\n", "\n"));
}

void MarketItemFactory::Describe(TypeBuilder<MarketItemFactory>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_prefab, _shortVersionCurrencies);
}

void MarketItemFactory::InitWithContextInternal(IContext& context) {
    _localization = context.Link<ILocalizationManager>();
    _currencyIconsLoader = context.Link<CurrencyIconsLoader>();
    _boosterConfigs = context.Resolve<IConfig>().Get<PBConfig::BoosterConfig>();
    _marketItems.emplace(Prefab(_prefab), &GetNode());
}

bool MarketItemFactory::IsShort(std::string_view uid) const {
    return std::ranges::find(_shortVersionCurrencies, uid) != _shortVersionCurrencies.end();
}

Node* MarketItemFactory::Create(std::string_view uid, int64_t count) {
    LazyInit();
    // The pool exists only once InitWithContextInternal has run. Without it there is no item, so
    // callers have to check for null.
    if (!_marketItems) return nullptr;
    MarketItemView* view = _marketItems->Spawn<MarketItemView>();
    if (!view) return nullptr;
    view->ResetColor();
    // A currency sprite wins; the booster records are searched only when there is none.
    if (auto sprite = _currencyIconsLoader ? _currencyIconsLoader->GetCurrencySprite(uid) : nullptr) {
        view->SetupIcon(std::move(sprite));
    } else if (const auto booster = _boosterConfigs.Find(uid)) {
        view->SetupIcon(std::string(booster->Thumbnail));
    }
    view->SetupCount(RewardsAmountStringFormatDefinitions::LocalizeCurrencyCount(
        uid, RewardsAmountStringFormatDefinitions::CountText(uid, count), _localization, IsShort(uid), true));
    return &view->GetNode();
}

Node* MarketItemFactory::Create(std::string_view uid, int64_t count, Color color) {
    Node* node = Create(uid, count);
    // The tint has to follow the plain Create, which resets it.
    if (node) node->Get<MarketItemView>()->SetupColor(color);
    return node;
}

void MarketItemFactory::ForceReleaseAll() {
    if (_marketItems) _marketItems->ForceReleaseAll();
}

}  // namespace QFN
