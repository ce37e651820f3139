// SPDX-License-Identifier: MIT
// The reading of libwayland's client log by the start-up benchmark: the
// stamps of both formats libwayland has printed, which commits are the
// program's window and its frames, and a log read in pieces as it is
// written.
#include "bench/wayland_log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

TEST(WaylandLogStamp, ReadsBothFormatsAndNothingElse) {
  const struct {
    std::string_view line;
    std::optional<std::uint32_t> stamp;
  } cases[] = {
      {"[3681090.517]  -> wl_surface@9.commit()", 3681090517u},
      // "%7u.%03u" pads a small count of milliseconds; "%10.3f" did too.
      {"[   1234.005] wl_callback@3.done(1)", 1234005u},
      {"[      0.000] wl_display@1.delete_id(3)", 0u},
      // The largest stamp: 2^32 - 1 microseconds.
      {"[4294967.295] wl_display@1.delete_id(3)", 4294967295u},
      {"qt.qpa.wayland: Wayland does not support QWindow::requestActivate()", std::nullopt},
      {"[3681090.51] wl_display@1.delete_id(3)", std::nullopt},
      {"[3681090.5170] wl_display@1.delete_id(3)", std::nullopt},
      {"[3681090517] wl_display@1.delete_id(3)", std::nullopt},
      {"[3681090.517]wl_display@1.delete_id(3)", std::nullopt},
      {"[3681x90.517] wl_display@1.delete_id(3)", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(WaylandLogStamp(c.line), c.stamp) << c.line;
}

// The start of a Qt window on sway 1.7: the initial commit, a configure
// without a size, a frame at the program's own size, then the configure
// with the tile's size and the frame at that size.
constexpr std::string_view kQtOnSway =
    R"log([1000.000]  -> wl_compositor@5.create_surface(new id wl_surface@9)
[1000.100]  -> xdg_wm_base@3.get_xdg_surface(new id xdg_surface@21, wl_surface@9)
[1000.200]  -> xdg_surface@21.get_toplevel(new id xdg_toplevel@22)
[1000.300]  -> xdg_toplevel@22.set_title("Bare window, (1)")
[1010.000]  -> wl_surface@9.commit()
[1012.000] xdg_toplevel@22.configure(0, 0, array[0])
[1012.100] xdg_surface@21.configure(2)
[1012.200]  -> xdg_surface@21.ack_configure(2)
[1020.000]  -> wl_surface@9.frame(new id wl_callback@26)
[1020.100]  -> wl_surface@9.attach(wl_buffer@29, 0, 0)
[1020.200]  -> wl_surface@9.damage_buffer(0, 0, 640, 480)
[1020.300]  -> wl_surface@9.commit()
[1021.000] xdg_toplevel@22.configure(1916, 1053, array[20])
[1021.100] xdg_surface@21.configure(5)
[1021.200]  -> xdg_surface@21.ack_configure(5)
[1030.000] wl_callback@26.done(14825034)
[1050.000]  -> wl_surface@9.attach(wl_buffer@33, 0, 0)
[1050.100]  -> wl_surface@9.commit()
)log";

struct Stamps {
  std::optional<std::uint32_t> windowAsked, firstFrame, sizedFrame, lastFrame;
};

Stamps Read(std::string_view log) {
  WaylandLog reader;
  reader.Feed(log);
  return {reader.windowAsked, reader.firstFrame, reader.sizedFrame, reader.lastFrame};
}

void ExpectStamps(const Stamps& seen, const Stamps& expected, std::string_view name) {
  EXPECT_EQ(seen.windowAsked, expected.windowAsked) << name;
  EXPECT_EQ(seen.firstFrame, expected.firstFrame) << name;
  EXPECT_EQ(seen.sizedFrame, expected.sizedFrame) << name;
  EXPECT_EQ(seen.lastFrame, expected.lastFrame) << name;
}

// The toplevel surface wl_surface@9 made and committed at 1010 ms, as the
// cases below start.
constexpr std::string_view kToplevel =
    R"log([1000.100]  -> xdg_wm_base@3.get_xdg_surface(new id xdg_surface@21, wl_surface@9)
[1000.200]  -> xdg_surface@21.get_toplevel(new id xdg_toplevel@22)
[1010.000]  -> wl_surface@9.commit()
)log";

TEST(WaylandLog, FindsTheWindowAndItsFrames) {
  const struct {
    std::string_view name;
    std::string_view before, after;  // the log before and after kToplevel
    Stamps expected;
  } cases[] = {
      {"a size in the first configure",
       "",
       R"log([1012.000] xdg_toplevel@22.configure(800, 600, array[4])
[1012.100] xdg_surface@21.configure(2)
[1012.200]  -> xdg_surface@21.ack_configure(2)
[1020.100]  -> wl_surface@9.attach(wl_buffer@29, 0, 0)
[1020.300]  -> wl_surface@9.commit()
)log",
       {1010000, 1020300, 1020300, 1020300}},
      // A commit without a new buffer, one that takes the buffer away, and
      // one acknowledging a configure that came before the sized one: none
      // is a frame for the size asked for.
      {"commits that are no sized frames",
       "",
       R"log([1012.000] xdg_toplevel@22.configure(0, 0, array[0])
[1012.100] xdg_surface@21.configure(2)
[1013.000] xdg_toplevel@22.configure(1916, 1053, array[20])
[1013.100] xdg_surface@21.configure(3)
[1014.000]  -> xdg_surface@21.ack_configure(2)
[1020.100]  -> wl_surface@9.attach(wl_buffer@29, 0, 0)
[1020.300]  -> wl_surface@9.commit()
[1030.000]  -> wl_surface@9.set_opaque_region(wl_region@26)
[1030.100]  -> wl_surface@9.commit()
[1040.000]  -> wl_surface@9.attach(nil, 0, 0)
[1040.100]  -> wl_surface@9.commit()
)log",
       {1010000, 1020300, std::nullopt, 1020300}},
      // Another surface's buffers (a cursor, a popup) and a configure for a
      // destroyed object, which libwayland marks as discarded.
      {"other surfaces and discarded events",
       R"log([1000.000]  -> wl_compositor@5.create_surface(new id wl_surface@8)
[1000.050]  -> wl_surface@8.attach(wl_buffer@7, 0, 0)
[1000.060]  -> wl_surface@8.commit()
)log",
       R"log([1010.300]  -> xdg_wm_base@3.get_xdg_surface(new id xdg_surface@31, wl_surface@30)
[1010.400]  -> xdg_surface@31.get_popup(new id xdg_popup@32, xdg_surface@21, xdg_positioner@33)
[1010.500]  -> wl_surface@30.commit()
[1012.000] xdg_toplevel@22.configure(0, 0, array[0])
[1012.050] discarded xdg_toplevel@22.configure(800, 600, array[4])
[1012.100] xdg_surface@21.configure(2)
[1012.200]  -> xdg_surface@21.ack_configure(2)
[1015.000] xdg_surface@31.configure(3)
[1015.100]  -> xdg_surface@31.ack_configure(3)
[1015.200]  -> wl_surface@30.attach(wl_buffer@34, 0, 0)
[1015.300]  -> wl_surface@30.commit()
[1020.100]  -> wl_surface@9.attach(wl_buffer@29, 0, 0)
[1020.300]  -> wl_surface@9.commit()
)log",
       {1010000, 1020300, std::nullopt, 1020300}},
      // A window that goes before it was drawn; its surface's id comes back
      // as a cursor's, whose buffer is no frame of a window.
      {"a destroyed window's id reused",
       "",
       R"log([1011.000]  -> xdg_toplevel@22.destroy()
[1011.100]  -> xdg_surface@21.destroy()
[1011.200]  -> wl_surface@9.destroy()
[1012.000]  -> wl_compositor@5.create_surface(new id wl_surface@9)
[1012.100]  -> wl_surface@9.attach(wl_buffer@29, 0, 0)
[1012.200]  -> wl_surface@9.commit()
)log",
       {1010000, std::nullopt, std::nullopt, std::nullopt}},
  };
  ExpectStamps(Read(kQtOnSway), {1010000, 1020300, 1050100, 1050100}, "Qt on sway");
  for (const auto& c : cases) {
    ExpectStamps(Read(std::string(c.before) + std::string(kToplevel) + std::string(c.after)),
                 c.expected, c.name);
  }
}

// The log is read while the program writes it, so a read may end anywhere,
// inside a line or between the two halves of a stamp; the program's own
// lines come between libwayland's.
TEST(WaylandLog, ReadInPiecesAsWhole) {
  std::string log(kQtOnSway);
  log.insert(log.find("[1020.000]"), "qt.qpa.wayland: a warning of the program's own\n");
  WaylandLog whole;
  whole.Feed(log);
  for (std::size_t piece = 1; piece <= 17; ++piece) {
    WaylandLog reader;
    for (std::size_t at = 0; at < log.size(); at += piece) {
      reader.Feed(std::string_view(log).substr(at, piece));
    }
    ExpectStamps({reader.windowAsked, reader.firstFrame, reader.sizedFrame, reader.lastFrame},
                 {1010000, 1020300, 1050100, 1050100}, "pieces of " + std::to_string(piece));
    EXPECT_EQ(reader.messages, whole.messages) << "pieces of " << piece;
  }
  EXPECT_EQ(whole.messages, 18);
}

}  // namespace
