#include "bench/support/katalog.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/db/sema.h"
#include "core/db/tdm.h"
#include "core/db/veritabani.h"
#include "core/settings/klasorler.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace {

struct Grup
{
    const char *ad;
    QStringList urunler;
    double enDusuk;
    double enYuksek;
    double kdv;
    const char *birim;
};

const QList<Grup> &gruplar()
{
    static const QList<Grup> g = {
        {"İÇECEK",
         {"Ayran", "Şalgam Suyu", "Maden Suyu", "Vişne Suyu", "Kola", "Gazoz", "Limonata", "Soğuk Çay"},
         5,
         45,
         10,
         "ADET"},
        {"SÜT ÜRÜNLERİ",
         {"Beyaz Peynir", "Kaşar Peyniri", "Süzme Yoğurt", "Tereyağı", "Lor Peyniri", "Kefir", "Süt"},
         15,
         320,
         1,
         "ADET"},
        {"ŞARKÜTERİ", {"Sucuk", "Pastırma", "Dana Salam", "Hindi Füme", "Kavurma"}, 60, 650, 1, "KG"},
        {"BAKLİYAT",
         {"Kırmızı Mercimek", "Nohut", "Kuru Fasulye", "Pilavlık Bulgur", "Baldo Pirinç", "Yeşil Mercimek"},
         25,
         140,
         1,
         "ADET"},
        {"ATIŞTIRMALIK",
         {"Fındıklı Çikolata", "Antep Fıstığı", "Leblebi", "Çubuk Kraker", "Simit Kraker", "Lokum"},
         8,
         260,
         10,
         "ADET"},
        {"KAHVALTILIK",
         {"Çiçek Balı", "Zeytin", "Tahin", "Pekmez", "Vişne Reçeli", "Fındık Ezmesi"},
         30,
         420,
         1,
         "ADET"},
        {"TEMİZLİK",
         {"Bulaşık Deterjanı", "Çamaşır Suyu", "Sıvı Sabun", "Yüzey Temizleyici", "Çöp Poşeti"},
         20,
         280,
         20,
         "ADET"},
        {"FIRIN", {"Ekmek", "Simit", "Poğaça", "Açma", "Pide", "Kepekli Ekmek"}, 5, 60, 1, "ADET"},
        {"MANAV",
         {"Domates", "Salatalık", "Patlıcan", "Sivri Biber", "Ispanak", "Portakal", "Elma"},
         10,
         90,
         1,
         "KG"},
        {"BAHARAT", {"Pul Biber", "Kimyon", "Nane", "Sumak", "Kekik", "Karabiber"}, 12, 95, 1, "ADET"},
    };
    return g;
}

const QStringList &markalar()
{
    static const QStringList m = {"Yayla", "Köyüm",   "Güneş", "Anadolu", "Ege",    "Karadeniz",
                                  "Doğa",  "Bereket", "Çınar", "Ilgaz",   "Uludağ", "Kuzey",
                                  "Şahin", "Özlem",   "İpek",  "Toros"};
    return m;
}

const QStringList &boyutlar()
{
    static const QStringList b = {"200 g", "250 g", "500 g", "1 kg",  "330 ml",
                                  "1 L",   "2,5 L", "6'lı",  "10'lu", "Aile Boyu"};
    return b;
}

} // namespace

int kxKatalogKontrolHanesi(const QString &ilk12)
{
    int toplam = 0;
    for (int i = 0; i < 12; ++i)
        toplam += (ilk12.at(i).digitValue()) * (i % 2 ? 3 : 1);
    return (10 - toplam % 10) % 10;
}

KxKatalogUrunu kxKatalogUrunu(int i)
{
    QRandomGenerator r(quint32(i) * 2654435761u + 1055u);
    const Grup &g = gruplar().at(int(r.bounded(gruplar().size())));
    KxKatalogUrunu u;
    u.urunAdi = markalar().at(int(r.bounded(markalar().size()))) + QLatin1Char(' ') +
                g.urunler.at(int(r.bounded(g.urunler.size()))) + QLatin1Char(' ') +
                boyutlar().at(int(r.bounded(boyutlar().size())));
    u.grubu = QString::fromUtf8(g.ad);
    // A multiplier coprime to 10^9 spreads the numbers while keeping every one different.
    const qint64 govde = (qint64(i) * 387420489LL + 12345LL) % 1000000000LL;
    const QString ilk12 = QStringLiteral("869") + QStringLiteral("%1").arg(govde, 9, 10, QLatin1Char('0'));
    u.barkodu = ilk12 + QString::number(kxKatalogKontrolHanesi(ilk12));
    u.fiyati = qRound((g.enDusuk + r.generateDouble() * (g.enYuksek - g.enDusuk)) * 4) / 4.0;
    u.kdvOrani = g.kdv;
    u.birimi = QString::fromUtf8(g.birim);
    return u;
}

void kxKatalogYukle(int adet)
{
    QSqlDatabase db = QSqlDatabase::database(kxAnaDBAdi, false);
    if (!db.transaction())
        throw KxHata(db.lastError().text());
    QSqlQuery q(db);
    if (!q.prepare(
            QStringLiteral("INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, KdvOrani, Goster, "
                           "Birimi, SiraNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")))
        throw KxHata(q.lastError().text());
    for (int i = 0; i < adet; ++i) {
        const KxKatalogUrunu u = kxKatalogUrunu(i);
        q.bindValue(0, u.urunAdi);
        q.bindValue(1, u.fiyati);
        q.bindValue(2, u.barkodu);
        q.bindValue(3, u.grubu);
        q.bindValue(4, u.kdvOrani);
        q.bindValue(5, i % 50 == 0 ? QStringLiteral("E") : QStringLiteral("H"));
        q.bindValue(6, u.birimi);
        q.bindValue(7, i % 100);
        if (!q.exec())
            throw KxHata(q.lastError().text());
    }
    if (!db.commit())
        throw KxHata(db.lastError().text());
}

namespace {

struct KatalogDurumu
{
    std::unique_ptr<QTemporaryDir> klasor;
    std::unique_ptr<TDM> dm;
    int adet = -1;
};

KatalogDurumu &katalogDurumu()
{
    static KatalogDurumu d;
    return d;
}

} // namespace

void kxKatalogVeritabani(int adet)
{
    KatalogDurumu &d = katalogDurumu();
    if (d.adet == adet)
        return;
    kxKatalogVeritabaniniKapat();
    d.klasor = std::make_unique<QTemporaryDir>();
    kxProgramKlasoruDegistir(d.klasor->path());
    d.dm = std::make_unique<TDM>();
    kxBaglantiDurumunuSifirla();
    const QString ad = QStringLiteral("Katalog%1").arg(adet);
    QString hata;
    DiyalogKancasi::cevapla(QStringLiteral("EVET"));
    if (!kxVeritabaniKontrolEt(kxMasterDBAdi, {}, ad, {}, {}, true, true, hata) ||
        !kxVeritabaninaBaglan(kxAnaDBAdi, {}, ad, {}, {}, true, true))
        qFatal("catalogue database: %s", qPrintable(hata + kxSonHata()));
    DiyalogKancasi::cevapla(QStringLiteral("EVET"));
    if (!VeritabaniGuncelle([](const QString &, const QString &) {}, hata))
        qFatal("catalogue upgrade: %s", qPrintable(hata));
    kxKatalogYukle(adet);
    d.adet = adet;
}

void kxKatalogVeritabaniniKapat()
{
    KatalogDurumu &d = katalogDurumu();
    d.dm.reset();
    QSqlDatabase::database(kxAnaDBAdi, false).close();
    QSqlDatabase::database(kxMasterDBAdi, false).close();
    d.klasor.reset();
    d.adet = -1;
}

QStringList kxKatalogBarkodlari(int adet)
{
    QStringList r;
    for (int i = 0; i < 1024; ++i)
        r << kxKatalogUrunu(int((qint64(i) * 7919) % adet)).barkodu;
    return r;
}
