#pragma once

#include "core/kxmessages.h"

#include <QTemporaryDir>
#include <QTest>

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

// Fails the test when a window asked something the test did not answer.
#define KX_BEKLENMEYEN_SORU_YOK()                                                                            \
    QVERIFY2(DiyalogKancasi::beklenmeyenler().isEmpty(),                                                     \
             qPrintable(DiyalogKancasi::beklenmeyenler().join(QLatin1Char('\n'))))
