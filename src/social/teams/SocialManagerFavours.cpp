// The favours between team mates and the signals of the team chat: asking for lives, giving one, who is typing, and
// the chat badge.
#include "account/player/GrantsLedger.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "codec/Reflection.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/Engagement.h"
#include "core/device/MultiDevice.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/Rx.h"
#include "currency/Currencies.h"
#include "economy/lives/LivesManager.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Digest.h"
#include "hud/Notifiers.h"
#include "log/BDebug.h"
#include "net/RpcCommands.h"
#include "net/TimeManager.h"
#include "net/commands/TeamCommands.h"
#include "net/json/RPCFactory.h"
#include "platform/chat/ChatClient.h"
#include "social/inbox/InboxManager.h"
#include "social/inbox/PlayerComEventsManager.h"
#include "social/teams/SocialManager.h"
#include "social/teams/StreamChatClientManager.h"

namespace QFN {
namespace {

namespace SocialEngagement = Engagement::Social;

// Accepts an empty callback, so callers may pass none. It returns void, which lets the early exits
// report and leave in one statement.
void ReportFavour(const ISocialManager::TeamCallback& callback, bool success, const std::string& error = {}) {
    if (callback) callback(success, error);
}

}  // namespace

// Seconds until the next request is allowed, not clamped at zero. Asked at 1000000 and read at
// 1010000, it gives 1000000 + 21600 - 1010000 = 11600; zero or less means the wait is over.
double SocialManager::GeRemainingTimeToAskLives() const {
    return _playerManager->Player().PlayerDO().LastAskHelpTimestamp + AskForLivesCooldownPeriod -
           _timeManager->CurrentTimeStamp();
}

bool SocialManager::CanAskForLives() const {
    return _livesManager->GetNumberOfLives() < _livesManager->MaxLivesWithCap() && GeRemainingTimeToAskLives() <= 0;
}

// A refusal because lives are already full reports the same cooldown error as one that comes too
// early, since both conditions sit in CanAskForLives.
void SocialManager::AskForLives(TeamCallback callback) {
    if (!CanAskForLives()) return ReportFavour(callback, false, "TEAMS_ASK_FOR_LIVES_COOLDOWN_ERROR");
    Analytics::LogEvent(SocialEngagementEvent(SocialEngagement::Gift, SocialEngagement::Ask));
    double& stamp = _playerManager->Player().PlayerDO().LastAskHelpTimestamp;
    const double previous = stamp;
    // The stamp is set before the message goes out, so a second tap while the send is still
    // pending fails CanAskForLives. The old value is kept to undo this if the send fails.
    stamp = _timeManager->CurrentTimeStamp();
    MessageCreationData message{.Text = fmt::format("AskForLivesMessage from {}", OwnUid()),
                                .MessageType = MessageType::AskForLives};
    _streamChatClientManager->SendMessage(std::move(message), Bind(this, [this, previous, callback](bool sent) {
                                              if (sent) return ReportFavour(callback, true);
                                              // The answer comes later, when the player may be
                                              // gone, so the player is looked up again instead of
                                              // holding on to the reference above. Restoring the
                                              // old stamp lets the player ask again without
                                              // waiting out the cooldown.
                                              if (_playerManager->HasPlayer())
                                                  _playerManager->Player().PlayerDO().LastAskHelpTimestamp = previous;
                                              ReportFavour(callback, false, "TEAMS_ASK_FOR_LIVE_ERROR");
                                          }));
}

// The id for a message is stored in _unansweredHelps before sending. try_emplace keeps an id that
// is already there and drops the new one, so a retry for the same message carries the first id.
void SocialManager::SendHelp(const Chat::Message& message, TeamCallback callback) {
    Analytics::LogEvent(SocialEngagementEvent(SocialEngagement::Gift, SocialEngagement::Help));
    // A help that heard no answer goes again under its id, which the server answers as the first: one life, one reward.
    const std::string helpId = _unansweredHelps.try_emplace(message.Id, Digest::NewUuid()).first->second;
    RpcCommands::Send<SendHelpCommand>(message.User.Id, RPC::Teams::HelpType::HelpTypeLife, 1, helpId)
        .Then(this, [this, message, callback](const std::shared_ptr<SendHelpCommand>& command) {
            try {
                // Goes on when the command is confirmed, or when it failed with a specific error
                // such as SendHelpErrorNotInTeam. A failure with SendHelpErrorNoError counts as no
                // answer: the id stays in the map for the next try and no reward is paid.
                if (!command->IsConfirmed() &&
                    (!command->IsFailure() || command->Dto.Error == RPC::Teams::SendHelpError::SendHelpErrorNoError))
                    return ReportFavour(callback, false, "SEND_HELP_ERROR");
                _unansweredHelps.erase(message.Id);
                // Every answer credits the helper, also one that says the team mate has gone.
                switch (command->Dto.Error) {
                    case RPC::Teams::SendHelpError::SendHelpErrorNoError:
                    case RPC::Teams::SendHelpError::SendHelpErrorNotInTeam:
                    case RPC::Teams::SendHelpError::SendHelpErrorMemberDoesntExists: break;
                    default:
                        // Caught below and reported to the callback as a failure. The id is
                        // already erased by then, so another help for this message would start
                        // under a new one.
                        throw std::out_of_range(
                            fmt::format("{} is no SendHelpError", ToUnderlying(command->Dto.Error)));
                }
                _walletManager->TransactionController().MakeTransaction(
                    Transaction()
                        .Earn(WalletCurrencies::REGULAR_CURRENCY, HelpReward)
                        .SetAnalyticsData("social", "help", "")
                        .AddTag(TransactionTag::Teams));
                if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::Teams);
                _streamChatClientManager->SendReaction(message, StreamProperties::GiveLifeReactionType);
                _playerManager->Player().PlayerDO().HelpCount += 1;
                UpdateProperties();
                ReportFavour(callback, true);
            } catch (const std::exception& error) {
                ReportFavour(callback, false, fmt::format("Exception on SendHelp: {}", error.what()));
            }
        });
}

// Typing.

void SocialManager::OnTypingStarted(const Chat::TypingEvent& event) {
    // Without a client the event can't be matched to the local user and is treated as someone
    // else's.
    const Chat::Client* client = _streamChatClientManager->Client();
    if (client && client->IsLocalUser(event.User)) return;
    // Keeps one entry per user, so a repeated start neither grows the list nor fires the change
    // signal again.
    const bool known =
        std::ranges::any_of(_typingEvents, [&](const auto& typing) { return typing.User.Id == event.User.Id; });
    if (known) return;
    _typingEvents.push_back(event);
    CurrentTypingEventChanged();
}

void SocialManager::OnTypingStopped(const Chat::TypingEvent& event) {
    const Chat::Client* client = _streamChatClientManager->Client();
    if (client && client->IsLocalUser(event.User)) return;
    if (std::erase_if(_typingEvents, [&](const auto& typing) { return typing.User.Id == event.User.Id; }) > 0)
        CurrentTypingEventChanged();
}

// Drops all typing entries and tells listeners even if the list was empty, then ends the player's
// own typing state through the usual path, which may delay the stop.
void SocialManager::OnChannelsRefreshed() {
    _typingEvents.clear();
    CurrentTypingEventChanged();
    SetTypingAnimation(false);
}

// Sends typing starts and stops so that a start stays in force for at least MinTypingTime.
// _typingAnimation holds the last requested state, while an active _delayedStopTween means a start
// was sent whose stop is still due.
void SocialManager::SetTypingAnimation(bool typingAnimation) {
    const Chat::ChannelState* channel = _streamChatClientManager->TeamChannel();
    // With no channel the flag stays as it was, so the same request can still take effect once a
    // channel exists.
    if (!channel || typingAnimation == _typingAnimation) return;
    if (typingAnimation) {
        if (_delayedStopTween.IsActive()) {
            // The start sent before is still in force.
            _delayedStopTween.Kill();
            _delayedStopTween = {};
        } else {
            _streamChatClientManager->SendTypingStart(*channel);
            _lastEnableTime = Time::Real();
        }
    } else if (!_delayedStopTween.IsActive()) {
        // With a start at 100 s, a stop at 106 s has shown 6 s and goes out at once. A stop at 102
        // s has shown 2 s, so it waits 100 + 5 - 102 = 3 s.
        const double shown = Time::Real() - _lastEnableTime;
        if (shown > MinTypingTime) {
            _streamChatClientManager->SendTypingStop(*channel);
        } else {
            // The delayed call outlives this one, so it takes a copy of the channel; the pointer
            // may no longer be valid when it fires.
            const Chat::ChannelState stopped = *channel;
            _delayedStopTween =
                Rx::Invoke(this, static_cast<float>(_lastEnableTime + MinTypingTime - Time::Real()), [this, stopped] {
                    _delayedStopTween = {};
                    _streamChatClientManager->SendTypingStop(stopped);
                });
            // The delay was worked out from Time::Real, so the tween has to run on the same clock.
            _delayedStopTween.UseRealTime();
        }
    }
    _typingAnimation = typingAnimation;
}

// The chat badge.

void SocialManager::OnUnreadMessagesUpdated(int count) {
    // While the social modal is open the badge is left alone. Otherwise the count replaces
    // whatever OnTeamChannelMessageAdded had added up, and outside a team it is forced to zero.
    if (IsSocialModalOpen()) return;
    _notifierAggregator->GetChatNotifier().SetNotifier(IsInTeam() ? count : 0);
}

void SocialManager::OnTeamChannelMessageAdded(const Chat::Message&) {
    if (IsSocialModalOpen()) return;
    _notifierAggregator->GetChatNotifier().IncrementNotifier();
}

void SocialManager::MarkAllAsRead() {
    _notifierAggregator->GetChatNotifier().SetNotifier(0);
    _streamChatClientManager->MarkAllAsRead();
}

void SocialManager::OnInboxRefreshed() {
    if (!_inboxManager || _inboxManager->GetGiftsLives().empty()) return;
    // The matching entries are copied out first, so the loop below doesn't walk the inbox's own
    // list while RemoveEvent works on it.
    InboxManager::Entries lives;
    std::ranges::copy_if(_inboxManager->GetGiftsLives(), std::back_inserter(lives),
                         [](const auto& entry) { return entry->UserAction() == UserActionType::AcceptLife; });
    if (lives.empty()) return;
    // Each life leaves the mailbox as a grant of the server's ledger, which the saved game takes once. A server that
    // never heard of the removal keeps the life in the mailbox, and the next poll brings it again; should its answer be
    // lost, the ledger brings the grant now.
    auto isLost = std::make_shared<bool>(false);
    for (const InboxManager::Entry& life : lives) {
        _inboxManager->RemoveEvent(*life);
        Analytics::LogEvent(SocialEngagementEvent(SocialEngagement::Gift, SocialEngagement::Accept));
        // With no RPC service there is no answer to wait for: the empty response has no
        // lives_granted, so TakeLives adds the one life directly.
        if (!_rpcService) {
            TakeLives({}, 1);
            continue;
        }
        const PlayerComEventBase& event = *life->EventData();
        RPCRequest removal = RPCFactory::RemoveEvents(
            {fmt::format("{}:{}.{}.{}", MultiDevice::GetUserId(), PlayerComEventsManager::Mailbox, event.EventType(),
                         event.FromPlayerId)});
        removal.Params.AsMap()["takes_lives"] = true;
        removal.Callback = Bind(this, [this, isLost](const RPCResponse& response) {
            if (response.IsDelivered()) return TakeLives(response, 1);
            // The flag is shared by all removals of this batch, and exchange returns its old
            // value. If three answers are lost, only the first one fetches the ledger.
            if (!std::exchange(*isLost, true) && _ledger) _ledger->Fetch();
        });
        _rpcService->AddRequest(std::move(removal));
    }
    // The loop only queues the removals; they are started together here, after the last one is
    // added.
    if (!_rpcService) return;
    _rpcService->ExecuteRequests();
}

// Takes the lives by one of two paths, never both, or a life would count twice. count matters only
// when the answer doesn't say lives_granted; otherwise the grants decide.
void SocialManager::TakeLives(const RPCResponse& response, int count) {
    // An answer can arrive after the player has been unloaded, and then nothing is taken.
    if (!_playerManager || !_playerManager->HasPlayer()) return;
    const Data& result = response.Result;
    if (result["lives_granted"] != Data(true)) {
        if (_livesManager)
            _livesManager->AddLife(
                {.Count = count, .IsIgnoreCap = true, .Category = "social", .Family = "gifts", .Item = "accept"});
        return;
    }
    std::vector<PBGame::PBGrant> grants;
    // A grants field that is missing or not a list is read as an empty list.
    for (const Data& grant : result["grants"].IsList() ? result["grants"].AsList() : Data::List()) {
        try {
            // Each grant is decoded on its own, so one that can't be read is logged and skipped
            // while the others still reach the ledger.
            grants.push_back(Codec::FromData<PBGame::PBGrant>(grant));
        } catch (const std::exception& error) {
            BDebug::LogError(LogCat::Social, "A team mate's life came unreadable: {}", error.what());
        }
    }
    // The ledger gets all grants in one call, and the game is saved only if Receive returns true.
    if (_ledger && _ledger->Receive(grants)) _playerManager->SaveSync();
}

}  // namespace QFN
