/*
 * Turns an Image into triangles whose corners carry a place in the rectangle and a matching place
 * in the sprite, both as fractions. ImageTriangles picks the path: nine quads for a sliced image,
 * otherwise one Area, narrowed to the sprite's aspect if asked, that is drawn whole or cut by the
 * fill amount. Area ties the two coordinate systems together, so cutting a shape in area fractions
 * crops the sprite instead of squeezing it. Nothing is kept between calls, and points are only
 * appended to out.
 */
#include "engine/render/ImageGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"

namespace engine {

namespace {

/// A part of the rectangle (fractions) and the part of the sprite shown on it.
struct Area {
    Vec2 min{0}, max{1};
    Vec2 uvMin{0}, uvMax{1};
    ImagePoint At(Vec2 f) const {  // f: fractions of this area
        return ImagePoint{min + (max - min) * f, uvMin + (uvMax - uvMin) * f};
    }
};

// from and to are fractions of the area, not of the rectangle. The two triangles share the
// diagonal a to c.
void AddQuad(const Area& area, Vec2 from, Vec2 to, std::vector<ImagePoint>& out) {
    ImagePoint a = area.At(from), b = area.At(Vec2(from.x, to.y)), c = area.At(to), d = area.At(Vec2(to.x, from.y));
    out.insert(out.end(), {a, b, c, a, c, d});
}

/// The largest centred part of the rectangle with the sprite's aspect ratio.
Area FitAspect(Vec2 rectPixels, Vec2 spritePixels) {
    Area area;
    // Without a usable size there is no aspect ratio to divide by, so the whole rectangle is kept.
    if (rectPixels.x <= 0 || rectPixels.y <= 0 || spritePixels.x <= 0 || spritePixels.y <= 0) return area;
    float rectAspect = rectPixels.x / rectPixels.y, spriteAspect = spritePixels.x / spritePixels.y;
    if (rectAspect > spriteAspect) {
        // A 200 × 100 rectangle has aspect 2; a square sprite has 1, so w is 0.5 and the area runs
        // from x 0.25 to 0.75.
        float w = spriteAspect / rectAspect;
        area.min.x = 0.5f - w / 2;
        area.max.x = 0.5f + w / 2;
    } else {
        float h = rectAspect / spriteAspect;
        area.min.y = 0.5f - h / 2;
        area.max.y = 0.5f + h / 2;
    }
    return area;
}

/// Splits one axis into border, middle, border: the cut positions on the rectangle and the sprite.
void SliceAxis(float rectPixels, float spritePixels, float low, float high, float scaleFactor, float cuts[4], float uvCuts[4]) {
    // Borders of 10 at scale 2 on a 100 pixel side take 20 pixels each, giving cuts 0, 0.2, 0.8,
    // 1; on a 40 pixel sprite the texture cuts are 0, 0.25, 0.75, 1.
    float lowPx = low * scaleFactor, highPx = high * scaleFactor;
    if (lowPx + highPx > rectPixels && lowPx + highPx > 0) {  // borders wider than the rectangle shrink together
        // On a 30 pixel side those 40 pixels of border shrink by 0.75 to 15 each, and the middle
        // gets no width. The texture cuts stay put, so the borders are squeezed, not cropped.
        float shrink = rectPixels / (lowPx + highPx);
        lowPx *= shrink;
        highPx *= shrink;
    }
    // Keeps the divisions below defined for a rectangle of zero size.
    float size = std::max(rectPixels, 1e-6f);
    cuts[0] = 0, cuts[1] = lowPx / size, cuts[2] = 1 - highPx / size, cuts[3] = 1;
    uvCuts[0] = 0, uvCuts[1] = low / spritePixels, uvCuts[2] = 1 - high / spritePixels, uvCuts[3] = 1;
}

void AddSliced(Vec2 rectPixels, Vec2 spritePixels, Vec4 border, float scaleFactor, std::vector<ImagePoint>& out) {
    float xs[4], us[4], ys[4], vs[4];
    SliceAxis(rectPixels.x, spritePixels.x, border.x, border.z, scaleFactor, xs, us);
    SliceAxis(rectPixels.y, spritePixels.y, border.y, border.w, scaleFactor, ys, vs);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Area piece{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}};
            AddQuad(piece, Vec2(0), Vec2(1), out);
        }
}

/// Where a ray from centre at angle (radians) leaves the unit square.
Vec2 Exit(Vec2 centre, float angle) {
    // The ray leaves through whichever side it reaches first, hence the smallest t. From the
    // centre at 45 degrees both axes give t of about 0.707, which lands on the corner (1, 1).
    Vec2 dir(std::cos(angle), std::sin(angle));
    float t = 1e9f;
    for (int axis = 0; axis < 2; ++axis) {
        // The tolerance matters for rays along a side: the cosine of 90 degrees comes out as a
        // tiny negative float, and from corner (0, 0) it would give t = 0 and collapse the
        // triangle.
        if (dir[axis] > 1e-7f) t = std::min(t, (1 - centre[axis]) / dir[axis]);
        if (dir[axis] < -1e-7f) t = std::min(t, -centre[axis] / dir[axis]);
    }
    return centre + dir * t;
}

void AddRadial(const Area& area, FillMethod method, int origin, float amount, bool clockwise, std::vector<ImagePoint>& out) {
    // Wraps any origin into 0 to 3, negative ones too: -1 becomes 3 and 5 becomes 1.
    origin = ((origin % 4) + 4) % 4;
    Vec2 centre(0.5f);
    float start = 0, sweep = 0;  // degrees; clockwise on screen is a falling angle
    if (method == FillMethod::Radial90) {
        const Vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        centre = corners[origin];
        // Origin 0 is the bottom-left corner: the pie starts pointing up (90) and falls to the
        // right (0). Each further origin turns the start by a quarter.
        start = 90.0f - 90.0f * static_cast<float>(origin);
        sweep = -90;
    } else if (method == FillMethod::Radial180) {
        const Vec2 edges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        centre = edges[origin];
        start = 180.0f - 90.0f * static_cast<float>(origin);
        sweep = -180;
    } else {
        // Origins 0 to 3 start at the bottom, right, top and left.
        start = -90.0f + 90.0f * static_cast<float>(origin);
        sweep = -360;
    }
    if (!clockwise) {
        // The pie grows the other way round: from the far end of the sweep (the same start
        // direction for a full circle).
        if (method != FillMethod::Radial360) start += sweep;
        sweep = -sweep;
    }
    float end = start + sweep * amount;
    std::vector<float> angles{start};
    // The pie's outline bends at the rectangle's corners, so each corner inside the sweep needs
    // its own point; otherwise a triangle would cut across it. A corner that is the centre itself
    // has no direction.
    for (Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        if (corner == centre) continue;
        float a = std::atan2(corner.y - centre.y, corner.x - centre.x) * Rad2Deg;
        // atan2 answers within -180 to 180, while a sweep can run further, as from -90 to -450.
        // Whole turns bring a corner at 45 to -315, inside that range.
        for (float k = -2; k <= 2; ++k) {
            float shifted = a + 360 * k;
            // Negative only strictly between start and end, so a corner lying exactly on either is
            // not added twice.
            if ((shifted - start) * (shifted - end) < 0) angles.push_back(shifted);
        }
    }
    angles.push_back(end);
    // Sorted along the sweep, neighbours bound one triangle each. Radial360 from the bottom,
    // clockwise at 0.5, gives -90, -135, -225, -270: three triangles covering the left half.
    std::sort(angles.begin(), angles.end(), [&](float a, float b) { return sweep < 0 ? a > b : a < b; });
    ImagePoint middle = area.At(centre);
    for (size_t i = 0; i + 1 < angles.size(); ++i)
        out.insert(out.end(), {middle, area.At(Exit(centre, angles[i] * Deg2Rad)), area.At(Exit(centre, angles[i + 1] * Deg2Rad))});
}

void AddFilled(const Image& image, const Area& area, std::vector<ImagePoint>& out) {
    float amount = image.fillAmount();
    if (amount <= 0) return;
    switch (image.fillMethod) {
    case FillMethod::Horizontal:
        // Origin 1 fills from the right, other values from the left: an amount of 0.25 shows x
        // from 0.75 to 1.
        if (image.fillOrigin == 1) AddQuad(area, Vec2(1 - amount, 0), Vec2(1, 1), out);
        else AddQuad(area, Vec2(0, 0), Vec2(amount, 1), out);
        break;
    case FillMethod::Vertical:
        if (image.fillOrigin == 1) AddQuad(area, Vec2(0, 1 - amount), Vec2(1, 1), out);
        else AddQuad(area, Vec2(0, 0), Vec2(1, amount), out);
        break;
    default: AddRadial(area, image.fillMethod, image.fillOrigin, amount, image.fillClockwise, out); break;
    }
}

} // namespace

void ImageTriangles(const Image& image, Vec2 rectPixels, Vec2 spritePixels, Vec4 border, float scaleFactor,
                    std::vector<ImagePoint>& out) {
    bool hasSprite = spritePixels.x > 0 && spritePixels.y > 0;
    // Slicing comes before the aspect fit, so preserveAspect has no effect on a sliced image that
    // has borders.
    if (image.imageType == ImageType::Sliced && hasSprite && border != Vec4(0)) {
        AddSliced(rectPixels, spritePixels, border, scaleFactor, out);
        return;
    }
    Area area = image.preserveAspect && hasSprite ? FitAspect(rectPixels, spritePixels) : Area{};
    if (image.imageType == ImageType::Filled) AddFilled(image, area, out);
    else AddQuad(area, Vec2(0), Vec2(1), out);
}

} // namespace engine
