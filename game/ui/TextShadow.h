#pragma once
// TextShadow: gives a text label a dark outline and a drop shadow. The label's own text becomes
// the shadow: it is drawn in the label's colour (a dark one) at the label's place. Children created
// with the component draw the same text over it: four copies in the label's colour `_outline`
// canvas units from the face along the diagonals (none when 0), then the face in `_faceColor`, `_offset` canvas
// units up and to the left of the shadow. Whatever sets the label's text, font, size, alignment,
// opacity or switches it on and off is followed by the copies within the frame, so translations,
// counters and prompts keep working on the label itself.
//
// Designer fields (defaults in brackets): _faceColor [white]; _offset [(4, 6)] canvas units, the
// shadow's drop to the right and down; _outline [3] canvas units.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/ReflectionFwd.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"

namespace Sources::UI {

class TextShadow : public engine::Component {
public:
    static void Reflect(engine::Fields<TextShadow>& f);

    /// The label drawn over the outline and the shadow.
    engine::Text* Face() const { return _copies.empty() ? nullptr : _copies.back().Get(); }

    /// Creates the outline and the face as children of the label.
    void OnCreate() override;
    /// Copies the label's text and looks onto the outline and the face.
    void PostUpdate() override;

private:
    engine::Text* AddCopy(const char* name, engine::Vec2 offset);

    engine::Color _faceColor{1, 1, 1, 1};
    engine::Vec2 _offset{4, 6};
    float _outline = 3;
    engine::Ref<engine::Text> _label;
    std::vector<engine::Ref<engine::Text>> _copies;  // the outline, then the face
};

} // namespace Sources::UI
