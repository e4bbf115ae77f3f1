#pragma once

#include <functional>
#include <string>

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/input/Pointer.h"

namespace QFN {

class IUrlOpener;
class Text;

/// Reports the taps on a text's links, by their ids.
class HyperLinksHandler : public Component, public IClickHandler {
public:
    static void Describe(TypeBuilder<HyperLinksHandler>& type);

    /// Takes a callback made with Bind.
    void Setup(std::function<void()> anyLinkCallback) { _anyLinkCallback = std::move(anyLinkCallback); }
    void OnPointerClick(const PointerEvent& event) override;

    Signal<const std::string&> LinkClicked;

private:
    void OnWake() override;

    Ref<Text> _textMeshPro;
    std::function<void()> _anyLinkCallback;
};

/// The same for the text on its node, whose links it can also open as addresses.
class TMProHyperlinksClickHandler : public ContextedUiBehaviour, public IClickHandler {
public:
    static void Describe(TypeBuilder<TMProHyperlinksClickHandler>& type);

    void OnPointerClick(const PointerEvent& event) override;

    Signal<const std::string&> onHyperlinkClickedEvent;

private:
    void InitWithContextInternal(IContext& context) override;
    void OnEnable() override;

    bool _isAllowedAutoOpenUrl = false;
    Ref<Text> _text;
    Service<IUrlOpener> _urlOpener;
};

}  // namespace QFN
