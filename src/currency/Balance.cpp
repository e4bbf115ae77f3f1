/*
 * Arithmetic on amounts by uid, computed in 128 bits and clamped on the way back to 64. Balance
 * combines three such dictionaries, and a uid's value is derived from them on request rather than
 * stored. Subtraction is addition of the negated amounts, so both follow the same limits.
 */
#include "currency/Balance.h"

namespace QFN {
namespace {

// The lower limit is -INT64_MAX, not INT64_MIN, so that a clamped amount can change its sign and
// still fit.
int64_t Saturated(__int128 value) { return static_cast<int64_t>(std::clamp<__int128>(value, -INT64_MAX, INT64_MAX)); }

}  // namespace

CurrencyDictionary& CurrencyDictionary::operator+=(const CurrencyDictionary& other) {
    // A uid that is new here starts from 0, and one whose sum comes to 0 keeps its entry.
    for (const auto& [uid, amount] : other) insert_or_assign(uid, Saturated(__int128{GetOr(uid)} + amount));
    return *this;
}

CurrencyDictionary CurrencyDictionary::operator-() const {
    CurrencyDictionary reversed = *this;
    for (auto& [uid, amount] : reversed) amount = Saturated(-__int128{amount});
    return reversed;
}

bool CurrencyDictionary::ContainsIncome() const {
    return std::ranges::any_of(*this, [](const auto& entry) { return entry.second > 0; });
}

std::string CurrencyDictionary::ToString() const {
    std::string text;
    for (const auto& [uid, amount] : *this) text += fmt::format("{}:{} ", uid, amount);
    return text;
}

void Balance::SetCurrency(std::string_view uid, int64_t spent, int64_t earned, int64_t bought) {
    SpentDictionary[uid] = spent;
    EarnedDictionary[uid] = earned;
    BoughtDictionary[uid] = bought;
}

int64_t Balance::GetValueFor(std::string_view uid) const {
    // Clamps once, at the end, whereas GetCurrenciesDelta clamps after each step. With INT64_MAX
    // earned, 10 bought and 10 spent, this gives INT64_MAX and the delta INT64_MAX - 10.
    return Saturated(__int128{GetEarned(uid)} + GetBought(uid) - GetSpent(uid));
}

CurrencyDictionary Balance::GetCurrenciesDelta() const { return EarnedDictionary + BoughtDictionary - SpentDictionary; }

CurrencyDictionary Balance::GetInsufficient() const {
    CurrencyDictionary lacking;
    for (const auto& [uid, spent] : SpentDictionary) {
        // The shortfall keeps its minus sign: 5 earned and 8 spent give -3.
        if (const int64_t value = GetValueFor(uid); value < 0) lacking[uid] = value;
    }
    return lacking;
}

Balance Balance::operator+(const Balance& other) const {
    return {SpentDictionary + other.SpentDictionary, EarnedDictionary + other.EarnedDictionary,
            BoughtDictionary + other.BoughtDictionary};
}

Balance Balance::operator-(const Balance& other) const {
    return *this + Balance{-other.SpentDictionary, -other.EarnedDictionary, -other.BoughtDictionary};
}

std::string Balance::ToString() const {
    return fmt::format("\nSpent:\n{}\nEarned:\n{}\nBought:\n{}", SpentDictionary.ToString(),
                       EarnedDictionary.ToString(), BoughtDictionary.ToString());
}

}  // namespace QFN
