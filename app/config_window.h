// The configuration window's layout, in window pixels with y downwards.
//
// The window (app/config_window.cpp) tests the cursor against these boxes
// and draws its highlights over them; the content generator paints the
// artwork "tex\interface\init.jpg" with its boxes at the same places, so the
// two can never drift apart. RunConfigWindow itself is declared in
// app/startup.h.
#pragma once

#include <cstdint>

// A box covers the pixel columns x0..x1-1 and rows y0..y1-1; the cursor is
// inside when x0 < x < x1 and y0 < y < y1 (strict bounds, as the window
// tests them). Its highlight is the quad (x0, y0)-(x1, y1).
struct ConfigBox {
  int x0, y0, x1, y1;
  constexpr bool Contains(int x, int y) const { return x0 < x && x < x1 && y0 < y && y < y1; }
};

inline constexpr int kConfigWindowSize = 256;

// The strip along the top that drags the window (it stops at the close box).
inline constexpr ConfigBox kConfigTitleStrip{0, 0, 236, 20};
inline constexpr int kConfigTitleHeight = 20;
inline constexpr ConfigBox kConfigCloseBox{236, 2, 251, 17};
inline constexpr ConfigBox kConfigOkBox{197, 177, 245, 210};

// The four resolution rows, in resolutionIndex order. A row is hovered over
// 15 < x < 95; its highlight covers 16..96.
inline constexpr int kConfigResolutionRows = 4;
inline constexpr ConfigBox ConfigResolutionBox(int row) {
  return {16, 32 * (row + 1), 96, 32 * (row + 1) + 24};
}
inline constexpr ConfigBox ConfigResolutionHover(int row) {
  return {15, 32 * (row + 1), 95, 32 * (row + 1) + 24};
}
inline constexpr const char* kConfigResolutionLabels[kConfigResolutionRows] = {
    "800 x 600", "1024 x 768", "1280 x 960", "1280 x 720"};

// The colour-depth rows: 16 bits, then 32 bits.
inline constexpr ConfigBox ConfigDepthBox(int row) {
  return {142, 82 + 32 * row, 204, 106 + 32 * row};
}
inline constexpr const char* kConfigDepthLabels[2] = {"16 bit", "32 bit"};

inline constexpr ConfigBox kConfigCzechLabel{10, 190, 78, 227};
inline constexpr ConfigBox kConfigEnglishLabel{101, 190, 176, 227};
