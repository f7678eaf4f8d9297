// Test programs share this entry: message boxes are recorded, never shown,
// so a test that triggers one cannot block on a dialog.
#include <gtest/gtest.h>

#include "platform/message_box.h"

int main(int argc, char** argv) {
  SetMessageBoxesModal(false);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
