#pragma once

namespace dogsim {

class GameObject;

/// The width of a list row of the incentive panels, reference pixels.
inline constexpr float kGrowthListWidth = 1304.0f;
/// Where the summary strip of a list panel sits: its centre above the bottom edge.
inline constexpr float kGrowthSummaryY = 36.0f;

/// The frame shared by the list panels: a dimming "Overlay" button, the
/// "PanelBody" card with the title, a "CloseButton" and a scrolling
/// "Content" list, leaving a strip along the bottom for a summary. Returns
/// the body.
GameObject& buildGrowthListPanel(GameObject& root, const char* title);
/// A list row's card at the list's width; returns the row.
GameObject& buildGrowthListRow(GameObject& row);

}  // namespace dogsim
