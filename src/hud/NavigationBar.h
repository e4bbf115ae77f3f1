#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/framework/actions/NavigationActions.h"

namespace QFN {

class AsyncLoadableImage;
class Button;
class ButtonSound;
class IContext;
class LocalizedTextPro;

/// One tab: an icon and a name.
class UiNavigationBarElementIconAndText : public Component {
public:
    static void Describe(TypeBuilder<UiNavigationBarElementIconAndText>& type);
    void Fill(const NavigationTabParams& tabParams, IContext* context);

private:
    Ref<AsyncLoadableImage> _image;
    Ref<LocalizedTextPro> _text;
    Ref<Button> _button;
    Ref<ButtonSound> _buttonSound;
};

/// A trail of tabs with splitters between them, showing where the player is and leading back to an earlier place.
class UiNavigationBarControllerIconAndText : public Component {
public:
    static void Describe(TypeBuilder<UiNavigationBarControllerIconAndText>& type);

    void Init(IContext& context) { _context = &context; }
    /// Replaces every tab of the last call.
    void Setup(const std::vector<NavigationTabParams>& iconAndTextList);
    void Clear();
    void CreateNavigationBarElement(const NavigationTabParams& tabParams);
    void CreateSplitter();
    Node& CreateElement(const Node& original);

    [[nodiscard]] const std::vector<Ref<Node>>& Created() const { return _gos; }

private:
    Ref<Node> _navigationBarElement;
    Ref<Node> _splitter;
    std::vector<Ref<Node>> _gos;
    IContext* _context = nullptr;
};

}  // namespace QFN
