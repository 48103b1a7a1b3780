// Vibration on the desktop: counted, whether or not a pad can rumble.
#include <gtest/gtest.h>

#include "engine/platform/sdl/desktop_vibration.h"

namespace rb::test {
namespace {

TEST(DesktopVibrationTest, CountsWithoutAHapticDevice) {
    DesktopVibration v;
    v.init();
    v.vibrate(40);
    EXPECT_TRUE(v.initialised());
    EXPECT_EQ(v.count(), 1);
    EXPECT_EQ(v.lastMilliseconds(), 40);
}

}  // namespace
}  // namespace rb::test
