// Changing an image's colour layout, 8 bits per sample throughout.
#pragma once

#include "image/image.h"

namespace vellicor {

// The image in `layout`: grey samples are copied into R, G and B; colour
// becomes grey by the Rec. 709 luma (0.2126 R + 0.7152 G + 0.0722 B,
// rounded to the nearest value); a missing alpha becomes 255; an alpha the
// target lacks is dropped, not composited. The same layout is a copy.
Image convert_layout(const Image& image, ColorLayout layout);

// The image as 8-bit RGB flattened onto white: per pixel and colour channel
// c with alpha A, a = A / 255 and c' = round(a * c + 255 * (1 - a)),
// computed in 32-bit float, halves rounded away from zero, at most 255.
// Grey is spread to RGB first; an image without alpha only changes layout.
Image flatten_onto_white(const Image& image);

}  // namespace vellicor
