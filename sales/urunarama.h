#pragma once

#include "core/db/aramaifadesi.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <functional>

class KxArkaPlanSorgusu;
class QLineEdit;

// The multi-word product search under the barcode box: a product is listed when its barcode, its name
// or its group contains every typed word, in any letter case. What the user typed only ever reaches
// the database as bound LIKE patterns, with "%", "_" and "\" matching themselves.
struct UrunAramaSorgusu
{
    QString sql;           // empty when there is nothing to search
    QVariantList degerler; // one pattern per word, by position

    bool bos() const { return sql.isEmpty(); }
    bool operator==(const UrunAramaSorgusu &) const = default;
};

// The search list shows at most this many products; the statement asks for one more, so the list
// knows that more matched and says so in a last row instead of freezing the till over a long list.
constexpr int kxAramaListesiSiniri = 200;

// Nothing to search when the text is empty, contains "*", or holds no word. On the embedded engine
// (gomulu) the text index tblUrunlerArama names the candidates, and each column is first tested with a
// cheap pattern of the engine's own LIKE (fast, folds ASCII letters) that can only let more rows
// through, so the Turkish upper case runs on a few candidates instead of the whole catalogue. On the
// server the trigram indexes over the upper-cased columns serve the patterns themselves. The statement
// returns at most kxAramaListesiSiniri + 1 matching products, by name; when fewer match, exactly the ones a
// search without the cap lists.
UrunAramaSorgusu kxUrunAramaSorgusu(const QString &metin, bool gomulu = false);

// "Some product's barcode ends with the text or its name holds it", letter case ignored: at most one
// row, and at most one pass over the catalogue (the text index narrows it when the text has a piece it
// holds). Decides on Enter between the search list and the new-product question.
UrunAramaSorgusu kxEslesenUrunSorgusu(const QString &metin, bool gomulu);

// The till's product search, run where it cannot freeze the screen: the search list under the barcode
// box and the lookups of Enter on a text that is no product's barcode run on a connection of their own
// in a worker thread. A newer search, a change of the box's text or Esc in the box cancels the one
// running, so the list shown is always that of the box's current text.
class KxUrunAramasi : public QObject
{
    Q_OBJECT
public:
    KxUrunAramasi(QLineEdit *eBarkod, QLineEdit *eStokID, QObject *parent);

    // StokComboAc: the search list of the box's text. Nothing happens when there is nothing to search,
    // or when the same search is running or its list is open.
    void listeAc(bool Konumlan);
    // Enter on a text that is no barcode: the search list when some product's barcode ends with the
    // text or its name holds it, otherwise yeniUrun(barkod), the new-product question.
    void enterIleAra(const QString &barkod, const std::function<void(const QString &)> &yeniUrun);
    void iptal();
    bool calisiyor() const;
    // Waits, with the events running, until no search is running (tests and measurements).
    void bekle();
    // The rows the last search list statement handed to the program (at most kxAramaListesiSiniri + 1).
    int okunanSatir() const { return m_okunan; }

signals:
    void bitti();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void ara(bool Konumlan, bool enterIle, const QString &barkod,
             const std::function<void(const QString &)> &yeniUrun);

    QPointer<QLineEdit> m_eBarkod;
    QPointer<QLineEdit> m_eStokID;
    KxArkaPlanSorgusu *m_arkaPlan;
    UrunAramaSorgusu m_calisan; // the search running, to ask for it only once
    int m_okunan = 0;
};

// The searcher of a sales screen: made on its first use as a child of the screen.
KxUrunAramasi &kxUrunAramasi(QObject *ekran, QLineEdit *eBarkod, QLineEdit *eStokID);
