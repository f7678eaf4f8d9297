// Moving a window, as the configuration window does when it is centred and
// dragged: the position reads back, and a scripted cursor stays on its screen
// pixel while the window moves beneath it (as a real pointer would), so a
// drag in a test script ends with the cursor where the drag put it.
#include <gtest/gtest.h>

#include "platform/window.h"
#include "support/gl_context.h"

namespace {

class WindowMoveGL : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(context_.ok()); }
  void TearDown() override { PlatformUseScriptedInput(false); }
  GLTestContext context_{256, 256};
};

TEST_F(WindowMoveGL, ScriptedCursorKeepsItsScreenPixelWhileTheWindowMoves) {
  PlatformUseScriptedInput(true);
  PlatformSetWindowPosition(100, 80);
  int wx, wy;
  PlatformGetWindowPosition(wx, wy);
  EXPECT_EQ(wx, 100);
  EXPECT_EQ(wy, 80);

  PlatformInjectCursor(60, 10);  // window pixel (60, 10)
  int cx, cy;
  PlatformGetCursor(cx, cy);
  EXPECT_EQ(cx, 160);
  EXPECT_EQ(cy, 90);

  // The drag rule: the window goes where the cursor sits at (128, 10).
  PlatformSetWindowPosition(cx - 128, cy - 10);
  PlatformGetWindowPosition(wx, wy);
  EXPECT_EQ(wx, 32);
  EXPECT_EQ(wy, 80);
  int afterX, afterY;
  PlatformGetCursor(afterX, afterY);
  EXPECT_EQ(afterX, 160) << "the cursor moved with the window";
  EXPECT_EQ(afterY, 90);

  // A second pass of the same drag finds the cursor at (128, 10) of the
  // window, so the window stays put.
  PlatformSetWindowPosition(afterX - 128, afterY - 10);
  PlatformGetWindowPosition(wx, wy);
  EXPECT_EQ(wx, 32);
  EXPECT_EQ(wy, 80);
}

TEST_F(WindowMoveGL, DesktopSizeIsTheScreensSize) {
  int width, height;
  PlatformDesktopSize(width, height);
  // Xvfb's one screen in the test runs; any real desktop is larger than the
  // configuration window.
  EXPECT_GE(width, 256);
  EXPECT_GE(height, 256);
}

}  // namespace
