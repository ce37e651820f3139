// SPDX-License-Identifier: MIT
#include "tests/pictures/decode_jpeg.h"

#include <csetjmp>
#include <cstdio>

// clang-format off: jpeglib.h uses FILE without including <cstdio> itself.
#include <jpeglib.h>
// clang-format on

namespace picturetest {

namespace {

// base is the first member, so the err pointer that libjpeg holds, which points at base, can be
// cast back to the whole ErrorManager.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf landing;
};

// libjpeg's error_exit must not return, so it jumps back to the setjmp in decodeInto, which then
// returns false.
extern "C" void onDecodeError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->landing, 1);
}

// Drops warnings and trace messages, so a recoverable warning prints nothing and does not stop
// decoding.
extern "C" void onDecodeMessage(j_common_ptr, int) {}

// Nothing with a destructor is created between setjmp and the library calls.
bool decodeInto(jpeg_decompress_struct& cinfo, ErrorManager& err,
                std::span<const std::uint8_t> stream, DecodedPicture& picture) {
  // setjmp returns 0 when first called and nonzero when the error handler jumps back.
  if (setjmp(err.landing) != 0) {
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, stream.data(), static_cast<unsigned long>(stream.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  cinfo.dct_method = JDCT_FLOAT;
  cinfo.do_block_smoothing = TRUE;
  jpeg_start_decompress(&cinfo);
  picture.width = static_cast<int>(cinfo.output_width);
  picture.height = static_cast<int>(cinfo.output_height);
  // 3 bytes per pixel: 800 x 600 gives 1,440,000 bytes.
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row =
        picture.rgb.data() + static_cast<std::size_t>(cinfo.output_scanline) * picture.width * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

}  // namespace

DecodedPicture decodeJpeg(std::span<const std::uint8_t> stream) {
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = onDecodeError;
  err.base.emit_message = onDecodeMessage;
  DecodedPicture picture;
  const bool ok = decodeInto(cinfo, err, stream, picture);
  // Runs on success and after a jump alike, which is why it sits outside decodeInto.
  jpeg_destroy_decompress(&cinfo);
  // On failure, any rows already decoded are thrown away and an empty picture is returned.
  return ok ? picture : DecodedPicture{};
}

}  // namespace picturetest
