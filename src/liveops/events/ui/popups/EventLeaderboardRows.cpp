/*
 * Fills the rows of an event's league table and records which score and rank the player has
 * already been shown. Refresh gathers the data shared by a table, and each row's Setup reads it,
 * so it has to run before rows are set up. A player row goes from Setup, optionally through
 * ChangeToReadyToSubmitState and the tweens, to OnRelease, which clears it for reuse. Colours come
 * from the settings component as one struct and are painted in a single place, ApplyColors. Border
 * rows share one counting text and differ in what they show once the event has ended.
 */
#include "liveops/events/ui/popups/EventLeaderboardRows.h"

#include "core/events/IGameEventResourceManager.h"
#include "core/scene/NodeExtensions.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/events/ui/popups/EventLeaderboardModal.h"
#include "log/BDebug.h"
#include "social/ranks/LeagueExtensions.h"
#include "social/ranks/RankBadgePosition.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "ui/widgets/avatars/AvatarInfo.h"

namespace QFN {

AvatarInfo::AvatarInfo(const PlayerEventLeaderboardItem& item) : AvatarInfo(item.AvatarUrl, item.Country) {}

// Takes the enum as an int, so callers convert with ToUnderlying first. Values other than the two
// own types, friends included, give an empty id.
std::string PlayerItemTypeExtensions::GetAdditionalText(int playerItemType) {
    switch (static_cast<PlayerItemType>(playerItemType)) {
        case PlayerItemType::OwnSubmitted: return "SUBMITTED_ADD_TEXT_LOC";
        case PlayerItemType::OwnUnsubmitted: return "UNSUBMITTED_ADD_TEXT_LOC";
        default: return {};
    }
}

// A -1 from OwnRowIndices can be passed straight in and gives null. An empty pointer in the table
// gives null too, since dynamic_cast passes null through.
const PlayerEventLeaderboardItem* PlayerRowAt(const EventLeaderboardRows& items, int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return dynamic_cast<const PlayerEventLeaderboardItem*>(items[index].get());
}

// Indices count all entries, borders and gaps included, so they address the table itself and not
// the nth player. For friend, own submitted, border, own unsubmitted the result is submitted 1 and
// unsubmitted 3. Later duplicates are ignored, because an index is only written while it is still
// negative.
OwnRowIndices GetIndicies(const EventLeaderboardRows& items) {
    OwnRowIndices own;
    for (int index = 0; index < static_cast<int>(items.size()); ++index) {
        const PlayerEventLeaderboardItem* player = PlayerRowAt(items, index);
        if (!player) continue;
        if (own.submitted < 0 && player->Type == PlayerItemType::OwnSubmitted) own.submitted = index;
        if (own.unsubmitted < 0 && player->Type == PlayerItemType::OwnUnsubmitted) own.unsubmitted = index;
    }
    return own;
}

// Changes the table in place: the unsubmitted entry's Score is overwritten, so views set up from
// it afterwards show 0. Without a manager the table is still changed and the indices are still
// returned; only the remembered score and rank are skipped.
OwnRowIndices TakeSubmittedTable(IGameEventManager* gameEventManager, const std::string& eventUid,
                                 EventLeaderboardRows& items) {
    if (gameEventManager) gameEventManager->SetLastScoreShown(eventUid, -1);
    const OwnRowIndices own = GetIndicies(items);
    if (own.unsubmitted >= 0)
        if (auto* unsubmitted = dynamic_cast<PlayerEventLeaderboardItem*>(items[own.unsubmitted].get()))
            unsubmitted->Score = 0;
    // With no own submitted entry the last rank shown stays as it was, rather than being reset to
    // -1.
    if (own.submitted >= 0 && gameEventManager) {
        const PlayerEventLeaderboardItem* submitted = PlayerRowAt(items, own.submitted);
        gameEventManager->SetLastRankShown(eventUid, submitted ? submitted->Place : -1);
    }
    return own;
}

// Either view may be null when its row is not on screen. The result is then still true and the
// stored score is left alone, so true means the event can keep a rank, not that a score was
// written.
bool KeepShownScore(IGameEventManager& gameEventManager, const std::string& eventUid,
                    const EventLeaderboardItemView* submitted, const EventLeaderboardItemView* unsubmitted) {
    const auto* competition = dynamic_cast<const CompetitionGameEvent*>(gameEventManager.FindGameEventByUid(eventUid));
    // An event let go while its table was open (its prize claimed, its week over) has nothing left to remember it in.
    if (!competition || competition->Status() == GameEventStatus::Missing) return false;
    // There is no default case, so a kind not listed here falls through to the false at the end
    // and keeps nothing.
    switch (competition->SpecialType()) {
        case SpecialCompetitionEventType::None:
            if (unsubmitted) gameEventManager.SetLastScoreShown(eventUid, unsubmitted->Score());
            return true;
        case SpecialCompetitionEventType::Casual:
        case SpecialCompetitionEventType::SideMap:
            if (submitted) gameEventManager.SetLastScoreShown(eventUid, submitted->Score());
            return true;
        // The weekly tournament keeps no score shown, but its rank as the others do.
        case SpecialCompetitionEventType::WeeklyLeaderboard: return true;
    }
    return false;
}

// The table's shared data

EventLeaderboardCommonViewData::EventLeaderboardCommonViewData(IContext& context)
    : _gameEventManager(context.Link<IGameEventManager>()),
      _resourceManager(context.Link<IGameEventResourceManager>()) {}

// EventUid is assigned first because GetSprite and the zone checks below depend on it. When no
// competition is found, SubmittableRewardAlpha keeps its previous value, while the prize count and
// both zone checks go back to their defaults.
void EventLeaderboardCommonViewData::Refresh(const EventLeaderboardViewModel& viewModel, float submittableRewardAlpha) {
    EventUid = viewModel.EventUid;
    auto* competition = _gameEventManager
                            ? dynamic_cast<CompetitionGameEvent*>(_gameEventManager->FindGameEventByUid(EventUid))
                            : nullptr;
    if (competition) {
        SubmittableRewardAlpha = submittableRewardAlpha;
        PrizeCount = competition->GetPrizePlaceCount();
        // The zone checks capture the uid and the manager by value and look the event up again at
        // each call. Holding the competition pointer instead would leave it dangling if the event
        // were dropped while the table is open; this way the answer just becomes false. The
        // manager itself must outlive these functions.
        const std::string uid = EventUid;
        IGameEventManager* manager = _gameEventManager;
        const auto zone = [manager, uid](bool promotion) {
            const auto* found = dynamic_cast<const CompetitionGameEvent*>(manager->FindGameEventByUid(uid));
            return found && (promotion ? found->MeInPromotionZone() : found->MeInDemotionZone());
        };
        AmIinPromotionZone = [zone] { return zone(true); };
        AmIinDemotionZone = [zone] { return zone(false); };
    } else {
        PrizeCount = 10;
        AmIinPromotionZone = [] { return false; };
        AmIinDemotionZone = [] { return false; };
        BDebug::LogError(LogCat::General, "Competition event not found for {}", EventUid);
    }
    ScoreIcon = GetSprite("score_icon_outline");
    SpriteAsset = competition ? _resourceManager->GetGenericAsset<TextSpriteAsset>(EventUid, "sprite_asset") : nullptr;
    IsEventEnded = viewModel.IsEnded;
}

// Null when no event has been set yet, so whoever assigns the result to an image must accept a
// null sprite.
std::shared_ptr<const Sprite> EventLeaderboardCommonViewData::GetSprite(const std::string& spriteName) const {
    return !EventUid.empty() ? _resourceManager->GetSprite(EventUid, spriteName) : nullptr;
}

// Colours

void EventLeaderboardItemSettings::Describe(TypeBuilder<EventLeaderboardItemSettings>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_standardMaterial, _outlinedMaterial, _currentScoreTextColor, _currentScoreTextOutlineColor,
                _ownUnsubmittedStripeBgColor, _ownUnsubmittedEdgeColor, _ownUnsubmittedNameColor,
                _ownUnsubmittedPlaceColor, _ownUnsubmittedStripeColor, _standardBgColor, _standardNameColor,
                _standardPlaceColor, _standardEdgeColor, _readyToSubmitStripeBgColor, _readyToSubmitNameColor,
                _readyToSubmitPlaceColor, _readyToSubmitEdgeColor, _readyToSubmitStripeColor, _bronzeBgColor,
                _bronzeNameColor, _bronzeEdgeColor, _silverBgColor, _silverNameColor, _silverEdgeColor, _goldBgColor,
                _goldNameColor, _goldEdgeColor, _fireBgColor, _fireNameColor, _fireEdgeColor);
}

// Leaves TextMaterialOverride empty, which makes ApplyColors use the standard material and
// NameColor. The background is the standard one unless the caller replaces it.
EventLeaderboardColorStruct EventLeaderboardItemSettings::Plain(Color name, Color place, Color edge) const {
    return {.BgColor = _standardBgColor,
            .NameColor = name,
            .PlaceColor = place,
            .EdgeColor = edge,
            .OutlineColorForOverride = Color::Black(),
            .MainColorForOverride = Color::Black()};
}

// Starts from the standard look and overwrites it per league. Silver with colouring on gets the
// silver background and edge, and the silver name colour for both name and place. Stone has no
// case, so it keeps the standard colours, as does any league when colouring is off.
EventLeaderboardColorStruct EventLeaderboardItemSettings::GetColors(League league, bool enableLeagueColoring) const {
    EventLeaderboardColorStruct colors = Plain(_standardNameColor, _standardPlaceColor, _standardEdgeColor);
    if (enableLeagueColoring) {
        const auto leagueColors = [&](Color bg, Color name, Color edge) {
            colors.BgColor = bg;
            colors.NameColor = colors.PlaceColor = name;
            colors.EdgeColor = edge;
        };
        switch (league) {
            case League::Bronze: leagueColors(_bronzeBgColor, _bronzeNameColor, _bronzeEdgeColor); break;
            case League::Silver: leagueColors(_silverBgColor, _silverNameColor, _silverEdgeColor); break;
            case League::Golden: leagueColors(_goldBgColor, _goldNameColor, _goldEdgeColor); break;
            case League::Fire: leagueColors(_fireBgColor, _fireNameColor, _fireEdgeColor); break;
            default: break;
        }
    }
    colors.OutlineColorForOverride = _currentScoreTextOutlineColor;
    colors.MainColorForOverride = _currentScoreTextColor;
    return colors;
}

// The one look that sets a text material. That switches ApplyColors to the override colours: white
// letters with an outline in the name colour. The inner outline and the friend mark still take
// NameColor directly.
EventLeaderboardColorStruct EventLeaderboardItemSettings::ReadyToSubmitColors() const {
    EventLeaderboardColorStruct colors =
        Plain(_readyToSubmitNameColor, _readyToSubmitPlaceColor, _readyToSubmitEdgeColor);
    colors.TextMaterialOverride = _outlinedMaterial;
    colors.OutlineColorForOverride = _readyToSubmitNameColor;
    colors.MainColorForOverride = Color::White();
    return colors;
}

EventLeaderboardColorStruct EventLeaderboardItemSettings::OwnUnsubmittedColors() const {
    return Plain(_ownUnsubmittedNameColor, _ownUnsubmittedPlaceColor, _ownUnsubmittedEdgeColor);
}

EventLeaderboardColorStruct EventLeaderboardItemSettings::OwnSubmittedColors() const {
    return Plain(Color::White(), Color::White(), _ownUnsubmittedEdgeColor);
}

// The stripe comes first and its background second. Both are Color, so swapping them would still
// compile and the callers' structured bindings would silently paint the wrong parts.
std::pair<Color, Color> EventLeaderboardItemSettings::GetStripeColor(bool readyToSubmit) const {
    if (readyToSubmit) return {_readyToSubmitStripeColor, _readyToSubmitStripeBgColor};
    return {_ownUnsubmittedStripeColor, _ownUnsubmittedStripeBgColor};
}

// The player row

void EventLeaderboardItemView::Describe(TypeBuilder<EventLeaderboardItemView>& type) {
    type.Extends<LoopScrollListItem>();
    QFN_MEMBERS(_background, _scoreIcon, _prizeBox, _placeRibbon, _stripesRoot, _friendMark, _innerOutline, _avatar,
                _nameText, _scoreText, _rankBadge, _rewardInfoButton, _rewardAnchor, _additionalText, _upArrow,
                _downArrow, _stripes, _additionalTexts, _edges, _localBackgrounds, _rankProgressFxTemplate, _settings,
                _yShift);
    // The code null-checks these members, loops over them or passes them to SetActiveSafe. Others,
    // such as _avatar, _rankBadge, _stripesRoot and _settings, are dereferenced directly, so a
    // member moved into this list needs a guard at each use.
    type.Optional({"_prizeBox", "_placeRibbon", "_friendMark", "_innerOutline", "_rewardInfoButton", "_additionalText",
                   "_upArrow", "_downArrow", "_rankProgressFxTemplate", "_stripes", "_edges", "_localBackgrounds",
                   "_additionalTexts"});
    type.NeedsTexts({ReadyToSubmitTextLoc, "SUBMITTED_ADD_TEXT_LOC", "UNSUBMITTED_ADD_TEXT_LOC"});
}

Node& EventLeaderboardItemView::ScaleTarget() const { return _scalingRoot ? *_scalingRoot : GetNode(); }

// Virtual, and the score tween also goes through it, so an override sees every intermediate value.
void EventLeaderboardItemView::SetScore(int score) {
    _score = score;
    _scoreText->SetText(std::to_string(score));
}

// Read back from the badge, so during a rank tween it is the number now shown. The entry's real
// place stays in _place.
int EventLeaderboardItemView::Rank() const { return _rankBadge->CurrentPosition; }

void EventLeaderboardItemView::SetRank(int rank) { _rankBadge->SetPosition(rank); }

// Remembers the height before the move so RestorePositions can undo it: with _yShift at 15, a node
// at y 40 moves to 55 and 40 is stored. Call RestorePositions before shifting the same node again,
// because a second shift would store 55 as its home height.
void EventLeaderboardItemView::ShiftUp(Node* node) {
    if (!node) return;
    const Vec3 at = node->LocalPosition();
    std::erase_if(_shifted, [node](const auto& entry) { return entry.first.Get() == node; });
    _shifted.emplace_back(node, at.y);
    node->SetLocalPosition({at.x, at.y + _yShift, at.z});
}

// Only y is put back; x and z keep their current values, so a sideways move made meanwhile
// survives. Nodes destroyed since the shift are skipped. The scale returns to what it was when the
// last throb began, or to 1 if there was none.
void EventLeaderboardItemView::RestorePositions() {
    for (const auto& [node, y] : _shifted)
        if (node) {
            const Vec3 at = node->LocalPosition();
            node->SetLocalPosition({at.x, y, at.z});
        }
    _shifted.clear();
    ScaleTarget().SetScale(_initialScale);
}

// Raises the name as well as the extra lines, to make room for the second line of text.
void EventLeaderboardItemView::ShowAdditionalText(int type) {
    const std::string id = PlayerItemTypeExtensions::GetAdditionalText(type);
    for (LocalizedTextPro* text : _additionalTexts) {
        if (!text) continue;
        text->SetTextId(id);
        ShiftUp(&text->GetNode());
    }
    ShiftUp(&_nameText->GetNode());
}

void EventLeaderboardItemView::Setup(const PlayerEventLeaderboardItem& item,
                                     const EventLeaderboardCommonViewData& common) {
    _avatar->Setup(AvatarInfo(item));
    _league = item.League;
    _place = item.Place;
    _scoreOverride = item.ScoreOverride;
    // Place -1 means the entry has no place: the badge is hidden, and SetupRewardView gives no
    // prize for it either.
    if (item.Place == -1)
        _rankBadge->HideAll();
    else
        _rankBadge->SetPosition(item.Place);
    _scoreIcon->sprite = common.ScoreIcon;
    _nameText->GetNode().SetActive(true);
    // The own rows carry the text id of "you" in place of a name.
    const bool own = item.Type == PlayerItemType::OwnSubmitted || item.Type == PlayerItemType::OwnUnsubmitted;
    // A name that is not the player's own is set as raw text, so it is not looked up as a text id.
    if (auto* localized = _nameText->GetNode().Get<LocalizedTextPro>())
        own ? localized->SetTextId(item.Name()) : localized->SetRawText(item.Name());
    else
        _nameText->SetText(item.Name());
    // Has to precede the shifts further down. A reused row may still be raised from its last
    // entry, and that raised height would otherwise be stored as the normal one.
    RestorePositions();
    SetPlayRankProgressFx(false);

    const bool ownSubmitted = item.Type == PlayerItemType::OwnSubmitted;
    const bool ownUnsubmitted = item.Type == PlayerItemType::OwnUnsubmitted;
    // While the event runs, both own rows carry the extra line. Once it has ended only the
    // unsubmitted row keeps it.
    const bool additional = common.IsEventEnded ? ownUnsubmitted : ownSubmitted || ownUnsubmitted;
    SetActiveSafe(_additionalText, additional);
    if (additional) ShowAdditionalText(ToUnderlying(item.Type));

    const EventLeaderboardColorStruct colors = ownUnsubmitted ? _settings->OwnUnsubmittedColors()
                                               : ownSubmitted ? _settings->OwnSubmittedColors()
                                                              : _settings->GetColors(item.League, true);
    for (Node* background : _localBackgrounds) SetActiveSafe(background, ownSubmitted);
    ApplyColors(colors);

    _stripesRoot->GetNode().SetActive(ownUnsubmitted);
    if (_innerOutline) _innerOutline->GetNode().SetActive(ownSubmitted);
    if (ownUnsubmitted) {
        const auto [stripe, stripeBackground] = _settings->GetStripeColor(false);
        for (Image* image : _stripes)
            if (image) image->color = stripe;
        _stripesRoot->color = stripeBackground;
    }

    SetScore(item.Score);
    SetupRewardView(item.League, item.Place, common);
    // Undoes the fade that ChangeToReadyToSubmitState may have left on the prize pictures.
    SetRewardAlpha(1);
    SetActiveSafe(_upArrow, item.ChangeAttribute == PlayerItemChangeAttribute::Up);
    SetActiveSafe(_downArrow, item.ChangeAttribute == PlayerItemChangeAttribute::Down);
    // The handler reads _rewardCallback and _cachedItem when clicked, not now. So the callback may
    // be set after Setup, and _cachedItem may be assigned just below. After a release both are
    // empty and a click does nothing.
    if (_rewardInfoButton)
        ReplaceOnClick(_rewardInfoButton, this, [this] {
            if (_rewardCallback && _cachedItem)
                _rewardCallback(CurrencyDictionary(_cachedItem->RewardDictionary), _rewardAnchor->WorldPosition());
        });

    // A copy of its own, so the row does not depend on the table staying alive, and later changes
    // to the table's entry do not show up here.
    _cachedItem = std::make_shared<PlayerEventLeaderboardItem>(item);
    const bool friendRow = item.Type == PlayerItemType::Friend;
    if (_friendMark) {
        _friendMark->GetNode().SetActive(friendRow);
        if (friendRow) ShiftUp(&_friendMark->GetNode());
    }
    // Own rows had their name raised in ShowAdditionalText. A row has only one type, so the name
    // is raised at most once per set-up.
    if (friendRow) ShiftUp(&_nameText->GetNode());
}

void EventLeaderboardItemView::ApplyColors(const EventLeaderboardColorStruct& colors) {
    _background->color = colors.BgColor;
    std::vector<Text*> texts{_nameText.Get()};
    for (LocalizedTextPro* text : _additionalTexts)
        if (text)
            if (Text* label = text->GetNode().Get<Text>()) texts.push_back(label);
    // Binds to the struct's or the settings' material without copying it, so it is only valid
    // during this call.
    const TextMaterial& material =
        colors.TextMaterialOverride ? *colors.TextMaterialOverride : _settings->GetStandardMaterial();
    for (Text* text : texts) {
        text->outline = material.outline;
        text->outlineColor = colors.TextMaterialOverride ? colors.OutlineColorForOverride : material.outlineColor;
        text->color = colors.TextMaterialOverride ? colors.MainColorForOverride : colors.NameColor;
    }
    if (_innerOutline) _innerOutline->color = colors.NameColor;
    if (_friendMark) _friendMark->color = colors.NameColor;
    _rankBadge->SetPlaceTextColor(colors.PlaceColor);
    for (Image* edge : _edges)
        if (edge) edge->color = colors.EdgeColor;
}

// Places run from 1 to PrizeCount inclusive, so both 0 and -1 count as unrewarded. The hidden
// pictures keep their old sprites, and the info button stays visible but cannot be pressed.
void EventLeaderboardItemView::SetupRewardView(League league, int place, const EventLeaderboardCommonViewData& common) {
    const bool rewarded = place >= 1 && place <= common.PrizeCount;
    if (_prizeBox) {
        _prizeBox->GetNode().SetActive(rewarded);
        if (rewarded) _prizeBox->sprite = common.GetSprite(LeagueExtensions::ToBoxSpriteName(league));
    }
    if (_placeRibbon) {
        _placeRibbon->GetNode().SetActive(rewarded);
        // The first three places have ribbons of their own and the rest share the last one: place
        // 2 gives index 1, while places 4 and 10 both give index 3. The rewarded check guarantees
        // a place of at least 1, so the index cannot go negative.
        if (rewarded)
            _placeRibbon->sprite =
                common.GetSprite(std::string(RibbonNames[std::min(place, static_cast<int>(RibbonNames.size())) - 1]));
    }
    if (_rewardInfoButton) _rewardInfoButton->SetInteractable(rewarded);
}

void EventLeaderboardItemView::SetRewardAlpha(float alpha) {
    if (_prizeBox) _prizeBox->color.a = alpha;
    if (_placeRibbon) _placeRibbon->color.a = alpha;
}

// Works from the place, league and score override that the last Setup stored, so the row must have
// been set up first. It also puts the badge back on the stored place, replacing whatever number a
// rank tween had reached.
void EventLeaderboardItemView::ChangeToReadyToSubmitState(const EventLeaderboardCommonViewData& common) {
    _nameText->GetNode().SetActive(true);
    SetActiveSafe(_additionalText, true);
    ApplyColors(_settings->ReadyToSubmitColors());
    _stripesRoot->GetNode().SetActive(true);
    const auto [stripe, stripeBackground] = _settings->GetStripeColor(true);
    for (Image* image : _stripes)
        if (image) image->color = stripe;
    _stripesRoot->color = stripeBackground;
    _rankBadge->SetPosition(_place);
    SetupRewardView(_league, _place, common);
    SetRewardAlpha(common.SubmittableRewardAlpha);
    // Changes only the text. Score() still returns the number, so a later score tween starts from
    // that and not from the override.
    if (_scoreOverride) _scoreText->SetText(*_scoreOverride);
    // Setup has usually raised these nodes already. Lowering them first keeps the shifts below
    // from adding up and from storing a raised height as the normal one.
    RestorePositions();
    for (LocalizedTextPro* text : _additionalTexts)
        if (text) ShiftUp(&text->GetNode());
    ShiftUp(&_nameText->GetNode());
    for (LocalizedTextPro* text : _additionalTexts)
        if (text) text->SetTextId(ReadyToSubmitTextLoc);
}

// Each loop spends half the duration growing and half shrinking back. From scale 1, with a factor
// of 1.2, a duration of 0.4 and 3 loops, it goes to 1.2 and back three times in 1.2 seconds. Zero
// or negative loops play once. onDone may be empty and is called after the last loop.
void EventLeaderboardItemView::Throb(float scale, float duration, int loops, std::function<void()> onDone) {
    Node& target = ScaleTarget();
    const float start = target.Scale().x;
    _initialScale = start;
    _throbTween.Kill();
    Tween once = Tweens::Sequence(this)
                     .Append(Tweens::Scale(target, start * scale, duration / 2))
                     .Append(Tweens::Scale(target, start, duration / 2));
    _throbTween = once.SetLoops(std::max(loops, 1)).OnComplete(this, [onDone = std::move(onDone)] {
        if (onDone) onDone();
    });
}

// Starts from the score now shown, so a new target given midway continues from there. The old
// tween is stopped first, or both would write the text.
void EventLeaderboardItemView::IncrementScoreTo(int target, float duration) {
    _scoreTween.Kill();
    _scoreTween = Tweens::Value(this, Score(), target, duration, [this](int shown) { SetScore(shown); });
}

// A better place is a smaller number, so moving up from 12 to 7 counts the badge down. Only the
// badge changes; _place keeps the entry's value.
void EventLeaderboardItemView::DecrementRankTo(int target, float duration) {
    _rankTween.Kill();
    _rankTween = Tweens::Value(this, Rank(), target, duration, [this](int shown) { SetRank(shown); });
}

// Under the row's face, as for the global table's rows: the row stays readable while it is lit.
void EventLeaderboardItemView::SetPlayRankProgressFx(bool active) {
    // The effect is created when first switched on and then reused by switching it on and off.
    // Without a template the call does nothing.
    if (active && !_rankProgressFx && _rankProgressFxTemplate) {
        _rankProgressFx = &_rankProgressFxTemplate->Instantiate(&GetNode());
        _rankProgressFx->SetAsFirstSibling();
    }
    if (_rankProgressFx) _rankProgressFx->SetActive(active);
}

// Stops the counts where they are without jumping to their targets, so the score and rank may stay
// at an intermediate number until they are set again.
void EventLeaderboardItemView::OnDisable() {
    SetPlayRankProgressFx(false);
    _rankTween.Kill();
    _scoreTween.Kill();
}

// Clears what could leak into the next entry, such as the score override and the reward callback,
// which the owner must set again after reuse. The throb is stopped before RestorePositions, since
// a running one would overwrite the restored scale. The base class releases last, once the row is
// clean.
void EventLeaderboardItemView::OnRelease() {
    _scoreIcon->sprite = nullptr;
    SetScore(0);
    _place = 0;
    _league = League::Stone;
    _scoreOverride.reset();
    _avatar->ManualStop();
    _throbTween.Kill();
    SetActiveSafe(_upArrow, false);
    SetActiveSafe(_downArrow, false);
    SetActiveSafe(_additionalText, false);
    // Stone with colouring off gives the plain standard look, without the text material of the
    // ready-to-submit state.
    ApplyColors(_settings->GetColors(League::Stone, false));
    RestorePositions();
    SetPlayRankProgressFx(false);
    _cachedItem.reset();
    _rewardCallback = nullptr;
    LoopScrollListItem::OnRelease();
}

// The borders

void EventLeaderboardBorderItemView::Describe(TypeBuilder<EventLeaderboardBorderItemView>& type) {
    type.Extends<LoopScrollListItem>();
    QFN_MEMBERS(_text);
}

// The sprites are given to the label before the text is set. When the event supplied no sprite
// asset, the count is shown without them.
void EventLeaderboardBorderItemView::ShowCount(std::string_view textId, int numberOfPlayers,
                                               const EventLeaderboardCommonViewData& common) {
    if (Text* label = _text->GetNode().Get<Text>(); label && common.SpriteAsset)
        label->sprites = common.SpriteAsset->sprites;
    _text->SetTextId(textId, {numberOfPlayers});
}

// The event-ended texts set no sprites, so without this a reused border could keep those of an
// earlier event.
void EventLeaderboardBorderItemView::OnRelease() {
    if (Text* label = _text->GetNode().Get<Text>()) label->sprites.clear();
    LoopScrollListItem::OnRelease();
}

void EventLeaderboardPromotionItemView::Describe(TypeBuilder<EventLeaderboardPromotionItemView>& type) {
    type.Extends<EventLeaderboardBorderItemView>();
    type.NeedsTexts({DefaultLoc, EventEndedLoc});
}

// The ended text needs both conditions: a player outside the promotion zone still sees the count
// after the event. IsEventEnded is tested first, so the event is not looked up while it is
// running.
void EventLeaderboardPromotionItemView::Setup(int numberOfPlayers, const EventLeaderboardCommonViewData& common) {
    if (common.IsEventEnded && common.AmIinPromotionZone()) return _text->SetTextId(EventEndedLoc);
    ShowCount(DefaultLoc, numberOfPlayers, common);
}

void EventLeaderboardDemotionItemView::Describe(TypeBuilder<EventLeaderboardDemotionItemView>& type) {
    type.Extends<EventLeaderboardBorderItemView>();
    type.NeedsTexts({DefaultLoc});
}

// After the end only the text is hidden, not the row. The flag is written both ways, so a border
// reused for a running event shows its text again.
void EventLeaderboardDemotionItemView::Setup(int numberOfPlayers, const EventLeaderboardCommonViewData& common) {
    ShowCount(DefaultLoc, numberOfPlayers, common);
    _text->GetNode().SetActive(!common.IsEventEnded);
}

void EventLeaderboardFireLeagueItemView::Describe(TypeBuilder<EventLeaderboardFireLeagueItemView>& type) {
    type.Extends<EventLeaderboardBorderItemView>();
    type.NeedsTexts({DefaultLoc, EventEndedLoc});
}

// Unlike the promotion border, this one shows the ended text to everyone, whatever zone the player
// is in.
void EventLeaderboardFireLeagueItemView::Setup(int numberOfPlayers, const EventLeaderboardCommonViewData& common) {
    if (common.IsEventEnded) return _text->SetTextId(EventEndedLoc);
    ShowCount(DefaultLoc, numberOfPlayers, common);
}

void EventLeaderboardDotsItemView::Describe(TypeBuilder<EventLeaderboardDotsItemView>& type) {
    type.Extends<LoopScrollListItem>();
}

}  // namespace QFN
