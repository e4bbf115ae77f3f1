/*
 * Declares a form that shows one of two groups, input or confirmation, and reports the typed
 * contact data through a callback. A caller runs Setup with the profile and the kind of prize,
 * then SetupEventInfo if there is an event to present, and makes the form visible with Show. The
 * form works on its own copies of the profile's texts and never writes to the profile.
 */
#pragma once

// The contact form of the prizes that are sent by post: the lottery of a competition and the merchandise.

#include <functional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "currency/Balance.h"
#include "util/DateTime.h"

namespace QFN {

class Animator;
class Button;
class Image;
class InputField;
class LocalizedTextPro;
class Node;
class Profile;
struct Sprite;
class UIRewardComponent;

// Picks the set of texts. Lottery can also put the end date into the confirmation; Rewards ignores
// that date.
QFN_ENUM(ContactInfoType, int, Lottery, Rewards);

/// The contact form: an e-mail address and a phone number, then a confirmation.
class CompetitionEventLotteryInfo : public ContextedUiBehaviour {
public:
    // Text ids in pairs, one for each ContactInfoType. SetTexts takes the same side of every pair,
    // so a new label needs both.
    static constexpr std::string_view LOTTERY_NONSUBMIT_TITLE = "LOTTERY_NONSUBMIT_TITLE";
    static constexpr std::string_view REWARDS_NONSUBMIT_TITLE = "REWARDS_NONSUBMIT_TITLE";
    static constexpr std::string_view LOTTERY_SUBMIT_BUTTON = "LOTTERY_SUBMIT_BUTTON";
    static constexpr std::string_view REWARDS_SUBMIT_BUTTON = "REWARDS_SUBMIT_BUTTON";
    static constexpr std::string_view LOTTERY_SUBMITTED_TITLE = "LOTTERY_SUBMITTED_TITLE";
    static constexpr std::string_view REWARDS_SUBMITTED_TITLE = "REWARDS_SUBMITTED_TITLE";
    static constexpr std::string_view LOTTERY_SUBMITTED_TITLE2 = "LOTTERY_SUBMITTED_TITLE2";
    static constexpr std::string_view REWARDS_SUBMITTED_TITLE2 = "REWARDS_SUBMITTED_TITLE2";
    static constexpr std::string_view LOTTERY_SUBMITTED_DESC = "LOTTERY_SUBMITTED_DESC";
    static constexpr std::string_view REWARDS_SUBMITTED_DESC = "REWARDS_SUBMITTED_DESC";

    // Each state shows one group and hides the other.
    enum class State { NonSubmit, Submitted };
    using SubmittedCallback = std::function<void(const std::string& email, const std::string& phone)>;

    static void Describe(TypeBuilder<CompetitionEventLotteryInfo>& type);

    // With isSubmitted the form opens on the confirmation and leaves the fields unfilled. The
    // profile is read during the call only, so it need not outlive the form. Either callback may
    // be empty.
    void Setup(bool isSubmitted, DateTime endTime, const Profile& profile, ContactInfoType type,
               SubmittedCallback onSubmittedCallback, std::function<void()> backButtonCallback);
    /// The lottery's portrait and the first place's reward, without its special rewards, in the order given.
    void SetupEventInfo(std::shared_ptr<const Sprite> portraitSprite, const std::string& titleLoc,
                        const std::string& subtitleLoc, const CurrencyDictionary& firstPlaceReward,
                        std::vector<std::string> ordering);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    // Going back to NonSubmit writes the non-empty texts stored by Setup over what was typed; it
    // does not know of data submitted since.
    void SetState(State state);
    [[nodiscard]] State CurrentState() const { return _state; }

    [[nodiscard]] static bool IsEmailValid(std::string_view email);
    /// An empty text passes; any other needs 11 to 21 digits, whatever stands between them.
    [[nodiscard]] static bool IsPhoneNumberValid(std::string_view phone);

protected:
    void InitWithContextInternal(IContext& context) override;

private:
    void Update() override;
    void OnSubmit();
    void OnBack();
    void SetTexts(ContactInfoType type);

    Ref<Node> _notSubmittedGroup, _submittedGroup;
    Ref<LocalizedTextPro> _notSubmittedTitle, _submitButtonTitle, _submittedTitle, _submittedSubtitle,
        _submittedDescription;
    Ref<Button> _submitButton, _backButton;
    Ref<InputField> _emailField, _phoneField;
    Ref<Node> _invalidEmailMarker, _invalidPhoneMarker, _incorrectDataWarning;
    Ref<Animator> _keyboardAnimator;
    Ref<Node> _eventInfoGroup;
    Ref<Image> _portraitImage;
    Ref<LocalizedTextPro> _portraitTitle, _portraitSubtitle;
    Ref<UIRewardComponent> _topReward;

    SubmittedCallback _submittedCallback;
    std::function<void()> _backCallback;
    // Copied by Setup and used by SetState to fill the fields.
    std::string _providedEmail, _facebookEmail, _phoneNumber;
    DateTime _endTime{};
    State _state = State::NonSubmit;
};

}  // namespace QFN
