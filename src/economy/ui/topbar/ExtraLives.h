#pragma once

#include <string>

#include "engine/runtime/Object.h"

namespace QFN {

class Animator;
class Node;
class Text;
template <class T>
class TypeBuilder;

/// The lives above the most: a badge beside the count, and a panel that tells of them. The fields that each lives view
/// shares; its template links them.
class ExtraLivesNotice {
public:
    static void Describe(TypeBuilder<ExtraLivesNotice>& type);

protected:
    /// Shows the surplus on the badge in `_additionalLivesTextFormat`, or hides the badge when there is none.
    void ShowExtraLives(int surplus);

    Ref<Node> _additionalLivesNotifier;
    Ref<Text> _additionalLivesText;
    std::string _additionalLivesTextFormat = "+{0}";
    Ref<Node> _additionalLivesInfoPanel;
    Ref<QFN::Animator> _additionalLivesInfoPanelAnimator;
    std::string _additionalLivesInfoPanelDisabledAnimState = "Hidden";
};

}  // namespace QFN
