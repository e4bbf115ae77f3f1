#pragma once

#include <memory>

#include "core/context/IContext.h"
#include "engine/scene/Component.h"

namespace QFN {

class Template;

/// Chooses what lies behind a level.
class IBackgroundImageGetter : public IContextInitializable {
public:
    [[nodiscard]] virtual bool ShouldRefreshBg() = 0;
    /// Null for none.
    [[nodiscard]] virtual std::shared_ptr<const Template> GetPrefab() = 0;
};

/// Holds the level screen's background.
class BackgroundImageController : public Component, public IContextInitializable {
public:
    void InitializeByContext(IContext& context) override { BackgroundImageGetter->InitializeByContext(context); }
    void Refresh();
    /// To just behind its parent, so that the parent can leave without it; and back.
    void MoveUpInHierarchy();
    void RestoreParentInHierarchy();

    std::shared_ptr<IBackgroundImageGetter> BackgroundImageGetter;

private:
    void OnWake() override;
    void MoveUnder(Node* parent);

    Ref<Node> _imageGo, _defaultParent, _defaultParentParent;
};

}  // namespace QFN
