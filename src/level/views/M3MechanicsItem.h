#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "ui/widgets/behaviours/MaterialSwapper.h"

namespace QFN {

class Button;
class Image;
struct M3MechanicConfig;

/// Its icon on the city's panel, which explains itself when it is tapped.
class M3MechanicsItem : public Component {
public:
    /// Takes the place in the world for a speech bubble.
    using Callback = std::function<void(const M3MechanicConfig&, Vec3)>;

    static void Describe(TypeBuilder<M3MechanicsItem>& type);

    void Setup(const M3MechanicConfig& config, bool locked, Callback callback);

private:
    Ref<Image> _image;
    Ref<Button> _button;
    MaterialSwapper _greyScaleSwapper;
    Ref<Node> _speechBubbleRoot;
};

}  // namespace QFN
