// libjpeg's error manager for our codecs: a library error formats its message
// and long-jumps back to the caller's setjmp on `jump`; warnings are dropped.
// The caller declares a JpegErrors, points its codec struct at `attach()`, and
// calls setjmp(errors.jump) before any libjpeg call that can fail.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace vellicor {

struct JpegErrors {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = {};

  // Fills `base` with libjpeg's defaults and our exit and message handlers.
  jpeg_error_mgr* attach() {
    jpeg_error_mgr* mgr = jpeg_std_error(&base);
    mgr->error_exit = [](j_common_ptr cinfo) {
      auto* self = reinterpret_cast<JpegErrors*>(cinfo->err);
      cinfo->err->format_message(cinfo, self->message);
      std::longjmp(self->jump, 1);
    };
    mgr->emit_message = [](j_common_ptr, int) {};
    return mgr;
  }
};

}  // namespace vellicor
