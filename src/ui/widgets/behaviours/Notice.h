#pragma once

#include "core/ui/INotice.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

class LocalizedTextPro;
class Template;

/// A line at the top of the screen, over everything, that goes away by itself: news that the player needs no button
/// for. The app object's node has one, which the global context lists; its view's template shows it, waits and hides
/// it.
class Notice : public Component, public INotice {
public:
    static void Describe(TypeBuilder<Notice>& type);

    void Show(std::string_view textId, Kind kind) override;
    /// The text that shows, or empty.
    [[nodiscard]] std::string ShownTextId() const;

private:
    Asset<Template> _noticePrefab;
    Ref<Node> _view;
};

/// The notice as it shows. Its animator plays "Show" when it is switched on, and ends by calling `Hide`.
class NoticeView : public Component {
public:
    static void Describe(TypeBuilder<NoticeView>& type);

    void Setup(std::string_view textId, Notice::Kind kind);
    void Hide();
    [[nodiscard]] const std::string& TextId() const { return _textId; }

private:
    Ref<LocalizedTextPro> _text;
    Ref<Node> _good;
    Ref<Node> _bad;
    Ref<Node> _saving;
    Ref<Node> _lifeLost;
    std::string _textId;
};

}  // namespace QFN
