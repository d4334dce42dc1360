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
  // The first warning that picture data was missing or damaged, formatted;
  // empty when none came.
  char data_lost[JMSG_LENGTH_MAX] = {};
  bool ended_early = false;  // the data ended before the end-of-image marker
  bool damaged = false;      // entropy-coded data was cut, corrupt or out of order

  // Whether the picture cannot have been decoded whole. A file that ended
  // early lost nothing when it had one scan and no scan data was missing
  // (only the end marker: a cut inside the scan also warns "damaged"); with
  // several scans, whole scans may be missing without any other warning.
  bool lost_data(bool multiple_scans) const { return damaged || (ended_early && multiple_scans); }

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
      const int code = cinfo->err->msg_code;
      const bool ended = code == JWRN_JPEG_EOF;
      const bool damaged = code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE || code == JWRN_ARITH_BAD_CODE ||
                           code == JWRN_MUST_RESYNC || code == JWRN_BOGUS_PROGRESSION;
      if (!ended && !damaged) return;  // metadata, stray bytes between segments
      self->ended_early |= ended;
      self->damaged |= damaged;
      if (self->data_lost[0] == '\0') cinfo->err->format_message(cinfo, self->data_lost);
    };
    return mgr;
  }
};

}  // namespace vellicor
