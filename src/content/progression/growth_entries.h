#pragma once

namespace dogsim {

class Transform;

/// The daily incentives of the home screen: their managers and panels and
/// the column of entry buttons that opens them.
void buildGrowthEntries(Transform& canvas);

}  // namespace dogsim
