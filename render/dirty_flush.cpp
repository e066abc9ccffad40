/*
 * Copies each used dirty rectangle from the back buffer to the same place in the window, then
 * frees it.
 */
#include "render/dirty_flush.h"

#include "platform/gdi/gdi.h"
#include "render/dirty_list.h"
#include "render/render_state.h"

void FlushDirtyList(HDC windowDc) {
  for (DirtyRect& entry : gDirtyList.entries) {
    if (!entry.used) return;
    BitBlt(windowDc, entry.x, entry.y, entry.width, entry.height, gRender.backBufferDc, entry.x,
           entry.y, SRCCOPY);
    entry.used = 0;
  }
}
