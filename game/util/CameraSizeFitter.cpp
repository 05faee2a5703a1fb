#include "game/util/CameraSizeFitter.h"

#include "engine/base/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/util/ScreenRectangle.h"

namespace Sources {

void CameraSizeFitter::OnCreate() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Error("CameraSizeFitter on \"{}\" needs a camera", gameObject()->name);
        return;
    }
    camera->orthographicSize = ScreenRectangle::height() * 0.5f;
}

} // namespace Sources

ENGINE_COMPONENT(Sources::CameraSizeFitter, "CameraSizeFitter")
