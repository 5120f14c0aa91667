#include "core/report/raporortak.h"

#include "core/base/kxhata.h"
#include "core/db/verikumesi.h"
#include "core/settings/klasorler.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

QString kxRaporVeriAdi(const QString &bilesenAdi)
{
    const QString bas3 = bilesenAdi.left(3).toLower();
    if (bas3 == QLatin1String("cds") || bas3 == QLatin1String("qry"))
        return bilesenAdi.mid(3);
    if (bilesenAdi.left(2).toLower() == QLatin1String("qr"))
        return QStringLiteral("rpt") + bilesenAdi.mid(2);
    return QStringLiteral("rpt") + bilesenAdi;
}

QList<KxRaporVeriKumesi> kxRaporVeriKumeleri(const QList<KxVeriKumesi *> &kumeler)
{
    QList<KxRaporVeriKumesi> liste;
    for (KxVeriKumesi *k : kumeler) {
        if (!k || !k->acik())
            continue;
        const QString ad = kxRaporVeriAdi(k->objectName());
        for (const KxRaporVeriKumesi &v : liste) {
            if (v.ad.compare(ad, Qt::CaseInsensitive) == 0)
                throw KxHata(QStringLiteral("Rapora aynı adla iki veri kümesi verildi: %1").arg(ad));
        }
        liste.append({ad, k});
    }
    return liste;
}

namespace {

QString disaAktarimAdi(QString ad)
{
    ad.replace(QLatin1Char('/'), QLatin1Char('_'));
    ad.replace(QLatin1Char('\\'), QLatin1Char('_'));
    ad.replace(QLatin1Char('*'), QLatin1Char('_'));
    return ad;
}

bool klasorVar(const QString &ad)
{
    return ad.contains(QLatin1Char('/')) || ad.contains(QLatin1Char('\\'));
}

} // namespace

QString kxRaporSablonYolu(const QString &sablonAdi)
{
    if (klasorVar(sablonAdi))
        return sablonAdi;
    const QString uzanti = QFileInfo(sablonAdi).suffix().isEmpty() ? QStringLiteral(".fr3") : QString();
    return kxRaporKlasoru() + sablonAdi + uzanti;
}

QString kxRaporPdfYolu(const QString &sablonAdi)
{
    QString ad = disaAktarimAdi(sablonAdi);
    const QString uzanti = QFileInfo(ad).suffix();
    if (!uzanti.isEmpty())
        ad.remove(QLatin1Char('.') + uzanti); // every occurrence, as the name has always been made
    return kxTakasKlasoru() + ad + QStringLiteral(".pdf");
}

QString kxRaporXlsYolu(const QString &sablonAdi)
{
    return kxKlasorHazirla(kxProgramKlasoru() + QStringLiteral("_Takas")) + disaAktarimAdi(sablonAdi) +
           QStringLiteral(".xls");
}

bool kxBosSablonHazirla(const QString &yol)
{
    if (QFileInfo::exists(yol))
        return false;
    kxRaporKaydet(kxBosRapor(), yol);
    return true;
}

QStringList kxVarsayilanRaporAdlari()
{
    return {QStringLiteral("fis.fr3"), QStringLiteral("barkod.fr3"), QStringLiteral("urunlistesi.fr3"),
            QStringLiteral("satislistesi.fr3"), QStringLiteral("gunsonu.fr3")};
}

void kxVarsayilanRaporlariYaz()
{
    const QString klasor = kxRaporKlasoru();
    for (const QString &ad : kxVarsayilanRaporAdlari()) {
        const QString hedef = klasor + ad;
        if (QFileInfo::exists(hedef))
            continue;
        QFile kaynak(QStringLiteral(":/reports/") + ad);
        if (!kaynak.open(QIODevice::ReadOnly))
            continue;
        QFile f(hedef);
        if (!f.open(QIODevice::WriteOnly) || f.write(kaynak.readAll()) < 0)
            throw KxHata(QStringLiteral("Rapor dosyası kaydedilemedi: %1\n%2").arg(hedef, f.errorString()));
    }
}

QString kxUygulamaBasligi()
{
    return QGuiApplication::applicationDisplayName();
}

QString kxSurumMetni()
{
    return QStringLiteral(" vs.") + QCoreApplication::applicationVersion();
}
