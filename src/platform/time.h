// Frame and physics-step time and the global time scale.
#pragma once

namespace vetla::Time {

// Inside a fixed update this is the fixed step; elsewhere the scaled frame time.
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
// Game time at the start of the frame (or of the fixed step while one runs).
float time();
float timeScale();
void setTimeScale(float scale);
long frameCount();

}  // namespace vetla::Time
