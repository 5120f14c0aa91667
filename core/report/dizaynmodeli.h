#pragma once

#include "core/report/kxrapor.h"

#include <QList>
#include <QObject>

// The designer's document: the template being edited (its first page), the selection, and undo/redo.
// The designer window is only a view over it; every edit goes through here, so tests can drive the
// designer without a display. Each edit is one undo step; a drag wraps its moves in
// islemBaslat/islemBitir so it undoes in one go.
class KxDizaynModeli : public QObject
{
    Q_OBJECT
public:
    struct Secim
    {
        int bant = -1;  // -1: the page itself
        int nesne = -1; // -1: the band itself
        bool operator==(const Secim &) const = default;
    };

    explicit KxDizaynModeli(QObject *parent = nullptr);

    void yukle(const QString &yol); // throws KxHata
    // To the loaded path when empty. Throws KxHata, writing nothing, when the template would not print
    // as drawn (kxSablonSorunlari), or when the file cannot be written.
    void kaydet(const QString &yol = {});
    void raporAta(const KxRapor &rapor); // a new document (no undo history)
    const KxRapor &rapor() const { return m_rapor; }
    const KxRaporSayfasi &sayfa() const { return m_rapor.sayfalar.first(); }
    QString yol() const { return m_yol; }
    bool degisti() const { return m_degisti; }

    // Edits. Indexes are those of sayfa().bantlar and its bands' nesneler.
    int bantEkle(KxBantTuru tur); // in its place in the band order; returns its index
    void bantSil(int bant);
    void bantAta(int bant, const KxRaporBandi &yeni); // its objects are kept
    int nesneEkle(int bant, KxNesneTuru tur, const QRectF &alan, const QString &metin = {});
    void nesneSil(int bant, int nesne);
    void nesneTasi(int bant, int nesne, const QPointF &fark); // kept inside its band
    void nesneAlaniAta(int bant, int nesne, const QRectF &alan);
    void nesneAta(int bant, int nesne, const KxRaporNesnesi &yeni);
    // Moves an object into another band (a drag across bands), keeping its page position.
    int nesneBandaTasi(int bant, int nesne, int yeniBant, const QRectF &alan);
    void sayfaAta(const KxRaporSayfasi &ayar); // page settings; bands are kept
    void seciliyiSil();

    void islemBaslat();
    void islemBitir();
    bool geriAlinabilir() const { return !m_geri.isEmpty(); }
    bool yinelenebilir() const { return !m_ileri.isEmpty(); }
    void geriAl();
    void yinele();

    Secim secim() const { return m_secim; }
    void secimAta(const Secim &secim);
    const KxRaporBandi *seciliBant() const;
    const KxRaporNesnesi *seciliNesne() const;

signals:
    void raporDegisti();
    void secimDegisti();

private:
    KxRaporSayfasi &duzenlenen();
    void adimKaydet();
    void bitti();
    QString yeniAd(const QString &onEk) const;
    void secimiDuzelt();

    KxRapor m_rapor;
    QString m_yol;
    bool m_degisti = false;
    int m_islemDerinligi = 0;
    QList<KxRapor> m_geri;
    QList<KxRapor> m_ileri;
    Secim m_secim;
};
