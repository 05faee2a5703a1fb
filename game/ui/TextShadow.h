#pragma once
// TextShadow: gives a text label a dark outline and a drop shadow. The label's own text becomes
// the shadow: it is drawn in the label's colour (a dark one) at the label's place. A child created
// with the component draws the same text over it, `_offset` canvas units up and to the left of the
// shadow: the face in `_faceColor`, outlined `_outline` canvas units wide (none when 0) in the
// label's colour. Whatever sets the label's text, font, size, alignment, colour, opacity or switches
// it on and off is followed by the face within the frame, so translations, counters and prompts
// keep working on the label itself.
//
// Designer fields (defaults in brackets): _faceColor [white]; _offset [(4, 6)] canvas units, the
// shadow's drop to the right and down; _outline [3] canvas units.
#include "engine/core/Ref.h"
#include "engine/data/ReflectionFwd.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"

namespace Sources::UI {

class TextShadow : public engine::Component {
public:
    static void Reflect(engine::Fields<TextShadow>& f);

    /// The outlined label drawn over the shadow.
    engine::Text* Face() const { return _face.Get(); }

    /// Creates the face as a child of the label.
    void OnCreate() override;
    /// Copies the label's text and looks onto the face.
    void PostUpdate() override;

private:
    engine::Color _faceColor{1, 1, 1, 1};
    engine::Vec2 _offset{4, 6};
    float _outline = 3;
    engine::Ref<engine::Text> _label;
    engine::Ref<engine::Text> _face;
};

} // namespace Sources::UI
