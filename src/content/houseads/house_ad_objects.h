#pragma once

namespace dogsim {

class Button;
class GameObject;
class Transform;

/// The buttons that show the house-ad views, made hidden under `parent`; the
/// view manager shows each once its view is ready.
struct HouseAdButtons {
  Button* fullscreen = nullptr;
  Button* upperBanner = nullptr;
  Button* lowerBanner = nullptr;
};
HouseAdButtons buildHouseAdButtons(Transform& parent);

/// The house-ad client with its default records and the view manager with
/// the canvas its views go on; both keep their objects across loads (a
/// later scene's copies remove themselves).
void buildHouseAdManagers(const HouseAdButtons& buttons);

/// The more-games panel under `canvas`, hidden: three promoted apps, the
/// featured apps' buttons and a close button.
GameObject& buildMoreGamesPanel(Transform& canvas);

}  // namespace dogsim
