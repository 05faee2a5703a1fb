#pragma once
// Canvas: the root of a UI tree, drawn over the 3D view in screen space.
//
// A root canvas (one with no canvas above it) covers the screen. It scales with the screen size:
// with wr = screen width / reference width and hr = screen height / reference height, the scale
// factor (screen pixels per canvas unit) is 2^lerp(log2 wr, log2 hr, matchWidthOrHeight), so 0
// keeps the reference width across the screen, 1 the reference height, and values between blend
// the two in log space. Its rectangle is the screen in canvas units (pixels / scale factor).
//
// A canvas under another canvas is laid out like any element and uses its root canvas's scale.
// Drawing order: root canvases, and nested ones with overrideSorting, each draw as a layer, by
// sortingOrder (lower first; equal orders in hierarchy order); a nested canvas without
// overrideSorting draws in place inside its parent canvas.
//
// Designer fields (defaults in brackets): referenceResolution [1080, 1920] canvas units;
// matchWidthOrHeight [0] in [0, 1]; sortingOrder [0]; overrideSorting [false].
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

template <class C>
class Fields;
class RectTransform;

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;
    bool overrideSorting = false;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<Canvas>& f);

    /// True when no canvas is above this one.
    bool isRootCanvas() const;
    /// The topmost canvas of this canvas's tree (itself when it is a root).
    Canvas* rootCanvas() const;
    /// True when this canvas draws as a layer of its own, ordered by sortingOrder.
    bool IsSortingLayer() const;
    /// Screen pixels per canvas unit (the root canvas's; 1 when the screen or the reference
    /// resolution has no area).
    float ScaleFactor() const;
    /// The screen's size in canvas units (screen pixels / scale factor).
    Vec2 CanvasSize() const;
    RectTransform* rectTransform() const;

    /// Gives the object a RectTransform if it has none.
    void OnCreate() override;
    /// Joins the UI system's canvases.
    void OnEnable() override;
    /// Leaves the UI system's canvases.
    void OnDisable() override;

private:
    /// What a root canvas's scale factor is worked out from.
    struct ScaleInputs {
        int screenWidth = -1;
        int screenHeight = -1;
        Vec2 referenceResolution{0};
        float matchWidthOrHeight = 0;
        bool operator==(const ScaleInputs&) const = default;
    };
    /// A root canvas's own scale factor, worked out again only when its inputs changed.
    float RootScaleFactor() const;

    mutable uint64_t _rootVersion = 0;  // the hierarchy version _root was found at; 0: never
    mutable Canvas* _root = nullptr;
    mutable ScaleInputs _scaleInputs;   // what _scaleFactor was worked out from
    mutable float _scaleFactor = 1;     // (the factor of a screen without area: the first inputs)
};

} // namespace engine
