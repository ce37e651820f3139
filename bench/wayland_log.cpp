// SPDX-License-Identifier: MIT
#include "bench/wayland_log.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <vector>

namespace {

// A decimal number that takes the whole of `text`.
std::optional<std::uint64_t> Number(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Refuses empty text, a sign, an out-of-range value, or trailing characters: for "12a",
  // from_chars stops at 'a', so end falls short of the text's end.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

// Splits on ", " only, so "wl_surface@9, 0, 0" gives three pieces and empty text gives none; the
// last piece is whatever follows the final separator.
std::vector<std::string_view> Arguments(std::string_view text) {
  std::vector<std::string_view> arguments;
  while (!text.empty()) {
    const auto comma = text.find(", ");
    arguments.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 2);
  }
  return arguments;
}

// The id an object argument names ("wl_surface@9", "new id xdg_surface@21"),
// 0 for nil or anything else.
std::uint32_t ObjectId(std::string_view argument) {
  // Uses rfind so that in "new id xdg_surface@21" only "21" is parsed; "nil" has no '@' and gives
  // 0.
  const auto at = argument.rfind('@');
  if (at == std::string_view::npos) return 0;
  return static_cast<std::uint32_t>(Number(argument.substr(at + 1)).value_or(0));
}

}  // namespace

std::optional<std::uint32_t> WaylandLogStamp(std::string_view line) {
  if (line.empty() || line[0] != '[') return {};
  const auto close = line.find("] ");
  if (close == std::string_view::npos) return {};
  std::string_view stamp = line.substr(1, close - 1);
  // For a stamp of only spaces, find_first_not_of gives npos; the min keeps remove_prefix in
  // range, and the empty stamp is then refused below.
  stamp.remove_prefix(std::min(stamp.find_first_not_of(' '), stamp.size()));
  const auto point = stamp.find('.');
  // Exactly three decimals are required: "1234.005" has the point at 4 and size 8, so 8 - 4 = 4,
  // and it gives 1234 * 1000 + 5 = 1234005.
  if (point == std::string_view::npos || stamp.size() - point != 4) return {};
  const auto milliseconds = Number(stamp.substr(0, point));
  const auto micro = Number(stamp.substr(point + 1));
  if (!milliseconds || !micro) return {};
  // The multiplication and cast wrap the value modulo 2^32.
  return static_cast<std::uint32_t>(*milliseconds * 1000 + *micro);
}

// Complete lines go to Line. An unterminated tail waits in partial_ until a later piece brings its
// newline. With nothing pending, the line is a view into text and is not copied.
void WaylandLog::Feed(std::string_view text) {
  while (!text.empty()) {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) {
      partial_.append(text);
      return;
    }
    if (partial_.empty()) {
      Line(text.substr(0, end));
    } else {
      partial_.append(text.substr(0, end));
      Line(partial_);
      // Cleared only after Line returns, because the line Line reads is a view into partial_.
      partial_.clear();
    }
    text.remove_prefix(end + 1);
  }
}

void WaylandLog::Line(std::string_view line) {
  const auto stamp = WaylandLogStamp(line);
  if (!stamp) return;  // the program's own output
  // find cannot give npos here, because WaylandLogStamp already found "] ".
  line.remove_prefix(line.find("] ") + 2);
  // An event for an object the client has already destroyed.
  constexpr std::string_view kDiscarded = "discarded ", kRequest = " -> ";
  // "discarded " comes before the " -> " mark, so it is checked first.
  const bool discarded = line.starts_with(kDiscarded);
  if (discarded) line.remove_prefix(kDiscarded.size());
  const bool request = line.starts_with(kRequest);
  if (request) line.remove_prefix(kRequest.size());
  const auto at = line.find('@');
  const auto dot = line.find('.', at);
  const auto open = line.find('(', dot);
  if (at == std::string_view::npos || dot == std::string_view::npos ||
      open == std::string_view::npos || !line.ends_with(')')) {
    return;
  }
  const auto id = Number(line.substr(at + 1, dot - at - 1));
  if (!id) return;
  // Counts discarded messages too, but only those that parsed.
  ++messages;
  if (discarded) return;
  const std::string_view interface = line.substr(0, at);
  const std::string_view message = line.substr(dot + 1, open - dot - 1);
  // Skips the '(' and drops the final ')'.
  const std::string_view arguments = line.substr(open + 1, line.size() - open - 2);
  const auto object = static_cast<std::uint32_t>(*id);
  if (request) {
    Request(*stamp, interface, object, message, arguments);
  } else {
    Event(interface, object, message, arguments);
  }
}

// Two lookups, role id to wl_surface id and then to its Surface; null when either is unknown.
WaylandLog::Surface* WaylandLog::SurfaceOfRole(const std::map<std::uint32_t, std::uint32_t>& roles,
                                               std::uint32_t id) {
  const auto role = roles.find(id);
  if (role == roles.end()) return nullptr;
  const auto surface = surfaces_.find(role->second);
  return surface == surfaces_.end() ? nullptr : &surface->second;
}

void WaylandLog::Request(std::uint32_t stamp, std::string_view interface, std::uint32_t id,
                         std::string_view message, std::string_view arguments) {
  const auto args = Arguments(arguments);
  if (interface == "wl_surface") {
    if (message == "destroy") {
      surfaces_.erase(id);
      return;
    }
    // operator[] creates a default Surface for an id seen for the first time.
    Surface& surface = surfaces_[id];
    if (message == "attach" && !args.empty()) {
      // A nil attach gives id 0 and so clears the flag.
      surface.bufferAttached = ObjectId(args[0]) != 0;
    } else if (message == "commit") {
      // windowAsked takes the first commit of a toplevel even without a buffer; firstFrame needs
      // one.
      if (surface.toplevel && !windowAsked) windowAsked = stamp;
      if (surface.toplevel && surface.bufferAttached) {
        if (!firstFrame) firstFrame = stamp;
        if (surface.ackedSize && !sizedFrame) sizedFrame = stamp;
        lastFrame = stamp;
      }
      // Reset after every commit, so a later commit counts as a frame only if it attaches a buffer
      // again.
      surface.bufferAttached = false;
    }
  } else if (interface == "xdg_wm_base" && message == "get_xdg_surface" && args.size() == 2) {
    // The first argument is the new xdg_surface and the second is its wl_surface.
    xdgSurfaces_[ObjectId(args[0])] = ObjectId(args[1]);
  } else if (interface == "xdg_surface") {
    if (message == "destroy") {
      xdgSurfaces_.erase(id);
    } else if (message == "get_toplevel" && args.size() == 1) {
      const auto surface = xdgSurfaces_.find(id);
      if (surface == xdgSurfaces_.end()) return;
      toplevels_[ObjectId(args[0])] = surface->second;
      surfaces_[surface->second].toplevel = true;
    } else if (message == "ack_configure" && args.size() == 1) {
      Surface* surface = SurfaceOfRole(xdgSurfaces_, id);
      const auto serial = Number(args[0]);
      if (!surface || !serial) return;
      // An acknowledged serial with no recorded configure counts as unsized.
      const auto sized = surface->sizeBySerial.find(static_cast<std::uint32_t>(*serial));
      if (sized == surface->sizeBySerial.end()) {
        surface->ackedSize = false;
        return;
      }
      surface->ackedSize = sized->second;
      // This configure and those before it are answered.
      surface->sizeBySerial.erase(surface->sizeBySerial.begin(), std::next(sized));
    }
  } else if (interface == "xdg_toplevel" && message == "destroy") {
    toplevels_.erase(id);
  }
}

void WaylandLog::Event(std::string_view interface, std::uint32_t id, std::string_view message,
                       std::string_view arguments) {
  if (message != "configure") return;
  const auto args = Arguments(arguments);
  if (interface == "xdg_toplevel" && args.size() == 3) {
    if (Surface* surface = SurfaceOfRole(toplevels_, id)) {
      // Width and height must both be positive; 0 for either leaves the size unoffered.
      surface->offeredSize = Number(args[0]).value_or(0) > 0 && Number(args[1]).value_or(0) > 0;
    }
  } else if (interface == "xdg_surface" && args.size() == 1) {
    Surface* surface = SurfaceOfRole(xdgSurfaces_, id);
    const auto serial = Number(args[0]);
    if (surface && serial) {
      // Stores the size the last toplevel configure offered, keyed by this configure's serial, for
      // ack_configure to look up.
      surface->sizeBySerial[static_cast<std::uint32_t>(*serial)] = surface->offeredSize;
    }
  }
}
