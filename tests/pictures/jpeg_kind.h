// SPDX-License-Identifier: MIT
// The JPEG picture kind registered afresh for a test, with the output depth
// taken from whatever screen the test has put in place before it. The entry
// point registers the kind once, as the program does; a test that changes
// the screen's depth or drops the kind leaves the next test a fresh start.
#pragma once

#include "platform/graphics/pictures/jpeg_image.h"
#include "platform/graphics/screen.h"

class JpegKind {
 public:
  JpegKind() { Renew(); }

  // Registration fixes the depth anew from the present screen.
  void Renew() {
    UnregisterJPEGImage();
    RegisterJPEGImage(Screen->BitsPerPixel());
  }
};
