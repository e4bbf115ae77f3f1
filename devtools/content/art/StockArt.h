#pragma once

#include <filesystem>
#include <map>
#include <mutex>

#include "base/Math.h"
#include "base/Strings.h"

namespace QFN::Content {

/// The pictures that come from installed packages: Fluent Emoji and the flags of Noto Color Emoji. The packages are
/// large, and are read only when a picture is not in the cache. Safe on any thread.
class StockArt {
public:
    static constexpr std::string_view EmojiPrefix = "emoji/";
    static constexpr std::string_view FlagPrefix = "flag/";
    static constexpr Vec2 EmojiSize{192, 192};
    static constexpr Vec2 FlagSize{128, 96};

    explicit StockArt(const std::filesystem::path& cache);

    [[nodiscard]] static bool Names(std::string_view name) {
        return name.starts_with(EmojiPrefix) || name.starts_with(FlagPrefix);
    }

    /// The drawing of "emoji/fox" or "flag/fr". Throws if there is none.
    [[nodiscard]] std::string Drawing(std::string_view name);
    [[nodiscard]] std::vector<std::string> EmojiNames();
    /// Changes when the packages do.
    [[nodiscard]] std::string Version() const;

private:
    [[nodiscard]] std::string Emoji(std::string_view name);
    /// Each emoji's entry, as JSON.
    [[nodiscard]] const std::map<std::string_view, std::string_view>& EmojiIndex();

    std::filesystem::path _emojiFile;
    std::once_flag _indexed;
    Bytes _emojiText;
    std::map<std::string_view, std::string_view> _emoji;
};

}  // namespace QFN::Content
