#pragma once
// CameraSizeFitter: when created, gives the camera on its object the orthographic half-height of
// the ScreenRectangle, so that the camera shows the whole rectangle. Without a camera it logs an
// error.
#include "engine/core/Component.h"

namespace Sources {

class CameraSizeFitter : public engine::Component {
public:
    void OnCreate() override;
};

} // namespace Sources
