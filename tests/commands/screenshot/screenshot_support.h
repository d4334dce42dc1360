// Reading a ScreenCaptureResult back into pixels.
#pragma once

#include <gtest/gtest.h>

#include "app/app_error.h"
#include "text/base64_decode.h"
#include "image/image_decode.h"

namespace vellicor::testing {

// The image of a reply's data_base64, checked to be a PNG of the reply's
// width and height.
inline Image reply_image(const json& reply) {
  auto png = base64_decode_strict(reply.at("data_base64").get<std::string>());
  EXPECT_TRUE(png.ok());
  if (!png.ok()) return {};
  auto image = decode_image({reinterpret_cast<const std::uint8_t*>(png->data()), png->size()}, ImageFormat::Png);
  EXPECT_TRUE(image.ok());
  if (!image.ok()) return {};
  EXPECT_EQ(image->width, reply.at("width").get<std::uint32_t>());
  EXPECT_EQ(image->height, reply.at("height").get<std::uint32_t>());
  EXPECT_EQ(image->layout, ColorLayout::Rgba);
  return *image;
}

inline std::array<std::uint8_t, 4> pixel(const Image& image, std::uint32_t x, std::uint32_t y) {
  const std::uint8_t* p = image.pixels.data() + image.row_bytes() * y + std::size_t{x} * 4;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace vellicor::testing
