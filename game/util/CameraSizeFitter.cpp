/*
 * Adapts a camera to the screen's shape. OnCreate sets the orthographic size once and stores the
 * field of view before the first fit overwrites it; Update refits when the aspect differs from the
 * last fitted one. Each fit starts from the stored angle, so repeated fits don't add up.
 */
#include "game/util/CameraSizeFitter.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/graphics/Camera.h"
#include "game/util/ScreenRectangle.h"

namespace Sources {

float CameraSizeFitter::FittedFieldOfView(float designed, float aspect) {
    // The negated test also catches a NaN aspect.
    if (!(aspect > 0) || aspect >= REFERENCE_ASPECT) return designed;
    // 60° at aspect 0.5: tan 30° × 0.5625 ≈ 0.325, then 2 × atan(0.325 / 0.5) ≈ 66°.
    const float halfWidth = std::tan(glm::radians(designed) / 2) * REFERENCE_ASPECT;
    return glm::degrees(2 * std::atan(halfWidth / aspect));
}

void CameraSizeFitter::OnCreate() {
    _camera = GetComponent<engine::Camera>();
    if (!_camera) {
        engine::Log::Error("CameraSizeFitter on \"{}\" needs a camera", gameObject()->name);
        return;
    }
    _camera->orthographicSize = ScreenRectangle::height() * 0.5f;
    _designedFieldOfView = _camera->fieldOfView;
    FitPerspective();
}

void CameraSizeFitter::Update() {
    if (_camera && _camera->aspect() != _fittedAspect) FitPerspective();
}

void CameraSizeFitter::FitPerspective() {
    _fittedAspect = _camera->aspect();
    if (!_camera->orthographic) _camera->fieldOfView = FittedFieldOfView(_designedFieldOfView, _fittedAspect);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::CameraSizeFitter, "CameraSizeFitter")
