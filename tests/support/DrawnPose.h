#pragma once
// DrawnPose: a test component that records the local position its object has after every Update of
// the frame, the pose that is drawn (add it after the components whose PostUpdate moves the object).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine::testing {

class DrawnPose : public Component {
public:
    Vec3 position{0};
    void PostUpdate() override { position = transform()->localPosition(); }
};

} // namespace engine::testing
