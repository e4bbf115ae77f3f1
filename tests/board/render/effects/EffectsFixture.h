/*
 * Gives the effect tests a square board of mixed gems, short ways to the effect renderer and its
 * pools, and a record of the sounds that are played. The sounds are caught from construction on,
 * before a board is shown.
 */
#pragma once

#include <gmock/gmock.h>

#include "board/render/RendererContainers.h"
#include "board/render/fx/FxRenderer.h"
#include "core/audio/AudioProxy.h"
#include "support/BoardFixture.h"
#include "support/HeardSounds.h"

namespace QFN::Match3 {

class EffectsFixture : public BoardFixture {
protected:
    EffectsFixture() { AudioProxy::SetInstances(nullptr, nullptr, &heard); }

    /// A square of plain tiles, but for some other symbols.
    void ShowSquare(int side, const std::map<Coords, std::string>& others = {}, const BoardLegend& legend = {}) {
        std::string picture;
        for (int y = side - 1; y >= 0; --y, picture += '\n') {
            for (int x = 0; x < side; ++x) {
                // Neighbours in a row differ by 1 and in a column by 2, modulo 5, so no two alike
                // touch. Cell 4,4 gives 12 % 5 = 2, a B.
                picture += others.contains({x, y}) ? others.at({x, y}) : std::string(1, "GYBRP"[(x + 2 * y) % 5]);
                picture += ' ';
            }
        }
        Show(picture, legend);
    }

    FxRenderer& Fx() { return Resolve<FxRenderer>(); }
    RendererContainers& Pools() { return Resolve<RendererContainers>(); }
    /// The effects of that type that are out of their pool.
    std::vector<Node*> Shown(FxType type) {
        std::vector<Node*> shown = Pools().GetContainer(GetContainerType(type)).Children();
        // Hidden nodes can stay in the container, so they are sifted out. Types that share a
        // template name cannot be told apart here.
        std::erase_if(shown, [&](Node* node) { return !node->IsActive() || node->name != ToTemplateName(type); });
        return shown;
    }
    Vec2 WorldOf(Coords coords) { return BoardView().ToWorldPosition(coords.ToVector2()); }

    HeardSounds heard;
};

MATCHER_P(IsAt, point, "") { return glm::distance(Vec2(arg->WorldPosition()), point) < 0.5f; }

}  // namespace QFN::Match3
