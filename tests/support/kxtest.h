#pragma once

#include "core/base/kxmessages.h"

#include <QTemporaryDir>

#include <QTest>
#include <memory>

// A fresh program folder for one test and the dialog seam switched on: no window waits for a person,
// answers are queued with DiyalogKancasi::cevapla.
class TestOrtami
{
public:
    TestOrtami();
    ~TestOrtami();
    TestOrtami(const TestOrtami &) = delete;
    TestOrtami &operator=(const TestOrtami &) = delete;

    QString klasor() const; // ends with "/"

private:
    QTemporaryDir m_klasor;
};

// The bytes of a file; "(yok)" when it cannot be read, so a missing file never passes for an empty one.
QByteArray kxTestDosyasi(const QString &yol);
// The error log beside the program (the test's folder) as text.
QString kxHataLogMetni();

class KxVeriKumesi;

// An open in-memory dataset with the given name, fields and rows, standing on its first row.
std::unique_ptr<KxVeriKumesi> kxTestKumesi(const QString &ad, const QStringList &alanlar,
                                           const QList<QVariantList> &satirlar);

// Fails the test when a window asked something the test did not answer.
#define KX_BEKLENMEYEN_SORU_YOK()                                                                            \
    QVERIFY2(DiyalogKancasi::beklenmeyenler().isEmpty(),                                                     \
             qPrintable(DiyalogKancasi::beklenmeyenler().join(QLatin1Char('\n'))))
