#pragma once

#include <functional>
#include <string>

#include "engine/input/Pointer.h"
#include "engine/scene/Component.h"

namespace QFN {

class Button;
class Image;
class LocalizedTextPro;
class Text;

/// The store's own sheet, which asks the player to pay for one product before anything is charged. It stands above
/// the game's pop-ups, as a phone's store does, and belongs to no screen. Owned by the scene; the platform store keeps
/// a link to the one it shows, and it destroys itself once it has had its answer. It holds the keyboard, so that the
/// back key is its Cancel and reaches nothing below.
class PaymentSheet : public Component, public IKeyHandler {
public:
    static void Describe(TypeBuilder<PaymentSheet>& type);

    /// What the sheet shows.
    struct Offer {
        std::string nameTextId;
        std::string price;
        std::string iconSprite;
    };

    /// Shows a sheet and hands `answer` true for Buy or false for Cancel or the back key, once, and answers the sheet.
    /// False at once, with an error line and no sheet, when there is no sheet to show.
    static Ref<PaymentSheet> Ask(const Offer& offer, std::function<void(bool)> answer);

    /// Until the player has answered.
    [[nodiscard]] bool IsAsking() const { return static_cast<bool>(_answer); }
    /// As if the player had cancelled.
    void Cancel() { Answer(false); }

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnKey(Key key) override;
    void OnFocusLost() override {}
    void Show(const Offer& offer, std::function<void(bool)> answer);
    void Answer(bool bought);

    Ref<LocalizedTextPro> _name;
    Ref<Text> _price;
    Ref<Image> _icon;
    Ref<Button> _buy;
    Ref<Button> _cancel;
    std::function<void(bool)> _answer;
};

}  // namespace QFN
