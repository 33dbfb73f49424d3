#pragma once
// The small window's rounded card where the desktop has no compositor: the window's shape
// is cut row by row, each row inset by the corner's circle.
#include <vector>

namespace vudi::shell {

// How many pixels each of the rows is inset on the left and on the right.
std::vector<int> rounded_row_insets(int width, int height, double radius);

}  // namespace vudi::shell
