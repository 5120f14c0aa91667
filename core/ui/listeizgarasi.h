#pragma once

#include "core/ui/sutunmodeli.h"

#include "core/ui/kxaltbilgi.h"
#include <QHeaderView>

#include <QWidget>

class KxListeFiltresi;
class KxVeriKumesi;
class KxVeriModeli;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;
class QToolButton;

// The header of a list grid: each section carries a small filter button (a triangle at its right end,
// filled while the column is filtered); touching the section opens its header filter. A grid that
// sorts by a header click makes only the button open the filter (sadeceDugme): filtreIstendi then
// tells which column, and the rest of the section still sorts.
class KxFiltreBasligi : public QHeaderView
{
    Q_OBJECT
public:
    KxFiltreBasligi(KxListeFiltresi *filtre, QWidget *parent, bool sadeceDugme = false);

    // The button's area of a section, in the header's coordinates.
    QRect dugmeAlani(int logicalIndex) const;

signals:
    void filtreIstendi(int sutun);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *olay) override;

private:
    KxListeFiltresi *m_filtre;
    bool m_sadeceDugme;
};

// The header filter of a grid's column as a menu under its header: "(Tümü)" and the column's values;
// the choice becomes the filter's value filter of that column.
void kxBaslikFiltresiMenusu(QTableView *tablo, KxListeFiltresi *filtre, int sutun);

// A read-only list grid of the records screens over one dataset: the columns by field with their
// captions, an optional find panel above it, an optional filter row, the header filter, and a footer
// of sums and counts over the rows shown. The grid's current row is the dataset's current row, both
// ways, so the dataset's after-scroll handler follows the person's touch. No number is cut: a number
// column is at least as wide as its widest shown value and its footer text.
class KxListeIzgarasi : public QWidget
{
    Q_OBJECT
public:
    struct Ayarlar
    {
        QString bulmaIstemi; // the find panel's prompt; empty: no find panel
        bool filtreSatiri = false;
        int satirYuksekligi = 34;
        bool kelimeKaydir = false;
        // The text column that takes up the room the others leave (and gives it up first when
        // numbers need it); -1: the last column stretches.
        int esnekSutun = -1;
        int yaziBoyu = 14; // the cells' text, in pixels; the footer's is a pixel smaller
    };
    // A footer cell under a column: the sum of its shown values as money (whole kuruş) or as a
    // quantity (thousandths), or the count of shown rows after a text.
    struct AltBilgi
    {
        enum Tur
        {
            Para,
            Miktar,
            Sayim
        };
        int sutun = 0;
        Tur tur = Para;
        QString onEk; // counts: the text before the number
    };

    KxListeIzgarasi(const QString &gorunumAdi, KxVeriKumesi *kume,
                    const QList<KxSutunModeli::Sutun> &sutunlar, const Ayarlar &ayarlar, QWidget *parent);

    QTableView *tablo() const { return m_tablo; }
    KxListeFiltresi *filtre() const { return m_filtre; }
    KxSutunModeli *sutunModeli() const { return m_sutunlar; }
    QLineEdit *bulmaKutusu() const { return m_bulma; }
    QLineEdit *filtreKutusu(int sutun) const { return m_filtreKutulari.value(sutun); }
    KxAltBilgi *altBilgi() const { return m_altBilgi; }
    void altBilgiAta(const QList<AltBilgi> &hucreler);
    QString altBilgiMetni(int sutun) const;
    // Footers and number widths anew, as after the dataset's display formats changed.
    void altBilgiHesapla();

    // The header filter of a column as a menu: "(Tümü)" and the column's values.
    void baslikFiltresiGoster(int sutun);

    // The dataset rows the grid shows after its find panel, filter row and header filters, top to
    // bottom. While it shows any, the dataset's current row is one of them.
    QList<int> gosterilenSatirlar() const;
    // The dataset's current row when the grid shows it; -1 when the grid shows no row.
    int gosterilenSatir() const;

signals:
    void ciftTiklandi();
    // The shown current row may have changed: another row, none, or new rows after a refresh.
    void gosterilenDegisti();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void sayilariSigdir();
    void esnekYerlestir();
    void gorunumdenKumeye();
    void kumedenGorunume();
    void filtreSatiriYerlestir();

    KxVeriKumesi *m_kume;
    KxVeriModeli *m_veriModeli;
    KxSutunModeli *m_sutunlar;
    KxListeFiltresi *m_filtre;
    QTableView *m_tablo;
    QLineEdit *m_bulma = nullptr;
    QWidget *m_filtreSatiri = nullptr;
    QHash<int, QLineEdit *> m_filtreKutulari;
    KxAltBilgi *m_altBilgi;
    QList<AltBilgi> m_altHucreler;
    // Per column, the width its shown numbers and its footer text need: a number column never gets
    // narrower, whatever a saved layout or a drag asks.
    QHash<int, int> m_gerekenGenislik;
    int m_altYaziBoyu;
    int m_esnekSutun;
    bool m_sagaYasla = false; // a column widened: keep the totals (the right end) in sight
    bool m_esitleniyor = false;
};

// Look shared by the records screens.
namespace KxKayitGorunumu {
// The dark strip at the top: its layout gets the buttons and the title.
QWidget *ustSerit(QWidget *sahip);
QToolButton *ustDugme(QWidget *sahip, const char *ad, const QString &metin, int resim);
QToolButton *dugme(QWidget *sahip, const char *ad, const QString &metin, int resim, const QString &renk);
QLabel *baslik(QWidget *sahip, const QString &metin, int piksel);
} // namespace KxKayitGorunumu
