// SPDX-License-Identifier: MIT
#include "jpeg_streams.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cstdlib>
#include <stdexcept>

#include "platform/streams/picture_payload.h"

namespace {

// The tests only hand the library streams it made itself; any error is a
// broken test, so the library's own error exit (which ends the process) is
// left in place.
class Compressor {
 public:
  // The error manager is wired in before jpeg_create_compress. jpeg_mem_dest then makes the
  // library allocate buffer_ and keep size_ up to date as it writes.
  Compressor() {
    cinfo_.err = jpeg_std_error(&errors_);
    jpeg_create_compress(&cinfo_);
    jpeg_mem_dest(&cinfo_, &buffer_, &size_);
  }
  ~Compressor() {
    jpeg_destroy_compress(&cinfo_);
    // The destination buffer belongs to this object and is freed only after the compressor is
    // destroyed.
    std::free(buffer_);
  }
  jpeg_compress_struct* operator->() { return &cinfo_; }
  jpeg_compress_struct* get() { return &cinfo_; }
  // This copies only what has been flushed, so it is complete only after jpeg_finish_compress or
  // jpeg_write_tables.
  Bytes Written() const { return Bytes(buffer_, buffer_ + size_); }

 private:
  jpeg_compress_struct cinfo_{};
  jpeg_error_mgr errors_{};
  unsigned char* buffer_ = nullptr;
  unsigned long size_ = 0;
};

}  // namespace

QImage BlockPattern(int width, int height) {
  static const QRgb kColours[] = {qRgb(220, 30, 30),  qRgb(30, 200, 40),   qRgb(20, 40, 220),
                                  qRgb(240, 230, 40), qRgb(250, 250, 250), qRgb(10, 10, 10),
                                  qRgb(40, 220, 230), qRgb(210, 40, 200)};
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The colour index steps by 3 across blocks and by 5 down them, so neighbouring blocks never
      // share a colour. For example, pixel (5,9) gives 1*3 + 2*5 = 13, 13 % 8 = 5, which is the
      // near-black entry.
      image.setPixel(x, y, kColours[(x / 4 * 3 + y / 4 * 5) % 8]);
    }
  }
  return image;
}

Bytes EncodeJpeg(const QImage& image, JpegOptions options) {
  Compressor c;
  c->image_width = static_cast<JDIMENSION>(image.width());
  c->image_height = static_cast<JDIMENSION>(image.height());
  // The input colour space must be set before jpeg_set_defaults, because the defaults pick
  // components and tables from it.
  c->input_components = options.grayscale ? 1 : 3;
  c->in_color_space = options.grayscale ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(c.get());
  jpeg_set_quality(c.get(), options.quality, TRUE);
  // No chroma subsampling, as in the window's own pictures: the blocks'
  // colours then survive up to their edges.
  c->comp_info[0].h_samp_factor = 1;
  c->comp_info[0].v_samp_factor = 1;
  if (options.progressive) jpeg_simple_progression(c.get());
  jpeg_start_compress(c.get(), TRUE);
  // One row buffer of width × components samples is reused for every scanline. Grayscale packs one
  // sample per pixel and RGB packs three.
  std::vector<JSAMPLE> row(static_cast<std::size_t>(image.width() * c->input_components));
  // Each jpeg_write_scanlines call with one row advances next_scanline by one, which is what ends
  // this loop.
  while (c->next_scanline < c->image_height) {
    const int y = static_cast<int>(c->next_scanline);
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (options.grayscale) {
        row[x] = static_cast<JSAMPLE>(qGray(pixel));
      } else {
        row[3 * x] = static_cast<JSAMPLE>(qRed(pixel));
        row[3 * x + 1] = static_cast<JSAMPLE>(qGreen(pixel));
        row[3 * x + 2] = static_cast<JSAMPLE>(qBlue(pixel));
      }
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(c.get(), rows, 1);
  }
  jpeg_finish_compress(c.get());
  return c.Written();
}

Bytes TablesOnlyJpeg() {
  Compressor c;
  c->image_width = 8;
  c->image_height = 8;
  c->input_components = 3;
  c->in_color_space = JCS_RGB;
  jpeg_set_defaults(c.get());
  // jpeg_set_defaults still needs the size and colour space to choose tables. jpeg_write_tables
  // then emits the tables between SOI and EOI, with no frame or scan.
  jpeg_write_tables(c.get());
  return c.Written();
}

Bytes JpegPayload(const Bytes& stream) { return MakePicturePayload("TJPEGImage", stream); }

QImage ReferenceDecode(const Bytes& stream, bool quantize) {
  jpeg_decompress_struct d{};
  jpeg_error_mgr errors{};
  d.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, stream.data(), static_cast<unsigned long>(stream.size()));
  // Decoding settings are only taken between jpeg_read_header and jpeg_start_decompress.
  // out_color_space is known only after the header has been read.
  jpeg_read_header(&d, TRUE);
  d.dct_method = JDCT_FLOAT;
  d.do_block_smoothing = TRUE;
  // Grayscale is always quantised, so it comes out as Format_Indexed8 with a grey colour map and
  // never takes the RGB branch below.
  d.quantize_colors = quantize || d.out_color_space == JCS_GRAYSCALE;
  d.desired_number_of_colors = 236;
  jpeg_start_decompress(&d);
  const int width = static_cast<int>(d.output_width);
  QImage image(width, static_cast<int>(d.output_height),
               d.quantize_colors ? QImage::Format_Indexed8 : QImage::Format_RGB32);
  // The colour map has one row per output component. A grey map has a single row, so that row
  // feeds all three channels.
  for (int i = 0; d.quantize_colors && i < d.actual_number_of_colors; ++i) {
    const bool grey = d.out_color_components == 1;
    image.setColor(
        i, qRgb(d.colormap[0][i], d.colormap[grey ? 0 : 1][i], d.colormap[grey ? 0 : 2][i]));
  }
  // When quantised, output_components is 1, giving one colour index per pixel; otherwise it is 3,
  // giving packed RGB.
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width * d.output_components));
  while (d.output_scanline < d.output_height) {
    const int y = static_cast<int>(d.output_scanline);
    JSAMPROW rows[] = {row.data()};
    jpeg_read_scanlines(&d, rows, 1);
    for (int x = 0; x < width; ++x) {
      if (d.quantize_colors) {
        image.setPixel(x, y, row[x]);
      } else {
        image.setPixel(x, y, qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
      }
    }
  }
  // The decompressor is finished before it is destroyed, and the image is built from copied rows,
  // so it holds nothing that points into the library.
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return image;
}
