/*
 * Turns one server reply about stealing into the lists and lookups that the target views need. The
 * constructor indexes the revenge candidates and random targets by uid; AddFriends then adds the
 * team mates and may draw one generated player. SelectTarget looks up a given uid in that shared
 * index, while without one the default is searched in a fixed order. The player attacked last is
 * left out of the revenge list, the random list and the default choice. The text getters return an
 * empty string for a uid they have no record of.
 */
#include "social/stealing/PreparedStealData.h"

#include "account/profile/UserInfoExtensions.h"
#include "base/Random.h"
#include "core/localization/ILocalizationManager.h"
#include "log/BDebug.h"
#include "social/generated/FakeUsersManager.h"
#include "util/StringExtensions.h"
#include "util/StringTimeFormat.h"

namespace QFN {
namespace {

using namespace RPC::Stealing;

constexpr auto StolenAmountLoc = "STOLEN_AMOUNT_LOC";
constexpr auto TimeAgoLoc = "TIME_AGO_LOC";
constexpr int HashFactor = 397;

/// The trophies are 0 where the server gave none.
SocialUserInfo AsSocial(const RPC::Social::PublicUserInfo& target) {
    // A target that already is a SocialUserInfo keeps its trophies. For any other, the assignment
    // through the base reference below fills the common fields and leaves the trophies at their
    // default.
    if (const auto* social = dynamic_cast<const SocialUserInfo*>(&target)) return *social;
    SocialUserInfo info;
    static_cast<RPC::Social::PublicUserInfo&>(info) = target;
    return info;
}

/// Two digits, from the name's hash, so that a generated player looks like a beginner of some standing.
int TrophiesOfGenerated(std::string_view name) {
    // Widened before abs, since the magnitude of the smallest 32-bit integer does not fit in 32
    // bits. The loop then keeps the leading digits: a hash of -2081347 gives 20, and one of 7
    // stays 7.
    int64_t trophies = std::abs(static_cast<int64_t>(GetStableHashCode(name)));
    while (trophies >= 100) trophies /= 10;
    return static_cast<int>(trophies);
}

}  // namespace

namespace StealDtoExtensions {

SocialUserInfo ToSocialUserInfo(const StealDto& stealDto, int trophies) {
    SocialUserInfo info;
    info.Uid = stealDto.ThiefUid;
    info.Name = stealDto.ThiefName;
    info.Avatar = stealDto.ThiefAvatar;
    info.Country = stealDto.ThiefCountry;
    info.Trophies = trophies;
    return info;
}

std::string GetAgoTimeString(const StealDto& stealDto, const ILocalizationManager& localization, int64_t nowUtc) {
    // A steal time ahead of nowUtc, as when two clocks disagree, counts as 0 seconds ago instead
    // of giving a negative duration.
    const int64_t seconds = std::clamp<int64_t>(nowUtc - stealDto.StealTimeUtc, 0, INT32_MAX);
    // Trailing spaces are stripped below, because the duration is placed inside a localized
    // sentence.
    std::string duration = SecondsToStringFormat(static_cast<double>(seconds), TimeStringFormatType::ALL, 1);
    while (!duration.empty() && duration.back() == ' ') duration.pop_back();
    return localization.getLocalizedTextWithArgs(TimeAgoLoc, duration);
}

std::string GetStolenAmountString(const StealDto& stealDto, const ILocalizationManager& localization) {
    return localization.getLocalizedTextWithArgs(StolenAmountLoc, stealDto.AmountStolen);
}

int StealHash(const StealDto& stealDto) {
    // Unsigned, so that the multiplication wraps on overflow, which for signed integers would be
    // undefined. A thief hash of 2 and a time of 5 give 794 ^ 5 = 799. Changing the formula would
    // break the match with hashes already saved.
    const auto thief = static_cast<uint32_t>(GetStableHashCode(stealDto.ThiefUid));
    return static_cast<int>((thief * HashFactor) ^ static_cast<uint32_t>(stealDto.StealTimeUtc));
}

}  // namespace StealDtoExtensions

PreparedStealData::PreparedStealData(FetchStealData fetchStealData, const ILocalizationManager* localization)
    : _fetchStealData(std::move(fetchStealData)), _localization(localization) {
    if (_fetchStealData.LastAttackedUid.HasValue()) _filterForRandomTargets.insert(_fetchStealData.LastAttackedUid);
    const auto& candidates = _fetchStealData.RevengeCandidates;
    // Candidates and trophies are parallel lists joined by index, here and in SelectDefaultTarget,
    // so a difference in length is refused before either is read.
    if (_fetchStealData.RevengeCandidateTrophies.size() != candidates.size())
        throw std::invalid_argument("Revenge candidates and their trophies differ in number");
    for (size_t i = 0; i < candidates.size(); ++i) {
        const std::string uid = candidates[i].ThiefUid;
        _filterForRandomTargets.insert(uid);
        _socialUserInfoDict[uid] =
            StealDtoExtensions::ToSocialUserInfo(candidates[i], _fetchStealData.RevengeCandidateTrophies[i]);
        // A thief listed twice keeps the record of the later steal, which is the one the amount
        // and time texts describe.
        _stealDtos[uid] = candidates[i];
    }
    // Indexed without the filter, so that SelectTarget also finds a random target that the random
    // list leaves out.
    for (const auto& target : _fetchStealData.RandomTargets)
        if (target) _socialUserInfoDict[target->Uid] = AsSocial(*target);
}

// Appends to the friend list, so it is meant to be called once for each object. Without a manager
// no member is skipped as generated, and no generated player is drawn.
void PreparedStealData::AddFriends(const std::vector<RPC::Teams::TeamMemberData>& teamMates,
                                   const FakeUsersManager* fakeUsersManager) {
    for (const auto& member : teamMates) {
        if (fakeUsersManager && fakeUsersManager->IsFakeUser(member.Uid)) continue;
        UserPublicProfile profile(member);
        profile.SetLastActiveTimeStamp(static_cast<int>(member.LastActivityTimestamp));
        SocialUserInfo info = UserInfoExtensions::ToSocialUserInfo(profile, member.Trophies);
        _socialUserInfoDict[member.Uid] = info;
        _userPublicProfiles.insert_or_assign(member.Uid, profile);
        // Moved last, after the index has taken its copy.
        _friendsUserInfos.push_back(std::move(info));
    }
    if (!fakeUsersManager) return;
    auto cast = fakeUsersManager->GetFakeUsersPublicProfiles();
    if (cast.empty()) return;
    const UserPublicProfile& drawn = Random::Pick(cast);
    // Drawn once and stored, so that the random list, the default choice and the lookup by uid all
    // give the same player.
    _fakeUserInfo = UserInfoExtensions::ToSocialUserInfo(drawn, TrophiesOfGenerated(drawn.Name()));
    _socialUserInfoDict[drawn.Uid()] = *_fakeUserInfo;
}

bool PreparedStealData::IsLastAttacked(std::string_view uid) const {
    // The HasValue test keeps an empty uid from matching when nobody was attacked before.
    return _fetchStealData.LastAttackedUid.HasValue() && _fetchStealData.LastAttackedUid == uid;
}

bool PreparedStealData::IsLockedFriend(std::string_view uid) const {
    return std::ranges::find(_fetchStealData.LockedFriends, uid) != _fetchStealData.LockedFriends.end();
}

std::optional<SocialUserInfo> PreparedStealData::SelectTarget(const std::optional<std::string>& targetUid) const {
    if (!targetUid) return SelectDefaultTarget();
    const SocialUserInfo* found = _socialUserInfoDict.Find(*targetUid);
    return found ? std::optional(*found) : std::nullopt;
}

// With A as both the only candidate and the last attacked, and random targets A and B, A is passed
// over twice and B is returned. The filter holds every revenge candidate as well as the last
// attacked.
std::optional<SocialUserInfo> PreparedStealData::SelectDefaultTarget() const {
    const auto& candidates = _fetchStealData.RevengeCandidates;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (!IsLastAttacked(candidates[i].ThiefUid))
            return StealDtoExtensions::ToSocialUserInfo(candidates[i], _fetchStealData.RevengeCandidateTrophies[i]);
    for (const auto& target : _fetchStealData.RandomTargets)
        if (target && !_filterForRandomTargets.contains(target->Uid)) return AsSocial(*target);
    for (const SocialUserInfo& mate : _friendsUserInfos)
        if (!IsLastAttacked(mate.Uid)) return mate;
    if (_fakeUserInfo) return _fakeUserInfo;
    const auto status = [](const auto& list) { return list.empty() ? "empty" : "fine"; };
    BDebug::LogWarning(LogCat::Social, "Revenge candidates are {}; random targets are {}", status(candidates),
                       status(_fetchStealData.RandomTargets));
    return std::nullopt;
}

std::vector<SocialUserInfo> PreparedStealData::GetRevengeInfos() const {
    std::vector<SocialUserInfo> infos;
    // The constructor indexed each candidate, so at() finds them all.
    for (const StealDto& candidate : _fetchStealData.RevengeCandidates)
        if (!IsLastAttacked(candidate.ThiefUid)) infos.push_back(_socialUserInfoDict.at(candidate.ThiefUid));
    return infos;
}

std::vector<SocialUserInfo> PreparedStealData::GetRandomInfos() const {
    std::vector<SocialUserInfo> infos;
    // The generated player stands in for an empty list from the server; if there are targets but
    // the filter removes each of them, the result is empty.
    if (_fetchStealData.RandomTargets.empty()) {
        if (_fakeUserInfo) infos.push_back(*_fakeUserInfo);
        return infos;
    }
    for (const auto& target : _fetchStealData.RandomTargets)
        if (target && !_filterForRandomTargets.contains(target->Uid))
            infos.push_back(_socialUserInfoDict.at(target->Uid));
    return infos;
}

bool PreparedStealData::StolenFromMe(const std::optional<std::string>& uid) const {
    return uid && _stealDtos.contains(*uid);
}

std::string PreparedStealData::GetStolenFromMeAmount(std::string_view uid) const {
    const StealDto* steal = _stealDtos.Find(uid);
    return steal && _localization ? StealDtoExtensions::GetStolenAmountString(*steal, *_localization) : "";
}

std::string PreparedStealData::GetStolenFromMeAgoTime(std::string_view uid, int64_t nowUtc) const {
    const StealDto* steal = _stealDtos.Find(uid);
    return steal && _localization ? StealDtoExtensions::GetAgoTimeString(*steal, *_localization, nowUtc) : "";
}

std::string PreparedStealData::GetLastSeenStatusText(std::string_view uid, const ITimeController& timeManager) const {
    // Profiles are kept for team mates alone, so anyone else gets an empty text.
    const UserPublicProfile* profile = _userPublicProfiles.Find(uid);
    return profile ? profile->GetLastSeenStatusText(timeManager) : "";
}

}  // namespace QFN
