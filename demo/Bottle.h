#pragma once
// Demo::Bottle: a bottle with a drink (picked from the shared random source when asked) and the
// tint of that drink (which its MeshRenderer, if any, takes at Start).
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace Demo {

enum class Drink { Beer, Wine, Soda };

} // namespace Demo

template <>
struct engine::EnumNames<Demo::Drink> {
    static constexpr const char* names[] = {"Beer", "Wine", "Soda"};
    static constexpr int count = 3;
};

namespace Demo {

class Bottle : public engine::Component {
public:
    Drink drink = Drink::Beer;
    bool randomDrink = false;             // pick the drink at Start
    std::vector<engine::Color> tints;     // a tint per drink, in Drink order
    engine::Color tint{1, 1, 1, 1};       // the tint of the current drink

    static void Reflect(engine::Fields<Bottle>& f) {
        f("drink", &Bottle::drink)("randomDrink", &Bottle::randomDrink)("tints", &Bottle::tints)("tint", &Bottle::tint);
    }

    void Start() override;
};

} // namespace Demo
