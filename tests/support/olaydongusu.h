#pragma once

#include <functional>

// Starts the work with baslat() from inside a running event loop, runs the events until bitti() holds
// (or enFazlaMs pass), ticking a 5 ms timer on the screen's thread meanwhile, and returns the longest
// time in ms the event loop went without turning: work that runs on the screen's thread shows as a
// long gap, work on a worker does not.
struct KxOlayDongusuOlcumu
{
    double enUzunBoslukMs = 0;
    bool bitti = false;
};
KxOlayDongusuOlcumu kxOlayDongusunuOlc(const std::function<void()> &baslat,
                                       const std::function<bool()> &bitti, int enFazlaMs = 30000);
