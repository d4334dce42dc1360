// libjpeg's error manager for our codecs: a library error formats its message
// and long-jumps back to the caller's setjmp on `jump`. Warnings do not stop
// the library, but those that mean picture data was missing or unreadable
// (the file ended early, a damaged entropy-coded segment) are kept: the
// library then fills the rest of the picture with grey, which a decoder must
// not pass off as the picture. The caller declares a JpegErrors, points its
// codec struct at `attach()`, and calls setjmp(errors.jump) before any
// libjpeg call that can fail.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace vellicor {

struct JpegErrors {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = {};
  // The first warning that data was lost, formatted; empty when none came.
  char data_lost[JMSG_LENGTH_MAX] = {};

  // A warning of missing or damaged picture data (an ending without the
  // rest of the data, bad entropy codes, a lost restart marker, scans out
  // of order), as opposed to one about metadata or stray bytes between
  // segments.
  static bool loses_data(int code) {
    return code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE ||
           code == JWRN_ARITH_BAD_CODE || code == JWRN_MUST_RESYNC || code == JWRN_BOGUS_PROGRESSION;
  }

  // Fills `base` with libjpeg's defaults and our exit and message handlers.
  jpeg_error_mgr* attach() {
    jpeg_error_mgr* mgr = jpeg_std_error(&base);
    mgr->error_exit = [](j_common_ptr cinfo) {
      auto* self = reinterpret_cast<JpegErrors*>(cinfo->err);
      cinfo->err->format_message(cinfo, self->message);
      std::longjmp(self->jump, 1);
    };
    mgr->emit_message = [](j_common_ptr cinfo, int level) {
      if (level >= 0) return;  // trace messages
      auto* self = reinterpret_cast<JpegErrors*>(cinfo->err);
      cinfo->err->num_warnings++;
      if (self->data_lost[0] == '\0' && loses_data(cinfo->err->msg_code))
        cinfo->err->format_message(cinfo, self->data_lost);
    };
    return mgr;
  }
};

}  // namespace vellicor
