#pragma once
// CameraSizeFitter: fits the camera on its object to the screen.
//   - Orthographic: when created, the camera gets the orthographic half-height of the
//     ScreenRectangle, so that it shows the whole rectangle.
//   - Perspective: the designer's field of view is the vertical one of the reference portrait
//     screen (1080 × 1920). On a screen narrower than that the vertical field of view is widened,
//     so that the view keeps the reference's horizontal angle (the road's width stays in view); on
//     a wider one it is kept (the reference's height stays in view). Fitted when created and again
//     whenever the screen's shape changes.
// Without a camera it logs an error.
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace Sources {

class CameraSizeFitter : public engine::Component {
public:
    /// Width over height of the screen the designer's field of view is meant for.
    static constexpr float REFERENCE_ASPECT = 1080.0f / 1920.0f;

    /// The vertical field of view (degrees) that shows, at this aspect (width / height), at least
    /// what `designed` degrees show at the reference aspect.
    static float FittedFieldOfView(float designed, float aspect);

    void OnCreate() override;
    /// Refits a perspective camera when the screen's shape has changed.
    void Update() override;

private:
    void FitPerspective();

    engine::Camera* _camera = nullptr;
    float _designedFieldOfView = 0;
    float _fittedAspect = 0;
};

} // namespace Sources
