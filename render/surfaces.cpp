/*
 * Sets up the bitmaps that frames are drawn with, all held in gRender. CreateBackBuffer has to run
 * first, because LoadSpriteSheet selects the palette into the back buffer's DC and copies the
 * desktop at the client size measured there. LoadSpriteSheet checks the DIB resource, takes its
 * palette, fills the sheet and makes the mirror from it. ReleaseSurfaces undoes both steps.
 */
#include "render/surfaces.h"

#include "common/resource_ids.h"
#include "common/shell_state.h"
#include "core/sprite_frame.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"

RenderState gRender;

namespace {

// 0 means that no colour table is counted, so a 24-bit sheet has its pixels straight after the 40
// header bytes.
int ColorCountOfDepth(WORD bitCount) {
  switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

// The sheet is the program's own resource, but a damaged one must not be read past its end
// nor leave the sheets without bitmaps: it is then treated as missing, which leaves both
// sheets black. The colour table lies biSize bytes in, the pixels 40 + 4 x colours bytes in.
bool SheetIsReadable(const BITMAPINFOHEADER* header, DWORD size) {
  if (header == nullptr || size < sizeof(BITMAPINFOHEADER)) return false;
  if (header->biSize < 40 || header->biSize > 124 || header->biPlanes != 1) return false;
  // Cut to 16 bits just as LoadSpriteSheet cuts them. A top-down DIB, with a height such as -100,
  // is refused here.
  if (std::int16_t(header->biWidth) <= 0 || std::int16_t(header->biHeight) <= 0) return false;
  const DWORD tableBytes = 4 * DWORD(ColorCountOfDepth(header->biBitCount));
  const DWORD pixelsAt = 40 + tableBytes;
  // Also keeps the subtraction below from wrapping round to a huge unsigned number.
  if (header->biSize + tableBytes > size || pixelsAt > size) return false;
  const DWORD available = size - pixelsAt;
  if (header->biCompression != BI_RGB) return header->biSizeImage <= available;
  // Rows are padded to whole 32-bit words: 10 pixels of 8 bits are 80 bits, (80 + 31) / 32 = 3
  // words, so 12 bytes.
  const DWORD stride = ((DWORD(std::uint16_t(header->biWidth)) * header->biBitCount + 31) / 32) * 4;
  // Multiplied in 64 bits, as a 32-bit product could wrap to a small number and pass the test.
  return std::uint64_t(stride) * std::uint16_t(header->biHeight) <= available;
}

void CreateBlackSurface(HDC windowDc, int width, int height, HDC& dc, HBITMAP& bitmap,
                        HBITMAP& oldBitmap) {
  dc = CreateCompatibleDC(windowDc);
  // Made from the window's DC: a fresh memory DC holds a monochrome bitmap and would give a
  // monochrome surface.
  bitmap = CreateCompatibleBitmap(windowDc, width, height);
  oldBitmap = SelectObject(dc, bitmap);
  const RECT whole{0, 0, std::int16_t(width), std::int16_t(height)};
  FillRect(dc, &whole, HBRUSH(GetStockObject(BLACK_BRUSH)));
}

void ReleaseSurface(HDC dc, HBITMAP bitmap, HBITMAP oldBitmap) {
  // GDI does not delete a bitmap that is still selected into a DC, so the original one goes back
  // first.
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace

void CreateBackBuffer(HWND window) {
  HDC dc = GetDC(window);
  if ((GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0) gRender.paletteDevice = 1;
  GetClientRect(window, &gRender.clientRect);
  gRender.backBufferDc = CreateCompatibleDC(dc);
  gRender.backBufferBitmap =
      CreateCompatibleBitmap(dc, gRender.clientRect.right, gRender.clientRect.bottom);
  gRender.backBufferOldBitmap = SelectObject(gRender.backBufferDc, gRender.backBufferBitmap);
  ReleaseDC(window, dc);
}

void BuildSheetPalette(const BITMAPINFOHEADER* header) {
  const int count = ColorCountOfDepth(header->biBitCount);
  // Set before the early returns, because LoadSpriteSheet works out the pixel offset from it even
  // when no palette is made.
  gRender.paletteColorCount = std::int16_t(count);
  if (count == 0) return;

  // The header takes 4 bytes and each colour 4, which leaves room for one spare entry: 16 colours
  // get 72 bytes and use 68.
  HLOCAL block = LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, UINT(8 + 4 * count));
  if (!block) return;
  auto* logical = static_cast<LOGPALETTE*>(LocalLock(block));
  logical->palVersion = 0x300;
  logical->palNumEntries = WORD(count);
  const auto* table =
      reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) + header->biSize);
  PALETTEENTRY* entries = logical->palPalEntry;
  for (int i = 0; i < count; ++i) {
    entries[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
  }
  // A repeated call replaces the palette instead of leaking the earlier one.
  if (gRender.palette) DeleteObject(gRender.palette);
  gRender.palette = CreatePalette(logical);
  LocalUnlock(block);
  LocalFree(block);
}

void LoadSpriteSheet(HDC windowDc) {
  HINSTANCE instance = gShell.appInstance;
  HRSRC info = FindResource(instance, MAKEINTRESOURCE(kSpriteSheetResource), RT_BITMAP);
  HGLOBAL resource = LoadResource(instance, info);
  const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(resource));
  if (!SheetIsReadable(header, SizeofResource(instance, info))) header = nullptr;

  if (header != nullptr) BuildSheetPalette(header);
  const int width = header != nullptr ? std::int16_t(header->biWidth) : kSheetWidth;
  const int height = header != nullptr ? std::int16_t(header->biHeight) : kSheetHeight;

  CreateBlackSurface(windowDc, width, height, gRender.sheetDc, gRender.sheetBitmap,
                     gRender.sheetOldBitmap);
  CreateBlackSurface(windowDc, width, height, gRender.mirrorDc, gRender.mirrorBitmap,
                     gRender.mirrorOldBitmap);

  if (gRender.paletteDevice) {
    // The only time the palette goes into the window's DC and is realised.
    for (HDC dc : {windowDc, gRender.backBufferDc, gRender.sheetDc, gRender.mirrorDc}) {
      SelectPalette(dc, gRender.palette, FALSE);
    }
    RealizePalette(windowDc);
  }

  if (header != nullptr) {
    // The offset that SheetIsReadable checked: 40 + 4 x 256 = 1064 for an 8-bit sheet.
    const BYTE* pixels = reinterpret_cast<const BYTE*>(header) + 40 + 4 * gRender.paletteColorCount;
    SetDIBits(gRender.sheetDc, gRender.sheetBitmap, 0, UINT(height), pixels,
              reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS);
  }
  // The negative width flips the copy, which has to wait until the sheet has its pixels. In a
  // sheet 100 wide, column 0 lands at 99 and column 99 at 0.
  StretchBlt(gRender.mirrorDc, width - 1, 0, -width, height, gRender.sheetDc, 0, 0, width, height,
             SRCCOPY);
  gRender.sheetWidth = std::int16_t(width);

  GlobalUnlock(resource);
  FreeResource(resource);

  // The desktop as it lies under the window, frozen for the whole run.
  BitBlt(gRender.backBufferDc, 0, 0, gRender.clientRect.right, gRender.clientRect.bottom,
         windowDc, 0, 0, SRCCOPY);
}

void ReleaseSurfaces() {
  ReleaseSurface(gRender.backBufferDc, gRender.backBufferBitmap, gRender.backBufferOldBitmap);
  ReleaseSurface(gRender.sheetDc, gRender.sheetBitmap, gRender.sheetOldBitmap);
  ReleaseSurface(gRender.mirrorDc, gRender.mirrorBitmap, gRender.mirrorOldBitmap);
  // Last, once the memory DCs that it may be selected into are gone.
  if (gRender.palette) DeleteObject(gRender.palette);
}
