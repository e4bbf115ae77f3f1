/*
 * Declares to the type builder which members, animator states and triggers the power-up renderers
 * rely on, and plays their forming motions and splash. A callback stored for the intro waits until
 * the animator leaves "Intro" or the named event handler is called.
 */
#include "board/render/pieces/PowerUpRenderers.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN::Match3 {

void ISpecialTileRenderer::Describe(TypeBuilder<ISpecialTileRenderer>& type) {
    type.Extends<TileLayerRendererBase>();
    QFN_MEMBERS(_splashParticleSystem, IntroDoneEventHandler, PlaySplash);
    type.Optional({"_splashParticleSystem"});
    type.NeedsEvents("", {"IntroDoneEventHandler"});
}

Vec3 ISpecialTileRenderer::GetGlobalScale() const { return GetNode().WorldScale(); }

void ISpecialTileRenderer::IntroDoneEventHandler() {
    // The stored callback is emptied before it runs, so a second end of the same intro does
    // nothing, and a callback that stores a new one does not lose it.
    if (const auto callback = std::exchange(_introCallback, {})) callback();
}

void ISpecialTileRenderer::PlaySplash() {
    // The particles are optional, and without them the call does nothing.
    if (_splashParticleSystem) _splashParticleSystem->Play();
}

void IFormableTileRenderer::Describe(TypeBuilder<IFormableTileRenderer>& type) {
    type.Extends<ISpecialTileRenderer>();
    QFN_MEMBERS(_animator);
    type.NeedsStates("_animator", {"Main", "Intro"});
    type.NeedsTriggers("_animator", {"FormationTrigger", "FormationByBoltTrigger", "BoltComboTrigger", "ComboTrigger"});
}

void IFormableTileRenderer::OnWake() {
    // An intro that another motion cuts short is over too.
    _animator->stateExited.Add(this, [this](const std::string& state) {
        if (state == "Intro") IntroDoneEventHandler();
    });
}

void IFormableTileRenderer::PlayStandardFormation() {
    _animator->SetTrigger("FormationTrigger");
    // Now, or the finished power-up would show for a frame.
    _animator->Advance(0);
    PlaySplash();
}

void IFormableTileRenderer::PlayFormationByBolt() {
    // No splash: the colour bomb's bolt is the show.
    _animator->SetTrigger("FormationByBoltTrigger");
    _animator->Advance(0);
}

void PropellerLayerRenderer::Describe(TypeBuilder<PropellerLayerRenderer>& type) {
    type.Extends<IFormableTileRenderer>();
    // The propeller plays these states by name, not through triggers, so a renamed state must
    // change here and in those calls.
    type.NeedsStates("_animator", {"Swap", "Shaking", "Flight"});
    type.NeedsTriggers("_animator", {"ExplosionTrigger"});
}

}  // namespace QFN::Match3
