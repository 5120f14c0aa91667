#pragma once

#include "core/base/kxmessages.h"

#include <QTemporaryDir>

#include <QTest>
#include <memory>
#include <stdexcept>

class KxMasaustuAcici;

// A fresh program folder for one test and the dialog seam switched on: no window waits for a person,
// answers are queued with DiyalogKancasi::cevapla. The desktop's opener is a stand-in meanwhile: what the
// program hands to it is recorded as kind "ac" (a file by its path, an address as written), and a program
// file handed to it (executable bit, or a name ending .exe, .bat, .cmd, .com, .msi, .rar or .desktop)
// fails the test. So does an exception that passes a handler's boundary and reaches the application's
// last net meanwhile: every slot, timer and event handler ends its own.
class TestOrtami
{
public:
    TestOrtami();
    ~TestOrtami();
    TestOrtami(const TestOrtami &) = delete;
    TestOrtami &operator=(const TestOrtami &) = delete;

    QString klasor() const; // ends with "/"
    // For a test of the last net itself: what reached it so far was sent there on purpose.
    void agaDusenleriKabulEt();

private:
    QTemporaryDir m_klasor;
    std::unique_ptr<KxMasaustuAcici> m_acici;
    int m_agaDusen = 0;
};

class QProcess;
// This test executable started again as a child process with the arguments (offscreen), for a second
// till or a program killed on purpose; the caller owns it.
QProcess *kxTestAltSureci(const QStringList &argumanlar);

// The bytes of a file; "(yok)" when it cannot be read, so a missing file never passes for an empty one.
QByteArray kxTestDosyasi(const QString &yol);
// The error log beside the program (the test's folder) as text.
QString kxHataLogMetni();

// While it lives this process (and what it starts) writes no file beyond sinir bytes, as on a full
// disk: a write past that fails with an error instead of a signal.
class KxDiskDolu
{
public:
    explicit KxDiskDolu(unsigned long long sinir = 1024);
    ~KxDiskDolu();
    KxDiskDolu(const KxDiskDolu &) = delete;
    KxDiskDolu &operator=(const KxDiskDolu &) = delete;

private:
    unsigned long long m_eskiSinir = 0;
};

class KxVeriKumesi;

// An open in-memory dataset with the given name, fields and rows, standing on its first row.
std::unique_ptr<KxVeriKumesi> kxTestKumesi(const QString &ad, const QStringList &alanlar,
                                           const QList<QVariantList> &satirlar);

// Fails the test when a window asked something the test did not answer.
#define KX_BEKLENMEYEN_SORU_YOK()                                                                            \
    QVERIFY2(DiyalogKancasi::beklenmeyenler().isEmpty(),                                                     \
             qPrintable(DiyalogKancasi::beklenmeyenler().join(QLatin1Char('\n'))))

// What a test needs of the machine (a server, a program, a Python module) and does not find fails the
// test: ./knsatis.sh test and CI provide all of it. Only a developer's quick run with
// KNSATIS_TEST_EKSIKLERI_ATLA=1 skips instead; the message then carries a marker by which ctest lists
// the executable as skipped, so a missing helper never passes for a pass.
bool kxEksiklerAtlanir();
// The message for what is missing: with the marker when it is skipped.
QByteArray kxEksikMesaji(const QString &neden);
#define KX_GEREKLI(kosul, neden)                                                                             \
    do {                                                                                                     \
        if (!(kosul)) {                                                                                      \
            if (kxEksiklerAtlanir())                                                                         \
                QSKIP(kxEksikMesaji(neden).constData());                                                     \
            QFAIL(kxEksikMesaji(neden).constData());                                                         \
        }                                                                                                    \
    } while (false)

// Thrown by fixtures that cannot go on without what is missing; KX_KORUMA_SONU fails or skips the
// test for it as KX_GEREKLI does.
class KxTestEksik : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A test function as a function-try-block, for the product code's exceptions:
//     void TstOrnek::f() KX_KORUMALI
//     {
//         ...
//     }
//     KX_KORUMA_SONU
// An exception the product code lets out then fails this function (this row of its table) alone, with
// its text; uncaught, Qt Test would end the whole executable and the rows after it would never run.
// Expected exceptions are checked where they are thrown (QVERIFY_THROWS_EXCEPTION or a catch). moc
// cannot read a function-try-block in a class, so it sees plain functions.
void kxBeklenmeyenHata(const char *dosya, int satir);
#ifdef Q_MOC_RUN
#define KX_KORUMALI
#define KX_KORUMA_SONU
#else
#define KX_KORUMALI try
#define KX_KORUMA_SONU                                                                                       \
    catch (...)                                                                                              \
    {                                                                                                        \
        kxBeklenmeyenHata(__FILE__, __LINE__);                                                               \
    }
#endif
