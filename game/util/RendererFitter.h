#pragma once
// RendererFitter: before its first frame, scales its sprite once so that it spans the
// ScreenRectangle: to its width (Width), its height (Height), within both (Minimum) or over both
// (Maximum). The scale is uniform in x and y and 0 in z. Needs a SpriteRenderer with a sprite
// on the same object; without one it logs an error and leaves the object as it is.
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace Sources {

class RendererFitter : public engine::Component {
public:
    enum class Type { Width, Height, Minimum, Maximum };

    static void Reflect(engine::Fields<RendererFitter>& f) { f("_type", &RendererFitter::_type); }

    void Start() override;

private:
    Type _type = Type::Width;
};

} // namespace Sources

namespace engine {
inline constexpr const char* kRendererFitterTypeNames[] = {"Width", "Height", "Minimum", "Maximum"};
template <>
struct EnumNames<Sources::RendererFitter::Type> {
    static inline const char* const* names = kRendererFitterTypeNames;
    static constexpr int count = 4;
};
} // namespace engine
