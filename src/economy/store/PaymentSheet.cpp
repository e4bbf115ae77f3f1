/*
 * Puts one payment question to the player and turns the reply into a single true or false. Ask
 * creates the sheet and fills it; both buttons, the back key and an outside Cancel all end in
 * Answer. The stored callback is also the sheet's state: while it is set the sheet is asking, and
 * once it is taken, further input does nothing.
 */
#include "economy/store/PaymentSheet.h"

#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "engine/input/UiEvents.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "ui/framework/modals/PopupAnimation.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

void PaymentSheet::Describe(TypeBuilder<PaymentSheet>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_name, _price, _icon, _buy, _cancel);
    type.NeedsSounds({"GenericButtonTap"});
}

Ref<PaymentSheet> PaymentSheet::Ask(const Offer& offer, std::function<void(bool)> answer) {
    const auto sheet = FindAsset<Template>("PaymentSheet");
    if (!sheet) {
        BDebug::LogError(LogCat::Iap, "The store has no payment sheet to ask with");
        // This answer arrives before Ask returns, so the callback must not rely on the caller
        // already holding a sheet.
        if (answer) answer(false);
        return nullptr;
    }
    PaymentSheet& shown = sheet->Instantiate<PaymentSheet>();
    shown.Show(offer, std::move(answer));
    return &shown;
}

void PaymentSheet::OnStart() {
    ReplaceOnClick(_buy.Get(), this, [this] { Answer(true); });
    ReplaceOnClick(_cancel.Get(), this, [this] { Answer(false); });
}

void PaymentSheet::OnDestroy() {
    // Covers a sheet destroyed before it was answered. The focus is dropped only while this sheet
    // still holds it, so that a later holder keeps its own.
    if (auto* events = Runtime::Current().Find<UiEvents>(); events && events->Focus() == this)
        events->SetFocus(nullptr);
}

void PaymentSheet::OnKey(Key key) {
    if (key == Key::Back) Answer(false);
}

void PaymentSheet::Show(const Offer& offer, std::function<void(bool)> answer) {
    _answer = std::move(answer);
    // Without a name, any text the prefab carries is cleared.
    offer.nameTextId.empty() ? _name->ClearText() : _name->SetTextId(offer.nameTextId);
    _price->SetText(offer.price);
    _icon->GetNode().SetActive(!offer.iconSprite.empty());
    if (!offer.iconSprite.empty()) _icon->sprite = offer.iconSprite;
    if (auto* animation = GetNode().Get<PopupAnimation>()) animation->Show();
    System<UiEvents>().SetFocus(this, &GetNode());
}

void PaymentSheet::Answer(bool bought) {
    // Takes the callback out first, so a second tap or a Cancel during the hiding animation stops
    // at the next line.
    auto answer = std::exchange(_answer, nullptr);
    if (!answer) return;
    if (System<UiEvents>().Focus() == this) System<UiEvents>().SetFocus(nullptr);
    AudioProxy::PlaySound("GenericButtonTap");
    // Holds a checked reference to the node instead of the sheet, because the animation may finish
    // after the node has gone.
    const auto close = [node = Ref<Node>(&GetNode())] {
        if (node) node->Destroy();
    };
    if (auto* animation = GetNode().Get<PopupAnimation>()) {
        animation->Hide(close);
    } else {
        close();
    }
    // Comes last and uses the local copy, so the callback may open another sheet: this one has
    // already given up the focus and begun to close.
    answer(bought);
}

}  // namespace QFN
