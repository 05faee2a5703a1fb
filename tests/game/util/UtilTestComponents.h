#pragma once
// Small components for the scene-reference and pool tests.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "game/util/ISceneReference.h"

namespace utiltest {

/// A collectable component that carries a number to tell instances apart.
class Marker : public engine::Component, public Sources::ISceneReference {
public:
    int id = 0;
    static void Reflect(engine::Fields<Marker>& f) { f("id", &Marker::id); }
};

/// A second collectable type.
class OtherMarker : public engine::Component, public Sources::ISceneReference {};

/// A component that is not collectable.
class Plain : public engine::Component {};

/// Gives its object a layer of its own when created.
class LayerSetter : public engine::Component {
public:
    int layer = 0;
    static void Reflect(engine::Fields<LayerSetter>& f) { f("layer", &LayerSetter::layer); }
    void OnCreate() override { gameObject()->layer = layer; }
};

} // namespace utiltest
