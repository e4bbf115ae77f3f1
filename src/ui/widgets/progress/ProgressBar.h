#pragma once

#include <functional>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace QFN {

class CustomLayoutGroup;
class Image;
class Template;

/// A bare fill from 0 to 1, with a thumb that may ride on its end.
class ProgressBar : public Component {
public:
    static void Describe(TypeBuilder<ProgressBar>& type);

    void SetProgress(float value);
    [[nodiscard]] float GetProgress() const;
    /// Completes a running animation first. A hidden bar stays as it is and answers at once. Make the callback, which
    /// gets the fill reached, with Bind.
    void AnimateProgressTo(float value, float duration, Curve ease = Ease::OutQuad,
                           std::function<void(float)> onComplete = {});
    /// Stops the animation without its callback.
    void Clean() { _tween.Kill(); }

private:
    Ref<Image> _fillImage;
    /// Is as wide as the filled part of the bar.
    Ref<Node> _thumbHolderTransform;
    Tween _tween;
};

class UIProgressBarItem : public Component {
public:
    static void Describe(TypeBuilder<UIProgressBarItem>& type);

    void Setup(bool finished);
    void MarkAsSpecial();

private:
    Ref<Node> _finishedState, _unfinishedState, _specialHolder;
};

/// A row of steps over a fill; the step being worked on is marked.
class UIProgressBarComponent_Items : public Component {
public:
    static void Describe(TypeBuilder<UIProgressBarComponent_Items>& type);

    void SetProgress(int maxNumber, int progress);

private:
    Ref<Node> _root;
    Asset<Template> _itemPrefab;
    Ref<Image> _progressImage;
};

/// Keeps a number of identical objects in a row.
class UIQuantityProgressBarComponent : public Component {
public:
    static void Describe(TypeBuilder<UIQuantityProgressBarComponent>& type);

    void SetupProgressQuantity(int quantity);

private:
    Asset<Template> _progressObjectPrefab;
    Ref<Node> _progressObjectsContainer;
    Ref<CustomLayoutGroup> _layoutToRefresh;
};

}  // namespace QFN
