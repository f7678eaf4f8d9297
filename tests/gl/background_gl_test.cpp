// The background layers: drawn in one pass with two texture units, they must
// give the same picture as drawn layer by layer.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "app/background.h"
#include "app/game_state.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "assets/textures.h"
#include "platform/files.h"
#include "support/gl_context.h"

namespace {

// Clears to a mid grey and draws the four layers at one scroll value, the second and fourth
// offsets half the first and third (scroll 0.37 gives 0.37, 0.185, -0.37, -0.185), then reads the
// picture back so two drawings can be compared byte by byte.
std::vector<uint8_t> DrawLayers(const GLTestContext& context, float scroll) {
  glClearColor(0.15f, 0.15f, 0.15f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ResizeView(context.width(), context.height());
  DrawBackgroundLayers(scroll, scroll / 2, -scroll, -scroll / 2);
  return context.ReadPixels();
}

TEST(BackgroundGL, OnePassGivesTheSamePictureAsTwo) {
  GLTestContext context(320, 240);
  ASSERT_TRUE(context.ok());
  SetGameRoot(HALVORA_GAME_DIR);
  ReadTexture("tex\\pozadi.jpg", sharedTextures.nebula, GL_LINEAR, GL_LINEAR);
  ReadTexture("tex\\background.jpg", sharedTextures.starfield, GL_LINEAR, GL_LINEAR);
  ASSERT_NE(sharedTextures.nebula, 0u);
  ASSERT_NE(sharedTextures.starfield, 0u);

  for (uint8_t state : {kMainMenu, kPlaying}) {
    menuState = state;
    for (float scroll : {0.0f, 0.37f, 5.9f}) {
      // Freed layers force the layer-by-layer path, which the assert after the drawing checks;
      // InitBackgroundLayers then switches to the one-pass path for the second drawing.
      FreeBackgroundLayers();
      std::vector<uint8_t> twoPasses = DrawLayers(context, scroll);
      ASSERT_FALSE(BackgroundInOnePass());
      InitBackgroundLayers();
      ASSERT_TRUE(BackgroundInOnePass()) << "software OpenGL offers two texture units";
      std::vector<uint8_t> onePass = DrawLayers(context, scroll);
      ASSERT_EQ(twoPasses.size(), onePass.size());
      // worst is the largest difference in any colour byte; lit counts bytes above 60, so two
      // blank pictures cannot pass.
      int worst = 0;
      long lit = 0;
      for (size_t i = 0; i < onePass.size(); ++i) {
        worst = std::max(worst, std::abs(int(onePass[i]) - int(twoPasses[i])));
        lit += onePass[i] > 60;
      }
      // Rounding of the pre-dimmed texels and of the colour: a few levels at most.
      EXPECT_LE(worst, 3) << "menuState " << int(state) << " scroll " << scroll;
      EXPECT_GT(lit, long(onePass.size() / 20)) << "the layers drew nothing";
    }
  }
  // Leaves the layers freed and the menu state back at the logo transition for the tests that
  // follow.
  FreeBackgroundLayers();
  menuState = kLogoTransition;
}

}  // namespace
