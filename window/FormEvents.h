#pragma once
// The form's events as both editions route them: each to the handler of the
// same name on the edition's main window. And the paint handler's one job,
// copying the picture buffer.

#include "platform/gfx/Bitmap.h"
#include "platform/vcl/Form.h"

namespace window {

// Copies `rect` of the buffer to the window.
void PaintBuffer(const gfx::TBitmap& buffer, vcl::TRect rect, vcl::TPaintCanvas& canvas);

template <class TMainWindow> void WireFormEvents(vcl::TForm& form, TMainWindow& window) {
    form.OnPaint = [&window](vcl::TRect rect, vcl::TPaintCanvas& canvas) {
        window.FormPaint(rect, canvas);
    };
    form.OnMouseDown = [&window](vcl::TMouseButton b, vcl::TShiftState s, int x, int y) {
        window.FormMouseDown(b, s, x, y);
    };
    form.OnMouseMove = [&window](vcl::TShiftState s, int x, int y) {
        window.FormMouseMove(s, x, y);
    };
    form.OnMouseUp = [&window](vcl::TMouseButton b, vcl::TShiftState s, int x, int y) {
        window.FormMouseUp(b, s, x, y);
    };
    form.OnMouseLeave = [&window] { window.FormMouseLeave(); };
    form.OnMouseWheel = [&window](int delta, int x, int y) { window.FormMouseWheel(delta, x, y); };
    form.OnKeyDown = [&window](int& key, vcl::TShiftState) { window.FormKeyDown(key); };
    form.OnCloseQuery = [&window] { return window.FormCloseQuery(); };
}

} // namespace window
