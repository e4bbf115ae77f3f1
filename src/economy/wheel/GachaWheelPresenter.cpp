/*
 * Builds the pictures of prizes, works out and lists their odds, and turns the wheel on which they
 * sit. PrizesGOFactory makes a picture from the template of a prize's kind, and both the wheel and
 * the odds panel draw through it, so booster thumbnails have to be supplied before pictures are
 * created. The wheel first turns in an idle routine whose speed a tween changes. SpinToSlot then
 * swaps that routine for one that brakes towards a chosen slot, and WheelStopped is raised after a
 * delay. The routines and the tween share _rotationSpeed, so whichever starts next first ends the
 * ones it replaces.
 */
#include "economy/wheel/GachaWheelPresenter.h"

#include "assets/loadable/AsyncLoadable.h"
#include "base/Random.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {
namespace {

/// The face of a prize's gift card: none, the coins' one or the gems' one.
enum class CardFace { None, Regular, Premium };

// An empty ExtraUid means no card. A non-empty one without "regular" in it counts as Premium, so a
// new kind of card shows the premium face by default.
CardFace CardFaceOf(const Prize& prize) {
    if (prize.ExtraUid.empty()) return CardFace::None;
    return prize.ExtraUid.find("regular") != std::string::npos ? CardFace::Regular : CardFace::Premium;
}

}  // namespace

// --- the pictures of prizes ---

void PrizeTypePrefab::Describe(TypeBuilder<PrizeTypePrefab>& type) { QFN_MEMBERS(Type, Prefab); }

void PrizesGOFactory::Describe(TypeBuilder<PrizesGOFactory>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_prizesPrefab);
}

// Skips updates that leave the boosters alone. Otherwise the whole map is built anew and swapped
// in, so a booster gone from the config loses its entry. Pictures already created keep their
// image.
void PrizesGOFactory::ProvideAdditionalSprites(IConfig& config, const UpdatedConfigs& updated) {
    if (!updated.Overlaps<PBConfig::BoosterConfig>()) return;
    std::map<std::string, std::string> sprites;
    for (const auto& [uid, booster] : config.Get<PBConfig::BoosterConfig>()) sprites[uid] = booster->Thumbnail;
    _spritesSet = std::move(sprites);
}

// Gives null for a kind without an entry. If a kind is listed twice, the first entry wins.
std::shared_ptr<const Template> PrizesGOFactory::GetPrefab(GachaPrizeType type) const {
    const auto found = std::ranges::find(_prizesPrefab, type, &PrizeTypePrefab::Type);
    return found == _prizesPrefab.end() ? nullptr : found->Prefab.Shared();
}

// Returns null when the kind has no template. A template without a GachaItemView still gives its
// picture, just without card face or thumbnail.
Node* PrizesGOFactory::Create(const Prize& prize, Node* parent) {
    const auto prefab = GetPrefab(prize.Type);
    if (!prefab) {
        BDebug::LogError(LogCat::Gacha, "No prize template for {}", prize.Type);
        return nullptr;
    }
    Node& picture = prefab->Instantiate(parent);
    GachaItemView* view = picture.GetInChildren<GachaItemView>(true);
    if (!view) {
        BDebug::LogError(LogCat::Gacha, "Missing GachaItemView for {}", prize.Type);
        return &picture;
    }
    const CardFace face = CardFaceOf(prize);
    view->SetupBuddyCard(face != CardFace::None, face == CardFace::Regular);
    // TypeData is looked up as a booster uid. With no match, or before any sprites were provided,
    // the template keeps its own image.
    if (_spritesSet && !prize.TypeData.empty())
        if (const auto found = _spritesSet->find(prize.TypeData); found != _spritesSet->end())
            view->SetupAsyncImage(found->second);
    return &picture;
}

void GachaItemView::Describe(TypeBuilder<GachaItemView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_mainHolder, _buddyGiftCardHolder, _asyncLoadableImage, _mirroredAsyncLoadableImage,
                _buddyGiftRegularState, _buddyGiftPremiumState);
    type.Optional({"_buddyGiftCardHolder", "_asyncLoadableImage", "_mirroredAsyncLoadableImage",
                   "_buddyGiftRegularState", "_buddyGiftPremiumState"});
}

void GachaItemView::SafeSetActive(Node* node, bool active) {
    if (node) node->SetActive(active);
}

void GachaItemView::SetupAsyncImage(const std::string& spriteName) {
    if (_asyncLoadableImage) _asyncLoadableImage->Show(spriteName);
    if (_mirroredAsyncLoadableImage) _mirroredAsyncLoadableImage->Show(spriteName);
}

// Shows either the card holder or the main holder. The two face states are set only for a card,
// since they don't matter while its holder is hidden.
void GachaItemView::SetupBuddyCard(bool buddyGiftCard, bool regular) {
    SafeSetActive(_buddyGiftCardHolder, buddyGiftCard);
    SafeSetActive(_mainHolder, !buddyGiftCard);
    if (!buddyGiftCard) return;
    SafeSetActive(_buddyGiftRegularState, regular);
    SafeSetActive(_buddyGiftPremiumState, !regular);
}

// --- the odds ---

void GachaOddsItem::Describe(TypeBuilder<GachaOddsItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_itemContainer, _probability);
}

void GachaOddsItem::Init(PrizesGOFactory& factory, const Prize& prize, float percent) {
    factory.Create(prize, _itemContainer);
    _probability->SetText(fmt::format("{}{}", percent, PercentSign));
}

void OddsPanel::Describe(TypeBuilder<OddsPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_gachaOddsItem, _oddsContainer, _factory);
}

// Old rows are destroyed first, so a repeated call replaces the list. Chance is a fraction, hence
// the factor: 0.125 is shown as 12.5.
void OddsPanel::Setup(const std::vector<PrizeOdds>& odds) {
    _oddsContainer->DestroyChildren();
    for (const PrizeOdds& row : odds)
        _gachaOddsItem->Instantiate<GachaOddsItem>(_oddsContainer).Init(*_factory, row.Sample, row.Chance * 100);
}

void OddsPanel::InitFactoryBoosterIcons(IConfig& config) {
    _factory->ProvideAdditionalSprites(config, UpdatedConfigs::All());
}

// Prizes that look alike share a row, with the first of them as its sample, even if they differ in
// other fields. With eight prizes of which two look alike, that row gets 2/8 = 0.25 and the other
// six 0.125 each. An empty list gives no rows.
std::vector<PrizeOdds> OddsPanel::SlotOdds(const std::vector<Prize>& prizes) {
    // What decides a prize's picture: its kind's template, the booster's thumbnail, the gift card's face.
    const auto looksLike = [](const Prize& a, const Prize& b) {
        return a.Type == b.Type && a.TypeData == b.TypeData && CardFaceOf(a) == CardFaceOf(b);
    };
    std::vector<PrizeOdds> odds;
    for (const Prize& prize : prizes) {
        auto row = std::ranges::find_if(odds, [&](const PrizeOdds& each) { return looksLike(each.Sample, prize); });
        if (row == odds.end()) row = odds.insert(odds.end(), PrizeOdds{.Sample = prize});
        row->Chance += 1.0f / static_cast<float>(prizes.size());
    }
    return odds;
}

// --- the wheel ---

void GachaWheelPresenter::Describe(TypeBuilder<GachaWheelPresenter>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_wheelRotationSpeed, _wheelSlowRotationSpeed, _accelerationTime, _accelerationEase, _slotSelectionDrag,
                _minimumAngleToRotateBeforeFocusing, _delayAfterStopping, _wheelEndPositionRandomOffsetDeg, _animator,
                _spinButton, _spinningHolder, _cooldownHolder, _cooldownTimerTextLocalized, _rotationHolder,
                _wheelItemHolders, _factory, _wheelSoundUid);
    type.NeedsTriggers("_animator", {"Hide"});
    type.NeedsSounds({"GenericButtonTap", "GachaSpinStop"});
}

void GachaWheelPresenter::Init(IContext& context) {
    context.Inject(_coroutineExecutor);
    ReplaceOnClick(_spinButton, this, &GachaWheelPresenter::OnTriedToStopSpin);
}

// The limit is also the slot count from which SpinToSlot computes its angles, so it must match the
// layout of the holders, even when fewer prizes are given.
void GachaWheelPresenter::ProvideListOfPrizes(std::vector<Prize> prizes, int limit) {
    _rewardsList = std::move(prizes);
    _maxPrizesNumber = limit;
    InitPrizesPresentation();
}

// Call it before ProvideListOfPrizes, because a picture takes its thumbnail when it is created.
void GachaWheelPresenter::InitFactoryBoosterIcons(IConfig& config) {
    _factory->ProvideAdditionalSprites(config, UpdatedConfigs::All());
}

void GachaWheelPresenter::InitPrizesPresentation() {
    if (static_cast<int>(_wheelItemHolders.size()) < _maxPrizesNumber)
        BDebug::LogError(LogCat::Gacha, "Incorrect number of wheel slots");
    // A slot without a holder or without a prize stays empty.
    const int slots =
        std::min({_maxPrizesNumber, static_cast<int>(_wheelItemHolders.size()), static_cast<int>(_rewardsList.size())});
    for (int i = 0; i < slots; ++i) {
        Node& holder = *_wheelItemHolders[i];
        holder.DestroyChildren();
        _factory->Create(_rewardsList[i], &holder);
    }
}

// 125 gives {2, 5}, 60 gives {1, 0} and 59 gives {59}. There is no hours part, so 3600 gives {60,
// 0}.
std::pair<const char*, std::vector<int64_t>> GachaWheelPresenter::FormatTextToMS(int64_t seconds) {
    if (seconds > 59) return {MINUTES_SECONDS_WITH_SUFFIX_TIME, {seconds / 60, seconds % 60}};
    return {SECONDS_WITH_SUFFIX_TIME, {seconds % 60}};
}

void GachaWheelPresenter::SetAvailableToSpinState() {
    _spinningHolder->SetActive(true);
    _cooldownHolder->SetActive(false);
    _spinButton->SetInteractable(true);
    StartWheelSpin();
}

// Changes just the holders and the button, which takes no second tap meanwhile. The wheel's motion
// is left to SpinToSlot.
void GachaWheelPresenter::SetWaitingForTheEndOfTheSpin() {
    _spinningHolder->SetActive(true);
    _cooldownHolder->SetActive(false);
    _spinButton->SetInteractable(false);
}

void GachaWheelPresenter::SetCooldownState(int64_t remainingTime, bool shouldSpin) {
    _cooldownHolder->SetActive(true);
    _spinningHolder->SetActive(false);
    const auto [textId, values] = FormatTextToMS(remainingTime);
    TextArgs args;
    for (const int64_t value : values) args.emplace_back(value);
    _cooldownTimerTextLocalized->SetTextId(textId, std::move(args));
    if (shouldSpin) {
        StartSlowWheelSpin();
    } else {
        StopWheel();
        StopWheelSound();
    }
}

// Starts from the current speed, so it slows the wheel down as well as speeding it up. The old
// tween is killed first, or both would write _rotationSpeed.
void GachaWheelPresenter::AccelerateTo(float speed) {
    _speedTween.Kill();
    _speedTween = Tweens::Value(this, _rotationSpeed, speed, _accelerationTime, [this](float value) {
                      _rotationSpeed = value;
                  }).SetEase(_accelerationEase);
}

void GachaWheelPresenter::StartWheelSpin() {
    _slowWheenSpin = false;
    // The fast spin begins from a standstill, whereas the slow one eases over from the speed the
    // wheel has.
    if (_rotationSpeed > 0) _rotationSpeed = 0;
    // Has to precede PlayWheelSound, which returns early while the playing flag is set.
    StopWheelSound();
    AccelerateTo(_wheelRotationSpeed);
    PlayWheelSound();
    RestartIdle();
}

void GachaWheelPresenter::StartSlowWheelSpin() {
    _slowWheenSpin = true;
    AccelerateTo(_wheelSlowRotationSpeed);
    RestartIdle();
}

// Stops the slot routine too, so that two routines don't turn the wheel at once. A spin to a slot
// cut off here doesn't report its stop.
void GachaWheelPresenter::RestartIdle() {
    _idleRotationCoroutine.Stop();
    _slotRoutine.Stop();
    _idleStarted = true;
    if (_coroutineExecutor) _idleRotationCoroutine = _coroutineExecutor->StartCoroutine(this, IdleRotation());
}

// Positive degrees lower the rotation, which is why target angles lie below the current one.
void GachaWheelPresenter::Turn(float degrees) { _rotationHolder->SetRotation(_rotationHolder->Rotation() - degrees); }

Routine GachaWheelPresenter::IdleRotation() {
    for (;;) {
        Turn(_rotationSpeed * Time::Delta());
        co_await NextFrame();
    }
}

void GachaWheelPresenter::OnEnable() {
    // The wheel goes on turning where it was left.
    if (!_idleStarted || _idleRotationCoroutine) return;
    if (_slowWheenSpin) {
        StartSlowWheelSpin();
    } else if (!_slotRoutine) {
        StartWheelSpin();
    }
}

// Clearing _idleStarted keeps OnEnable from starting the wheel again. A running RotationToSlot
// isn't stopped directly, but finds the zero speed on its next frame, ends and reports the stop.
void GachaWheelPresenter::StopWheel() {
    _speedTween.Kill();
    _rotationSpeed = 0;
    _idleStarted = false;
    _idleRotationCoroutine.Stop();
}

void GachaWheelPresenter::PlayWheelSound() {
    if (!GetNode().IsActiveInTree() || _isPlayingWheelSound) return;
    AudioProxy::PlaySound(_wheelSoundUid, true, false);
    _isPlayingWheelSound = true;
}

void GachaWheelPresenter::StopWheelSound() {
    _isPlayingWheelSound = false;
    AudioProxy::StopSound(_wheelSoundUid);
}

void GachaWheelPresenter::Hide() { _animator->SetTrigger("Hide"); }

// Keeps the random offset inside the winning slot: half a slot is 180 / slots, and the limit is a
// little less. With 8 slots it is 180 / 11, about 16.4 degrees, against a half slot of 22.5.
float GachaWheelPresenter::OffsetLimit(int slots, float configured) {
    const float limit = slots >= 1 ? 180.0f / static_cast<float>(slots + 3) : 15.0f;
    return std::min(std::abs(configured), limit);
}

// Expects currentAngle from 0 up to 360 and a slot below slots. The first loop brings the target
// to within one turn below the current angle, the second adds whole turns, which don't change the
// slot. For slot 2 of 8, current 100, offset 5 and minimum 360, it goes from -625 to -265 to 95,
// which is just 5 degrees away, so back to -265.
float GachaWheelPresenter::TargetAngle(int slot, int slots, float currentAngle, float offset, float minimumAngle) {
    float target = offset + 360.0f / static_cast<float>(std::max(slots, 1)) * static_cast<float>(slot) - 720.0f;
    while (target - currentAngle < -360) target += 360;
    // The wheel turns backwards at least so far.
    while (std::abs(target - currentAngle) < minimumAngle) target -= 360;
    return target;
}

// The wheel must already be turning at more than 1 degree per second, or RotationToSlot ends at
// once without moving it.
void GachaWheelPresenter::SpinToSlot(int winningSlot) {
    const float limit = OffsetLimit(_maxPrizesNumber, _wheelEndPositionRandomOffsetDeg);
    const float offset = Random::Range(-limit, limit);
    float current = std::fmod(_rotationHolder->Rotation(), 360.0f);
    if (current < 0) current += 360;
    // Written back because RotationToSlot reads its start from the holder, and it must be on the
    // same scale as the target. A rotation of -30 becomes 330, which looks the same.
    _rotationHolder->SetRotation(current);
    const float target =
        TargetAngle(winningSlot, _maxPrizesNumber, current, offset, _minimumAngleToRotateBeforeFocusing);
    StopWheelSound();
    // Freezes _rotationSpeed, which becomes the starting speed of the braking.
    _speedTween.Kill();
    _idleRotationCoroutine.Stop();
    if (_coroutineExecutor) _slotRoutine = _coroutineExecutor->StartCoroutine(this, RotationToSlot(target));
}

Routine GachaWheelPresenter::RotationToSlot(float target) {
    const float startSpeed = _rotationSpeed;
    const float start = _rotationHolder->Rotation();
    const float distance = target - start;
    float angle = start;
    for (;;) {
        // The speed fades gradually towards zero, so a small threshold ends the spin.
        if (std::abs(_rotationSpeed) <= 1) {
            _rotationSpeed = 0;
            OnWheelStopped();
            co_return;
        }
        // The speed falls with a root of the way left, so the wheel stops on the target without passing it.
        const float left = distance == 0 ? 0 : std::clamp((target - angle) / distance, 0.0f, 1.0f);
        // With a drag of 2 and a quarter of the way left, the factor is the square root of 0.25,
        // so the wheel turns at half its starting speed. A larger drag keeps it fast for longer
        // and brakes harder at the end.
        const float factor = std::clamp(std::pow(left, 1.0f / _slotSelectionDrag), 0.0f, 1.0f);
        _rotationSpeed = startSpeed * factor;
        const float step = Time::Delta() * _rotationSpeed;
        angle -= step;
        Turn(step);
        co_await NextFrame();
    }
}

// With _idleStarted cleared, OnEnable leaves the wheel on its prize. If the node is inactive by
// now, WheelStopped isn't raised.
void GachaWheelPresenter::OnWheelStopped() {
    _idleStarted = false;
    if (!GetNode().IsActiveInTree()) return;
    ::QFN::StartRoutine(this, ReportStop());
}

Routine GachaWheelPresenter::ReportStop() {
    co_await Seconds(_delayAfterStopping);
    WheelStopped();
}

// Only reports the tap and plays its sounds. The wheel goes on turning until SpinToSlot is called.
void GachaWheelPresenter::OnTriedToStopSpin() {
    TriedToStopSpin();
    AudioProxy::PlaySound("GenericButtonTap");
    AudioProxy::PlaySound("GachaSpinStop");
}

}  // namespace QFN
