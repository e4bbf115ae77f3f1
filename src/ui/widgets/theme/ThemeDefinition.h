#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/TypeBuilder.h"

namespace QFN {

class Template;

/// The places that a theme can fill.
QFN_ENUM(ThemePlacementId, int, LandingScreen_AnimationChars, LoadingScreen_AboveBackground,
         LevelSuccessModal_GoButton_Front_Fennec, LevelSuccessModal_GoButton_Back_Fennec, MenuModal_AboveHeader,
         SpecialPackModal_Header_Front, SpecialPackModal_Header_Back, StartLevelModal_Front, LevelCanvas_Top_Fennec,
         LandingScreen_Play_ButtonHolder, StartLevelModal_ProgressCircleBehind, Level_BG, EndlessTreasure_Header,
         EndlessTreasure_VisualConfig, EndlessTreasure_ColorsConfig, EndlessTreasure_Item_Deco,
         EndlessTreasure_Item_Badge);

struct ThemeMapping {
    static void Describe(TypeBuilder<ThemeMapping>& type);

    ThemePlacementId placementId{};
    /// The name of a template or of a data asset.
    std::string obj;
    std::string additionalFilter;
};

struct TransitionMapping {
    static void Describe(TypeBuilder<TransitionMapping>& type);

    std::string name;
    Asset<Template> themedPrefab;
};

/// What one theme replaces: the data asset "<uid>_theme_definition", or a part of a live event's settings.
struct ThemeDefinition {
    static void Describe(TypeBuilder<ThemeDefinition>& type);

    /// Null if nothing is mapped there; also, with an error line, if what is mapped is no `T`.
    template <class T>
    [[nodiscard]] std::shared_ptr<const T> GetThemedObject(ThemePlacementId placementId,
                                                           std::string_view additionalFilter = {}) const {
        return Asset<T>(GetThemedName(placementId, additionalFilter)).Shared();
    }
    /// Empty if nothing is mapped there.
    [[nodiscard]] std::string GetThemedName(ThemePlacementId placementId, std::string_view additionalFilter) const;
    [[nodiscard]] std::shared_ptr<const Template> GetTransitionPrefab(std::string_view name) const;

    std::vector<ThemeMapping> themeMapping;
    std::vector<TransitionMapping> transitionMappings;
    /// For the images that are marked with an HSVImage. All zero for none.
    Vec4 HSVAdjust{0};
};

}  // namespace QFN
