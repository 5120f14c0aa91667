/*
 * Filters the rows of a column model for a list grid, and copies chosen rows of a dataset. Each
 * setter stores its criterion, upper-casing text the Turkish way where it is compared, and then
 * refilters through yenidenSuz. yenidenSuz raises a flag for the length of the refilter, so
 * listeners can wait for its one suzuldu signal. filterAcceptsRow first applies the header and
 * filter-row criteria through kriterlereUyar, then requires every search word somewhere in the
 * row's visible cells. sutunDegerleri supplies the header filter's choices.
 */
#include "core/ui/listefiltresi.h"

#include "core/db/verikumesi.h"
#include "core/text/metin.h"

#include <QCollator>
#include <QSet>

#include <algorithm>

KxListeFiltresi::KxListeFiltresi(QObject *parent) : QSortFilterProxyModel(parent) {}

void KxListeFiltresi::satirFiltresiAta(int sutun, const QString &metin)
{
    // Trimmed and upper-cased once here, so kriterlereUyar only needs contains. An unchanged text
    // returns with no refilter and no kriterDegisti.
    const QString buyuk = kxTurkceBuyukHarf(metin.trimmed());
    if (buyuk == m_satirFiltresi.value(sutun))
        return;
    // An empty text removes the column's entry, so kriterVar turns false once every box is
    // cleared.
    if (buyuk.isEmpty())
        m_satirFiltresi.remove(sutun);
    else
        m_satirFiltresi.insert(sutun, buyuk);
    yenidenSuz();
    emit kriterDegisti();
}

void KxListeFiltresi::degerFiltresiAta(int sutun, const QStringList &degerler)
{
    if (degerler.isEmpty())
        m_degerFiltresi.remove(sutun);
    else
        m_degerFiltresi.insert(sutun, degerler);
    yenidenSuz();
    emit kriterDegisti();
}

void KxListeFiltresi::aramaAta(const QString &metin)
{
    if (metin == m_arama)
        return;
    m_arama = metin;
    // Empty pieces are dropped, so "  ab  cd " gives two words, and a blank search gives none,
    // which lets every row that meets the criteria through.
    m_kelimeler = kxTurkceBuyukHarf(metin).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    yenidenSuz();
}

void KxListeFiltresi::gizliSutunlarAta(const QList<int> &sutunlar)
{
    m_gizli = sutunlar;
    yenidenSuz();
}

void KxListeFiltresi::kriterleriTemizle()
{
    // With nothing set there is no refilter and no signal; the search text is kept either way.
    if (!kriterVar())
        return;
    m_satirFiltresi.clear();
    m_degerFiltresi.clear();
    yenidenSuz();
    emit kriterDegisti();
}

bool KxListeFiltresi::kriterVar() const
{
    return !m_satirFiltresi.isEmpty() || !m_degerFiltresi.isEmpty();
}

void KxListeFiltresi::yenidenSuz()
{
    // The flag is true only inside invalidateRowsFilter, so rows added or removed there can be
    // told apart from the dataset's own, and suzuldu comes after it is false again.
    m_suzuluyor = true;
    invalidateRowsFilter();
    m_suzuluyor = false;
    emit suzuldu();
}

QString KxListeFiltresi::hucre(int satir, int sutun) const
{
    return sourceModel()->index(satir, sutun).data().toString();
}

bool KxListeFiltresi::kriterlereUyar(int kaynakSatir) const
{
    if (!sourceModel())
        return false;
    for (auto i = m_degerFiltresi.cbegin(); i != m_degerFiltresi.cend(); ++i) {
        // An exact match on the shown text, with no case folding, unlike the filter row below.
        if (!i.value().contains(hucre(kaynakSatir, i.key())))
            return false;
    }
    for (auto i = m_satirFiltresi.cbegin(); i != m_satirFiltresi.cend(); ++i) {
        if (!kxTurkceBuyukHarf(hucre(kaynakSatir, i.key())).contains(i.value()))
            return false;
    }
    return true;
}

QStringList KxListeFiltresi::sutunDegerleri(int sutun) const
{
    QStringList degerler;
    if (!sourceModel())
        return degerler;
    // A set answers "seen already?" at once, where the list would be searched for every row.
    QSet<QString> gorulen;
    // Values are kept in first-seen order without duplicates, then sorted.
    for (int r = 0; r < sourceModel()->rowCount(); ++r) {
        const QString d = hucre(r, sutun);
        if (!gorulen.contains(d)) {
            gorulen.insert(d);
            degerler.append(d);
        }
    }
    QCollator c(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Numeric mode puts "2" before "10".
    c.setNumericMode(true);
    std::sort(degerler.begin(), degerler.end(), c);
    return degerler;
}

bool KxListeFiltresi::filterAcceptsRow(int kaynakSatir, const QModelIndex &) const
{
    if (!kriterlereUyar(kaynakSatir))
        return false;
    if (m_kelimeler.isEmpty())
        return true;
    QString satir;
    for (int c = 0; c < sourceModel()->columnCount(); ++c) {
        if (m_gizli.contains(c))
            continue;
        satir += kxTurkceBuyukHarf(hucre(kaynakSatir, c));
        satir += QChar(0x1F); // a word never matches across two cells
    }
    return std::all_of(m_kelimeler.cbegin(), m_kelimeler.cend(),
                       [&satir](const QString &k) { return satir.contains(k); });
}

KxVeriKumesi *kxVeriKumesiKopyasi(const KxVeriKumesi &kaynak, const QList<int> &satirlar, QObject *sahip)
{
    auto *kopya = new KxVeriKumesi(sahip);
    kopya->setObjectName(kaynak.objectName());
    QList<QMetaType> turler;
    for (int a = 0; a < kaynak.alanSayisi(); ++a)
        turler.append(kaynak.alanTuru(a));
    kopya->alanlariTanimla(kaynak.alanAdlari(), turler);
    for (const QString &alan : kaynak.alanAdlari()) {
        kopya->alanFormatiAta(alan, kaynak.alanFormati(alan));
        kopya->alanMaskesiAta(alan, kaynak.alanMaskesi(alan));
    }
    // Rows are added between pausing and resuming the copy's scroll notification, and ilk then
    // makes the first row current.
    kopya->ac();
    kopya->kaydirmaBildiriminiDurdur();
    for (int r : satirlar)
        kopya->ekle(kaynak.satir(r));
    kopya->kaydirmaBildiriminiSurdur();
    kopya->ilk();
    return kopya;
}
