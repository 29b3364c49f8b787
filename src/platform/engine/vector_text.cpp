#include "platform/engine/vector_text.h"

#include <cstdio>

namespace dogsim {

std::string toText(Vector3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return text;
}

}  // namespace dogsim
