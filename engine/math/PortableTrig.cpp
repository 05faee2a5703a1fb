// The single-precision trigonometric functions of the C library, for every caller in the program
// (ours, glm's, Bullet's): each is the double-precision function rounded to float. C libraries
// compute these float functions each in their own way and differ in the last bit now and then
// (glibc and the browser build's musl do), and a bit is enough for a run to go another way; the
// double-precision functions agree far below a float's precision, so rounded to float they give the
// same result everywhere. The same seed and input then give the same run in every build.
#include <cmath>

extern "C" {

float sinf(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float cosf(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
void sincosf(float x, float* sine, float* cosine) {
    *sine = sinf(x);
    *cosine = cosf(x);
}
float tanf(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
float asinf(float x) { return static_cast<float>(std::asin(static_cast<double>(x))); }
float acosf(float x) { return static_cast<float>(std::acos(static_cast<double>(x))); }
float atanf(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }
float atan2f(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }

}
