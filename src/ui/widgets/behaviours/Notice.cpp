/*
 * Creates the notice's view from its template on the first Show and reuses it afterwards. Show
 * hands the text and kind to NoticeView::Setup while the view is switched off, and ShownTextId
 * reads the id back from that view as long as it is active in the tree.
 */
#include "ui/widgets/behaviours/Notice.h"

#include "base/Log.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

void Notice::Describe(TypeBuilder<Notice>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_noticePrefab);
}

void Notice::Show(std::string_view textId, Kind kind) {
    if (!_view) _view = &_noticePrefab->Instantiate(&GetNode());
    // Switched off and on again, so that a notice that shows starts over with the new text.
    _view->SetActive(false);
    _view->Get<NoticeView>()->Setup(textId, kind);
    _view->SetActive(true);
}

std::string Notice::ShownTextId() const {
    if (!_view || !_view->IsActiveInTree()) return "";
    return _view->Get<NoticeView>()->TextId();
}

void NoticeView::Describe(TypeBuilder<NoticeView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_text, _good, _bad, _saving, _lifeLost, Hide);
    type.Optional({"_saving", "_lifeLost"});
}

void NoticeView::Hide() { GetNode().SetActive(false); }

void NoticeView::Setup(std::string_view textId, Notice::Kind kind) {
    _textId = textId;
    _text->SetTextId(textId);
    _good->SetActive(kind == Notice::Kind::Good);
    _bad->SetActive(kind == Notice::Kind::Bad);
    // LifeLost leaves the good, bad and saving nodes off and shows only its own; Bad shows both
    // the bad and the saving node.
    if (_saving) _saving->SetActive(kind != Notice::Kind::LifeLost);
    if (_lifeLost) _lifeLost->SetActive(kind == Notice::Kind::LifeLost);
}

}  // namespace QFN
