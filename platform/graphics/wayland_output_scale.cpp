// SPDX-License-Identifier: MIT
#include "platform/graphics/wayland_output_scale.h"

#include <wayland-client.h>

#include <QScreen>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

struct BoundOutput {
  WaylandOutput output;
  wl_output* proxy = nullptr;
  std::uint32_t version = 0;
};

using BoundOutputs = std::vector<std::unique_ptr<BoundOutput>>;

void OnGeometry(void* data, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                std::int32_t, const char*, const char*, std::int32_t transform) {
  static_cast<BoundOutput*>(data)->output.transform = transform;
}
void OnMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
            std::int32_t) {
  if (flags & WL_OUTPUT_MODE_CURRENT)
    static_cast<BoundOutput*>(data)->output.mode = {width, height};
}
void OnDone(void*, wl_output*) {}
void OnScale(void* data, wl_output*, std::int32_t factor) {
  static_cast<BoundOutput*>(data)->output.bufferScale = factor;
}
void OnName(void* data, wl_output*, const char* name) {
  static_cast<BoundOutput*>(data)->output.name = name ? name : "";
}
void OnDescription(void*, wl_output*, const char*) {}

constexpr wl_output_listener kOutputListener = {OnGeometry, OnMode, OnDone,
                                                OnScale,    OnName, OnDescription};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
  // Version 2 brings the buffer scale, 4 the output's name.
  if (std::strcmp(interface, wl_output_interface.name) != 0 || version < 2) return;
  auto bound = std::make_unique<BoundOutput>();
  bound->output.globalName = name;
  bound->version = std::min<std::uint32_t>(version, 4);
  bound->proxy = static_cast<wl_output*>(
      wl_registry_bind(registry, name, &wl_output_interface, bound->version));
  if (!bound->proxy) return;
  wl_output_add_listener(bound->proxy, &kOutputListener, bound.get());
  static_cast<BoundOutputs*>(data)->push_back(std::move(bound));
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// A turned output scans its mode out sideways.
QSize AsShown(const WaylandOutput& output) {
  const bool sideways = output.transform & 1;  // 90 and 270, flipped or not
  return sideways ? output.mode.transposed() : output.mode;
}

}  // namespace

std::vector<WaylandOutput> ReadWaylandOutputs() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return {};
  BoundOutputs bound;
  wl_registry* registry = wl_display_get_registry(display);
  // The first round trip brings the outputs, the second what they tell.
  const bool answered = registry &&
                        wl_registry_add_listener(registry, &kRegistryListener, &bound) == 0 &&
                        wl_display_roundtrip(display) >= 0 && wl_display_roundtrip(display) >= 0;
  std::vector<WaylandOutput> outputs;
  for (const auto& output : bound) {
    if (answered) outputs.push_back(output->output);
    if (output->version >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
      wl_output_release(output->proxy);
    } else {
      wl_output_destroy(output->proxy);
    }
  }
  if (registry) wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return outputs;
}

PixelScale OutputScaleOf(const std::vector<WaylandOutput>& outputs, const QString& screenName,
                         QSize logicalSize, int devicePixelRatio) {
  const PixelScale whole = MakePixelScale(std::max(devicePixelRatio, 1), 1);
  const auto named = std::ranges::find_if(outputs, [&](const WaylandOutput& output) {
    return (!output.name.empty() && QString::fromStdString(output.name) == screenName) ||
           QStringLiteral("Screen%1").arg(output.globalName) == screenName;
  });
  const WaylandOutput* output = named != outputs.end() ? &*named
                                : outputs.size() == 1  ? &outputs.front()
                                                       : nullptr;
  if (!output || output->bufferScale != devicePixelRatio) return whole;
  const QSize shown = AsShown(*output);
  if (shown.width() <= 0 || logicalSize.width() <= 0) return whole;
  return MakePixelScale(shown.width(), logicalSize.width());
}

PixelScale WaylandOutputScale(const QScreen& screen) {
  return OutputScaleOf(ReadWaylandOutputs(), screen.name(), screen.geometry().size(),
                       qRound(screen.devicePixelRatio()));
}
