#include "console/display_style.hpp"

namespace tiva::console {

int AnsiColour(int pcColour) {
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[pcColour & 7];
}

CellStyle StyleOf(std::uint8_t attr, ColourMode mode) {
  const int fg = attr & 0x0f;
  const int bg = (attr >> 4) & 0x07;
  CellStyle style;
  style.blink = (attr & 0x80) != 0;
  if (mode == ColourMode::Mono) {
    // The monochrome adapter: 00h hides, 70h reverses, 01h underlines, bit 3 is bright.
    style.bold = (fg & 8) != 0;
    if ((fg & 7) == 0 && bg == 0) {
      style.hidden = true;
    } else if ((fg & 7) == 0 && bg != 0) {
      style.reverse = true;
    } else if ((fg & 7) == 1 && bg == 0) {
      style.underline = true;
    }
    return style;
  }
  style.bg = AnsiColour(bg);
  style.fg = AnsiColour(fg);
  if (fg & 8) {
    if (mode == ColourMode::Sixteen) {
      style.fg += 8;
    } else {
      style.bold = true;
    }
  }
  return style;
}

CellStyle PointerStyle(Cell under, ColourMode mode) {
  if (mode == ColourMode::Mono) {
    CellStyle style = StyleOf(under.attr, mode);
    style.reverse = !style.reverse;
    return style;
  }
  CellStyle style = StyleOf(PointerCell(under).attr, mode);
  const bool blank = under.ch == 0 || under.ch == ' ' || under.ch == 255;
  if (blank || style == StyleOf(under.attr, mode)) style.reverse = true;
  return style;
}

LineGlyph LineGlyphOf(std::uint8_t ch) {
  using enum LineGlyph;
  switch (ch) {
    case 196:
    case 205:
      return HLine;
    case 179:
    case 186:
      return VLine;
    case 218:
    case 201:
    case 213:
    case 214:
      return ULCorner;
    case 191:
    case 187:
    case 183:
    case 184:
      return URCorner;
    case 192:
    case 200:
    case 211:
    case 212:
      return LLCorner;
    case 217:
    case 188:
    case 189:
    case 190:
      return LRCorner;
    case 195:
    case 204:
    case 198:
    case 199:
      return LTee;
    case 180:
    case 185:
    case 181:
    case 182:
      return RTee;
    case 194:
    case 203:
    case 209:
    case 210:
      return TTee;
    case 193:
    case 202:
    case 207:
    case 208:
      return BTee;
    case 197:
    case 206:
    case 215:
    case 216:
      return Plus;
    case 219:
    case 220:
    case 221:
    case 222:
    case 223:
    case 254:
      return Block;
    case 176:
    case 177:
    case 178:
      return Board;
    case 24:
    case 30:
      return UArrow;
    case 25:
    case 31:
      return DArrow;
    case 27:
    case 17:
      return LArrow;
    case 26:
    case 16:
      return RArrow;
    case 248:
      return Degree;
    case 241:
      return PlusMinus;
    case 7:
    case 249:
    case 250:
      return Bullet;
    case 242:
      return GreaterEqual;
    case 243:
      return LessEqual;
    case 227:
      return Pi;
    case 156:
      return Sterling;
    default:
      return None;
  }
}

char AsciiOf(std::uint8_t ch) {
  static constexpr char kAscii[] =
      " oo^+++*oOo%%dd*><|!PS-|^v><L-^v"
      " !\"#$%&'()*+,-./0123456789:;<=>?"
      "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
      "`abcdefghijklmnopqrstuvwxyz{|}~^"
      "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
      "aiounNao?--42!<>###|++++++|+++++"
      "++++-++++++++=+++++++++++++#####"
      "aBGpSsutFTOd8fen=+><()/~o..Vn2# ";
  static_assert(sizeof(kAscii) == 257);
  return kAscii[ch];
}

}  // namespace tiva::console
