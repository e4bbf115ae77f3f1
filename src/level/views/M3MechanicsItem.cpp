/*
 * Fills one mechanic's icon, greys it out when locked, and passes taps on to the caller's
 * callback.
 */
#include "level/views/M3MechanicsItem.h"

#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "world/globe/LocationItem.h"

namespace QFN {

void M3MechanicsItem::Describe(TypeBuilder<M3MechanicsItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_image, _button, _greyScaleSwapper, _speechBubbleRoot);
}

void M3MechanicsItem::Setup(const M3MechanicConfig& config, bool locked, Callback callback) {
    _image->sprite = config.Sprite;
    _greyScaleSwapper.SetValue(locked);
    // The config is captured by value, so a later tap doesn't depend on the caller's object. The
    // bubble's position is read at the tap, wherever the item then stands.
    ReplaceOnClick(_button, this, [this, config, callback] {
        if (callback) callback(config, _speechBubbleRoot->WorldPosition());
    });
}

}  // namespace QFN
