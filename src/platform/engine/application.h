#pragma once

#include <string>

namespace dogsim {

/// What the running build is called: the product name (which edition of the
/// game this is) and the application id the stores know it by.
class Application {
 public:
  static const std::string& productName();
  static const std::string& identifier();
};

}  // namespace dogsim
