#pragma once

#include "drive/Driver.h"
#include "support/GameFixture.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN {

/// The started game with no pop-up open, and a finger to play it with. Nodes are named as the driver names them:
/// "GenericModal/ok".
class PopupFixture : public GameFixture {
protected:
    void SetUp() override;
    /// Fails the test if the player has been left locked out.
    void TearDown() override;

    template <class TController = IModalsController>
    [[nodiscard]] TController& Popup(ModalsType type) {
        return *Resolve<IModalsBuilder>().CreateModalView<TController>(type);
    }
    [[nodiscard]] bool IsOpen(ModalsType type) { return Resolve<IModalsManager>().IsShowingModal(type); }
    [[nodiscard]] bool Sees(std::string_view name) const { return !driver->FindVisible(name).empty(); }
    /// Throws if no such text is on screen.
    [[nodiscard]] std::string TextOf(std::string_view name) const;
    /// How high, in pixels, the letters of the first shown text of that name are drawn, after any shrinking to fit; 0
    /// if none is shown.
    [[nodiscard]] float FontPixels(std::string_view name) const;
    /// Whether a rectangle drawn on the screen (`Screen::BoundsOf`, `Driver::Bounds`) lies wholly inside it.
    [[nodiscard]] static bool IsWholeOnScreen(const Rect& drawn);

    /// Waits for a change of screen to end, and for pop-ups to come and go.
    void Settle();
    /// These two settle before and after.
    void Tap(std::string_view name);
    void Back();
    /// Waits for the store's sheet of the purchase under way and answers it with Buy.
    void Pay();
    /// Waits for the dialog to come, and taps through its phrases as a player does; answers how many it had.
    int HearOutDialog();
    /// Waits for the globe's intro, and shows the HUD that the fixture put away without hiding it.
    void ShowHudOnTheGlobe();
    /// Shows the city map, settled, without the pop-ups that its arrival opens.
    void OpenMap();
    /// Lets a wheel that was spun stop, and claims the prize that it stopped on, if any, until the prize has flown.
    void TakeTheWheelsPrize();

    std::optional<Driver> driver;
};

}  // namespace QFN
