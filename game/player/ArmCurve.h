#pragma once
// ArmCurve: the curve an arm is drawn along. It copies the node positions of a hand's spline into
// the spline on its own object, with each handle a third of the way along the line between the
// neighbouring nodes, so that the arm bends smoothly through the hand's joints. (A hand's own
// handles point 10 units ahead whatever the joints' spacing, so a tube drawn along the hand itself
// would overshoot its tip and its shoulder.) The object sits in the hand's frame, at its origin.
#include "engine/core/Component.h"
#include "engine/base/Event.h"
#include "engine/data/Reflection.h"
#include "engine/motion/Spline.h"

namespace Sources {

class ArmCurve : public engine::Component {
public:
    /// The hand whose joints the arm passes through.
    engine::Ref<engine::Spline> hand;

    static void Reflect(engine::Fields<ArmCurve>& f);

    /// Follows the hand's changes and takes its shape at once.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow();

    engine::Subscription _subscription;
};

} // namespace Sources
