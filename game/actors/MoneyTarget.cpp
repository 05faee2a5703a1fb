/*
 * Makes the designer's calls in list order each time a collected coin reports in; an empty list
 * does nothing.
 */
#include "game/actors/MoneyTarget.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/MethodCallCodec.h"

namespace Sources {

void MoneyTarget::Reflect(engine::Fields<MoneyTarget>& f) { f("onCoin", &MoneyTarget::onCoin); }

void MoneyTarget::CoinArrived() {
    for (const engine::MethodCall& call : onCoin) call.Invoke();
}

} // namespace Sources

ENGINE_COMPONENT(Sources::MoneyTarget, "MoneyTarget")
