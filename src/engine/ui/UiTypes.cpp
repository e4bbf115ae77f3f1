/*
 * Adds the UI's component types to the registry that the caller passes in: first the canvas and
 * pictures, then the controls, then the layout types. A new UI component needs its place in one of
 * these lists.
 */
#include "engine/ui/UiTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Fitters.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/PageSnap.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace QFN {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Add<Canvas, SafeArea, Image, RawImage, HitArea>();
    registry.Add<Button, Toggle, ToggleGroup, Slider, InputField, Dropdown, ScrollView, PageSnap>();
    registry.Add<Row, Column, GridLayout, LayoutElement, SizeFitter, AspectFitter>();
}

}  // namespace QFN
