#pragma once

#include <QStringList>

#include <atomic>
#include <functional>
#include <thread>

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

// Another till's connection (a clone of the main one, on a thread of its own) runs the statements that
// hold the product table, keeps them for tutMs and commits: what a long write or a restore of another
// program does to the till. The constructor returns once they ran; tutuyor() says whether they all
// succeeded. bitir() or the destructor waits for the commit.
class KxTabloTutucu
{
public:
    KxTabloTutucu(const QStringList &tutanKomutlar, int tutMs = 600);
    ~KxTabloTutucu();
    bool tutuyor() const { return m_tutuyor; }
    // Waits for the commit.
    void bitir();

private:
    std::atomic<bool> m_tutuyor = false;
    std::atomic<bool> m_hazir = false;
    std::thread m_is;
};
