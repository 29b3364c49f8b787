#include "content/notifications/notification_content.h"

#include "content/art/icon_painter.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "services/notifications/notification_manager.h"

namespace dogsim {
namespace {

using P = IconPainter;

constexpr int kLargeIconSize = 192;

}  // namespace

void registerNotificationIcon(Resources& resources) {
  IconPainter p(kLargeIconSize);
  p.fill(P::Circle({0.5f, 0.5f}, 0.48f), Color::hex(0xFFA726));
  p.fill(P::Union(P::Capsule({0.27f, 0.28f}, {0.22f, 0.55f}, 0.1f),
                  P::Capsule({0.73f, 0.28f}, {0.78f, 0.55f}, 0.1f)),
         Color::hex(0x6D4C41));
  p.fill(P::Circle({0.5f, 0.55f}, 0.25f), Color::hex(0xFFE0B2));
  p.fill(P::Union(P::Circle({0.41f, 0.5f}, 0.035f), P::Circle({0.59f, 0.5f}, 0.035f)), Color::hex(0x2B211C));
  p.fill(P::Circle({0.5f, 0.63f}, 0.055f), Color::hex(0x2B211C));
  resources.add<Texture2D>(NotificationManager::LARGE_ICON_RESOURCE, p.finish("notification_large"));
}

void buildNotificationManagerObject() {
  GameObject::create("NotificationManager")->addComponent<NotificationManager>();
}

}  // namespace dogsim
