#include "sales/satiskasasi.h"

#include "sales/sepet.h"

namespace {

// A quantity rounded to a whole number, halves to the even neighbour, in thousandths.
qint64 tamaYuvarla(qint64 binde)
{
    qint64 tam = binde / 1000;
    const qint64 kalan = binde % 1000;
    if (kalan > 500 || (kalan == 500 && tam % 2 != 0))
        ++tam;
    return tam * 1000;
}

} // namespace

SatisKasasi::SatisKasasi(QObject *parent) : QObject(parent), m_sepet(new SatisSepeti(this))
{
    connect(m_sepet, &SatisSepeti::degisti, this, &SatisKasasi::sepetDegisti);
}

bool SatisKasasi::bos() const
{
    return m_sepet->bos();
}

KxKurus SatisKasasi::araToplam() const
{
    return m_sepet->toplam();
}

SatisKasasi::Ekleme SatisKasasi::urunEkle(int urunId, const QString &urunAdi, KxKurus fiyat, KxMiktar miktar,
                                          QString *hata)
{
    const SepetSatiri *odak = m_sepet->odakSatiri();
    const bool birlesir = odak && odak->urunId == urunId;
    const KxMiktar olacak = birlesir ? odak->miktar + miktar : miktar;
    QString neden;
    if (miktar.sifirMi() || !kxMiktarGecerli(miktar) || !kxMiktarGecerli(olacak))
        neden = kxMiktarSiniriMetni();
    else if (!kxFiyatGecerli(fiyat))
        neden = kxFiyatSiniriMetni();
    if (!neden.isEmpty()) {
        if (hata)
            *hata = neden;
        return Ekleme::Reddedildi;
    }
    if (birlesir) {
        m_sepet->odakMiktarAta(olacak);
        return Ekleme::Birlesti;
    }
    m_sepet->satirEkle(urunId, urunAdi, fiyat, miktar);
    return Ekleme::YeniSatir;
}

bool SatisKasasi::odakMiktarAta(KxMiktar miktar)
{
    if (!m_sepet->odakSatiri() || !kxMiktarGecerli(miktar))
        return false;
    m_sepet->odakMiktarAta(miktar);
    return true;
}

bool SatisKasasi::odakFiyatAta(KxKurus fiyat)
{
    if (!m_sepet->odakSatiri() || !kxFiyatGecerli(fiyat))
        return false;
    m_sepet->odakFiyatAta(fiyat);
    return true;
}

bool SatisKasasi::odakMiktariKaydir(qint64 adimBinde, bool tamaYuvarlanir)
{
    const SepetSatiri *odak = m_sepet->odakSatiri();
    if (!odak)
        return false;
    const qint64 binde = odak->miktar.binde();
    return odakMiktarAta(KxMiktar::bindeden((tamaYuvarlanir ? tamaYuvarla(binde) : binde) + adimBinde));
}

bool SatisKasasi::butonArti()
{
    return odakMiktariKaydir(1000, true);
}

bool SatisKasasi::butonEksi()
{
    return odakMiktariKaydir(-1000, true);
}

bool SatisKasasi::tusArti()
{
    return odakMiktariKaydir(1000, false);
}

bool SatisKasasi::tusEksi()
{
    return odakMiktariKaydir(-1000, false);
}

void SatisKasasi::odakSatiriSil()
{
    m_sepet->odakSatiriSil();
}

bool SatisKasasi::indirimAta(KxKurus indirim)
{
    if (indirim < KxKurus() || indirim > araToplam())
        return false;
    if (indirim != m_indirim) {
        m_indirim = indirim;
        emit degisti();
    }
    return true;
}

SatisKasasi::TutarGir SatisKasasi::tutarGir(KxKurus girilen)
{
    const KxKurus s = araToplam();
    if (girilen == s)
        return TutarGir::Degismedi;
    if (girilen > s || girilen < KxKurus())
        return TutarGir::ToplamdanBuyuk;
    indirimAta(s - girilen);
    return TutarGir::Uygulandi;
}

void SatisKasasi::yeniSatis()
{
    if (m_belgeId != 0 && kxBeklemedeMi(m_okunanTahsilatTipi))
        kxBekleyenSatisiBirak(m_belgeId);
    // The discount goes before the rows, so the emptied basket does not clear it with a notice.
    m_indirim = KxKurus();
    m_belgeId = 0;
    m_okunanTahsilatTipi.clear();
    m_okunanDegisiklikNo = 0;
    m_donukTarih.reset();
    m_sepet->temizle();
}

void SatisKasasi::kayitliSatisYukle(const KayitliSatis &satis, bool tarihiKoru)
{
    yeniSatis();
    for (const KayitliSatis::Satir &s : satis.satirlar)
        m_sepet->satirEkle(s.urunId, s.urunAdi, s.fiyat, s.miktar);
    m_belgeId = satis.id;
    m_okunanTahsilatTipi = satis.tahsilatTipi;
    m_okunanDegisiklikNo = satis.degisiklikNo;
    if (tarihiKoru)
        m_donukTarih = satis.tarih;
    // A stored discount beyond the lines (a damaged row) is not carried into the basket.
    if (!indirimAta(satis.indirim))
        emit indirimKaldirildi();
    emit degisti();
}

SatisBelgesi SatisKasasi::belge(const QString &tahsilatTipi, const QDateTime &tarih,
                                const QString &aciklama) const
{
    SatisBelgesi b;
    b.id = m_belgeId;
    b.okunanTahsilatTipi = m_belgeId >= 1 ? m_okunanTahsilatTipi : QString();
    b.okunanDegisiklikNo = m_okunanDegisiklikNo;
    b.tahsilatTipi = tahsilatTipi;
    b.tarih = m_donukTarih.value_or(tarih);
    b.aciklama = aciklama;
    b.indirim = m_indirim;
    for (const SepetSatiri &s : m_sepet->satirlar()) {
        // A row lowered to 0 stays on screen for the cashier but is no part of the sale.
        if (!s.miktar.sifirMi())
            b.satirlar.append({s.urunId, s.miktar, s.fiyat});
    }
    return b;
}

int SatisKasasi::kaydet(const QString &tahsilatTipi, const QDateTime &tarih, const QString &aciklama,
                        bool yeniFis)
{
    SatisBelgesi b = belge(tahsilatTipi, tarih, aciklama);
    if (yeniFis) {
        // A receipt of its own is stamped with the moment of its completion.
        b.id = 0;
        b.tarih = QDateTime::currentDateTime();
    }
    const int id = kxSatisKaydet(b);
    if (!kxBeklemedeMi(tahsilatTipi))
        m_sonTamamlanan = id;
    // Storing let go of a recalled sale's hold already.
    m_belgeId = 0;
    yeniSatis();
    return id;
}

void SatisKasasi::sepetDegisti()
{
    // A discount larger than what is left to pay would make the total negative: it goes.
    if (m_indirim > araToplam()) {
        m_indirim = KxKurus();
        emit indirimKaldirildi();
    }
    emit degisti();
}
