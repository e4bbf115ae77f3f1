/*
 * Keeps one list of steps for the whole process, which Start begins anew, Append extends and
 * GetPath joins into one text.
 */
#include "economy/store/PurchasePath.h"

#include "log/BDebug.h"

namespace QFN::PurchasePath {
namespace {

std::vector<std::string>& Path() {
    static std::vector<std::string> path;
    return path;
}

}  // namespace

void Start(std::string_view step) {
    Reset();
    Path().emplace_back(step);
}

void Append(std::string_view step) {
    // A repeat is logged but still added: "a" after "a" and "b" gives "[a,b,a]".
    if (std::ranges::find(Path(), step) != Path().end()) BDebug::LogError(LogCat::Iap, "Added {} second time", step);
    Path().emplace_back(step);
}

std::string GetPath() { return fmt::format("[{}]", fmt::join(Path(), ",")); }

void Reset() { Path().clear(); }

}  // namespace QFN::PurchasePath
