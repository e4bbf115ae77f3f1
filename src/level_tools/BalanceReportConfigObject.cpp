/*
 * Turns the comma-separated level text into a flat list of uids, in the order written and with
 * repeats kept. An item with one dash becomes a numbered range, an item with a digit is taken as a
 * uid as it stands, and the rest are looked up as locations.
 */
#include "level_tools/BalanceReportConfigObject.h"

#include "base/Log.h"
#include "base/Strings.h"

namespace QFN::Match3 {
namespace {

struct NumberedName {
    std::string Name;
    std::string Digits;

    // Digits are gathered from anywhere in the text: "paris12" gives "paris" and "12".
    explicit NumberedName(std::string_view text) {
        for (const char letter : text) (letter >= '0' && letter <= '9' ? Digits : Name) += letter;
    }
};

void AddRange(std::vector<std::string>& uids, const NumberedName& first, const NumberedName& last) {
    if (first.Name != last.Name)
        return Log::Error("Format error: dash split locations {} {} are not the same", first.Name, last.Name);
    const std::optional<int> from = ParseNumber<int>(first.Digits), to = ParseNumber<int>(last.Digits);
    if (!from || !to) {
        return Log::Error("Format error: one of dash split locations {} {} does not have numbers specified", first.Name,
                          last.Name);
    }
    // Both ends count, and a reversed range adds nothing. The 64-bit counter can step past the
    // largest int and so end the loop.
    for (std::int64_t number = *from; number <= *to; ++number) uids.push_back(fmt::format("{}{}", first.Name, number));
}

}  // namespace

std::vector<std::string> BalanceReportConfigObject::GetLevelsToUse(
    const OrderedMap<std::string, std::string>& locationUidByLevel) const {
    std::vector<std::string> uids;
    for (const std::string_view item : Split(LevelsToUse, ',')) {
        const std::vector<std::string_view> ends = Split(item, '-');
        if (ends.size() > 2) {
            Log::Error("Format error: more then one dash in a row");
        } else if (ends.size() == 2) {
            AddRange(uids, NumberedName(ends[0]), NumberedName(ends[1]));
        } else if (!NumberedName(item).Digits.empty()) {
            // Not checked against the map.
            uids.emplace_back(item);
        } else {
            for (const auto& [uid, location] : locationUidByLevel) {
                if (location == item) uids.push_back(uid);
            }
        }
    }
    return uids;
}

}  // namespace QFN::Match3
