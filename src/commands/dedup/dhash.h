// The 64-bit difference hash ("dHash") of an image's brightness gradients,
// its text form and the similarity of two hashes.
//
// The hash of a W x H image:
//   1. Box thumbnail: the image fitted inside 36 x 32 keeping its aspect
//      ratio (fit_within). Along an axis that shrinks, target cell i covers
//      the source samples from ceil(i * S / T) up to ceil((i + 1) * S / T)
//      (S source, T target samples), so each source pixel counts for exactly
//      one target pixel, and the pixel is the rounded mean of its cell. Along
//      an axis that does not shrink, cell i is the one sample floor((i + 0.5)
//      * S / T).
//   2. Nearest 9 x 8: target (x, y) takes thumbnail pixel (floor((x + 0.5) *
//      w / 9), floor((y + 0.5) * h / 8)).
//   3. Rec. 709 luma of those 72 pixels (convert_layout to grey); alpha is
//      ignored, grey stays grey.
//   4. Row by row, for x = 0..7: bit = 1 when Y(x, y) > Y(x + 1, y); the
//      first pair of the top row is bit 63, the last of the bottom row bit 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "image/image.h"
#include "image/image_header.h"

namespace vellicor {

// The largest factor s of 8, 4 and 2 by which a full x full.height image
// can be decoded reduced (each pixel the mean of an s x s block) without
// changing its box thumbnail: both axes shrink and every cell border, the
// last one (the side) included, is a multiple of s. 1 when there is none.
unsigned dhash_reduction(ImageSize full);

// The hash of an image of size `full`, given either at that size or reduced
// by the factor dhash_reduction(full) (its cell borders are then divided by
// that factor). full's sides are at least 1.
std::uint64_t difference_hash(const Image& image, ImageSize full);

// The text form: exactly 16 lower-case hexadecimal digits, zero-padded.
std::string hash_text(std::uint64_t hash);

// A hash text read back: an optional single "+", then 1 to 16 significant
// hexadecimal digits of either case (leading zeros allowed, any number).
// Anything else (empty, a sign alone, "-", another character, a value above
// 64 bits) reads as 0.
std::uint64_t parse_hash_text(std::string_view text);

// The share of equal bits of two hash texts in percent: (64 - popcount(a ^
// b)) / 64 * 100, texts read by parse_hash_text. In steps of 1.5625.
double hash_similarity(std::string_view a, std::string_view b);

}  // namespace vellicor
