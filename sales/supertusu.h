#pragma once

// Presses and releases the Super (Windows) key on an X11 desktop, which opens its start menu; does
// nothing on other platforms.
void kxSuperTusunaBas();
