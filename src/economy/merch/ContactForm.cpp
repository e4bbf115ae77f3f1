/*
 * Runs a two-step form: the player types an e-mail address and a phone number, then a confirmation
 * takes the place of the fields. Setup copies what it needs from the profile, SetState picks the
 * visible group and fills the fields, and SetTexts picks the wording. OnSubmit checks the address,
 * moves to the submitted state and hands both texts to the caller's callback, which is left to
 * store them. SetupEventInfo adds the portrait and the top reward; it belongs after Setup, which
 * hides that group.
 */
#include "economy/merch/ContactForm.h"

#include "account/profile/Profile.h"
#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIRewardComponent.h"
#include "util/RewardsUtility.h"
#include "util/Validation.h"

namespace QFN {

void CompetitionEventLotteryInfo::Describe(TypeBuilder<CompetitionEventLotteryInfo>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_notSubmittedGroup, _submittedGroup, _notSubmittedTitle, _submitButtonTitle, _submittedTitle,
                _submittedSubtitle, _submittedDescription, _submitButton, _backButton, _emailField, _phoneField,
                _invalidEmailMarker, _invalidPhoneMarker, _incorrectDataWarning, _keyboardAnimator, _eventInfoGroup,
                _portraitImage, _portraitTitle, _portraitSubtitle, _topReward);
    // Update tests this one for null before use; the other members are used without a test.
    type.Optional({"_keyboardAnimator"});
    type.NeedsSounds({"GenericButtonTap"});
}

void CompetitionEventLotteryInfo::InitWithContextInternal(IContext& context) { _topReward->Init(context); }

bool CompetitionEventLotteryInfo::IsEmailValid(std::string_view email) { return IsValidEmail(email); }

bool CompetitionEventLotteryInfo::IsPhoneNumberValid(std::string_view phone) {
    if (phone.empty()) return true;
    // Counts ASCII digits alone, so signs, spaces and brackets neither help nor harm: eleven
    // digits written with a plus and dashes pass, ten do not, and a text without digits fails
    // because it is not empty.
    const auto digits = std::ranges::count_if(phone, [](char c) { return c >= '0' && c <= '9'; });
    return digits >= 11 && digits <= 21;
}

void CompetitionEventLotteryInfo::Setup(bool isSubmitted, DateTime endTime, const Profile& profile,
                                        ContactInfoType type, SubmittedCallback onSubmittedCallback,
                                        std::function<void()> backButtonCallback) {
    ReplaceOnClick(_submitButton, this, &CompetitionEventLotteryInfo::OnSubmit);
    ReplaceOnClick(_backButton, this, &CompetitionEventLotteryInfo::OnBack);
    // Hidden until SetupEventInfo shows it, so a form set up again without event data does not
    // keep the last event's portrait.
    _eventInfoGroup->SetActive(false);
    _incorrectDataWarning->SetActive(false);
    _submittedCallback = std::move(onSubmittedCallback);
    _backCallback = std::move(backButtonCallback);
    _providedEmail = profile.ProvidedEmail();
    _facebookEmail = profile.FacebookEmail();
    _phoneNumber = profile.PhoneNumber();
    _endTime = endTime;
    // These two come last: SetState fills the fields from the profile texts stored above, and
    // SetTexts prints _endTime.
    SetState(isSubmitted ? State::Submitted : State::NonSubmit);
    SetTexts(type);
}

void CompetitionEventLotteryInfo::SetState(State state) {
    _state = state;
    _submittedGroup->SetActive(state == State::Submitted);
    _notSubmittedGroup->SetActive(state == State::NonSubmit);
    if (state != State::NonSubmit) return;
    // The address the player provided wins over the Facebook one; with neither, the field keeps
    // the text it has.
    if (!_providedEmail.empty())
        _emailField->SetTextSilently(_providedEmail);
    else if (!_facebookEmail.empty())
        _emailField->SetTextSilently(_facebookEmail);
    if (!_phoneNumber.empty()) _phoneField->SetTextSilently(_phoneNumber);
}

void CompetitionEventLotteryInfo::SetTexts(ContactInfoType type) {
    const bool lottery = type == ContactInfoType::Lottery;
    _notSubmittedTitle->SetTextId(lottery ? LOTTERY_NONSUBMIT_TITLE : REWARDS_NONSUBMIT_TITLE);
    _submitButtonTitle->SetTextId(lottery ? LOTTERY_SUBMIT_BUTTON : REWARDS_SUBMIT_BUTTON);
    _submittedTitle->SetTextId(lottery ? LOTTERY_SUBMITTED_TITLE : REWARDS_SUBMITTED_TITLE);
    _submittedSubtitle->SetTextId(lottery ? LOTTERY_SUBMITTED_TITLE2 : REWARDS_SUBMITTED_TITLE2);
    _submittedDescription->SetTextId(lottery ? LOTTERY_SUBMITTED_DESC : REWARDS_SUBMITTED_DESC);
    if (!lottery) return;
    // The label's text is read after its id is set, and the date goes in only where that text has
    // a place for it.
    const Text* description = _submittedDescription->GetNode().Get<Text>();
    if (!description || description->GetText().find("{0}") == std::string::npos) return;
    // Flooring drops the time of day. Month comes before day and neither gets a leading zero, so
    // the seventh of March reads 3/7 and then the year.
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(_endTime)};
    _submittedDescription->FormatSetArgs({fmt::format("{}/{}/{}", static_cast<unsigned>(day.month()),
                                                      static_cast<unsigned>(day.day()), static_cast<int>(day.year()))});
}

void CompetitionEventLotteryInfo::OnSubmit() {
    AudioProxy::PlaySound("GenericButtonTap");
    _incorrectDataWarning->SetActive(false);
    const std::string email = _emailField->GetText();
    const std::string phone = _phoneField->GetText();
    const bool valid = IsEmailValid(email);
    _invalidEmailMarker->SetActive(!valid);
    _invalidPhoneMarker->SetActive(false);
    // On failure the state stays NonSubmit and the callback is not called, so the player can
    // correct the address and press again.
    if (!valid) {
        _emailField->Focus();
        _incorrectDataWarning->SetActive(true);
        return;
    }
    // The confirmation is up before the callback runs, so the callback may still hide the form or
    // change its state without being overruled here.
    SetState(State::Submitted);
    if (_submittedCallback) _submittedCallback(email, phone);
}

void CompetitionEventLotteryInfo::OnBack() {
    AudioProxy::PlaySound("GenericButtonTap");
    if (_backCallback) _backCallback();
}

void CompetitionEventLotteryInfo::SetupEventInfo(std::shared_ptr<const Sprite> portraitSprite,
                                                 const std::string& titleLoc, const std::string& subtitleLoc,
                                                 const CurrencyDictionary& firstPlaceReward,
                                                 std::vector<std::string> ordering) {
    // InitWithContextInternal gives _topReward its context, which must have happened before a
    // reward is set on it.
    LazyInit();
    _portraitImage->sprite = std::move(portraitSprite);
    _portraitTitle->SetTextId(titleLoc);
    _portraitSubtitle->SetTextId(subtitleLoc);
    CurrencyDictionary reward;
    for (const auto& [uid, amount] : firstPlaceReward)
        if (!RewardsUtility::IsSpecialReward(uid)) reward[uid] = amount;
    // The order may name only what is left in the reward. With 100 coins and one special item,
    // ordered special first, the widget gets the coins and an order of one entry.
    std::erase_if(ordering, [&](const std::string& uid) { return !reward.contains(uid); });
    _topReward->SetupReward(reward, ordering);
    _eventInfoGroup->SetActive(true);
}

void CompetitionEventLotteryInfo::Update() {
    // The field that has the focus stands for the device's keyboard.
    if (_keyboardAnimator) _keyboardAnimator->SetBool("Visible", _emailField->IsFocused() || _phoneField->IsFocused());
}

}  // namespace QFN
