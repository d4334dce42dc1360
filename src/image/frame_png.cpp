/*
 * Encodes RGBA rows as a PNG by filtering and deflating horizontal slices on separate threads,
 * then joining the pieces. rows_ready starts slices in order as their rows arrive, with started_
 * marking the next one. Each thread writes only its own entry of slices_, and finish reads these
 * after joining them all. rows_ready and finish change started_ and running_ without a lock, so
 * calls to them must not overlap. encode_frame_png covers the case where all pixels are already
 * there.
 */
#include "image/frame_png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <optional>
#include <thread>
#include <vector>

namespace vellicor {

// What one thread hands to finish: the compressed bytes, plus the checksum and length of the
// filtered bytes before compression, which are needed to combine the checksums.
struct FramePngEncoder::Slice {
  std::string deflated;
  uLong adler = 0;
  std::size_t length = 0;  // bytes of filtered rows
  std::optional<std::string> error;
};

namespace {

using Slice = FramePngEncoder::Slice;

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
// zlib header: deflate, 32 KiB window, fastest level; the check bits make it a multiple of 31.
constexpr std::array<std::uint8_t, 2> kZlibHeader = {0x78, 0x01};
constexpr std::uint8_t kFilterSub = 1;

// PNG and the zlib trailer store numbers with the highest byte first: 258 is written as 0, 0, 1,
// 2.
void put_u32(std::string& out, std::uint32_t value) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                         static_cast<char>(value)};
  out.append(bytes, 4);
}

// Appends a chunk whose data is written by `fill` (so large data is not copied twice).
template <typename Fill>
void put_chunk(std::string& out, const char (&type)[5], std::size_t length, Fill fill) {
  // The length goes first and must equal what fill appends. The CRC covers the type and the data
  // but not the length, so start is taken after the length is written.
  put_u32(out, static_cast<std::uint32_t>(length));
  const std::size_t start = out.size();
  out.append(type, 4);
  fill(out);
  const auto* typed = reinterpret_cast<const Bytef*>(out.data() + start);
  put_u32(out, static_cast<std::uint32_t>(crc32_z(crc32(0, nullptr, 0), typed, out.size() - start)));
}

// The "Sub"-filtered scanlines of `rows` rows: per row the filter byte, then each RGB sample minus
// the same sample of the pixel to its left.
std::vector<std::uint8_t> filtered_rows(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t rows) {
  // Three colour bytes per pixel plus one filter byte per row: a width of 4 gives 13 bytes.
  const std::size_t stride = std::size_t{width} * 3 + 1;
  std::vector<std::uint8_t> out(stride * rows);
  for (std::uint32_t y = 0; y < rows; ++y) {
    std::uint8_t* o = out.data() + stride * y;
    const std::uint8_t* in = rgba + std::size_t{width} * 4 * y;
    *o++ = kFilterSub;
    // The pixel left of the first counts as 0 in every row, so no row depends on another and
    // slices can be filtered apart. Differences wrap modulo 256: 5 after 250 is stored as 11, and
    // a reader's addition wraps back.
    std::uint8_t pr = 0, pg = 0, pb = 0;
    for (std::uint32_t x = 0; x < width; ++x, in += 4) {
      *o++ = static_cast<std::uint8_t>(in[0] - pr);
      *o++ = static_cast<std::uint8_t>(in[1] - pg);
      *o++ = static_cast<std::uint8_t>(in[2] - pb);
      pr = in[0];
      pg = in[1];
      pb = in[2];
    }
  }
  return out;
}

// Filters and raw-deflates `rows` rows; ends the stream when `last`, else with a sync flush.
void encode_slice(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t rows, bool last, Slice& slice) {
  const std::vector<std::uint8_t> filtered = filtered_rows(rgba, width, rows);
  slice.length = filtered.size();
  slice.adler = adler32_z(adler32(0, nullptr, 0), filtered.data(), filtered.size());
  z_stream z{};
  // Negative window bits give raw deflate without zlib's own header and checksum. finish writes
  // those once for the joined stream; a header in each slice would break it.
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE) != Z_OK) {
    slice.error = "deflate could not start";
    return;
  }
  // Room for the whole stream with the flush's few bytes; grown should the bound ever fall short.
  slice.deflated.resize(deflateBound(&z, filtered.size()) + 16);
  z.next_in = const_cast<Bytef*>(filtered.data());
  z.avail_in = static_cast<uInt>(filtered.size());
  const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
  std::size_t written = 0;
  for (;;) {
    // Resizing may move the buffer, so the output pointer is worked out again from written on each
    // pass.
    z.next_out = reinterpret_cast<Bytef*>(slice.deflated.data() + written);
    z.avail_out = static_cast<uInt>(slice.deflated.size() - written);
    const int rc = deflate(&z, flush);
    written = slice.deflated.size() - z.avail_out;
    if (rc == Z_STREAM_ERROR) {
      slice.error = z.msg ? z.msg : "deflate failed";
      break;
    }
    // Z_FINISH is complete only at Z_STREAM_END. A sync flush is complete once the input is used
    // up and output room is left; a full buffer may mean that flush bytes are still pending.
    const bool done = last ? rc == Z_STREAM_END : (z.avail_in == 0 && z.avail_out > 0);
    if (done) break;
    slice.deflated.resize(slice.deflated.size() * 2);
  }
  deflateEnd(&z);
  slice.deflated.resize(written);
}

}  // namespace

FramePngEncoder::FramePngEncoder(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height, unsigned slices)
    : rgba_(rgba), width_(width), height_(height) {
  // At least one slice, even for 0 requested, and no more slices than rows, so that with a nonzero
  // height none is empty.
  const std::uint32_t count = std::clamp<std::uint32_t>(slices, 1, std::max<std::uint32_t>(height, 1));
  slices_.resize(count);
  first_.resize(count + 1);
  // Spreads the rows evenly: 10 rows in 4 slices give the bounds 0, 2, 5, 7, 10. The product is
  // taken in 64 bits so that it cannot overflow.
  for (std::uint32_t i = 0; i <= count; ++i) first_[i] = static_cast<std::uint32_t>(std::uint64_t{height} * i / count);
  running_.reserve(count);
}

// Defined here because Slice is incomplete in the header. running_ is declared after slices_ and
// so is destroyed first, which joins the threads before the results they write to go away.
FramePngEncoder::~FramePngEncoder() = default;

void FramePngEncoder::rows_ready(std::uint32_t rows) {
  // Slice i needs all rows below first_[i + 1]. With bounds 0, 2, 5, a call with 4 rows starts
  // only the first slice, and a repeated call starts nothing twice.
  for (; started_ < slices_.size() && first_[started_ + 1] <= rows; ++started_) {
    // Copied because started_ moves on while the thread runs. The thread also keeps this, so the
    // encoder must stay in place.
    const std::size_t i = started_;
    running_.emplace_back([this, i] {
      encode_slice(rgba_ + std::size_t{width_} * 4 * first_[i], width_, first_[i + 1] - first_[i],
                   i + 1 == slices_.size(), slices_[i]);
    });
  }
}

Result<std::string, std::string> FramePngEncoder::finish() {
  rows_ready(height_);
  // Destroying each jthread waits for it, so the slices' errors and data may be read only after
  // this line.
  running_.clear();  // joins
  const std::vector<Slice>& slices = slices_;
  const std::uint32_t width = width_, height = height_;
  for (const Slice& s : slices)
    if (s.error) return err(*s.error);

  uLong adler = slices[0].adler;
  std::size_t stream_bytes = kZlibHeader.size() + 4;
  for (std::size_t i = 0; i < slices.size(); ++i) {
    // Combining needs the length of the second part before compression, and the parts must be
    // taken in row order.
    if (i > 0) adler = adler32_combine(adler, slices[i].adler, static_cast<z_off_t>(slices[i].length));
    stream_bytes += slices[i].deflated.size();
  }

  std::string out;
  // 25 is the whole IHDR chunk: 13 data bytes plus 12 for length, type and CRC. The other two 12s
  // are the same overhead for IDAT and the empty IEND.
  out.reserve(kSignature.size() + 25 + 12 + stream_bytes + 12);
  out.append(reinterpret_cast<const char*>(kSignature.data()), kSignature.size());
  put_chunk(out, "IHDR", 13, [&](std::string& o) {
    put_u32(o, width);
    put_u32(o, height);
    o.append({8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filtering, not interlaced
  });
  put_chunk(out, "IDAT", stream_bytes, [&](std::string& o) {
    o.append(reinterpret_cast<const char*>(kZlibHeader.data()), kZlibHeader.size());
    for (const Slice& s : slices) o.append(s.deflated);
    put_u32(o, static_cast<std::uint32_t>(adler));
  });
  put_chunk(out, "IEND", 0, [](std::string&) {});
  return out;
}

Result<std::string, std::string> encode_frame_png(std::span<const std::uint8_t> rgba, std::uint32_t width,
                                                  std::uint32_t height, unsigned threads) {
  if (width == 0 || height == 0) return err(std::string("empty image"));
  // The 64-bit product keeps a large width and height from wrapping to a size that happens to
  // match.
  if (rgba.size() != std::uint64_t{width} * height * 4) return err(std::string("pixel data does not match the size"));
  FramePngEncoder encoder(rgba.data(), width, height, threads);
  return encoder.finish();
}

}  // namespace vellicor
