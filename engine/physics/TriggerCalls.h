#pragma once
// TriggerCalls: makes designer-set calls when a trigger contact of its object begins (the object's
// trigger starts to overlap another collider, or another trigger starts to overlap its collider).
//
// Designer fields: "tags" (the other object's tags that count; none: every contact counts) and
// "onTriggerBegin" (the calls, in order; MethodCall.h):
//
//   {"type": "TriggerCalls", "tags": ["BeerMan"],
//    "onTriggerBegin": [{"target": "Player/Sounds/Snatch", "method": "PlaySound"}]}
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/MethodCall.h"
#include "engine/data/ReflectionFwd.h"

namespace engine {

class TriggerCalls : public Component {
public:
    std::vector<std::string> tags;
    std::vector<MethodCall> onTriggerBegin;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<TriggerCalls>& f);

    /// Makes the calls when the other collider's object has one of the tags (or no tags are set).
    void OnTriggerBegin(Collider* other) override;
};

} // namespace engine
