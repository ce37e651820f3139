// SPDX-License-Identifier: MIT
#include "platform/graphics/pictures/jpeg_decompressor.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <QRgb>
#include <QtGlobal>
#include <csetjmp>
#include <string>

#include "platform/core/exceptions.h"
#include "platform/graphics/pictures/bitmap.h"

namespace {

// The colours a two-pass quantiser may choose; 20 of 256 are left to the
// system's own palette on an 8-bit display.
constexpr int kQuantizedColours = 236;

// The library sees only `pub`; the jump buffer rides behind it.
struct JumpingErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf landing;
};

extern "C" {

// Never returns: back to the setjmp of the operation that called the library.
static void JumpBackToCaller(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JumpingErrorManager*>(cinfo->err)->landing, 1);
}

static void DropMessage(j_common_ptr, int) {}

static void DropOutput(j_common_ptr) {}

}  // extern "C"

void UseJumpingErrors(jpeg_decompress_struct* cinfo, JumpingErrorManager* errors) {
  cinfo->err = jpeg_std_error(&errors->pub);
  errors->pub.error_exit = JumpBackToCaller;
  errors->pub.emit_message = DropMessage;
  errors->pub.output_message = DropOutput;
}

[[noreturn]] void RaiseJpegError(int code) { throw EJPEG("JPEG error #" + std::to_string(code)); }

// The part of an operation between reading the header and destroying the
// decompressor; it may leave by the error exit's jump at any point.
using LibraryStep = void (*)(jpeg_decompress_struct* cinfo, void* context);

// The library's side of every operation. Nothing between the setjmp and the
// jump has a destructor, and nothing set after setjmp is read after the jump,
// so the jump skips no C++ clean-up. Returns 0, or the library's message code
// after an error exit.
int RunWithLibrary(jpeg_decompress_struct* cinfo, JumpingErrorManager* errors,
                   std::span<const std::uint8_t> stream, LibraryStep step, void* context) {
  UseJumpingErrors(cinfo, errors);
  if (setjmp(errors->landing)) {
    jpeg_destroy_decompress(cinfo);
    return errors->pub.msg_code;
  }
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, stream.data(), static_cast<unsigned long>(stream.size()));
  jpeg_read_header(cinfo, TRUE);
  step(cinfo, context);
  jpeg_destroy_decompress(cinfo);
  return 0;
}

void TakeHeaderFacts(jpeg_decompress_struct* cinfo, void* context) {
  auto* facts = static_cast<JpegHeaderFacts*>(context);
  facts->width = static_cast<int>(cinfo->image_width);
  facts->height = static_cast<int>(cinfo->image_height);
  facts->grayscale = cinfo->jpeg_color_space == JCS_GRAYSCALE;
}

// The library's colour map as a palette: one row per output component.
bool TakePalette(const jpeg_decompress_struct* cinfo, TBitmap* bitmap) {
  QRgb colours[256];
  const int count = cinfo->actual_number_of_colors;
  for (int i = 0; i < count; ++i) {
    if (cinfo->out_color_components == 1) {
      const int grey = cinfo->colormap[0][i];
      colours[i] = qRgb(grey, grey, grey);
    } else {
      colours[i] = qRgb(cinfo->colormap[0][i], cinfo->colormap[1][i], cinfo->colormap[2][i]);
    }
  }
  return bitmap->SetPalette(std::span<const QRgb>(colours, static_cast<std::size_t>(count)));
}

// libjpeg-turbo writes the rows of a 32-bit bitmap itself: QRgb's byte order
// in memory, the padding byte 0xFF as Format_RGB32 wants it.
constexpr J_COLOR_SPACE kRgb32ColourSpace =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// For output the library cannot write straight into a bitmap row.
void StoreRow(const jpeg_decompress_struct* cinfo, const JSAMPLE* samples, std::uint8_t* row) {
  const auto width = static_cast<int>(cinfo->output_width);
  const int step = cinfo->output_components;
  auto* pixels = reinterpret_cast<QRgb*>(row);
  for (int x = 0; x < width; ++x, samples += step)
    pixels[x] = qRgb(samples[0], samples[1], samples[2]);
}

struct DecodeRequest {
  bool quantize;
  TBitmap* bitmap;
  // Rows filled so far; read after an error exit.
  int rowsDone = 0;
};

void DecodePixels(jpeg_decompress_struct* cinfo, void* context) {
  auto* request = static_cast<DecodeRequest*>(context);
  TBitmap* bitmap = request->bitmap;

  cinfo->scale_num = 1;
  cinfo->scale_denom = 1;
  // A stock build defaults to the integer transform; the pictures are meant
  // to look as the floating-point one makes them.
  cinfo->dct_method = JDCT_FLOAT;
  cinfo->do_block_smoothing = TRUE;
  if (request->quantize || cinfo->out_color_space == JCS_GRAYSCALE) {
    // Two passes and Floyd-Steinberg dithering are the library's own choice.
    cinfo->quantize_colors = TRUE;
    cinfo->desired_number_of_colors = kQuantizedColours;
  }
  bitmap->SetPixelFormat(cinfo->quantize_colors ? TPixelFormat::pf8bit : TPixelFormat::pf24bit);
  // The same colours in the bitmap's own byte order, with no copy between.
  const bool intoRows = cinfo->quantize_colors || cinfo->out_color_space == JCS_RGB;
  if (!cinfo->quantize_colors && cinfo->out_color_space == JCS_RGB) {
    cinfo->out_color_space = kRgb32ColourSpace;
  }

  // A progressive stream is read whole here, and the colour map built.
  jpeg_start_decompress(cinfo);
  if (!bitmap->SetSize(static_cast<int>(cinfo->output_width),
                       static_cast<int>(cinfo->output_height))) {
    ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
  }
  if (cinfo->quantize_colors && !TakePalette(cinfo, bitmap)) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 1);

  JSAMPARRAY buffer = nullptr;
  if (!intoRows) {
    const JDIMENSION rowSamples =
        cinfo->output_width * static_cast<JDIMENSION>(cinfo->output_components);
    buffer = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                         rowSamples, 1);
  }
  while (cinfo->output_scanline < cinfo->output_height) {
    const auto y = static_cast<int>(cinfo->output_scanline);
    if (intoRows) {
      JSAMPROW row = bitmap->ScanLine(y);
      jpeg_read_scanlines(cinfo, &row, 1);
    } else {
      jpeg_read_scanlines(cinfo, buffer, 1);
      StoreRow(cinfo, buffer[0], bitmap->ScanLine(y));
    }
    request->rowsDone = y + 1;
  }
  jpeg_finish_decompress(cinfo);
}

}  // namespace

JpegHeaderFacts ReadJpegHeader(std::span<const std::uint8_t> stream) {
  // The decompressor lives in the frame above the one that jumps, as in the
  // library's own example.
  jpeg_decompress_struct cinfo{};
  JumpingErrorManager errors{};
  JpegHeaderFacts facts;
  const int code = RunWithLibrary(&cinfo, &errors, stream, TakeHeaderFacts, &facts);
  if (code != 0) RaiseJpegError(code);
  return facts;
}

void DecodeJpeg(std::span<const std::uint8_t> stream, bool quantize, TBitmap& bitmap) {
  jpeg_decompress_struct cinfo{};
  JumpingErrorManager errors{};
  DecodeRequest request{quantize, &bitmap};
  const int code = RunWithLibrary(&cinfo, &errors, stream, DecodePixels, &request);
  if (code != 0) {
    bitmap.BlackenRowsFrom(request.rowsDone);
    RaiseJpegError(code);
  }
}
