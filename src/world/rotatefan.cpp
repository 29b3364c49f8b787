/*
 * Turns the object by a fixed angle each Update, so the default 5 degrees make 300 a second at 60
 * frames.
 */
#include "world/rotatefan.h"

#include "platform/engine/transform.h"

namespace dogsim {

void Rotatefan::Update() { transform().rotate({0.0f, 0.0f, speed}, Space::Self); }

}  // namespace dogsim
