// TEMPORARY: minimal bodies so the tree links; replaced by the tween module.
#include "engine/math/Tween.h"
namespace engine {
void TweenManager::Advance(float, float) {}
int TweenManager::KillTarget(const Object*, bool) { return 0; }
} // namespace engine
