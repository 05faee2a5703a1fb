#pragma once
// UiPop: makes a HUD element answer when it changes. Whenever the graphic on its object is switched
// on, or (a text label) its text changes after the first frame, the object's scale runs from
// `_from` back to 1 over `_duration` seconds of real time along `_ease`: from above 1 it is a pop
// (a counter that ticks up), from below 1 an entrance (a title that grows in). A change while a
// pop runs starts it again.
//
// Designer fields (defaults in brackets): _from [1.35]; _duration [0.25] seconds; _ease [OutQuad]
// (an easing name, engine/math/Easing.h); _onText [true] a text change pops; _onShow [true] the
// graphic being switched on pops; _onEnable [false] its object being switched on counts as the
// graphic being switched on, the first time too (a speech bubble or a celebration text, shown by
// switching their objects on).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ReflectionFwd.h"
#include "engine/math/Easing.h"
#include "engine/ui/Graphic.h"

namespace Sources::UI {

class UiPop : public engine::Component {
public:
    static void Reflect(engine::Fields<UiPop>& f);

    /// Starts the pop now.
    void Play();
    /// True while a pop runs.
    bool IsPlaying() const { return _elapsed < _duration; }

    /// Notes the graphic and what it shows.
    void OnCreate() override;
    /// With _onEnable, the graphic counts as hidden until now.
    void OnEnable() override;
    /// Watches the graphic and moves the scale.
    void PostUpdate() override;

private:
    void Apply();

    float _from = 1.35f;
    float _duration = 0.25f;
    engine::Ease _ease = engine::Ease::OutQuad;
    bool _onText = true;
    bool _onShow = true;
    bool _onEnable = false;
    engine::Ref<engine::Graphic> _graphic;
    std::string _shownText;
    bool _shown = false;
    float _elapsed = 0;
};

} // namespace Sources::UI
