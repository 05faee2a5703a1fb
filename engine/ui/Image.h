#pragma once
// Image: a sprite (or a plain colour) drawn over the element's rectangle.
//
// Designer fields (defaults in brackets), besides Graphic's: sprite [""] the sprite's resource
// name, empty for a plain rectangle of the colour; imageType [Simple]: "Simple" stretches the sprite
// over the rectangle, "Sliced" keeps the sprite's borders unstretched (nine-slice), "Filled" shows
// the part given by fillAmount [1] in [0, 1] along fillMethod [Horizontal] ("Horizontal", "Vertical",
// "Radial90", "Radial180", "Radial360") from fillOrigin [0] (Horizontal: 0 left, 1 right;
// Vertical: 0 bottom, 1 top; Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right;
// Radial180: 0 bottom, 1 left, 2 top, 3 right; Radial360: 0 bottom, 1 right, 2 top, 3 left),
// turning clockwise when fillClockwise [true]; preserveAspect [false] fits the sprite inside the
// rectangle at its own aspect ratio instead of stretching it.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

template <class E>
struct EnumNames;
inline constexpr const char* kImageTypeNames[] = {"Simple", "Sliced", "Filled"};
inline constexpr const char* kFillMethodNames[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
/// The names data files use for the values.
template <>
struct EnumNames<ImageType> {
    static inline const char* const* names = kImageTypeNames;
    static constexpr int count = 3;
};
/// The names data files use for the values.
template <>
struct EnumNames<FillMethod> {
    static inline const char* const* names = kFillMethodNames;
    static constexpr int count = 5;
};

class Image : public Graphic {
public:
    std::string sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<Image>& f);

    /// The shown fraction of a filled image, in [0, 1] (a value outside read from a file is
    /// clamped here).
    float fillAmount() const;
    /// Sets the shown fraction, clamped to [0, 1].
    void SetFillAmount(float amount);

private:
    float _fillAmount = 1;
};

} // namespace engine
