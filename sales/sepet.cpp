#include "sales/sepet.h"

#include "core/text/bicim.h"
#include "core/text/para.h"
#include "core/ui/kxaltbilgi.h"

#include <cmath>

SatisSepeti::SatisSepeti(QObject *parent) : KxVeriKumesi(parent)
{
    setObjectName(QStringLiteral("memSatisHr"));
    alanlariTanimla({QStringLiteral("RecId"), QStringLiteral("UrunID"), QStringLiteral("UrunAdi"),
                     QStringLiteral("Miktari"), QStringLiteral("Fiyati"), QStringLiteral("Tutari")},
                    {QMetaType::fromType<int>(), QMetaType::fromType<int>(), QMetaType::fromType<QString>(),
                     QMetaType::fromType<double>(), QMetaType::fromType<double>(),
                     QMetaType::fromType<double>()});
}

void SatisSepeti::yenidenAc()
{
    kapat();
    m_sonRecId = 0;
    ac();
    kxAlanlariFormatla(*this);
    emit satirKaydedildi();
}

bool SatisSepeti::urunEkle(int urunId, const QString &urunAdi, double fiyati, double miktar)
{
    if (!bos() && kayitNo() >= 0 && odakUrunId() == urunId) {
        odakMiktarAta(odakMiktar() + miktar);
        return false;
    }
    satirEkle(urunId, urunAdi, fiyati, miktar);
    return true;
}

double SatisSepeti::eklenecekMiktar(int urunId, double miktar) const
{
    if (!bos() && kayitNo() >= 0 && odakUrunId() == urunId)
        return odakMiktar() + miktar;
    return miktar;
}

void SatisSepeti::satirEkle(int urunId, const QString &urunAdi, double fiyati, double miktar)
{
    ekle({++m_sonRecId, urunId, urunAdi.left(150), miktar, fiyati, QVariant()});
    tutarHesapla(kayitNo());
    emit satirKaydedildi();
}

int SatisSepeti::odakUrunId() const
{
    return deger(kayitNo(), UrunID).toInt();
}

double SatisSepeti::odakMiktar() const
{
    return deger(kayitNo(), Miktari).toDouble();
}

double SatisSepeti::odakFiyat() const
{
    return deger(kayitNo(), Fiyati).toDouble();
}

void SatisSepeti::odakMiktarAta(double miktar)
{
    if (kayitNo() < 0)
        return;
    degerAta(kayitNo(), Miktari, miktar);
    tutarHesapla(kayitNo());
    emit satirKaydedildi();
}

void SatisSepeti::odakFiyatAta(double fiyat)
{
    if (kayitNo() < 0)
        return;
    degerAta(kayitNo(), Fiyati, fiyat);
    tutarHesapla(kayitNo());
    emit satirKaydedildi();
}

bool SatisSepeti::odakMiktarDene(double miktar)
{
    // Quantities carry at most three decimals; 1,1 - 1 must give 0,1, not 0,10000000000000009.
    miktar = std::round(miktar * 1000.0) / 1000.0;
    if (kayitNo() < 0 || !kxMiktarGecerli(miktar))
        return false;
    odakMiktarAta(miktar);
    return true;
}

bool SatisSepeti::butonArti()
{
    return odakMiktarDene(std::nearbyint(odakMiktar()) + 1);
}

bool SatisSepeti::butonEksi()
{
    return odakMiktarDene(std::nearbyint(odakMiktar()) - 1);
}

bool SatisSepeti::tusArti()
{
    return odakMiktarDene(odakMiktar() + 1);
}

bool SatisSepeti::tusEksi()
{
    return odakMiktarDene(odakMiktar() - 1);
}

void SatisSepeti::odakSatiriSil()
{
    if (kayitNo() < 0)
        return;
    sil(kayitNo());
    emit satirKaydedildi();
}

double SatisSepeti::toplam() const
{
    long double s = 0;
    for (int i = 0; i < kayitSayisi(); ++i)
        s += deger(i, Tutari).toDouble();
    return kxKurusaYuvarla(double(s));
}

double SatisSepeti::miktarToplami() const
{
    double s = 0;
    for (int i = 0; i < kayitSayisi(); ++i)
        s += deger(i, Miktari).toDouble();
    return s;
}

void SatisSepeti::tutarHesapla(int satir)
{
    degerAta(satir, Tutari,
             kxKurusaYuvarla(deger(satir, Fiyati).toDouble() * deger(satir, Miktari).toDouble()));
}

void kxSepetAltBilgisiYaz(KxAltBilgi &altBilgi, const SatisSepeti &sepet)
{
    altBilgi.metinAta(SatisSepeti::UrunAdi, QStringLiteral("Satır Sayısı : %1").arg(sepet.kayitSayisi()),
                      true);
    altBilgi.metinAta(SatisSepeti::Miktari, kxSayiBicimle(sepet.miktarToplami(), kxMiktarFormati));
    altBilgi.metinAta(SatisSepeti::Tutari, kxSayiBicimle(sepet.toplam(), kxParaFormati));
}
