// SPDX-License-Identifier: MIT
// Reads the protocol log that libwayland writes to stderr when a client runs
// with WAYLAND_DEBUG=client, and finds in it when the program's window came:
// the first commit of a toplevel surface (the program asks for its window),
// the first buffer committed to it (its first frame) and the first buffer
// committed after it acknowledged a configure with a size: the frame for
// its tile, which a tiling compositor such as sway waits for before it
// shows the window there.
//
// Only requests are timed. libwayland prints a request as it sends it, but
// an event only when the thread that owns its queue dispatches it, which may
// be long after it came. The events are read for what they say.
//
// Each line starts with the time it was printed: CLOCK_REALTIME in
// microseconds, cut to 32 bits, printed as milliseconds with three decimals
// ("[3681090.517]", or padded, "[   1234.005]").
#ifndef DORVELIK_BENCH_WAYLAND_LOG_H_
#define DORVELIK_BENCH_WAYLAND_LOG_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The stamp at the start of a log line, in microseconds modulo 2^32; nothing
// for a line that is not a protocol message.
std::optional<std::uint32_t> WaylandLogStamp(std::string_view line);

class WaylandLog {
 public:
  // The next piece of the log, as it was read; a line may be cut anywhere.
  void Feed(std::string_view text);

  // Stamps as WaylandLogStamp gives them.
  std::optional<std::uint32_t> windowAsked, firstFrame, sizedFrame, lastFrame;
  // Protocol messages read so far, requests and events.
  long messages = 0;

 private:
  struct Surface {
    bool toplevel = false;
    bool bufferAttached = false;  // since the last commit
    bool offeredSize = false;     // by the last toplevel configure
    bool ackedSize = false;       // the last configure acknowledged had one
    std::map<std::uint32_t, bool> sizeBySerial;
  };

  void Line(std::string_view line);
  void Request(std::uint32_t stamp, std::string_view interface, std::uint32_t id,
               std::string_view message, std::string_view arguments);
  void Event(std::string_view interface, std::uint32_t id, std::string_view message,
             std::string_view arguments);
  Surface* SurfaceOfRole(const std::map<std::uint32_t, std::uint32_t>& roles, std::uint32_t id);

  std::string partial_;
  std::map<std::uint32_t, Surface> surfaces_;           // by wl_surface id
  std::map<std::uint32_t, std::uint32_t> xdgSurfaces_;  // xdg_surface -> wl_surface
  std::map<std::uint32_t, std::uint32_t> toplevels_;    // xdg_toplevel -> wl_surface
};

#endif  // DORVELIK_BENCH_WAYLAND_LOG_H_
