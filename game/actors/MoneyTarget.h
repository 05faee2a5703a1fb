#pragma once
// MoneyTarget: marks the point in the world where the score counter is seen; coins from a thrown
// safe fly there. Found by type. Each coin that arrives makes the designer's calls: the sound of a
// coin shower, say.
//
// Designer field: onCoin (calls, engine/data/MethodCall.h).
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/MethodCall.h"
#include "engine/data/ReflectionFwd.h"

namespace Sources {

class MoneyTarget : public engine::Component {
public:
    std::vector<engine::MethodCall> onCoin;

    /// Declares the designer field listed above.
    static void Reflect(engine::Fields<MoneyTarget>& f);

    /// A coin has been collected here: makes the onCoin calls.
    void CoinArrived();
};

} // namespace Sources
