// Creating, filling and releasing the renderer's surfaces and palette.
#pragma once

#include "platform/gdi/gdi.h"
#include "render/render_state.h"

// At window creation: the palette-display test, the client rectangle and the back buffer.
void CreateBackBuffer(HWND window);

// The logical palette of a DIB's colour table; none for a depth other than 1, 4 or 8 bits.
void BuildSheetPalette(const BITMAPINFOHEADER* header);

// At the first frame: both sheets, the palette, and the desktop snapshot in the back buffer.
void LoadSpriteSheet(HDC windowDc);

// At window destruction: everything above.
void ReleaseSurfaces();
