#pragma once

#include "base/Math.h"
#include "core/context/Service.h"
#include "engine/scene/Component.h"
#include "platform/recording/ReplayRecorderBase.h"

namespace QFN {

class IContext;
class RawImage;

/// The recording shown where a view wants it, on the level success pop-up: a screen that the recorder plays its
/// preview in, and a loading sign meanwhile.
class ShareVideoPanel : public Component {
public:
    static void Describe(TypeBuilder<ShareVideoPanel>& type);

    void Init(IContext& context);
    /// Only the recorder's own previews can be shown; any other type throws std::out_of_range.
    void Enable(ReplayRecordingType type, const std::string& file);
    void DisableAndClear();

private:
    /// Takes the shape of the screen that was filmed, as large as fits `_largestFilm`, with its frame around it.
    void FitToFilm();

    Ref<Node> _loadingIndicatorImage;
    Ref<RawImage> _screenImage;
    Vec2 _largestFilm{540, 480};
    /// Between the panel's edge and the film.
    float _filmInset = 10;
    Service<ReplayRecorderBase> _replayRecorder;
};

}  // namespace QFN
