/*
 * Surrounds a test's taps with waits, so that each acts on a screen that has stopped changing.
 * `SetUp` starts the game, builds the driver on it and closes the modals that the start opened;
 * the other helpers rely on that driver and mostly on `Settle` between steps.
 */
#include "support/PopupFixture.h"

#include "base/Math.h"
#include "core/screens/IScreensManager.h"
#include "engine/input/UiEvents.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "hud/GenericHudManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/globe/Globe.h"

namespace QFN {

void PopupFixture::SetUp() {
    Start();
    driver.emplace(*game);
    // Settling before hiding lets the modals that the start brings up appear first; the second
    // wait lets them go.
    Settle();
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

void PopupFixture::TearDown() {
    if (!game) return;
    EXPECT_TRUE(System<UiEvents>().IsEnabled());
    EXPECT_FALSE(Sees("locker"));
}

std::string PopupFixture::TextOf(std::string_view name) const {
    // A visible node without a text in its children is passed over in favour of the next of that
    // name.
    for (const Node* node : driver->FindVisible(name))
        if (const Text* text = node->GetInChildren<Text>()) return text->GetText();
    throw std::runtime_error(fmt::format("No text {} is on screen", name));
}

float PopupFixture::FontPixels(std::string_view name) const {
    const std::vector<Node*> found = driver->FindVisible(name);
    if (found.empty() || !found[0]->Get<Text>()) return 0;
    const Rect drawn = Screen::BoundsOf(*found[0]);
    // Scales the font by drawn height over layout height: size 40 on a node 50 high but drawn 25
    // high gives 20. The minimum of 1 avoids dividing by zero.
    return found[0]->Get<Text>()->ShownFontSize() * drawn.height / std::max(found[0]->Size().y, 1.0f);
}

bool PopupFixture::IsWholeOnScreen(const Rect& drawn) {
    const Rect screen{0, 0, Screen::Size().x, Screen::Size().y};
    // Clipping changes a rectangle that sticks out, even by a fraction, so equality means nothing
    // was cut off.
    return Intersection(drawn, screen) == drawn;
}

void PopupFixture::Settle() {
    Await("the end of the change of screen", [this] { return !Resolve<IScreensManager>().IsTransitionInProgress(); });
    Pass(0.7);
}

void PopupFixture::Tap(std::string_view name) {
    Settle();
    driver->Tap(name);
    Settle();
}

int PopupFixture::HearOutDialog() {
    Await("the dialog", [this] { return IsOpen(ModalsType::DialogModal); });
    int phrases = 0;
    // The cap ends the loop for a dialog that does not close, which then counts as 20 phrases.
    for (; phrases < 20 && IsOpen(ModalsType::DialogModal); ++phrases) {
        Pass(1);
        driver->Tap("DialogModal/tapArea");
        Settle();
    }
    // Until its veil has faded.
    Pass(1);
    return phrases;
}

void PopupFixture::Back() {
    Settle();
    driver->Back();
    Settle();
}

void PopupFixture::Pay() {
    Await("the store's sheet", [&] { return Sees("PaymentSheet/buy"); });
    Tap("PaymentSheet/buy");
}

void PopupFixture::ShowHudOnTheGlobe() {
    Await("the globe's intro", [] { return GlobeHelper::IsIntroFinished; });
    Resolve<GenericHudManager>().ShowHudDelayed();
    Frames(3);
}

void PopupFixture::OpenMap() {
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    Settle();
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

void PopupFixture::TakeTheWheelsPrize() {
    Pass(8);
    Settle();
    // A spin that opened no claim modal has nothing to collect.
    if (!IsOpen(ModalsType::GachaClaim)) return;
    Tap("GachaClaimModal/claim");
    // The wheel comes back once the prize has flown.
    Pass(4);
    Settle();
}

}  // namespace QFN
