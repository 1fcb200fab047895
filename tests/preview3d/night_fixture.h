#pragma once
// A stand lit at night for the tests: only the back board, on the base's top at z = 1.8,
// 14 cm square and 0.1 cm thick, its texture wood (white) but for black cut-out squares
// (given in 64ths of the board, drawn into 512 x 512 texels); the shade hidden; the LED raised or lowered to the board's middle height.

#include <vector>

#include "preview3d/night_render.h"
#include "preview_fixture.h"

struct TexelSquare {
  int x0, y0, x1, y1;  // 64ths x0..x1-1, y0..y1-1 of the board (y from the top) are cut away
};

struct NightFixture {
  PreviewFixture f{1, 800, 600};
  NightSettings room;
  static constexpr float kBoardZ = 1.8f, kDepth = 0.1f, kSide = 14.0f, kLedY = 7.0f;

  NightFixture() {
    f.p.front_board_shown = 0;
    f.p.back_board_shown = 1;
    f.p.shade_display = 0;
    f.p.board_depth = kDepth;
    f.p.board_pos_x[1] = 0;
    f.p.board_pos_y[1] = 0;
    f.p.board_pos_z[1] = kBoardZ;
    f.src.picture_width = 64;
    f.src.picture_height = 64;
    room.led_height = kLedY;
    room.wall_distance = 10;
  }
  // Builds the board with the given cut-outs (none: solid wood with a texture) or, with
  // plain, as a box without outlines.
  void Build(const std::vector<TexelSquare>& holes, bool plain = false) {
    OutlineList& l = f.outlines.lists[1];
    l.count = 0;
    if (!plain) {
      l.outlines[0] = MakeOutline({{0, 0}, {64, 0}, {64, 64}, {0, 64}}, true);
      l.count = 1;
      WriteTexture(f.src.board_texture[1], 512, 512, [&](int x, int y) {
        for (const TexelSquare& h : holes)
          if (x >= 8 * h.x0 && x < 8 * h.x1 && y >= 8 * h.y0 && y < 8 * h.y1) return 0u;
        return 0xFFFFFFu;
      });
    }
    RebuildStand(f.s, f.p, f.src, -1);
  }
  NightScene Scene() const { return MakeNightScene(f.s, f.p, room); }
  // An edge of the board's 64ths in the stand's axes (x from the left edge, y from the top).
  static float X(int texel) { return -kSide / 2 + kSide * texel / 64; }
  static float Y(int texel) { return kSide - kSide * texel / 64; }
};
