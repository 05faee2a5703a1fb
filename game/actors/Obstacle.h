#pragma once
// Obstacle: a roadside object that the road generator places on the tiles. Its colliders carry the
// tag "Obstacle". So far it holds what the road generator and the level cleaner use: whether it is
// breakable and the side it asks the runners to step to. Breaking it under a hand comes with the
// hand triggers.
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "game/actors/EGetAroundState.h"
#include "game/util/ISceneReference.h"

namespace Sources {

class Obstacle : public engine::Component, public ISceneReference {
public:
    /// Breaks when a hand hits it.
    bool isDestroyable = false;

    static void Reflect(engine::Fields<Obstacle>& f) {
        f("isDestroyable", &Obstacle::isDestroyable)("_getAroundState", &Obstacle::_getAroundState);
    }

    bool IsDestroyable() const { return isDestroyable; }
    /// The side for runners to step to; set by the road generator.
    EGetAroundState GetAroundState() const { return _getAroundState; }
    void SetGetAroundState(EGetAroundState state) { _getAroundState = state; }

private:
    EGetAroundState _getAroundState = EGetAroundState::None;
};

} // namespace Sources
