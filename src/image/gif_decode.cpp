// GIF decoding through giflib: the first frame, drawn at its place on a
// transparent canvas of the logical screen's size, as RGBA.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "image/codecs.h"

namespace vellicor::codecs {
namespace {

// decode_gif passes its address to DGifOpen, and read_bytes gets it back as UserData. pos stays at
// or below data.size(), so the subtraction in read_bytes cannot wrap.
struct Reader {
  Bytes data;
  std::size_t pos = 0;
};

// Near the end of the data count shrinks to what is left: with 10 bytes left and n = 16 it copies
// 10, and giflib takes the short count as a failed read.
int read_bytes(GifFileType* gif, GifByteType* out, int n) {
  auto* reader = static_cast<Reader*>(gif->UserData);
  std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(n), reader->data.size() - reader->pos);
  std::memcpy(out, reader->data.data() + reader->pos, count);
  reader->pos += count;
  return static_cast<int>(count);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};

std::string gif_error(int code) {
  // giflib returns null for a code it does not know, and a std::string must not be built from
  // null.
  const char* text = GifErrorString(code);
  return text ? text : "damaged GIF image";
}

}  // namespace

Result<Image, std::string> decode_gif(Bytes data, const DecodeLimit& limit) {
  Reader reader{data};
  int error = 0;
  // giflib keeps the address of reader, so reader is declared first and outlives gif. Opening
  // already parses the screen descriptor, which fills SWidth and SHeight for the check below.
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, read_bytes, &error));
  if (!gif) return err(gif_error(error));
  if (auto refused =
          limit.refusal(static_cast<std::uint64_t>(gif->SWidth), static_cast<std::uint64_t>(gif->SHeight), 4))
    return err(*refused);
  // -1 equals no pixel index, so nothing is left out unless an extension sets it.
  int transparent = -1;
  for (;;) {
    GifRecordType record;
    if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) return err(gif_error(gif->Error));
    if (record == TERMINATE_RECORD_TYPE) return err(std::string("GIF image without a frame"));
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif.get(), &code, &ext) == GIF_ERROR) return err(gif_error(gif->Error));
      // ext[0] is the block's length, the lowest bit of ext[1] says that a transparent index is
      // given, and ext[4] is that index.
      if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4 && (ext[1] & 1)) transparent = ext[4];
      // The sub-blocks must be read until null, or the next record type would be read from inside
      // the extension.
      while (ext) {
        if (DGifGetExtensionNext(gif.get(), &ext) == GIF_ERROR) return err(gif_error(gif->Error));
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return err(gif_error(gif->Error));
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* colors = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!colors) return err(std::string("GIF image without a colour table"));
    // The frame declares its size apart from the screen, so it is checked before line and rows are
    // sized by it; one channel, as line holds one index byte a pixel.
    if (desc.Width <= 0 || desc.Height <= 0 || limit.refusal(desc.Width, desc.Height, 1))
      return err(std::string("damaged GIF image"));
    Image image;
    image.width = static_cast<std::uint32_t>(gif->SWidth);
    image.height = static_cast<std::uint32_t>(gif->SHeight);
    image.layout = ColorLayout::Rgba;
    image.pixels.assign(image.row_bytes() * image.height, 0);
    std::vector<GifByteType> line(static_cast<std::size_t>(desc.Width));
    std::vector<int> rows;
    // Interlaced rows arrive in four passes; for a height of 10 the order is 0 8, then 4, then 2
    // 6, then 1 3 5 7 9.
    if (desc.Interlace) {
      const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < desc.Height; y += steps[pass]) rows.push_back(y);
    } else {
      for (int y = 0; y < desc.Height; ++y) rows.push_back(y);
    }
    for (int row : rows) {
      // Rows outside the canvas are decoded too, because the compressed data is sequential and the
      // next row follows this one.
      if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR) return err(gif_error(gif->Error));
      std::int64_t y = std::int64_t{desc.Top} + row;
      if (y < 0 || y >= image.height) continue;
      for (int x = 0; x < desc.Width; ++x) {
        std::int64_t cx = std::int64_t{desc.Left} + x;
        int index = line[static_cast<std::size_t>(x)];
        // A skipped pixel keeps the zero fill and so stays transparent; this also keeps an index
        // past the colour table from reading beyond it.
        if (cx < 0 || cx >= image.width || index == transparent || index >= colors->ColorCount) continue;
        std::uint8_t* px =
            image.pixels.data() + image.row_bytes() * static_cast<std::size_t>(y) + 4 * static_cast<std::size_t>(cx);
        const GifColorType& c = colors->Colors[index];
        px[0] = c.Red;
        px[1] = c.Green;
        px[2] = c.Blue;
        px[3] = 255;
      }
    }
    return image;
  }
}

}  // namespace vellicor::codecs
