// The platform's basic types with its 16-bit sizes: WPARAM and UINT are 16 bits, LPARAM and
// LRESULT 32, handles are 16-bit values in which 0 is null. Only what the program uses.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint16_t;
using INT = std::int16_t;
using BOOL = std::int16_t;
using LONG = std::int32_t;
using WPARAM = std::uint16_t;
using LPARAM = std::int32_t;
using LRESULT = std::int32_t;
using COLORREF = std::uint32_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
  return COLORREF(red) | (COLORREF(green) << 8) | (COLORREF(blue) << 16);
}
constexpr BYTE GetRValue(COLORREF color) { return BYTE(color); }
constexpr BYTE GetGValue(COLORREF color) { return BYTE(color >> 8); }
constexpr BYTE GetBValue(COLORREF color) { return BYTE(color >> 16); }

struct RECT {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  friend constexpr bool operator==(const RECT&, const RECT&) = default;
};

struct POINT {
  std::int16_t x = 0;
  std::int16_t y = 0;
  friend constexpr bool operator==(const POINT&, const POINT&) = default;
};

// A typed 16-bit handle. The tag keeps a device context from being passed as a bitmap by
// mistake; an explicit conversion between tags plays the part of the platform's handle casts
// (a GDI object handed around as HGDIOBJ and cast back).
template <class Tag>
struct Handle {
  WORD value = 0;

  constexpr Handle() = default;
  constexpr Handle(std::nullptr_t) {}
  constexpr explicit Handle(WORD raw) : value(raw) {}
  template <class OtherTag>
  constexpr explicit Handle(Handle<OtherTag> other) : value(other.value) {}

  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(Handle, Handle) = default;
};

using HANDLE = Handle<struct HandleTag>;
using HINSTANCE = Handle<struct InstanceTag>;
using HGLOBAL = Handle<struct GlobalTag>;
using HLOCAL = Handle<struct LocalTag>;
using HRSRC = Handle<struct ResourceInfoTag>;
using HWND = Handle<struct WindowTag>;
using HDC = Handle<struct DcTag>;
using HGDIOBJ = Handle<struct GdiObjectTag>;
using HBITMAP = Handle<struct BitmapTag>;
using HBRUSH = Handle<struct BrushTag>;
using HPALETTE = Handle<struct PaletteTag>;
using HFONT = Handle<struct FontTag>;
using HPEN = Handle<struct PenTag>;
using HICON = Handle<struct IconTag>;
using HCURSOR = Handle<struct CursorTag>;
using HMENU = Handle<struct MenuTag>;
