#pragma once
// Text: a text label laid out inside the element's rectangle.
//
// Designer fields (defaults in brackets), besides Graphic's: text [""] (UTF-8; "\n" breaks lines);
// font [""] the font's resource name, empty for the default font; fontSize [14] canvas units
// (PixelFontSize gives screen pixels); alignment [UpperLeft] where the text block sits in the
// rectangle: "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
// "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight".
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

template <class E>
struct EnumNames;
inline constexpr const char* kTextAnchorNames[] = {
    "UpperLeft", "UpperCenter", "UpperRight",
    "MiddleLeft", "MiddleCenter", "MiddleRight",
    "LowerLeft", "LowerCenter", "LowerRight",
};
/// The names data files use for the values.
template <>
struct EnumNames<TextAnchor> {
    static inline const char* const* names = kTextAnchorNames;
    static constexpr int count = 9;
};

class Text : public Graphic {
public:
    std::string text;
    std::string font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<Text>& f);

    /// The font size in screen pixels: fontSize × the canvas scale factor × the vertical scales of
    /// the element and its parents below the canvas (a label grows with its element).
    float PixelFontSize() const;
};

} // namespace engine
