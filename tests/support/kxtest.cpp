#include "tests/support/kxtest.h"

#include "core/base/kxdurum.h"
#include "core/db/verikumesi.h"
#include "core/settings/klasorler.h"

#include <QFile>

TestOrtami::TestOrtami()
{
    kxProgramKlasoruDegistir(m_klasor.path());
    kxSonHataAta(QString());
    kxBaslangicModuAta(false);
    DiyalogKancasi::baslat();
}

TestOrtami::~TestOrtami()
{
    DiyalogKancasi::bitir();
    kxProgramKlasoruDegistir(QString());
}

QString TestOrtami::klasor() const
{
    return kxProgramKlasoru();
}

QByteArray kxTestDosyasi(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(yok)");
}

QString kxHataLogMetni()
{
    return QString::fromUtf8(kxTestDosyasi(kxProgramKlasoru() + QStringLiteral("HataLog.ini")));
}

std::unique_ptr<KxVeriKumesi> kxTestKumesi(const QString &ad, const QStringList &alanlar,
                                           const QList<QVariantList> &satirlar)
{
    auto k = std::make_unique<KxVeriKumesi>();
    k->setObjectName(ad);
    k->alanlariTanimla(alanlar);
    k->ac();
    for (const QVariantList &s : satirlar)
        k->ekle(s);
    k->ilk();
    return k;
}
