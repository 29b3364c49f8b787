#include "platform/engine/application.h"

#include "platform/engine/engine.h"

namespace dogsim {

const std::string& Application::productName() { return Engine::current().options().productName; }

const std::string& Application::identifier() { return Engine::current().options().applicationId; }

}  // namespace dogsim
