#pragma once

namespace dogsim {

class GameSceneUI;
class Transform;

/// The home screen's overlay panels, each over a dim backdrop whose press
/// closes it as its close button does: the settings (music and sound,
/// rate, share), the coins-for-a-video offer, the not-enough-coins notice,
/// and the short notice that an early-closed video pays nothing.
namespace home_panels {

void buildSettingsPanel(Transform& canvas, GameSceneUI& ui);
void buildVideoPanel(Transform& canvas, GameSceneUI& ui);
void buildNoEnoughCoinPanel(Transform& canvas, GameSceneUI& ui);
void buildRewardNotice(Transform& canvas, GameSceneUI& ui);

}  // namespace home_panels
}  // namespace dogsim
