/*
 * Measures how responsive the event loop stays while work runs, and holds a table from a second
 * connection on a thread of its own. kxOlayDongusunuOlc drives a local QEventLoop with a 5 ms
 * precise timer whose ticks record the largest gap between them. The first tick only schedules
 * baslat; from then on, bitti or the time limit ends the loop. KxTabloTutucu's constructor blocks
 * until its thread has run the statements or failed to open, and then the thread sleeps, commits
 * and removes its connection while the caller goes on.
 */
#include "tests/support/olaydongusu.h"

#include "core/base/kxdurum.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

KxOlayDongusuOlcumu kxOlayDongusunuOlc(const std::function<void()> &baslat,
                                       const std::function<bool()> &bitti, int enFazlaMs)
{
    KxOlayDongusuOlcumu olcum;
    QElapsedTimer saat;
    saat.start();
    qint64 son = 0;
    QEventLoop dongu;
    QTimer tik;
    tik.setTimerType(Qt::PreciseTimer);
    bool basladi = false;
    bool calisti = false;
    QObject::connect(&tik, &QTimer::timeout, &dongu, [&] {
        const qint64 simdi = saat.elapsed();
        // The gap also counts from time 0, so a slow first tick shows too. Ticks at 5, 10 and 42
        // ms give a longest gap of 32.
        olcum.enUzunBoslukMs = qMax(olcum.enUzunBoslukMs, double(simdi - son));
        son = simdi;
        if (!basladi) {
            // Started between two ticks, as an event of its own (a tick is not delivered inside its
            // own handler): whatever it holds of the screen's thread is a gap.
            basladi = true;
            QTimer::singleShot(0, &dongu, [&] {
                calisti = true;
                baslat();
            });
            return;
        }
        if (!calisti)
            return;
        if (bitti()) {
            olcum.bitti = true;
            dongu.quit();
        } else if (simdi > enFazlaMs) {
            dongu.quit();
        }
    });
    tik.start(5);
    dongu.exec();
    return olcum;
}

KxTabloTutucu::KxTabloTutucu(const QStringList &tutanKomutlar, int tutMs)
{
    m_is = std::thread([this, tutanKomutlar, tutMs] {
        {
            // The clone has the main connection's settings under a name of its own, which the
            // thread removes once the QSqlDatabase is out of scope.
            QSqlDatabase d = QSqlDatabase::cloneDatabase(kxAnaDBAdi, QStringLiteral("oburKasa"));
            if (d.open()) {
                QSqlQuery q(d);
                bool hepsi = true;
                for (const QString &komut : tutanKomutlar)
                    hepsi = hepsi && q.exec(komut);
                m_tutuyor = hepsi;
                m_hazir = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(tutMs));
                q.exec(QStringLiteral("COMMIT"));
            }
            // Set on both paths, so a connection that does not open still releases the waiting
            // constructor, with tutuyor() false.
            m_hazir = true;
        }
        QSqlDatabase::removeDatabase(QStringLiteral("oburKasa"));
    });
    while (!m_hazir)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

KxTabloTutucu::~KxTabloTutucu()
{
    bitir();
}

void KxTabloTutucu::bitir()
{
    if (m_is.joinable())
        m_is.join();
}
