/*
 * Starts socat to link two raw, echo-free pseudo-terminals as "a" and "b" in the given folder. It
 * waits up to 100 × 20 ms for both links to appear, then opens "b" read-only as a serial port. oku
 * polls that port within the same bound and returns whatever arrived, even if short. The
 * destructor closes the port before killing socat.
 */
#pragma once

#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QString>
#include <QTest>

// A pseudo-terminal pair made by socat: the program writes to "a", the test reads from "b".
class PtyCifti
{
public:
    explicit PtyCifti(const QString &klasor) : a(klasor + "/a"), b(klasor + "/b")
    {
        socat.start("socat", {"pty,raw,echo=0,link=" + a, "pty,raw,echo=0,link=" + b});
        for (int i = 0; i < 100 && !(QFile::exists(a) && QFile::exists(b)); ++i)
            QTest::qWait(20);
        okuyucu.setPortName(b);
        okuyucu.open(QIODevice::ReadOnly);
    }
    ~PtyCifti()
    {
        okuyucu.close();
        socat.kill();
        socat.waitForFinished();
    }
    PtyCifti(const PtyCifti &) = delete;
    // Copying is removed because each object owns a running process and an open port.
    PtyCifti &operator=(const PtyCifti &) = delete;

    QByteArray oku(int beklenen)
    {
        QByteArray veri;
        for (int i = 0; i < 100 && veri.size() < beklenen; ++i) {
            okuyucu.waitForReadyRead(20);
            veri += okuyucu.readAll();
        }
        return veri;
    }
    QString a, b;
    QProcess socat;
    QSerialPort okuyucu;
};
