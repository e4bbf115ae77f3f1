/*
 * Registers the element type as a described member, on top of what the base highlighter describes.
 */
#include "tutorial/TutorialElementsHighlighter.h"

#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void TutorialMatch3ElementsHighlighter::Describe(TypeBuilder<TutorialMatch3ElementsHighlighter>& type) {
    type.Extends<TutorialElementsHighlighter>();
    QFN_MEMBERS(_match3ElementType);
}

}  // namespace QFN
