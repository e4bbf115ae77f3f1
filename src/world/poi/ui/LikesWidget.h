#pragma once

#include "core/ui/ContextedUiBehaviour.h"

namespace QFN {

class Button;
class POIContentBase;
class POILikesManager;
class Text;

/// The heart and the count of one item's likes. A tap on the heart likes the item or takes the like back, and two taps
/// on the picture within a second like it too.
class LikesWidget : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<LikesWidget>& type);

    void InitByContext(IContext& context);
    /// Binds the widget to the item; the picture, if given, answers double taps.
    void Setup(const POIContentBase& content, Button* doubleTapLikeButton);
    /// Shows the count and the heart as the stored settings have them.
    void Refresh();
    void RefreshPOILikeCount() { Refresh(); }
    void Clear();

    [[nodiscard]] const std::string& ContentUid() const { return _contentUid; }

private:
    void InitWithContextInternal(IContext& context) override { InitByContext(context); }
    void Update() override;
    void OnLikeButton();
    void OnDoubleTapLikeButton();

    Ref<Node> _likeImage, _emptyLikeImage;
    Ref<Text> _likesCountTmp;
    Ref<Button> _likesButton;
    Ref<Button> _doubleTapLikeButton;
    std::string _contentUid, _entityUid;
    float _doubleTapTimer = -1;
    Service<POILikesManager> _likesManager;
};

}  // namespace QFN
