#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>

#include "base/Data.h"

namespace QFN {

class Driver;
class DriverError;
class IContext;

/// Goes the player's way by taps alone: from wherever the game is, start-up included, to the next level not yet won,
/// through it with the bot, past the pop-ups that follow, and back to the city's map. Owned by the driver.
class Road {
public:
    /// A whole attempt with its pop-ups, at most.
    static constexpr int Patience = 60 * 60 * 5;

    explicit Road(Driver& driver) : _driver(driver) {}

    /// Answers the level's uid, and whether the attempt won it.
    Data PlayLevel();
    /// Goes back to a city's map by the ways that a player has: the back key, the buttons that close each pop-up, the
    /// level's menu, where a level holds the player in (as a tutorial's hand does) its moves, and from the globe the
    /// bottom bar's home button; the globe is home to a player whose bar does not take that tap. Throws, naming the
    /// screen and the pop-up, if the game is still elsewhere after that many frames. A pop-up named `stopAt` (by its
    /// template) is left open in front of whoever drives the road, which then answers its name; otherwise the answer
    /// is empty.
    std::string Leave(int patience = Patience, std::string_view stopAt = {});
    /// Whether a level is on screen and waits for the player's move, with nothing in front of its board.
    [[nodiscard]] bool AwaitsMove() const;

    /// The pop-up in front, by the name of its template, or an empty text.
    [[nodiscard]] static std::string FrontPopup();
    /// Texts on screen that look like the ids of texts rather than words, as the road met them.
    [[nodiscard]] const std::set<std::string>& RawTextIds() const { return _rawTextIds; }

    /// What the state tells of the player: the screen, the pop-up, the user id, coins, lives, how many levels have a
    /// stage won and the language of the game's texts.
    [[nodiscard]] Data::Map Describe() const;

    /// The game's context once the start-up is over; null until then.
    [[nodiscard]] IContext* Ready() const;

private:
    /// Taps away a lesson's bubble that waits for a tap, or taps what a lesson lights for the player to tap. False if
    /// there is neither.
    bool TapTutorialBubble();
    /// Taps the first of these buttons that a tap reaches. False if none does.
    bool TapAny(std::span<const std::string_view> names);
    /// Notes the raw text ids on screen.
    void Look();
    /// The city whose map holds the next level to play: the player's own, unless every level there is won.
    [[nodiscard]] static std::string NextCity(IContext& context);
    /// Gets the pop-up in front out of the way.
    void Dismiss(const std::string& popup, bool hasPlayed);
    /// A map or the globe, with no pop-up shown or waiting.
    [[nodiscard]] bool IsHome() const;
    /// Why the road gave up, with the screen and the pop-up that it was on.
    [[nodiscard]] DriverError Stuck(std::string_view what) const;

    Driver& _driver;
    std::set<std::string> _rawTextIds;
};

}  // namespace QFN
