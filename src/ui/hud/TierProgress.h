#pragma once

#include "engine/scene/Component.h"

namespace QFN {

class LocalizedTextPro;
class ProgressBar;

/// One star tier's progress towards a price: a bar, the count while it is short, and a tick once it is reached.
class TierProgress : public Component {
public:
    static void Describe(TypeBuilder<TierProgress>& type);

    /// A goal of 0 is reached at once.
    void Setup(int current, int goal);

private:
    Ref<ProgressBar> _progressBar;
    Ref<LocalizedTextPro> _text;
    Ref<Node> _checkMark;
};

}  // namespace QFN
