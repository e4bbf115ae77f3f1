/*
 * Sends copies of a currency's icon flying to a target, and separately floats a grid of icons with
 * amounts. For a flight, the animator finds or builds a hidden pattern icon for the currency,
 * takes a settings object from a small pool, adjusts it for the call and launches one flight per
 * start position through the shared fly animator. The settings return to the pool and the caller
 * is told when the last of those flights has ended. The floating part works in two steps: amounts
 * are queued first, then a start call lays them out, empties the queue and moves the whole grid
 * with one routine.
 */
#include "economy/ui/DroppableFlights.h"

#include "assets/resources/CurrencyIconsLoader.h"
#include "base/Random.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/motion/FlyAnimators.h"
#include "core/motion/SmallAnimators.h"
#include "currency/Currencies.h"
#include "economy/ui/CurrenciesAnimator.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"

namespace QFN {

void CurrencyFlyingAnimationSettings::Describe(TypeBuilder<CurrencyFlyingAnimationSettings>& type) {
    QFN_MEMBERS(StepsCount, MinStartDelay, MaxStartDelay, DelayBetweenSteps, MinOffset, MaxOffset, FlightDuration,
                EaseType, PreInstantiate, SoundFlyStart, SoundFlyEnd, FlippingAnimation, AnticipationMultipliers);
    type.SoundNames({"SoundFlyStart", "SoundFlyEnd"});
}

// Copies all but the target's own AnticipationMultipliers, so a pooled object keeps the
// multipliers it was first made with while its other values go back to the preset.
void CurrencyFlyingAnimationSettings::CloneInto(CurrencyFlyingAnimationSettings& target) const {
    const Vec2 kept = target.AnticipationMultipliers;
    target = *this;
    target.AnticipationMultipliers = kept;
}

// Dropped icons

void DroppableAnimator::Describe(TypeBuilder<DroppableAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_minAdjustableCount, _maxAdjustableCount, _extraFlyTimePerDroppable,
                _animationPresetImmediateWithoutSpread, _centerPosition, _iconTemplate);
}

// Call this before any flight: without the icon loader no pattern can be built, and
// AnimateDroppables then ends at once with 0. The count provider is held as a plain pointer, so it
// has to outlive its use here.
void DroppableAnimator::Init(Service<CurrencyIconsLoader> iconsLoader, ICurrenciesCountProvider* countProvider,
                             Service<IGameEventResourceManager> gameEventResources,
                             Service<DoFlyAnimator> flyAnimator) {
    if (_iconTemplate) _iconTemplate->SetActive(false);
    _currencyIconsLoader = std::move(iconsLoader);
    _gameEventResourceManager = std::move(gameEventResources);
    _currenciesCountProvider = countProvider;
    _flyAnimator = std::move(flyAnimator);
}

// Builds the pattern for a currency once and caches it. Event scores get a key per event, since
// their icon differs between events: uid "score" with event "e1" is stored as "score_e1". A failed
// lookup is not cached, so a later call tries again.
GenericFlyingCurrencyItem* DroppableAnimator::TemplateFor(const std::string& uid, const std::string& gameEventUid) {
    const bool ofEvent = InventoryItems::IsGameEventScore(uid) && !gameEventUid.empty() && _gameEventResourceManager;
    const std::string key = ofEvent ? uid + "_" + gameEventUid : uid;
    if (GenericFlyingCurrencyItem* made = _genericCurrencyItems.GetOr(key)) return made;
    if (!_iconTemplate || !_currencyIconsLoader) return nullptr;
    const auto sprites = ofEvent ? std::vector{_gameEventResourceManager->GetSprite(gameEventUid, "score_icon")}
                                 : _currencyIconsLoader->GetCurrencySprites(uid);
    if (sprites.size() == 1 && !sprites.front()) {
        BDebug::LogError(LogCat::General, "Couldn't find icons for currency: {}, gameEventUid={}", uid, gameEventUid);
        return nullptr;
    }
    Node& copy = _iconTemplate->GetNode().Clone(&GetNode());
    copy.name = uid + "GenericPrefab";
    // The pattern itself stays hidden; InitAnimationFor switches on the copies it makes from it.
    copy.SetActive(false);
    auto& item = copy.Require<GenericFlyingCurrencyItem>();
    item.FrameAnimator().SetupSprites({sprites.begin(), sprites.end()});
    _genericCurrencyItems.insert_or_assign(key, &item);
    return &item;
}

DroppableAnimator::SettingsPtr DroppableAnimator::TakeSettings() {
    if (_cachedSettinsInstances.empty())
        return std::make_shared<CurrencyFlyingAnimationSettings>(_animationPresetImmediateWithoutSpread);
    SettingsPtr settings = std::move(_cachedSettinsInstances.back());
    _cachedSettinsInstances.pop_back();
    // The last user may have changed the step count and start delays, so a reused object is reset
    // before it is handed out.
    _animationPresetImmediateWithoutSpread.CloneInto(*settings);
    return settings;
}

void DroppableAnimator::ReleaseSettings(const SettingsPtr& settings) {
    // An object pooled twice would be handed to two calls at once, and each would overwrite the
    // other's step count and delays.
    if (!settings || std::ranges::count(_cachedSettinsInstances, settings) > 0) {
        BDebug::LogError(LogCat::General,
                         "Failed to release cached isntance of fly currency settings. Cache size = '{}'",
                         _cachedSettinsInstances.size());
        return;
    }
    _cachedSettinsInstances.push_back(settings);
}

// Flies icons from the given positions, or from the centre position when there are none. The
// result is the preset's flight duration, without start delays or the extra time per position.
float DroppableAnimator::AnimateDroppables(const std::string& currencyUid,
                                           const std::optional<std::vector<Vec3>>& fromPositions, Vec3 toPosition,
                                           int preferredCount, float delay, const std::string& gameEventUid,
                                           std::function<void()> callback) {
    const std::string count = _currenciesCountProvider && _currenciesCountProvider->ShouldDisplayCount(currencyUid)
                                  ? _currenciesCountProvider->GetLocalizedCount(currencyUid, 1)
                                  : std::string();
    GenericFlyingCurrencyItem* original = TemplateFor(currencyUid, gameEventUid);
    // The callback still runs when nothing can fly, so a caller waiting for the end is not left
    // hanging.
    if (!original || !_centerPosition) {
        if (callback) callback();
        return 0;
    }
    original->DisplayCount(count);

    SettingsPtr settings = TakeSettings();
    // A count below 1 keeps the preset's number of steps. With limits of 2 and 8, a request for 12
    // gives 8 and a request for 1 gives 2.
    if (preferredCount >= 1)
        settings->StepsCount = std::clamp(preferredCount, _minAdjustableCount, _maxAdjustableCount);
    if (delay > 0) {
        settings->MinStartDelay += delay;
        settings->MaxStartDelay += delay;
    }
    const float flightTime = settings->FlightDuration;
    if (fromPositions && !fromPositions->empty()) {
        // Counter shared by all the flights of this call. With three positions it goes 3, 2, 1, 0,
        // and the flight that brings it to 0 releases the settings and calls back, so both happen
        // once.
        auto remaining = std::make_shared<int>(static_cast<int>(fromPositions->size()));
        const auto ended = [this, remaining, settings, callback] {
            if (--*remaining > 0) return;
            ReleaseSettings(settings);
            if (callback) callback();
        };
        for (size_t k = 0; k < fromPositions->size(); ++k) {
            // Later positions fly longer, so their icons arrive one after another: a duration of
            // 0.8 with 0.1 extra gives 0.8, 0.9 and 1.0.
            InitAnimationFor(*original, settings, (*fromPositions)[k], toPosition,
                             settings->FlightDuration + _extraFlyTimePerDroppable * static_cast<float>(k), ended);
        }
    } else {
        // A flight time of 0 makes InitAnimationFor use the preset's own duration.
        InitAnimationFor(*original, settings, _centerPosition->WorldPosition(), toPosition, 0,
                         [this, settings, callback] {
                             ReleaseSettings(settings);
                             if (callback) callback();
                         });
    }
    return flightTime;
}

void DroppableAnimator::InitAnimationFor(GenericFlyingCurrencyItem& original, const SettingsPtr& settings, Vec3 from,
                                         Vec3 to, float flightTime, std::function<void()> ended) {
    // Flips the sign for each launch, so consecutive flights swing out to opposite sides: an
    // offset of 2 is used as 2 for one launch and -2 for the next.
    _prepOffsetMult = -_prepOffsetMult;
    const Ref<Node> pattern = &original.GetNode();
    const bool flipping = settings->FlippingAnimation;
    const auto copy = [this, pattern, flipping]() -> Node* {
        if (!pattern) return nullptr;
        Node& made = pattern->Clone(&GetNode());
        made.SetActive(true);
        if (auto* item = made.Get<GenericFlyingCurrencyItem>(); item && flipping)
            item->FrameAnimator().StartAnimation();
        return &made;
    };
    // Copies made ahead move the cost of cloning to before the launch. The list is shared because
    // the factory lambda may be copied, and its copies must draw from the same stock.
    auto premade = std::make_shared<std::vector<Ref<Node>>>();
    if (settings->PreInstantiate) {
        for (int i = 0; i < settings->StepsCount; ++i) {
            Node* made = copy();
            if (made) made->SetActive(false);
            premade->emplace_back(made);
        }
    }
    AudioProxy::PlaySound(settings->SoundFlyStart);

    DoFlySettings fly;
    fly.owner = this;
    fly.fromPos = from;
    fly.toPos = to;
    fly.stepsCount = settings->StepsCount;
    fly.stepDelay = settings->DelayBetweenSteps;
    // Negative bounds are raised to 0 before the random pick, so a flight cannot be given a start
    // delay below zero.
    fly.startDelay = Random::Range(std::max(0.0f, settings->MinStartDelay), std::max(0.0f, settings->MaxStartDelay));
    fly.maxPrepOffset = settings->MaxOffset * static_cast<float>(_prepOffsetMult);
    fly.minPrepOffset = settings->MinOffset * static_cast<float>(_prepOffsetMult);
    fly.easeType = settings->EaseType;
    fly.flightDuration = flightTime > 0 ? flightTime : settings->FlightDuration;
    fly.AnticipationMultipliers = settings->AnticipationMultipliers;
    fly.factoryMethod = [premade, copy]() -> Node* {
        // Hands out the premade copies first, skipping null entries, and clones a new icon once
        // the stock is used up.
        while (!premade->empty()) {
            Node* next = premade->front();
            premade->erase(premade->begin());
            if (next) {
                next->SetActive(true);
                return next;
            }
        }
        return copy();
    };
    // The sound is captured by value, so this callback does not depend on settings that may be
    // back in the pool and reset for another call.
    fly.onTargetReachedCallback = [sound = settings->SoundFlyEnd](int) { AudioProxy::PlaySound(sound); };
    fly.onEndCallback = std::move(ended);
    _flyAnimator->Launch(std::move(fly));
}

// Floating amounts

void CurrenciesAmountFloatingTexts::Describe(TypeBuilder<CurrenciesAmountFloatingTexts>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_itemTemplate, _floatingAnimationDuration, _flyAnimationDelay, _itemsPerLine, _itemsDistanceX,
                _itemsDistanceY, _scaleCurve, _positionYCurve, _debugLayout, DebugSetLayut);
}

void CurrenciesAmountFloatingTexts::Init(Service<CurrencyIconsLoader> iconsLoader,
                                         ICurrenciesCountProvider* currenciesCountProvider) {
    if (_itemTemplate) _itemTemplate->SetActive(false);
    _iconsLoader = std::move(iconsLoader);
    _currenciesCountProvider = currenciesCountProvider;
}

// Queues one entry without showing it. The uid and text lists are filled and cleared together,
// because StartFloatingAnimation reads both with the same index.
void CurrenciesAmountFloatingTexts::AddCurrencyDisplay(const std::string& currencyUid, int amount) {
    _currencies.push_back(currencyUid);
    _amountTexts.push_back(_currenciesCountProvider ? _currenciesCountProvider->GetLocalizedCount(currencyUid, amount)
                                                    : std::to_string(amount));
}

void CurrenciesAmountFloatingTexts::DebugSetLayut() {
    for (int i = 0; i < _debugLayout; ++i) AddCurrencyDisplay("regular", 15);
    StartFloatingAnimation();
}

// Gives the place of one item in a grid centred on the origin, with row 0 at the largest y for a
// positive distance. Three items 100 apart sit at -100, 0 and 100.
Vec2 CurrenciesAmountFloatingTexts::GridPosition(int index, int count, int perLine, Vec2 distance) {
    const int p = std::max(1, perLine);
    // Division rounded up: 7 items at 3 per line take 3 rows.
    const int rows = (count + p - 1) / p;
    int row = index / p, column = index % p;
    int inRow = row == rows - 1 ? count - row * p : p;
    // For 7 items at 3 per line, index 5 moves from the end of the second row to the start of the
    // third, and index 6 takes the place beside it. The rows then hold 3, 2 and 2.
    if (p > 1 && rows > 1 && count % p == 1) {
        // A last row of one would look lost: the row above lends it an item.
        if (row == rows - 2 && column == p - 1) {
            row = rows - 1;
            column = 0;
        } else if (row == rows - 1) {
            column = 1;
        }
        inRow = row == rows - 1 ? 2 : row == rows - 2 ? p - 1 : p;
    }
    const float x = distance.x * (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2);
    const float y = distance.y * static_cast<float>(rows - 1) / 2 - distance.y * static_cast<float>(row);
    return {x, y};
}

// Adds items when there are too few and does not remove spare ones. All positions are set again,
// because they depend on the total count.
void CurrenciesAmountFloatingTexts::LayOut(int count) {
    while (static_cast<int>(_itemsInstances.size()) < count)
        _itemsInstances.emplace_back(&_itemTemplate->Clone(_itemTemplate->Parent()));
    for (int i = 0; i < count; ++i) {
        _itemsInstances[i]->SetPosition(GridPosition(i, count, _itemsPerLine, {_itemsDistanceX, _itemsDistanceY}));
    }
}

void CurrenciesAmountFloatingTexts::StartFloatingAnimation() {
    const int count = static_cast<int>(_currencies.size());
    if (count > 0) LayOut(count);
    for (int i = 0; i < static_cast<int>(_itemsInstances.size()); ++i) {
        Node* item = _itemsInstances[i];
        if (!item) continue;
        // Items left over from a larger earlier grid are hidden here, which also clears the
        // display when nothing is queued.
        item->SetActive(i < count);
        if (i >= count) continue;
        const auto images = item->GetAllInChildren<Image>(true);
        // The icon goes into the last image found; an item's other images keep their sprites.
        if (!images.empty() && _iconsLoader) images.back()->sprite = _iconsLoader->GetCurrencySprite(_currencies[i]);
        if (Text* text = item->GetInChildren<Text>(true)) {
            text->SetText(_amountTexts[i]);
            text->SetActive(_currenciesCountProvider && _currenciesCountProvider->ShouldDisplayCount(_currencies[i]));
        }
    }
    _currencies.clear();
    _amountTexts.clear();
    // A routine still running from an earlier start would go on setting the same node's scale and
    // position, so it is stopped before the new one begins.
    StopRoutines();
    StartRoutine(Float());
}

// Animates this component's own node, so the grid moves as one. The reset undoes what an
// interrupted run left behind.
Routine CurrenciesAmountFloatingTexts::Float() {
    GetNode().SetLocalPosition(Vec3(0));
    GetNode().SetScale(1.0f);
    // With a duration of 2, a timer of 0.5 reads the curves at 0.25. They are not read at 1, since
    // the loop ends there and the items are hidden. A duration of 0 skips the loop and with it the
    // division.
    for (float timer = 0; timer < _floatingAnimationDuration; timer += Time::Delta()) {
        const float t = timer / _floatingAnimationDuration;
        GetNode().SetScale(_scaleCurve.Evaluate(t));
        const Vec3 local = GetNode().LocalPosition();
        GetNode().SetLocalPosition(Vec3(local.x, _positionYCurve.Evaluate(t), local.z));
        co_await NextFrame();
    }
    for (Node* item : _itemsInstances)
        if (item) item->SetActive(false);
}

}  // namespace QFN
