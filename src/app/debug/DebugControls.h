#pragma once

#include <functional>

#include "base/Data.h"
#include "base/Math.h"
#include "engine/scene/Component.h"

// Small controls for the debug panels and for trying out effects.
namespace QFN {

class Button;
class Image;
class InputField;
class Particles;
class Text;

/// Plays a particle effect whenever the button on its node is tapped.
class AutoPlay : public Component {
public:
    static void Describe(TypeBuilder<AutoPlay>& type);

private:
    void OnStart() override;
    Routine Play();

    Ref<Particles> _particleSystem;
};

/// A whole number to type, or to step with minus and plus.
class DebugComponentAddSub : public Component {
public:
    static void Describe(TypeBuilder<DebugComponentAddSub>& type);

    /// In place of any earlier pair. A text that is no number does not reach the setter.
    void Init(std::function<int()> getter, std::function<void(int)> setter, int step);

    Ref<Button> subButton, addButton;
    Ref<Text> descriptionText;
    Ref<InputField> valueInput;
};

/// A named value with minus and plus. The panel that owns it sets the three functions, or some of them.
class DebugAddSubItem : public Component {
public:
    static void Describe(TypeBuilder<DebugAddSubItem>& type);

    void setName(std::string_view name);
    void Refresh();

    Ref<Button> addButton, subButton;
    Ref<Text> itemText, itemValue;
    std::function<void()> onAdd, onSub;
    std::function<Data()> getValue;

private:
    void OnStart() override;
    void Change(const std::function<void()>& action);
};

/// Draws a part of the interface off screen and shows the picture: at the start, on the space key, or in every frame.
class DebugCamRenderController : public Component {
public:
    static void Describe(TypeBuilder<DebugCamRenderController>& type);

    Routine MakeRenderTest();
    /// Half the height of the target in the world, whose size goes into `size`.
    static float CalcOrthoSize(const Node& target, Vec2& size);

    Ref<Node> targetToRender;
    Ref<Image> outputImage;
    Vec3 renderPosition{0}, cameraOffset{0}, cameraOrientationEuler{0};
    int targetTexturePixelWidth = 400;
    bool keepUpdating = false;

private:
    void OnStart() override { StartRoutine(MakeRenderTest()); }
    void Update() override;
};

}  // namespace QFN
