/*
 * Implements four independent debug controls. The two stepping controls differ in where a change
 * passes: DebugComponentAddSub writes into its input field, whose change event calls the setter,
 * while DebugAddSubItem calls its owner's functions and then reads the value again. AutoPlay and
 * DebugCamRenderController work in routines that first wait for the end of the frame.
 */
#include "app/debug/DebugControls.h"

#include "engine/animation/Particles.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

namespace QFN {

void AutoPlay::Describe(TypeBuilder<AutoPlay>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_particleSystem);
    // The effect may be left unset, which is why Play tests it.
    type.Optional({"_particleSystem"});
}

void AutoPlay::OnStart() {
    GetNode().Require<Button>().onClick.Add(this, [this] { StartRoutine(Play()); });
}

Routine AutoPlay::Play() {
    co_await EndOfFrame();
    // Tested after the wait, so the answer holds for the moment of use and not for the moment of
    // the tap.
    if (!_particleSystem) co_return;
    _particleSystem->SetActive(true);
    _particleSystem->Play();
}

void DebugComponentAddSub::Describe(TypeBuilder<DebugComponentAddSub>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(subButton, addButton, descriptionText, valueInput);
}

void DebugComponentAddSub::Init(std::function<int()> getter, std::function<void(int)> setter, int step) {
    // The sum is made in 64 bits, so a value next to the limit of int does not overflow:
    // 2147483647 plus 1 is shown as 2147483648. The getter is captured by value because the button
    // handlers outlive Init.
    const auto show = [this, getter](int64_t change) { valueInput->SetText(std::to_string(getter() + change)); };
    for (const auto& [button, change] : {std::pair(addButton, step), std::pair(subButton, -step)}) {
        button->onClick.Clear();
        // The buttons only write text, and the setter is reached through onValueChanged alone.
        // With a value of 5 and a step of 10, plus writes 15 and minus writes -5.
        button->onClick.Add(this, [show, change] { show(change); });
    }
    valueInput->onValueChanged.RemoveAll(this);
    valueInput->onValueChanged.Add(this, [setter](const std::string& text) {
        if (const auto value = ParseNumber<int>(text)) setter(*value);
    });
    show(0);
}

void DebugAddSubItem::Describe(TypeBuilder<DebugAddSubItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(addButton, subButton, itemText, itemValue);
}

void DebugAddSubItem::OnStart() {
    addButton->onClick.Add(this, [this] { Change(onAdd); });
    subButton->onClick.Add(this, [this] { Change(onSub); });
    Refresh();
}

void DebugAddSubItem::Change(const std::function<void()>& action) {
    // The owner may leave an action unset; the text is still read again.
    if (action) action();
    Refresh();
}

void DebugAddSubItem::setName(std::string_view name) { itemText->SetText(name); }

void DebugAddSubItem::Refresh() {
    if (getValue) itemValue->SetText(getValue().ToText());
}

void DebugCamRenderController::Describe(TypeBuilder<DebugCamRenderController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(targetToRender, outputImage, renderPosition, cameraOffset, cameraOrientationEuler,
                targetTexturePixelWidth, keepUpdating);
}

void DebugCamRenderController::Update() {
    if (keepUpdating || Contains(System<Input>().TypedText(), " ")) StartRoutine(MakeRenderTest());
}

float DebugCamRenderController::CalcOrthoSize(const Node& target, Vec2& size) {
    size = target.WorldRect().Size();
    return size.y / 2;
}

Routine DebugCamRenderController::MakeRenderTest() {
    co_await EndOfFrame();
    Vec2 size;
    // Leaves before the target is touched, and keeps the division by size.x below away from zero.
    if (CalcOrthoSize(*targetToRender, size) <= 0 || size.x <= 0) co_return;
    targetToRender->SetWorldPosition(renderPosition);
    targetToRender->SetActive(true);

    const float aspect = size.y / size.x;
    // A target of 300 by 200 has an aspect of about 0.667, so a width of 400 gives 266 rows, the
    // fraction being cut off.
    const PixelSize pixels{targetTexturePixelWidth, static_cast<int>(aspect * targetTexturePixelWidth)};
    const Mat4 camera = glm::translate(Mat4(1), renderPosition + cameraOffset) *
                        glm::mat4_cast(glm::quat(glm::radians(cameraOrientationEuler)));
    View view = View::OfRect(Rect::FromMinMax(-size / 2.f, size / 2.f), pixels);
    // Multiplied on the right, so a world point first moves into the camera's space, where the
    // rectangle is centred on the origin, and only then into clip space.
    view.worldToClip *= glm::inverse(camera);

    Bitmap picture = System<Renderer>().Capture(*targetToRender, view);
    outputImage->sprite =
        Sprite::FromTexture(std::make_shared<Texture>(std::move(picture), TextureOptions{.mipmaps = false}));
    // The width stays and the height follows, which keeps the picture's proportions: 600 wide with
    // an aspect of 0.5 becomes 300 high.
    outputImage->GetNode().SetHeight(outputImage->GetNode().Size().x * aspect);
}

}  // namespace QFN
