#include "shell/window_min_size.hpp"

#include <gtest/gtest.h>

using vudi::shell::Size;
using vudi::shell::fitted_min_size;

TEST(WindowMinSize, ShrinksToTheWorkAreaLessTheFrameOnlyWhereItMustFit) {
  struct Case { Size work; Size frame; Size fitted; };
  const Size configured{900, 600};
  const Case cases[] = {
      {{1920, 1053}, {0, 0}, {900, 600}},     // room enough: unchanged
      {{1920, 1053}, {4, 29}, {900, 600}},
      {{1024, 600}, {0, 0}, {900, 600}},      // just fits without a frame
      {{1024, 600}, {2, 25}, {900, 575}},     // the title bar would push the bottom off
      {{1024, 576}, {0, 0}, {900, 576}},      // a panel takes part of the height
      {{800, 480}, {10, 30}, {790, 450}},     // both directions
      {{640, 360}, {-5, -5}, {640, 360}},     // a nonsense negative frame counts as none
      {{20, 10}, {30, 30}, {1, 1}},           // never below one pixel
  };
  for (const auto& c : cases) {
    const Size got = fitted_min_size(configured, c.work, c.frame);
    EXPECT_EQ(got.width, c.fitted.width) << c.work.width << "x" << c.work.height;
    EXPECT_EQ(got.height, c.fitted.height) << c.work.width << "x" << c.work.height;
  }
  const Size none = fitted_min_size({0, 600}, {800, 480}, {0, 0});
  EXPECT_EQ(none.width, 0);
  EXPECT_EQ(none.height, 480);
}
