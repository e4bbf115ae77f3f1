#pragma once

#include "core/screens/ScreenType.h"
#include "engine/ui/LayoutGroups.h"

namespace QFN {

class Drawable;
class GenericHudManager;

/// Light around a button or a widget, drawn larger than what it lights: nothing that it hides is out of sight.
[[nodiscard]] bool IsLightAround(const Drawable& drawable);

/// Stacks the buttons of one side of the HUD from the top, in the order of its children, each at its own size, so
/// that those that show never cover each other and a hidden one keeps no place. A button that would reach below the
/// node's bottom, or into one of its floors that shows, begins a new column beside the last, towards the middle of the
/// screen: `TopLeft` wraps to the right, `TopRight` to the left. Nothing is ever hidden for want of room. A column that
/// `shrinks` first draws all its buttons smaller, down to `smallest` of their size, so that they keep to one column,
/// except in a wide window, where it keeps them at their size and folds them into columns.
/// What a button draws beyond its rectangle, such as a timer hung under it or a rosette over its corner, and what a
/// floor draws above its own, such as a badge, keep the spacing from one another as the rectangles do.
class HudColumnLayout : public LayoutGroup {
public:
    static void Describe(TypeBuilder<HudColumnLayout>& type);

    HudColumnLayout() { _alignment = Alignment::TopLeft; }

    /// How far what a button draws reaches above and below its rectangle, at its own size.
    struct Overhang {
        float above = 0;
        float below = 0;
    };

    /// How much wider than high a window is that a column keeps its buttons' size in, as the wide placements are.
    static constexpr float WideAspect = 1.5f;

private:
    struct Slot {
        Node* item;
        int column;
        float top;  // From the room's top, down.
        float scale;
    };

    void Update() override;
    void Arrange(std::span<Node* const> items, const Rect& area) override;
    [[nodiscard]] Vec2 Measure(std::span<Node* const> items) const override;
    /// The part of the area that the buttons may take: below the lowered top on the screens that ask for it, and
    /// above the highest floor that shows.
    [[nodiscard]] Rect Room(const Rect& area) const;
    [[nodiscard]] float HighestFloor() const;
    [[nodiscard]] bool IsLowered() const;
    /// How much smaller the buttons are drawn so that they fit one column of that height.
    [[nodiscard]] float Shrink(std::span<Node* const> items, float height) const;
    /// The columns that the items fall into in a room of that height, drawn at that scale.
    [[nodiscard]] std::vector<Slot> Fold(std::span<Node* const> items, float height, float scale) const;
    [[nodiscard]] std::vector<Slot> Fold(std::span<Node* const> items, float height) const {
        return Fold(items, height, Shrink(items, height));
    }
    /// The room between two buttons, one drawn above the other at that scale.
    [[nodiscard]] float SpacingBetween(const Overhang& upper, const Overhang& lower, float scale) const;
    [[nodiscard]] bool FromTheRight() const;

    float _spacing = 16;
    float _columnSpacing = 16;
    /// What the column stays above while it shows, such as the buttons over the bottom bar of each screen.
    std::vector<Ref<Node>> _floors;
    float _floorSpacing = 16;
    /// Screens whose own controls stand under the top of the column, such as a way back at the top left; there the
    /// column begins `_lowerBy` further down. The HUD manager tells the screen.
    std::vector<ScreenType> _lowerOn;
    float _lowerBy = 0;
    Ref<GenericHudManager> _hudManager;
    bool _shrinks = false;
    float _smallest = 0.6f;

    float _lastFloor = -1e9f;
    bool _lastLowered = false;
};

}  // namespace QFN
