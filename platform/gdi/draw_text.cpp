// DrawText: text set in a rectangle, on one line or broken into lines at newlines and (with
// DT_WORDBREAK) between words and double-byte characters, aligned left, centred or right,
// with the '&' mnemonic underlined. Ellipses, DT_EDITCONTROL and the Japanese line-breaking
// rules (no break before closing punctuation) are left out.
#include <algorithm>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/text_run.h"

namespace {

// Characters as they show: the mnemonic's '&' gone and its character marked.
struct ShownText {
  std::vector<gdi::TextChar> chars;
  std::vector<bool> mnemonic;
};

ShownText shownText(std::vector<gdi::TextChar> chars, bool prefixes, bool singleLine) {
  ShownText shown;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const gdi::TextChar& c = chars[i];
    if (singleLine && (c.code == U'\r' || c.code == U'\n')) continue;
    if (prefixes && c.code == U'&' && !c.doubleByte()) {
      // "&&" shows one '&'; '&' before anything else marks that character; a last '&' shows
      // nothing.
      if (++i == chars.size()) break;
      shown.chars.push_back(chars[i]);
      shown.mnemonic.push_back(chars[i].code != U'&' || chars[i].doubleByte());
      continue;
    }
    shown.chars.push_back(c);
    shown.mnemonic.push_back(false);
  }
  return shown;
}

struct LineSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

bool isSpace(const gdi::TextChar& c) { return c.code == U' ' && !c.doubleByte(); }

// Breaks one paragraph [begin, end) into lines no wider than `width` where it can: after
// spaces, and before and after double-byte characters. A word wider than the line is broken
// between characters. Spaces where a line was broken belong to neither line.
void breakParagraph(const std::vector<gdi::TextChar>& chars, const std::vector<int>& advances,
                    std::size_t begin, std::size_t end, int width, std::vector<LineSpan>& lines) {
  std::size_t start = begin;
  while (true) {
    int used = 0;
    std::size_t breakAt = start;
    std::size_t j = start;
    std::size_t lineEnd = end;
    for (; j < end; ++j) {
      if (chars[j].doubleByte() && j > start) breakAt = j;
      // A space past the width is one of those the break swallows: it takes no room.
      if (used + advances[j] > width && j > start && !isSpace(chars[j])) {
        lineEnd = breakAt > start ? breakAt : j;
        break;
      }
      used += advances[j];
      if (isSpace(chars[j]) || chars[j].doubleByte()) breakAt = j + 1;
    }
    if (j == end) lineEnd = end;
    std::size_t shownEnd = lineEnd;
    while (shownEnd > start && isSpace(chars[shownEnd - 1])) --shownEnd;
    lines.push_back(LineSpan{start, shownEnd});
    if (lineEnd >= end) return;
    start = lineEnd;
    while (start < end && isSpace(chars[start])) ++start;
    if (start == end) return;
  }
}

std::vector<LineSpan> breakLines(const ShownText& shown, const std::vector<int>& advances,
                                 UINT format, int width) {
  std::vector<LineSpan> lines;
  const std::vector<gdi::TextChar>& chars = shown.chars;
  if (format & DT_SINGLELINE) {
    lines.push_back(LineSpan{0, chars.size()});
    return lines;
  }
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= chars.size(); ++i) {
    bool last = i == chars.size();
    if (!last && chars[i].code != U'\n' && chars[i].code != U'\r') continue;
    if (format & DT_WORDBREAK) {
      breakParagraph(chars, advances, begin, i, width, lines);
    } else {
      lines.push_back(LineSpan{begin, i});
    }
    if (last) break;
    // "\r\n" ends one line, as do a lone '\r' and a lone '\n'.
    if (chars[i].code == U'\r' && i + 1 < chars.size() && chars[i + 1].code == U'\n') ++i;
    begin = i + 1;
  }
  return lines;
}

}  // namespace

int DrawText(HDC handle, LPCSTR text, int count, RECT* rect, UINT format) {
  DeviceContext* dc = findDc(handle);
  if (!dc || !rect) return 0;
  gdi::SelectedFont font = gdi::selectedFont(*dc);
  if (!font) return 0;
  const gdi::FontMetrics& metrics = font.instance->metrics();
  bool singleLine = format & DT_SINGLELINE;
  ShownText shown = shownText(gdi::decodeText(gdi::programText(text, count)),
                              !(format & DT_NOPREFIX), singleLine);
  gdi::RunOptions options;
  if (format & DT_EXPANDTABS) options.tabWidth = 8 * std::max(1, metrics.aveCharWidth);
  std::vector<int> advances;
  for (const gdi::TextChar& c : shown.chars) {
    advances.push_back(options.tabWidth > 0 && c.code == U'\t'
                           ? options.tabWidth
                           : font.instance->advance(c.code, c.doubleByte()));
  }
  int width = rect->right - rect->left;
  std::vector<LineSpan> lines = breakLines(shown, advances, format, width);
  int lineHeight =
      metrics.height + ((format & DT_EXTERNALLEADING) ? metrics.externalLeading : 0);
  int textHeight = lineHeight * int(lines.size());
  int top = rect->top;
  if (singleLine && (format & DT_VCENTER)) {
    top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  } else if (singleLine && (format & DT_BOTTOM)) {
    top = rect->bottom - lineHeight;
  }
  std::vector<gdi::TextRun> runs;
  int widest = 0;
  for (const LineSpan& line : lines) {
    std::span<const gdi::TextChar> chars(shown.chars.data() + line.begin, line.end - line.begin);
    gdi::TextRun run = gdi::layoutRun(*font.instance, chars, options);
    for (std::size_t i = 0; i < run.chars.size(); ++i) {
      run.chars[i].underlined = shown.mnemonic[line.begin + i];
    }
    widest = std::max(widest, run.width);
    runs.push_back(std::move(run));
  }
  if (format & DT_CALCRECT) {
    rect->right = std::int16_t(rect->left + widest);
    rect->bottom = std::int16_t(rect->top + textHeight);
    return INT(textHeight);
  }
  PixelRect bounds =
      (format & DT_NOCLIP)
          ? dc->clip
          : PixelRect{dc->originX + rect->left, dc->originY + rect->top,
                      dc->originX + rect->right, dc->originY + rect->bottom};
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const gdi::TextRun& run = runs[i];
    int x = rect->left;
    if (format & DT_CENTER) {
      x = rect->left + (width - run.width) / 2;
    } else if (format & DT_RIGHT) {
      x = rect->right - run.width;
    }
    gdi::paintRun(*dc, font, run, dc->originX + x, dc->originY + top + lineHeight * int(i),
                  bounds);
  }
  return INT(top - rect->top + textHeight);
}
