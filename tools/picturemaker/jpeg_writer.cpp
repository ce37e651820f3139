// SPDX-License-Identifier: MIT
#include "tools/picturemaker/jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

// clang-format off: jpeglib.h uses FILE without including <cstdio> itself.
#include <jpeglib.h>
// clang-format on

namespace picturemaker {

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf landing;
  char message[JMSG_LENGTH_MAX];
};

extern "C" void onCompressError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->landing, 1);
}

// Y, Cb, Cr. DC first at half precision, then low and high luminance bands,
// the chroma bands, and the refinements down to full precision.
constexpr jpeg_scan_info kScanScript[kProgressiveScanCount] = {
    {3, {0, 1, 2, 0}, 0, 0, 0, 1},   {1, {0, 0, 0, 0}, 1, 2, 0, 2},
    {1, {0, 0, 0, 0}, 3, 9, 0, 2},   {1, {1, 0, 0, 0}, 1, 9, 0, 1},
    {1, {2, 0, 0, 0}, 1, 9, 0, 1},   {1, {0, 0, 0, 0}, 10, 63, 0, 2},
    {1, {1, 0, 0, 0}, 10, 63, 0, 1}, {1, {2, 0, 0, 0}, 10, 63, 0, 1},
    {1, {0, 0, 0, 0}, 1, 63, 2, 1},  {3, {0, 1, 2, 0}, 0, 0, 1, 0},
    {1, {1, 0, 0, 0}, 1, 63, 1, 0},  {1, {2, 0, 0, 0}, 1, 63, 1, 0},
    {1, {0, 0, 0, 0}, 1, 9, 1, 0},   {1, {0, 0, 0, 0}, 10, 63, 1, 0},
};

void configure(jpeg_compress_struct& cinfo, const RgbImage& image, const JpegCoding& coding) {
  cinfo.image_width = static_cast<JDIMENSION>(image.width());
  cinfo.image_height = static_cast<JDIMENSION>(image.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_colorspace(&cinfo, JCS_YCbCr);
  jpeg_set_quality(&cinfo, coding.quality, TRUE);
  cinfo.dct_method = JDCT_ISLOW;
  cinfo.arith_code = FALSE;
  for (int i = 0; i < cinfo.num_components; ++i) {
    cinfo.comp_info[i].h_samp_factor = 1;
    cinfo.comp_info[i].v_samp_factor = 1;
  }
  cinfo.write_JFIF_header = TRUE;
  cinfo.JFIF_major_version = 1;
  cinfo.JFIF_minor_version = 2;
  cinfo.write_Adobe_marker = FALSE;
  if (coding.mode == JpegMode::Progressive) {
    cinfo.scan_info = kScanScript;
    cinfo.num_scans = kProgressiveScanCount;
  } else {
    cinfo.restart_interval = coding.restartInterval;
  }
}

// Runs the whole compression; returns false with err.message filled when the
// library gave up. Nothing with a destructor lives here, so the jump out of
// the library skips no cleanup.
bool compress(jpeg_compress_struct& cinfo, ErrorManager& err, const RgbImage& image,
              const JpegCoding& coding, const std::string& note, unsigned char** out,
              unsigned long* size) {
  if (setjmp(err.landing) != 0) {
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, out, size);
  configure(cinfo, image, coding);
  jpeg_start_compress(&cinfo, TRUE);
  jpeg_write_marker(&cinfo, JPEG_APP0 + 15, reinterpret_cast<const JOCTET*>(note.data()),
                    static_cast<unsigned int>(note.size()));
  const std::size_t stride = static_cast<std::size_t>(image.width()) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg takes non-const rows but only reads them.
    auto* row = const_cast<JSAMPLE*>(image.bytes().data() + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  return true;
}

}  // namespace

std::vector<std::uint8_t> encodeJpeg(const RgbImage& image, const JpegCoding& coding,
                                     std::string_view note) {
  jpeg_compress_struct cinfo{};
  ErrorManager err{};
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = onCompressError;
  const std::string noteText(note);
  unsigned char* out = nullptr;
  unsigned long size = 0;

  const bool ok = compress(cinfo, err, image, coding, noteText, &out, &size);
  jpeg_destroy_compress(&cinfo);
  std::vector<std::uint8_t> bytes;
  if (ok) {
    bytes.assign(out, out + size);
  }
  std::free(out);
  if (!ok) {
    throw JpegError(std::string("libjpeg: ") + err.message);
  }
  return bytes;
}

}  // namespace picturemaker
