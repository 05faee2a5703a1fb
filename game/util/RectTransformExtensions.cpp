/*
 * Each setter replaces one component of a corner offset and passes the other back as it was.
 */
#include "game/util/RectTransformExtensions.h"

#include "engine/ui/RectTransform.h"

namespace Sources {

void RectTransformExtensions::SetLeft(engine::RectTransform* rt, float left) { rt->SetOffsetMin({left, rt->offsetMin().y}); }

// Offsets grow rightwards and upwards, so right and top insets are negated: 20 is stored as -20.
void RectTransformExtensions::SetRight(engine::RectTransform* rt, float right) { rt->SetOffsetMax({-right, rt->offsetMax().y}); }

void RectTransformExtensions::SetTop(engine::RectTransform* rt, float top) { rt->SetOffsetMax({rt->offsetMax().x, -top}); }

void RectTransformExtensions::SetBottom(engine::RectTransform* rt, float bottom) { rt->SetOffsetMin({rt->offsetMin().x, bottom}); }

} // namespace Sources
