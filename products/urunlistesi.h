#pragma once

#include "core/db/kxsorgu.h"
#include "core/db/verimodeli.h"

#include <QAbstractProxyModel>
#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class KxArkaPlanSorgusu;
struct pg_conn;
struct KxBulmaIstegi;
struct KxBulmaSonucu;

// The product list of the card window, without the window: the grid's columns over the list query,
// the find panel's filter, the listed IDs in display order, the product list statement and the XLSX
// export of the rows as shown.

// The list query of the card window, in the list's order: Goster ("E" before "H"), Grubu, SiraNo (none
// first), UrunAdi, texts by the Turkish alphabet without regard to letter case, ID last. It reads only
// the IDs in that order at once; a row's values are read, a page at a time, when the grid or the card
// first needs them, so the window opens at once over a million products. On the embedded engine the
// order comes from an index over kxUrunListesiSiraAnahtari of the texts (upgrade script 010); on the
// server from the database's Turkish collation.
class KxUrunListesiSorgusu : public KxSorgu
{
    Q_OBJECT
public:
    explicit KxUrunListesiSorgusu(QObject *parent = nullptr);
    // Reads the list again, keeping the current row number; the after-scroll signal fires once at the
    // end, as kxSorguYenile does.
    void listeyiYenile();
    // The same with the slow part off the screen's thread: the IDs are read on a worker connection of
    // the list's own (on the server after kxUrunTablosunuHazirla, which may vacuum a freshly loaded
    // table for seconds), then the first page and the list are set here. bitti(hata) comes on the
    // screen's thread once the list is in place (hata empty), or with the reason; the list then stays
    // as it was. A newer call drops the older one's result.
    void listeyiArkaPlandaYenile(const std::function<void(const QString &hata)> &bitti);
    bool okunuyor() const;
    // The row of a product, -1 when it is not listed; reads no row.
    int satirBul(qint64 id) const;
    qint64 kimlik(int satir) const { return m_idler.value(satir); }
    const QList<qint64> &idler() const { return m_idler; }
    // Why the last page read failed; empty once a page reads again or the list is read anew. The rows
    // of a page that failed stay unread (empty) and are read again when next needed, once the event
    // loop has turned: a paint asks for every cell, and it must not wait on a lost server each time.
    QString okumaHatasi() const { return m_okumaHatasi; }

signals:
    // okumaHatasi() changed: a new failure, or the end of one. It may come while a view reads the
    // rows, so a listener that changes widgets connects queued.
    void okumaHatasiDegisti() const;

protected:
    void satirYukle(int satir) const override;

private:
    void okumaHatasiAta(const QString &hata) const;
    // Sets the list from the IDs idleriOku gives, reading its first page here.
    void listeyiKur(const std::function<QList<qint64>()> &idleriOku);

    KxArkaPlanSorgusu *m_okuyucu = nullptr;
    QList<qint64> m_idler;
    mutable QString m_okumaHatasi;
    mutable QSet<int> m_okunamayan; // first rows of the pages that failed in this turn of the event loop
};

// The embedded engine's order key of a text column, with built-in functions only (the file stays usable
// by the standard tools): Turkish letters map onto an ASCII letter and "~", which sorts after every
// letter, so "Çay" follows "Cz" and comes before "D"; i and İ follow I and ı; then ASCII upper case.
QString kxUrunListesiSiraAnahtari(const QString &sutun);

// The list's order as an ORDER BY list, on the embedded engine or the server (served by their indexes).
QString kxUrunListesiSirasi(bool gomulu);

// The IDs of every product in the list's order, on the connection of that name. Throws KxHata.
QList<qint64> kxUrunListesiIdleri(const QString &baglanti);

// What decides whether the server's product table needs a vacuum (or analyse) before the list reads
// it: rows loaded or written in bulk leave the visibility map behind until autovacuum comes by, and
// the list's index-only read then visits every row of the table (a million products took seconds).
struct KxTabloDurumu
{
    double sayfa = 0;        // pages of the table's file
    double gorunurSayfa = 0; // pages the visibility map holds as all-visible
    double yazilan = 0;      // rows inserted, updated or deleted since the last vacuum (activity counters)
    double satir = 0;        // live rows
    bool istatistikVar = false;
    bool vakumGerekli = false;
    bool analizGerekli = false; // no statistics: the list would be planned as a sort of the table
};
// Throws KxHata when the state cannot be read.
KxTabloDurumu kxUrunTablosununDurumu(pg_conn *c);
// Vacuums and/or analyses the table when kxUrunTablosununDurumu says so, on that connection (a
// worker's: it takes seconds at a million products). Returns the failure, empty when none; a failure
// costs only the list's speed. yeniYazilan: rows this connection has just written.
QString kxUrunTablosunuHazirla(pg_conn *c, double yeniYazilan = 0);

// The find panel: a row is listed when every typed word occurs, letter case ignored the Turkish way, in
// the shown text of one of the searched columns. The words are looked for in the database, off the
// screen's thread (kxUrunBul); the panel keeps only the IDs that come back and shows their rows in the
// list's order, so typing never walks the rows through the view and reads no row it does not show. A
// broad word shows the first rows of the list at once and the rest when the whole search is done. A
// header click sorts by the raw values.
class KxBulmaModeli : public QAbstractProxyModel
{
    Q_OBJECT
public:
    explicit KxBulmaModeli(QObject *parent = nullptr);

    // The list behind the source rows: listeSatiri gives a source row's row of the list, unless
    // listeSirasinda says that the source rows are the list's own rows.
    void listeAta(KxUrunListesiSorgusu *liste, std::function<bool()> listeSirasinda,
                  std::function<int(int kaynakSatir)> listeSatiri);
    void aramaAta(const QString &metin);
    QString arama() const { return m_arama; }
    // Source columns that are not searched.
    void gizliSutunlarAta(const QList<int> &sutunlar);
    // The rows of the current text are not all here yet.
    bool araniyor() const;
    // Waits, with the events running, until they are: a list action acts on every listed row.
    void bekle();
    // How many first rows of the list a search tests before the whole table.
    void ilkSatirlarAta(int satir) { m_ilkSatirlar = satir; }

    void setSourceModel(QAbstractItemModel *kaynak) override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxy) const override;
    QModelIndex mapFromSource(const QModelIndex &kaynak) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // The search of the current text ended: its rows are all shown.
    void aramaBitti();

private:
    KxBulmaIstegi istekKur() const;
    void degerleriHazirla();
    void aramayiBaslat(bool ilkSayfa, bool seyrek = false);
    void sonucAl(const KxBulmaSonucu &sonuc);
    // The rows from the source, the search's IDs and the order; no signals.
    void satirlariKur();
    void yenidenKur();
    bool bulundu(qint64 id) const;

    QString m_arama;
    QStringList m_kelimeler;
    QList<int> m_gizli;
    QPointer<KxUrunListesiSorgusu> m_liste;
    std::function<bool()> m_listeSirasinda;
    std::function<int(int)> m_listeSatiri;
    KxArkaPlanSorgusu *m_arkaPlan;
    bool m_degerlerOkundu =
        false; // the values of the columns of few values, read with the list or by a search
    QHash<QString, QStringList> m_sutunDegerleri;
    bool m_suzgec = false;       // the rows are those of a search
    std::vector<qint64> m_idler; // the search's IDs, ascending
    qint64 m_enKucuk = 0;        // the found IDs as bits over the list's IDs from here, when they fit
    std::vector<bool> m_bitler;
    bool m_kimlik = true;        // every source row in its order: no table below
    std::vector<int> m_satirlar; // proxy row -> source row
    mutable std::vector<int> m_ters;
    int m_siraSutunu = -1;
    Qt::SortOrder m_sira = Qt::AscendingOrder;
    int m_sifirlaniyor = 0;
    int m_ilkSatirlar;
};

// "Select * From tblUrunler Where ID IN (7,3,12) ORDER BY CASE ID  WHEN 7 THEN 0 WHEN 3 THEN 1 WHEN 12
// THEN 2 END": the rows in the list's order. Items that are no whole number are left out (the IDs come
// from the grid, never from typing). An empty list gives a statement that returns the table's columns
// and no row, so an empty grid prints an empty report rather than failing.
QString kxUrunListesiSql(const QStringList &idler);

// A display format in the spreadsheet's notation: ",0.00₺" -> #,##0.00"₺"; literal characters quoted,
// so a "%" shows as written rather than multiplying by 100.
QString kxExcelSayiFormati(const QString &format);

// Writes the rows of the model as listed, the given columns in the given order with their captions,
// to an XLSX workbook: numbers as numbers with their display format, the rest as text. The formats
// are the display formats of the columns (empty: plain). Throws KxHata when the file cannot be written.
struct KxXlsxSutunu
{
    int sutun = 0;
    QString baslik;
    QString format;
    int genislik = 0; // pixels; 0 for the default
};
void kxXlsxYaz(const QString &yol, const QAbstractItemModel *model, const QList<KxXlsxSutunu> &sutunlar,
               const QString &sayfaAdi = QStringLiteral("Sayfa1"));
