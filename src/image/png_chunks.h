// The chunks of a PNG file, walked without decoding the picture.
//
// walk_png_chunks checks the PNG signature, then hands `visit` each chunk in
// file order: its four-letter type, its payload, and whether its stored CRC
// matches the type and payload. The walk stops after IEND, when `visit`
// answers false, or at the end of the data. It answers what it found: no
// signature, a chunk that does not fit in the data (a cut file), or the end
// reached with or without IEND.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace vellicor {

struct PngChunk {
  std::string_view type;
  std::span<const std::uint8_t> payload;
  bool crc_ok = false;
};

enum class PngWalk { NotPng, Cut, Stopped, Ended, NoEnd };

PngWalk walk_png_chunks(std::span<const std::uint8_t> png, const std::function<bool(const PngChunk&)>& visit);

// The big-endian 32-bit number at p.
inline std::uint32_t png_u32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace vellicor
