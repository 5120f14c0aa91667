// Kept apart: the X11 headers define macros (None, Bool, KeyPress) that clash with Qt's names.
#include "sales/supertusu.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

void kxSuperTusunaBas()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *ekran = x11 ? x11->display() : nullptr;
    if (!ekran)
        return;
    const KeyCode tus = XKeysymToKeycode(ekran, XK_Super_L);
    if (tus == 0)
        return;
    XTestFakeKeyEvent(ekran, tus, True, CurrentTime);
    XTestFakeKeyEvent(ekran, tus, False, CurrentTime);
    XFlush(ekran);
}
