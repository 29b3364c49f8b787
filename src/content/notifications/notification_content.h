#pragma once

namespace dogsim {

class Resources;

/// Paints the reminders' large icon, a dog's face, and registers it as the
/// picture "NotificationIcon/notification_large".
void registerNotificationIcon(Resources& resources);
/// The reminder manager's object, as the first scene holds it.
void buildNotificationManagerObject();

}  // namespace dogsim
