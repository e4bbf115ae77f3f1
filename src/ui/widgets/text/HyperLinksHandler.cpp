/*
 * Turns a click on a text into the id of the link under it and reports that id to listeners. Both
 * handlers share one lookup, which finds nothing when the text is missing, the point can't be
 * mapped or no link lies there; the click is then ignored.
 */
#include "ui/widgets/text/HyperLinksHandler.h"

#include "core/context/AppInterfaces.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Markup.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace QFN {

namespace {

std::optional<Markup::Link> LinkUnder(Text* text, Vec2 screen) {
    const auto point = text ? Screen::ToLocal(text->GetNode(), screen) : std::nullopt;
    return point ? text->LinkAt(*point) : std::nullopt;
}

}  // namespace

void HyperLinksHandler::Describe(TypeBuilder<HyperLinksHandler>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_textMeshPro);
}

void HyperLinksHandler::OnWake() { HitArea::Ensure(GetNode()); }

void HyperLinksHandler::OnPointerClick(const PointerEvent& event) {
    // Goes by the press position, where the other handler goes by the event's position.
    const auto link = LinkUnder(_textMeshPro, event.pressPosition);
    if (!link) return;
    LinkClicked(link->id);
    if (_anyLinkCallback) _anyLinkCallback();
}

void TMProHyperlinksClickHandler::Describe(TypeBuilder<TMProHyperlinksClickHandler>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_isAllowedAutoOpenUrl, _text);
    type.Optional({"_text"});
}

void TMProHyperlinksClickHandler::InitWithContextInternal(IContext& context) { context.Inject(_urlOpener); }

void TMProHyperlinksClickHandler::OnEnable() {
    LazyInit();
    HitArea::Ensure(GetNode());
}

void TMProHyperlinksClickHandler::OnPointerClick(const PointerEvent& event) {
    // An unset text falls back to the one on this node.
    const auto link = LinkUnder(_text ? _text.Get() : GetNode().Get<Text>(), event.position);
    if (!link) return;
    // The id itself serves as the address, and listeners are told whether or not it was opened.
    if (_isAllowedAutoOpenUrl && _urlOpener) _urlOpener->OpenUrl(link->id);
    onHyperlinkClickedEvent(link->id);
}

}  // namespace QFN
