#pragma once
// SceneReferencePointer: an empty marker for places (a view point, a target) that only need to be
// found through SceneReferences.
#include "engine/core/Component.h"
#include "game/util/ISceneReference.h"

namespace Sources {

class SceneReferencePointer : public engine::Component, public ISceneReference {};

} // namespace Sources
