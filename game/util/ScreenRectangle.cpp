/*
 * Measures the rectangle on first use and keeps it in one static instance that the accessors read
 * through Get().
 */
#include "game/util/ScreenRectangle.h"

#include "engine/app/Application.h"
#include "engine/app/Random.h"

namespace Sources {

std::unique_ptr<ScreenRectangle> ScreenRectangle::_rectangle;

ScreenRectangle::ScreenRectangle() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // A 1080 × 1920 screen gives 0.5625, hence a height of 20.48 / 0.5625 = 36.41 and y from about
    // -18.2 to 18.2. The fallback avoids dividing by zero.
    _ratio = w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : static_cast<float>(TARGET_WIDTH) / TARGET_HEIGHT;
    // _width already holds its in-class value, since member initializers run before this body.
    _height = _width / _ratio;
    _halfHeight = _height * 0.5f;
    _yMax = _height * 0.5f;
    _yMin = _height * -0.5f;
}

const ScreenRectangle& ScreenRectangle::Get() {
    if (!_rectangle) _rectangle.reset(new ScreenRectangle());
    return *_rectangle;
}

float ScreenRectangle::GetRandomX(float offset) { return engine::Random::Range(xMin() + offset, xMax() - offset); }

float ScreenRectangle::GetRandomY(float offset) { return engine::Random::Range(yMin() + offset, yMax() - offset); }

void ScreenRectangle::ResetStatics() { _rectangle.reset(); }

} // namespace Sources
