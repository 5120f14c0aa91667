#include "core/report/raporortak.h"

#include "core/base/dosyayaz.h"
#include "core/base/kxhata.h"
#include "core/db/verikumesi.h"
#include "core/settings/klasorler.h"

#include <QCryptographicHash>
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

namespace {

// The templates earlier versions of the program shipped, by their SHA-256. A file in Reports that is
// still one of them was never edited by the shop: it is replaced by the current one, whose mends it
// then gets (an amount column that no longer cuts a large total, say). A template the shop edited in
// the designer stays as the shop made it.
bool eskiVarsayilanMi(const QString &ad, const QString &yol)
{
    static const QHash<QString, QStringList> eskiler{
        {QStringLiteral("fis.fr3"),
         {QStringLiteral("b8d8138fe627005b79729b884763312a9931f19e2265ae0ad0bc4ed5929fa925")}},
        {QStringLiteral("gunsonu.fr3"),
         {QStringLiteral("5ad877eb5e7f362f0b39c7e29a943dff544bc7cd979db21280c5f3bbc84bce85")}},
        {QStringLiteral("satislistesi.fr3"),
         {QStringLiteral("dc513adb83e9a83459bbc4ca1b940d3fb49ee8d7991444cb4ec791832e84db75")}},
    };
    if (!eskiler.contains(ad))
        return false;
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    ozet.addData(&f);
    return eskiler.value(ad).contains(QString::fromLatin1(ozet.result().toHex()));
}

} // namespace

void kxVarsayilanRaporlariYaz()
{
    const QString klasor = kxRaporKlasoru();
    for (const QString &ad : kxVarsayilanRaporAdlari()) {
        const QString hedef = klasor + ad;
        if (QFileInfo::exists(hedef) && !eskiVarsayilanMi(ad, hedef))
            continue;
        QFile kaynak(QStringLiteral(":/reports/") + ad);
        if (!kaynak.open(QIODevice::ReadOnly))
            continue;
        // Written aside and swapped in whole: an old template being replaced is never left half-written.
        // A write that never reached the disk shows only at the flush.
        if (QString neden; !kxDosyayaYaz(hedef, kaynak.readAll(), &neden))
            throw KxHata(QStringLiteral("Rapor dosyası kaydedilemedi: %1\n%2").arg(hedef, neden));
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
