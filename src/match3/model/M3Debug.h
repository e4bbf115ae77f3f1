// The error log of the rules, for broken expectations that must not stop play.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

namespace QFN::Match3 {

class RandomSystem;

namespace M3Debug {

/// Silences these errors and the board's console pictures.
inline std::atomic<bool> Disabled = false;

/// Adds the state of the generator, the caller's or else that of the move computed on this thread, so that the move
/// can be repeated.
void LogError(std::string_view text, const RandomSystem* random = nullptr);

/// While it lives, the errors of its thread carry the state of this generator, which must outlive it. Scopes nest.
class RandomScope {
public:
    explicit RandomScope(const RandomSystem& random);
    ~RandomScope();
    RandomScope(const RandomScope&) = delete;
    RandomScope& operator=(const RandomScope&) = delete;

private:
    const RandomSystem* _outer;
};

/// Wraps the log tag of a known system in that system's colour; any other text stays as it is.
[[nodiscard]] std::string Paint(std::string_view systemName);
[[nodiscard]] std::string Paint(std::string_view systemName, std::string_view colorName);

}  // namespace M3Debug
}  // namespace QFN::Match3
