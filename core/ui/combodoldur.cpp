#include "core/ui/combodoldur.h"

#include "core/db/listedoldur.h"

#include <QComboBox>

void kxComboDoldur(KxSorgu &sorgu, QComboBox *kutu, const QString &varsayilanTablo, const QString &alanTanimi,
                   const QString &filtre, bool bosEkle, bool temizle)
{
    QString tablo = varsayilanTablo;
    QString alan = alanTanimi;
    qsizetype ayirac = alanTanimi.indexOf(QLatin1Char('|'));
    if (ayirac < 0)
        ayirac = alanTanimi.indexOf(QLatin1Char('.'));
    if (ayirac >= 0) {
        tablo = alanTanimi.left(ayirac);
        alan = alanTanimi.mid(ayirac + 1);
    }
    QString suzgec = filtre;
    if (tablo == QLatin1String("C1") || tablo == QLatin1String("C2")) {
        tablo = varsayilanTablo;
        suzgec.replace(QLatin1String("C1"), varsayilanTablo).replace(QLatin1String("C2"), varsayilanTablo);
    }

    QStringList ogeler;
    ogeler.reserve(kutu->count());
    for (int i = 0; i < kutu->count(); ++i)
        ogeler.append(kutu->itemText(i));
    const QStringList onceki = ogeler;
    kxListeDoldur(sorgu, ogeler, tablo, alan, suzgec, bosEkle, temizle);
    if (ogeler == onceki)
        return;

    const bool duzenlenebilir = kutu->isEditable();
    const QString yazilan = kutu->currentText();
    const QSignalBlocker engel(kutu); // rebuilding the items is no choice of the user's
    kutu->clear();
    kutu->addItems(ogeler);
    if (duzenlenebilir)
        kutu->setEditText(yazilan);
    else
        kutu->setCurrentIndex(int(ogeler.indexOf(yazilan)));
}
