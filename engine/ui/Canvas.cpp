/*
 * Root, scale and size are worked out on demand. Each canvas caches its root by hierarchy version,
 * and the root caches the scale by the inputs it came from. Nested canvases ask their root, so a
 * whole tree shares one factor. A canvas is listed in the UI system only while enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Reflect(Fields<Canvas>& f) {
    f("referenceResolution", &Canvas::referenceResolution);
    f("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    f("sortingOrder", &Canvas::sortingOrder);
    f("overrideSorting", &Canvas::overrideSorting);
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::rootCanvas() const {
    const uint64_t version = gameObject()->world().hierarchyVersion();
    if (_rootVersion == version) return _root;
    _root = const_cast<Canvas*>(this);
    // The walk goes on past the first canvas found, so the last one kept is the topmost.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) _root = canvas;
    _rootVersion = version;
    return _root;
}

bool Canvas::IsSortingLayer() const { return overrideSorting || isRootCanvas(); }

float Canvas::ScaleFactor() const {
    return rootCanvas()->RootScaleFactor();
}

float Canvas::RootScaleFactor() const {
    const ApplicationState& app = gameObject()->world().app();
    const ScaleInputs inputs{app.screenWidth, app.screenHeight, referenceResolution, matchWidthOrHeight};
    if (inputs == _scaleInputs) return _scaleFactor;
    _scaleInputs = inputs;
    Vec2 screen(static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight));
    // Without this check the division or the logarithm below would have no finite result.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        _scaleFactor = 1;
    } else {
        float logWidth = std::log2(screen.x / referenceResolution.x);
        float logHeight = std::log2(screen.y / referenceResolution.y);
        // On a 2160 × 1920 screen with the default reference, the logs are 1 and 0; a match of 0.5
        // gives 2^0.5, about 1.41.
        _scaleFactor = std::exp2(LerpUnclamped(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
    }
    return _scaleFactor;
}

Vec2 Canvas::CanvasSize() const {
    const ApplicationState& app = gameObject()->world().app();
    return Vec2(static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)) / ScaleFactor();
}

RectTransform* Canvas::rectTransform() const { return AsRectTransform(transform()); }

void Canvas::OnCreate() { RequireRectTransform(gameObject()); }

void Canvas::OnEnable() { gameObject()->world().system<UiSystem>().AddCanvas(this); }

void Canvas::OnDisable() { gameObject()->world().system<UiSystem>().RemoveCanvas(this); }

} // namespace engine

ENGINE_COMPONENT(engine::Canvas, "Canvas")
