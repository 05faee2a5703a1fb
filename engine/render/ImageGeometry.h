#pragma once
// ImageGeometry: the triangles that show an Image, in its rectangle's own terms, so the renderer
// only has to map them onto the rectangle's screen corners (turned and scaled as they are).
//
//   Simple     the whole rectangle (with preserveAspect: the largest centred part of it with the
//              sprite's aspect ratio);
//   Sliced     nine pieces: the sprite's borders keep their size (one sprite pixel is one canvas
//              unit) and the middle stretches; without borders, as Simple;
//   Filled     the part given by the fill amount: a strip from the fill origin (Horizontal,
//              Vertical), or a pie swept from the origin's edge (Radial90 about a corner,
//              Radial180 about an edge's midpoint, Radial360 about the centre), clockwise on screen
//              when fillClockwise; with preserveAspect, inside the aspect-fitted part.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Image;

/// A triangle corner of an image: where it lies in the element's rectangle (fractions of its width
/// and height from the bottom-left corner) and where in the sprite (texture coordinates, bottom-left
/// origin).
struct ImagePoint {
    Vec2 rect;
    Vec2 uv;
};

/// Appends the image's triangles (three points each) to out. rectPixels: the rectangle's size on
/// screen; spritePixels: the sprite's size (zero without a sprite); border: the sprite's nine-slice
/// borders in sprite pixels (left, bottom, right, top); scaleFactor: screen pixels per canvas unit.
void ImageTriangles(const Image& image, Vec2 rectPixels, Vec2 spritePixels, Vec4 border, float scaleFactor,
                    std::vector<ImagePoint>& out);

} // namespace engine
