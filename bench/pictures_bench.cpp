// SPDX-License-Identifier: MIT
// What the window's two pictures cost, each against its own baseline in the
// same run, in-process on Qt's offscreen platform with a 1920 x 1080 screen:
//   BM_DecodeThroughPicture  both stored pictures read and decoded through
//                            TPicture and TJPEGImage, as the first paint does;
//   BM_DecodeDirectly        the baseline: the same streams through a plain
//                            libjpeg loop with the same settings into a bare
//                            24-bit buffer;
//   BM_FullRepaint           the drill window's whole client area repainted
//                            (photograph, banner, labels, buttons);
//   BM_BareStretch           the baseline: one unfiltered QPainter::drawImage
//                            of the decoded photograph over an image of the
//                            client area's size;
//   BM_PictureMemory         what the decoded pictures keep (stream copies
//                            and bitmaps, counted exactly) and how much the
//                            resident set grows when they are decoded.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
// clang-format on

#include "platform/controls/image.h"
#include "platform/graphics/pictures/jpeg_image.h"
#include "platform/graphics/pictures/picture.h"
#include "platform/graphics/screen.h"
#include "platform/shell/application.h"
#include "tests/support/fixed_screen.h"
#include "window/Unit1.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr TRect kWorkArea{0, 0, 1920, 1080};
// What the stored pictures keep once decoded, with 24-bit bitmaps: streams of
// 387,801 and 17,769 bytes, bitmaps of 1,440,000 and 213,072 bytes.
constexpr double kReferenceBytes = 2'058'642;

Bytes ReadAsset(const char* name) {
  std::ifstream in(std::string(DORVELIK_ASSETS_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

const std::vector<Bytes>& Streams() {
  static const std::vector<Bytes> streams{ReadAsset("background.jpg"), ReadAsset("banner.jpg")};
  return streams;
}

// The stored picture value's payload: class name, stream length, stream.
Bytes Payload(const Bytes& stream) {
  const std::string name = "TJPEGImage";
  Bytes payload;
  payload.push_back(static_cast<std::uint8_t>(name.size()));
  for (char c : name) payload.push_back(static_cast<std::uint8_t>(c));
  const auto length = static_cast<std::uint32_t>(stream.size());
  for (int shift = 0; shift < 32; shift += 8) payload.push_back((length >> shift) & 0xFF);
  payload.insert(payload.end(), stream.begin(), stream.end());
  return payload;
}

void DecodeOnce(TPicture& picture) {
  QImage canvas(1, 1, QImage::Format_RGB32);
  QPainter painter(&canvas);
  picture.Draw(painter, QRect(0, 0, 1, 1), Screen->BitsPerPixel());
}

std::int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * 4096;
}

void BM_PictureMemory(benchmark::State& state) {
  std::vector<Bytes> payloads;
  for (const Bytes& stream : Streams()) payloads.push_back(Payload(stream));
  for (auto _ : state) {
    const std::int64_t before = ResidentBytes();
    std::vector<TPicture> pictures(payloads.size());
    for (std::size_t i = 0; i < payloads.size(); ++i) pictures[i].ReadData(payloads[i]);
    for (TPicture& picture : pictures) DecodeOnce(picture);
    const std::int64_t after = ResidentBytes();
    double held = 0;
    for (const TPicture& picture : pictures) {
      const auto& jpeg = dynamic_cast<const TJPEGImage&>(*picture.Graphic());
      held += static_cast<double>(jpeg.Stream().size() + jpeg.Bitmap()->Image().sizeInBytes());
    }
    state.counters["held_bytes"] = held;
    state.counters["held_vs_2.06MB"] = held / kReferenceBytes;
    state.counters["rss_growth_bytes"] = static_cast<double>(after - before);
  }
}
// First, before any other benchmark has freed large blocks: the allocator
// would hand those back for the bitmaps and the resident set would not move.
BENCHMARK(BM_PictureMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DecodeThroughPicture(benchmark::State& state) {
  std::vector<Bytes> payloads;
  for (const Bytes& stream : Streams()) payloads.push_back(Payload(stream));
  for (auto _ : state) {
    for (const Bytes& payload : payloads) {
      TPicture picture;
      picture.ReadData(payload);
      DecodeOnce(picture);
      benchmark::DoNotOptimize(picture.Width());
    }
  }
}
BENCHMARK(BM_DecodeThroughPicture)->Unit(benchmark::kMillisecond);

// Full size, floating-point transform, block smoothing, 24-bit RGB rows
// into one buffer, top row first.
void DecodeWithLibjpeg(const Bytes& stream, std::vector<JSAMPLE>& pixels) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, stream.data(), static_cast<unsigned long>(stream.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.scale_num = 1;
  cinfo.scale_denom = 1;
  cinfo.dct_method = JDCT_FLOAT;
  cinfo.do_block_smoothing = TRUE;
  jpeg_start_decompress(&cinfo);
  const std::size_t stride = std::size_t{cinfo.output_width} * cinfo.output_components;
  pixels.resize(stride * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
}

void BM_DecodeDirectly(benchmark::State& state) {
  for (auto _ : state) {
    for (const Bytes& stream : Streams()) {
      // A fresh buffer per picture, as each picture gets its own bitmap.
      std::vector<JSAMPLE> pixels;
      DecodeWithLibjpeg(stream, pixels);
      benchmark::DoNotOptimize(pixels.data());
    }
  }
}
BENCHMARK(BM_DecodeDirectly)->Unit(benchmark::kMillisecond);

// The drill window, maximised on the whole screen and painted once.
struct ShownWindow {
  FixedScreen screen{96, kWorkArea};
  ShownWindow() {
    Application->CreateForm(Form1);
    Form1->Show();
    if (!QTest::qWaitForWindowExposed(Form1->Widget())) std::abort();
    Form1->ClientWidget()->repaint();
    QApplication::processEvents();
  }
  ~ShownWindow() {
    Application->DestroyForms();
    Form1 = nullptr;
  }
};

void BM_FullRepaint(benchmark::State& state) {
  ShownWindow window;
  QWidget* surface = Form1->ClientWidget();
  for (auto _ : state) surface->repaint();
  state.counters["width"] = Form1->ClientWidth();
  state.counters["height"] = Form1->ClientHeight();
}
// Process time: Qt's raster engine may hand parts of a large fill to threads.
BENCHMARK(BM_FullRepaint)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_BareStretch(benchmark::State& state) {
  std::vector<JSAMPLE> rgb;
  DecodeWithLibjpeg(Streams()[0], rgb);
  const QImage photo = QImage(rgb.data(), 800, 600, 800 * 3, QImage::Format_RGB888)
                           .convertToFormat(QImage::Format_RGB32);
  // The client area the window gets on this screen.
  ShownWindow window;
  QImage target(Form1->ClientWidth(), Form1->ClientHeight(), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&target);
    painter.drawImage(target.rect(), photo);
  }
  state.counters["width"] = target.width();
  state.counters["height"] = target.height();
}
BENCHMARK(BM_BareStretch)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
