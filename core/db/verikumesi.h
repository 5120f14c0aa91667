#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// A dataset: named fields, rows held in memory, a current row, and per-field display formats. Query
// results (KxSorgu) and in-memory tables (the basket, the scale export's table) are datasets; grids show
// them through KxVeriModeli and reports take them by name.
class KxVeriKumesi : public QObject
{
    Q_OBJECT
public:
    explicit KxVeriKumesi(QObject *parent = nullptr);

    // Structure. Field names match without regard to letter case, as the database's do.
    int alanSayisi() const { return int(m_alanlar.size()); }
    QString alanAdi(int alan) const { return m_alanlar.at(alan); }
    QStringList alanAdlari() const { return m_alanlar; }
    int alanIndeksi(const QString &ad) const; // -1 when missing
    QMetaType alanTuru(int alan) const { return m_turler.value(alan); }
    // An in-memory table defines its fields itself; a query gets them from its result.
    void alanlariTanimla(const QStringList &adlar, const QList<QMetaType> &turler = {});

    // Rows.
    bool acik() const { return m_acik; }
    void ac();    // an in-memory table opens empty
    void kapat(); // forgets the rows; fields stay
    int kayitSayisi() const { return int(m_satirlar.size()); }
    bool bos() const { return m_satirlar.isEmpty(); }
    int kayitNo() const { return m_kayit; } // current row, -1 when empty
    QVariant deger(int satir, int alan) const;
    QVariant deger(int satir, const QString &alan) const;
    QVariant deger(const QString &alan) const; // of the current row; invalid when none or missing
    QVariantList satir(int satir) const;

    // Moving the current row emits kayitDegisti (the after-scroll handler).
    bool ilk();
    bool son();
    bool sonraki();
    bool onceki();
    bool git(int satir);

    // Editing (in-memory tables, and cached query rows that are edited before a save).
    int ekle(const QVariantList &degerler = {}); // appends, makes it current; returns the row
    void degerAta(int satir, int alan, const QVariant &deger);
    void degerAta(int satir, const QString &alan, const QVariant &deger);
    void sil(int satir);
    void temizle(); // deletes every row

    // Edit state of an in-memory table: a row being edited or inserted stays pending until it is
    // posted with gonder().
    enum Durum
    {
        Gozat,
        Duzenle,
        Ekle
    };
    Durum durum() const { return m_durum; }
    void durumAta(Durum durum) { m_durum = durum; }
    void gonder(); // posts a pending row: back to browsing, gonderildi() tells the listeners

    // While held, moving the current row emits no kayitDegisti (a reread that must not run the
    // after-scroll step for rows in between). Calls nest.
    void kaydirmaBildiriminiDurdur() { ++m_kaydirmaDurdur; }
    void kaydirmaBildiriminiSurdur() { m_kaydirmaDurdur = qMax(0, m_kaydirmaDurdur - 1); }
    bool kaydirmaBildirimiDurdu() const { return m_kaydirmaDurdur > 0; }

    // Display formats (",0.00₺", ...) and edit masks per field, set by kxAlanlariFormatla.
    QString alanFormati(const QString &alan) const;
    void alanFormatiAta(const QString &alan, const QString &format);
    QString alanMaskesi(const QString &alan) const;
    void alanMaskesiAta(const QString &alan, const QString &maske);

signals:
    void kayitDegisti(); // the current row changed
    // Opened, closed, refreshed: everything may differ. Always in pairs, "will" before "did".
    void yapiDegisecek();
    void yapiDegisti();
    void satirEklenecek(int satir);
    void satirEklendi(int satir);
    void satirSilinecek(int satir);
    void satirSilindi(int satir);
    void degerDegisti(int satir, int alan);
    void gonderildi();

protected:
    // For derived datasets that load a result: replaces fields and rows at once.
    void sonucAta(const QStringList &alanlar, const QList<QMetaType> &turler, QList<QVariantList> satirlar);
    // A dataset that reads its rows when they are first needed leaves them empty in sonucAta and fills
    // them here (satirDoldur, without signals) when one is read or written.
    virtual void satirYukle(int) const {}
    void satirDoldur(int satir, QVariantList degerler) const { m_satirlar[satir] = std::move(degerler); }
    bool satirBos(int satir) const { return m_satirlar.at(satir).isEmpty(); }
    void kayitNoAta(int satir);

private:
    QStringList m_alanlar;
    QList<QMetaType> m_turler;
    mutable QList<QVariantList> m_satirlar; // mutable: rows read on demand (satirYukle)
    QHash<QString, QString> m_formatlar;    // upper-case field name -> format
    QHash<QString, QString> m_maskeler;
    bool m_acik = false;
    int m_kayit = -1;
    Durum m_durum = Gozat;
    int m_kaydirmaDurdur = 0;
};

// Sets the display format of every number field of the dataset by its name, and the telephone mask on
// text fields named like "Telefon", "Fax" or "Faks". Fields whose name holds "Numara" stay untouched.
void kxAlanlariFormatla(KxVeriKumesi &veri);
