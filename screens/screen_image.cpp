#include "screens/screen_image.hpp"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace tiva::screens {
namespace {

constexpr bool IsRunChar(std::uint8_t ch) {
  return ch == 0 || ch == 32 || ch == 196 || ch == 205;
}

void Put16(std::vector<std::uint8_t>& out, std::size_t at, int value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

int Get16(std::span<const std::uint8_t> in, std::size_t at) {
  return in[at] | (in[at + 1] << 8);
}

// Count bytes store 256 as 0.
std::uint8_t CountByte(int n) {
  return static_cast<std::uint8_t>(n == 256 ? 0 : n);
}

}  // namespace

std::vector<std::uint8_t> EncodeScreenImage(const CellRect& rect) {
  std::vector<std::uint8_t> out(16);  // the header, filled in once the streams are known
  std::vector<std::uint8_t> attrs;
  const auto& cells = rect.cells;
  for (std::size_t i = 0; i < cells.size();) {
    const std::uint8_t ch = cells[i].ch;
    if (IsRunChar(ch)) {
      std::size_t n = 1;
      while (i + n < cells.size() && n < 256 && cells[i + n].ch == ch)
        ++n;
      out.push_back(ch);
      out.push_back(CountByte(static_cast<int>(n)));
      i += n;
    } else {
      out.push_back(ch);
      ++i;
    }
  }
  for (std::size_t i = 0; i < cells.size();) {
    const std::uint8_t attr = cells[i].attr;
    std::size_t n = 1;
    while (i + n < cells.size() && n < 256 && cells[i + n].attr == attr)
      ++n;
    attrs.push_back(attr);
    attrs.push_back(CountByte(static_cast<int>(n)));
    i += n;
  }
  // The last run is written as 256: decoding stops at the last Cell anyway.
  if (!attrs.empty()) attrs.back() = 0;
  Put16(out, 0, CellOffset(rect.left, rect.top));
  Put16(out, 2, rect.Width() * 2);
  Put16(out, 4, rect.Height());
  Put16(out, 6, rect.Width() * 2 * rect.Height());
  out[8] = 'W';
  out[9] = 'S';
  out[10] = static_cast<std::uint8_t>(rect.left);
  out[11] = static_cast<std::uint8_t>(rect.top);
  out[12] = static_cast<std::uint8_t>(rect.right);
  out[13] = static_cast<std::uint8_t>(rect.bottom);
  Put16(out, 14, static_cast<int>(out.size() - 14));
  for (std::uint8_t byte : attrs)
    out.push_back(byte);
  return out;
}

void DecodeScreenImage(std::span<const std::uint8_t> image, ScreenBytes& video) {
  if (image.size() < 16) return;
  const int start = Get16(image, 0);
  const int rowBytes = Get16(image, 2);
  const int rows = Get16(image, 4);
  std::size_t ci = 16;
  std::size_t ai = 14 + static_cast<std::size_t>(Get16(image, 14));
  int charLeft = 1;
  int attrLeft = 1;
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  for (int r = 0; r < rows; ++r) {
    for (int b = 0; b < rowBytes; b += 2) {
      if (--charLeft == 0) {
        if (ci >= image.size()) return;
        ch = image[ci++];
        charLeft = 1;
        if (IsRunChar(ch)) {
          if (ci >= image.size()) return;
          charLeft = image[ci] == 0 ? 256 : image[ci];
          ++ci;
        }
      }
      if (--attrLeft == 0) {
        if (ai + 1 >= image.size()) return;
        attr = image[ai];
        attrLeft = image[ai + 1] == 0 ? 256 : image[ai + 1];
        ai += 2;
      }
      const long at = static_cast<long>(start) + static_cast<long>(r) * kRowBytes + b;
      if (at < 0 || at + 1 >= kScreenBytes) continue;
      if (ch == kTransparentChar && attr == kTransparentAttr) continue;
      video[static_cast<std::size_t>(at)] = ch;
      video[static_cast<std::size_t>(at) + 1] = attr;
    }
  }
}

namespace {

// An image decoded once: the cells it writes, as runs of the video buffer's bytes.
struct Decoded {
  const std::uint8_t* data;
  std::size_t size;
  ScreenBytes cells{};
  struct Run {
    std::size_t at;
    std::size_t length;
  };
  std::vector<Run> runs;
};

const Decoded& DecodedOnce(std::span<const std::uint8_t> image) {
  // The images are few and live as long as the program: each is decoded the first time it shows.
  static std::vector<std::unique_ptr<Decoded>> cache;
  for (const auto& d : cache) {
    if (d->data == image.data() && d->size == image.size()) return *d;
  }
  auto d = std::make_unique<Decoded>();
  d->data = image.data();
  d->size = image.size();
  // Decoded over two grounds, the cells that differ are the ones the image leaves alone.
  ScreenBytes other{};
  other.fill(0xFF);
  DecodeScreenImage(image, d->cells);
  DecodeScreenImage(image, other);
  for (std::size_t at = 0; at < d->cells.size(); at += 2) {
    const bool written = d->cells[at] == other[at] && d->cells[at + 1] == other[at + 1];
    if (!written) continue;
    if (!d->runs.empty() && d->runs.back().at + d->runs.back().length == at) {
      d->runs.back().length += 2;
    } else {
      d->runs.push_back({at, 2});
    }
  }
  cache.push_back(std::move(d));
  return *cache.back();
}

}  // namespace

void ShowScreenImage(console::Console& con, std::span<const std::uint8_t> image) {
  con.CoverScreen();
  const Decoded& d = DecodedOnce(image);
  for (const Decoded::Run& run : d.runs)
    std::memcpy(con.Video().data() + run.at, d.cells.data() + run.at, run.length);
}

}  // namespace tiva::screens
