/*
 * Fills a combo box from a column's distinct values, either at once through kxListeDoldur or
 * through a background worker whose result is merged on the screen's thread. Both paths resolve
 * the column spec with tanimCoz, start from the items already in the box and write back through
 * ogeleriAta. The worker is a KxArkaPlanSorgusu child of the box, found by type, which
 * kxComboDolduruluyor asks whether a fill is still running.
 */
#include "core/ui/combodoldur.h"
#include "core/base/kxsinir.h"

#include "core/db/arkaplansorgu.h"
#include "core/db/listedoldur.h"

#include <QComboBox>
#include <QSqlQuery>

#include <memory>

namespace {

struct Tanim
{
    QString tablo, alan, suzgec;
};

// "table|column", "table.column" or a bare column; the aliases "C1" and "C2" stand for the default table.
Tanim tanimCoz(const QString &varsayilanTablo, const QString &alanTanimi, const QString &filtre)
{
    // "|" is looked for before ".": "Urunler|Ad" gives table Urunler and column Ad. With neither
    // separator, the whole spec is a column of the default table.
    Tanim t{varsayilanTablo, alanTanimi, filtre};
    qsizetype ayirac = alanTanimi.indexOf(QLatin1Char('|'));
    if (ayirac < 0)
        ayirac = alanTanimi.indexOf(QLatin1Char('.'));
    if (ayirac >= 0) {
        t.tablo = alanTanimi.left(ayirac);
        t.alan = alanTanimi.mid(ayirac + 1);
    }
    if (t.tablo == QLatin1String("C1") || t.tablo == QLatin1String("C2")) {
        t.tablo = varsayilanTablo;
        // The filter is rewritten only for an alias: "C1.Aktif=1" with default table Urunler
        // becomes "Urunler.Aktif=1".
        t.suzgec.replace(QLatin1String("C1"), varsayilanTablo).replace(QLatin1String("C2"), varsayilanTablo);
    }
    return t;
}

QStringList ogeler(const QComboBox *kutu)
{
    QStringList liste;
    liste.reserve(kutu->count());
    for (int i = 0; i < kutu->count(); ++i)
        liste.append(kutu->itemText(i));
    return liste;
}

void ogeleriAta(QComboBox *kutu, const QStringList &yeni)
{
    // An unchanged list keeps the current choice and fires no signal.
    if (yeni == ogeler(kutu))
        return;
    const bool duzenlenebilir = kutu->isEditable();
    const QString yazilan = kutu->currentText();
    const QSignalBlocker engel(kutu); // rebuilding the items is no choice of the user's
    kutu->clear();
    kutu->addItems(yeni);
    // An editable box gets its typed text back. Any other box reselects the same item, or none
    // (index -1) when that item is gone.
    if (duzenlenebilir)
        kutu->setEditText(yazilan);
    else
        kutu->setCurrentIndex(int(yeni.indexOf(yazilan)));
}

} // namespace

void kxComboDoldur(KxSorgu &sorgu, QComboBox *kutu, const QString &varsayilanTablo, const QString &alanTanimi,
                   const QString &filtre, bool bosEkle, bool temizle)
{
    const Tanim t = tanimCoz(varsayilanTablo, alanTanimi, filtre);
    QStringList liste = ogeler(kutu);
    kxListeDoldur(sorgu, liste, t.tablo, t.alan, t.suzgec, bosEkle, temizle);
    ogeleriAta(kutu, liste);
}

void kxComboDoldurArkaPlanda(QComboBox *kutu, const QString &varsayilanTablo, const QString &alanTanimi,
                             const QString &filtre, bool bosEkle, bool temizle)
{
    const Tanim t = tanimCoz(varsayilanTablo, alanTanimi, filtre);
    // One worker per box, reused by later fills.
    auto *arkaPlan = kutu->findChild<KxArkaPlanSorgusu *>(QString(), Qt::FindDirectChildrenOnly);
    if (!arkaPlan)
        arkaPlan = new KxArkaPlanSorgusu(kutu);
    // A shared list that the worker fills and the completion reads.
    auto degerler = std::make_shared<QStringList>();
    const QString sql = kxListeDoldurSql(t.tablo, t.alan, t.suzgec);
    arkaPlan->baslat(
        [sql, degerler](KxArkaPlanIsi &isi) {
            isi.oku(sql, {}, [&degerler](const QSqlQuery &q) {
                degerler->append(q.value(0).toString());
                return true;
            });
        },
        [kutu, degerler, t, bosEkle, temizle](const QString &hata) {
            if (!hata.isEmpty()) {
                kxHataGoster(hata);
                return;
            }
            // The box's items are read at completion rather than at start, so items changed
            // meanwhile take part in the merge.
            QStringList liste = ogeler(kutu);
            kxListeyeEkle(liste, *degerler, t.alan, bosEkle, temizle);
            ogeleriAta(kutu, liste);
        });
}

bool kxComboDolduruluyor(const QComboBox *kutu)
{
    const auto *arkaPlan = kutu->findChild<KxArkaPlanSorgusu *>(QString(), Qt::FindDirectChildrenOnly);
    return arkaPlan && arkaPlan->calisiyor();
}
