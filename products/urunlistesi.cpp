#include "products/urunlistesi.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxsinir.h"
#include "core/db/arkaplansorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/verikumesi.h"
#include "core/db/verimodeli.h"
#include "core/text/bicim.h"
#include "core/text/metin.h"
#include "core/ui/kxtablogorunumu.h"
#include "products/urunbulma.h"

#include <QEventLoop>
#include <QHash>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <numeric>

#include <xlsxwriter.h>

// ---------------------------------------------------------------------------------------------------
// The list's order

namespace {

constexpr int kSayfa = 256; // rows read together when one is first needed

QString idListesi(const QList<qint64> &idler)
{
    QStringList metin;
    metin.reserve(idler.size());
    for (const qint64 id : idler)
        metin << QString::number(id);
    return metin.join(QLatin1Char(','));
}

// The rows of the given IDs, in their order, from a page read by ID. An ID the page lacks (deleted
// meanwhile by another till), or every ID when the page does not fit, gets an empty row with only its
// ID, so it is not read again and again.
QList<QVariantList> sayfaSatirlari(const KxSorgu &sayfa, const QList<qint64> &idler, bool uyar,
                                   int alanSayisi, int idAlani)
{
    QHash<qint64, int> yer;
    if (uyar) {
        const int kaynakId = sayfa.alanIndeksi(QStringLiteral("ID"));
        for (int r = 0; r < sayfa.kayitSayisi(); ++r)
            yer.insert(sayfa.deger(r, kaynakId).toLongLong(), r);
    }
    QList<QVariantList> satirlar;
    satirlar.reserve(idler.size());
    for (const qint64 id : idler) {
        const auto bulunan = yer.constFind(id);
        if (bulunan != yer.cend()) {
            satirlar << sayfa.satir(*bulunan);
            continue;
        }
        QVariantList bos(alanSayisi);
        if (idAlani >= 0)
            bos[idAlani] = id;
        satirlar << bos;
    }
    return satirlar;
}

} // namespace

QString kxUrunListesiSiraAnahtari(const QString &sutun)
{
    static const QList<std::pair<const char16_t *, const char *>> harfler = {
        {u"İ", "I~"}, {u"i", "I~"}, {u"ı", "I"},  {u"ç", "C~"}, {u"Ç", "C~"}, {u"ğ", "G~"}, {u"Ğ", "G~"},
        {u"ö", "O~"}, {u"Ö", "O~"}, {u"ş", "S~"}, {u"Ş", "S~"}, {u"ü", "U~"}, {u"Ü", "U~"}};
    QString ifade = QStringLiteral("coalesce(%1,'')").arg(sutun);
    for (const auto &[harf, yerine] : harfler)
        ifade = QStringLiteral("replace(%1,'%2','%3')")
                    .arg(ifade, QString::fromUtf16(harf), QString::fromLatin1(yerine));
    return QStringLiteral("upper(") + ifade + QLatin1Char(')');
}

KxUrunListesiSorgusu::KxUrunListesiSorgusu(QObject *parent) : KxSorgu(parent, kxAnaDBAdi)
{
    sqlAta(QStringLiteral("select * from tblUrunler"));
}

int KxUrunListesiSorgusu::satirBul(qint64 id) const
{
    return int(m_idler.indexOf(id));
}

void KxUrunListesiSorgusu::satirYukle(int satir) const
{
    const int ilk = satir - satir % kSayfa;
    if (m_okunamayan.contains(ilk))
        return;
    const int son = qMin(int(m_idler.size()), ilk + kSayfa);
    QList<qint64> okunacak;
    QList<int> satirlar;
    for (int r = ilk; r < son; ++r) {
        if (satirBos(r)) {
            okunacak << m_idler.at(r);
            satirlar << r;
        }
    }
    KxSorgu sayfa(nullptr, baglantiAdi());
    sayfa.sqlAta(QStringLiteral("select * from tblUrunler where ID in (") + idListesi(okunacak) +
                 QLatin1Char(')'));
    try {
        sayfa.ac();
    } catch (const KxHata &h) {
        // Read while the grid paints: no exception may cross it. The rows stay unread, to be read when
        // next needed after this turn of the event loop; the reason becomes the last error text, and
        // the listeners hear of it once.
        kxSonHataAta(h.mesaj());
        if (m_okunamayan.isEmpty())
            QTimer::singleShot(0, this, [this] { m_okunamayan.clear(); });
        m_okunamayan.insert(ilk);
        okumaHatasiAta(h.mesaj());
        return;
    }
    okumaHatasiAta(QString());
    // A table whose columns changed meanwhile gives rows that do not fit: they stay blank.
    const QList<QVariantList> okunan = sayfaSatirlari(sayfa, okunacak, alanSayisi() == sayfa.alanSayisi(),
                                                      alanSayisi(), alanIndeksi(QStringLiteral("ID")));
    for (qsizetype i = 0; i < satirlar.size(); ++i)
        satirDoldur(satirlar.at(i), okunan.at(i));
}

void KxUrunListesiSorgusu::okumaHatasiAta(const QString &hata) const
{
    if (hata == m_okumaHatasi)
        return;
    m_okumaHatasi = hata;
    emit okumaHatasiDegisti();
}

void KxUrunListesiSorgusu::listeyiYenile()
{
    listeyiKur([this] { return kxUrunListesiIdleri(baglantiAdi()); });
}

bool KxUrunListesiSorgusu::okunuyor() const
{
    return m_okuyucu && m_okuyucu->calisiyor();
}

void KxUrunListesiSorgusu::listeyiArkaPlandaYenile(const std::function<void(const QString &hata)> &bitti)
{
    if (!m_okuyucu) {
        m_okuyucu = new KxArkaPlanSorgusu(this, baglantiAdi());
        // The IDs' index is read through the system's file cache, as the searches read it.
        m_okuyucu->dosyaEslemesiAta(true);
    }
    struct Sonuc
    {
        QList<qint64> idler;
        QString hazirlama;
        bool sonra = false; // the table is made ready after the list is shown
    };
    auto sonuc = std::make_shared<Sonuc>();
    m_okuyucu->baslat(
        [sonuc](KxArkaPlanIsi &isi) {
            if (pg_conn *c = isi.pg()) {
                // A table whose visibility map is empty (loaded in bulk) or that has no statistics is
                // read faster after its vacuum: that comes first. Rows written since the last vacuum
                // over a table that was in order cost the read less than the vacuum, which then
                // follows the list.
                try {
                    const KxTabloDurumu d = kxUrunTablosununDurumu(c);
                    if (d.analizGerekli || (d.vakumGerekli && d.gorunurSayfa < 0.9 * d.sayfa))
                        sonuc->hazirlama = kxUrunTablosunuHazirla(c);
                    else
                        sonuc->sonra = d.vakumGerekli;
                } catch (const KxHata &h) {
                    sonuc->hazirlama = h.mesaj();
                }
            }
            sonuc->idler = isi.idler(QStringLiteral("select ID from tblUrunler order by ") +
                                         kxUrunListesiSirasi(isi.motor() == KxMotor::SQLite),
                                     {});
        },
        [this, sonuc, bitti](const QString &hata) {
            // A table that could not be made ready is read all the same, only more slowly.
            if (!sonuc->hazirlama.isEmpty())
                kxSonHataAta(sonuc->hazirlama);
            if (!hata.isEmpty()) {
                bitti(QStringLiteral("Ürün listesi okunamadı:\r\n") + hata);
                return;
            }
            try {
                listeyiKur([sonuc] { return std::move(sonuc->idler); });
            } catch (const KxHata &h) {
                bitti(h.mesaj());
                return;
            }
            if (sonuc->sonra) {
                auto hazirlama = std::make_shared<QString>();
                m_okuyucu->baslat(
                    [hazirlama](KxArkaPlanIsi &isi) {
                        if (pg_conn *c = isi.pg())
                            *hazirlama = kxUrunTablosunuHazirla(c);
                    },
                    [hazirlama](const QString &h) {
                        if (!h.isEmpty() || !hazirlama->isEmpty())
                            kxSonHataAta(h.isEmpty() ? *hazirlama : h);
                    });
            }
            bitti(QString());
        });
}

void KxUrunListesiSorgusu::listeyiKur(const std::function<QList<qint64>()> &idleriOku)
{
    kaydirmaBildiriminiDurdur();
    const int yer = acik() ? kayitNo() : -1;
    auto bitir = [this] {
        kaydirmaBildiriminiSurdur();
        emit kayitDegisti();
    };
    try {
        QList<qint64> idler = idleriOku();
        // The fields and their types from the first page, read at once: the card shows its first row.
        KxSorgu ilk(nullptr, baglantiAdi());
        ilk.sqlAta(idler.isEmpty() ? QStringLiteral("select * from tblUrunler where 1=0")
                                   : QStringLiteral("select * from tblUrunler where ID in (") +
                                         idListesi(idler.mid(0, kSayfa)) + QLatin1Char(')'));
        ilk.ac();
        QList<QMetaType> turler;
        for (int i = 0; i < ilk.alanSayisi(); ++i)
            turler << ilk.alanTuru(i);
        // The first page is in hand: its rows go in with the list, so nothing reads them again.
        QList<QVariantList> satirlar(idler.size());
        const QList<QVariantList> okunan = sayfaSatirlari(ilk, idler.mid(0, kSayfa), true, ilk.alanSayisi(),
                                                          ilk.alanIndeksi(QStringLiteral("ID")));
        std::copy(okunan.cbegin(), okunan.cend(), satirlar.begin());
        m_idler = std::move(idler);
        {
            const QSignalBlocker sessiz(this);
            kapat();
        }
        m_okunamayan.clear();
        sonucAta(ilk.alanAdlari(), turler, std::move(satirlar));
        okumaHatasiAta(QString());
        if (yer >= 0 && !bos())
            git(qBound(0, yer, kayitSayisi() - 1));
    } catch (...) {
        // A failed read leaves the list closed; the grid must hear of it too.
        emit yapiDegisecek();
        emit yapiDegisti();
        bitir();
        throw;
    }
    bitir();
}

// ---------------------------------------------------------------------------------------------------
// KxBulmaModeli

namespace {

// The first rows of the list a search tests before the whole table: a broad word shows its rows among
// them at once.
constexpr int kIlkSayfa = 4000;

// The raw values' order of a header click: empty first, numbers by value, texts the locale's way.
bool oncekiMi(const QVariant &a, const QVariant &b)
{
    const bool aBos = a.isNull() || !a.isValid();
    const bool bBos = b.isNull() || !b.isValid();
    if (aBos || bBos)
        return aBos && !bBos;
    if (kxSayiTuruMu(a.metaType()) && kxSayiTuruMu(b.metaType()))
        return a.toDouble() < b.toDouble();
    return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
}

} // namespace

KxBulmaModeli::KxBulmaModeli(QObject *parent)
    : QAbstractProxyModel(parent), m_arkaPlan(new KxArkaPlanSorgusu(this)), m_ilkSatirlar(kIlkSayfa)
{
    // A word no index narrows reads the whole table: through the file's own mapping, whose pages are
    // the system's file cache rather than the program's memory.
    m_arkaPlan->dosyaEslemesiAta(true);
}

void KxBulmaModeli::listeAta(KxUrunListesiSorgusu *liste, std::function<bool()> listeSirasinda,
                             std::function<int(int)> listeSatiri)
{
    m_liste = liste;
    m_listeSirasinda = std::move(listeSirasinda);
    m_listeSatiri = std::move(listeSatiri);
}

void KxBulmaModeli::gizliSutunlarAta(const QList<int> &sutunlar)
{
    m_gizli = sutunlar;
}

bool KxBulmaModeli::araniyor() const
{
    return m_arkaPlan->calisiyor();
}

void KxBulmaModeli::bekle()
{
    while (araniyor()) {
        QEventLoop dongu;
        connect(m_arkaPlan, &KxArkaPlanSorgusu::bitti, &dongu, &QEventLoop::quit);
        dongu.exec();
    }
}

void KxBulmaModeli::aramaAta(const QString &metin)
{
    if (metin == m_arama)
        return;
    m_arama = metin;
    m_kelimeler = kxBulmaKelimeleri(metin);
    if (m_kelimeler.isEmpty()) {
        m_arkaPlan->iptal();
        m_suzgec = false;
        m_idler.clear();
        yenidenKur();
        emit aramaBitti();
        degerleriHazirla();
        return;
    }
    // The rows of the text before stay until those of this one come.
    aramayiBaslat(true);
}

KxBulmaIstegi KxBulmaModeli::istekKur() const
{
    KxBulmaIstegi istek;
    istek.kelimeler = m_kelimeler;
    istek.degerlerOkundu = m_degerlerOkundu;
    istek.sutunDegerleri = m_sutunDegerleri;
    istek.listeSatirSayisi = m_liste ? m_liste->kayitSayisi() : 0;
    QStringList alanlar;
    for (int c = 0; sourceModel() && m_liste && c < sourceModel()->columnCount(); ++c) {
        const QString alan =
            sourceModel()->headerData(c, Qt::Horizontal, KxTabloGorunumu::kxAlanAdiRolu).toString();
        const int i = m_liste->alanIndeksi(alan);
        if (m_gizli.contains(c) || i < 0 || alanlar.contains(alan, Qt::CaseInsensitive))
            continue;
        alanlar << alan;
        istek.sutunlar << KxBulmaSutunu{m_liste->alanAdi(i), m_liste->alanTuru(i),
                                        m_liste->alanFormati(alan)};
    }
    return istek;
}

void KxBulmaModeli::degerleriHazirla()
{
    if (m_degerlerOkundu || !m_kelimeler.isEmpty())
        return;
    const KxBulmaIstegi istek = istekKur();
    if (istek.sutunlar.isEmpty())
        return;
    // Read while nobody waits for them, so that the first keystroke does not: a search started
    // meanwhile takes the worker over and reads them itself.
    auto degerler = std::make_shared<KxSutunDegerleri>();
    m_arkaPlan->baslat(
        [istek, degerler](KxArkaPlanIsi &isi) { *degerler = kxBulmaSutunDegerleri(isi, istek); },
        [this, degerler](const QString &hata) {
            // On an error the first search reads them again and shows what failed.
            if (!hata.isEmpty())
                return;
            m_degerlerOkundu = true;
            m_sutunDegerleri = *degerler;
        });
}

void KxBulmaModeli::aramayiBaslat(bool ilkSayfa, bool seyrek)
{
    KxBulmaIstegi istek = istekKur();
    istek.ilkSayfa = ilkSayfa ? m_ilkSatirlar : 0;
    istek.seyrek = seyrek;
    if (istek.sutunlar.isEmpty())
        return; // no list read yet: nothing to search in
    auto sonuc = std::make_shared<KxBulmaSonucu>();
    m_arkaPlan->baslat([istek, sonuc](KxArkaPlanIsi &isi) { *sonuc = kxUrunBul(isi, istek); },
                       [this, sonuc](const QString &hata) {
                           if (!hata.isEmpty()) {
                               kxHataGoster(hata);
                               emit aramaBitti();
                               return;
                           }
                           sonucAl(*sonuc);
                       });
}

void KxBulmaModeli::sonucAl(const KxBulmaSonucu &sonuc)
{
    if (sonuc.degerlerOkundu) {
        m_degerlerOkundu = true;
        m_sutunDegerleri = sonuc.sutunDegerleri;
    }
    // The first rows of a broad search are shown while the whole search runs.
    if (!sonuc.tamam)
        aramayiBaslat(false, sonuc.idler.size() < kxBulmaEkrani);
    if (!sonuc.tamam && sonuc.idler.isEmpty())
        return;
    m_suzgec = true;
    m_idler.assign(sonuc.idler.cbegin(), sonuc.idler.cend());
    yenidenKur();
    if (sonuc.tamam)
        emit aramaBitti();
}

bool KxBulmaModeli::bulundu(qint64 id) const
{
    if (!m_bitler.empty())
        return id >= m_enKucuk && quint64(id - m_enKucuk) < m_bitler.size() &&
               m_bitler[size_t(id - m_enKucuk)];
    return std::binary_search(m_idler.cbegin(), m_idler.cend(), id);
}

void KxBulmaModeli::satirlariKur()
{
    m_satirlar.clear();
    m_ters.clear();
    m_bitler.clear();
    const int n = sourceModel() ? sourceModel()->rowCount() : 0;
    m_kimlik = !m_suzgec && m_siraSutunu < 0;
    if (m_kimlik)
        return;
    if (m_suzgec && m_liste) {
        // A bit per ID of the list's range, as a shop's IDs lie close together: one look per row.
        const QList<qint64> &liste = m_liste->idler();
        const auto [enKucuk, enBuyuk] = std::minmax_element(liste.cbegin(), liste.cend());
        if (enKucuk != liste.cend() && *enBuyuk - *enKucuk < (qint64(1) << 26)) {
            m_enKucuk = *enKucuk;
            m_bitler.assign(size_t(*enBuyuk - *enKucuk + 1), false);
            for (const qint64 id : m_idler) {
                if (id >= *enKucuk && id <= *enBuyuk)
                    m_bitler[size_t(id - m_enKucuk)] = true;
            }
        }
        m_satirlar.reserve(m_idler.size());
        const bool sirasinda = m_listeSirasinda && m_listeSirasinda() && n == liste.size();
        for (int r = 0; r < n; ++r) {
            const int satir = sirasinda ? r : m_listeSatiri(r);
            if (satir >= 0 && satir < liste.size() && bulundu(liste.at(satir)))
                m_satirlar.push_back(r);
        }
    } else if (!m_suzgec) {
        m_satirlar.resize(size_t(n));
        std::iota(m_satirlar.begin(), m_satirlar.end(), 0);
    }
    if (m_siraSutunu >= 0 && sourceModel()) {
        // Sorting reads the sorted column of every listed row, as a header click always has.
        std::vector<QVariant> degerler(static_cast<size_t>(n));
        for (const int r : m_satirlar)
            degerler[size_t(r)] = sourceModel()->index(r, m_siraSutunu).data(Qt::EditRole);
        const bool artan = m_sira == Qt::AscendingOrder;
        std::stable_sort(m_satirlar.begin(), m_satirlar.end(), [&](int a, int b) {
            return artan ? oncekiMi(degerler[size_t(a)], degerler[size_t(b)])
                         : oncekiMi(degerler[size_t(b)], degerler[size_t(a)]);
        });
    }
}

void KxBulmaModeli::yenidenKur()
{
    beginResetModel();
    satirlariKur();
    endResetModel();
}

void KxBulmaModeli::setSourceModel(QAbstractItemModel *kaynak)
{
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    beginResetModel();
    QAbstractProxyModel::setSourceModel(kaynak);
    if (kaynak) {
        // Any change of the source's rows makes the table below stale: it is made again, and a search
        // in effect runs again over the rows as they are now.
        auto once = [this] {
            if (m_sifirlaniyor++ == 0)
                beginResetModel();
        };
        auto sonra = [this] {
            if (m_sifirlaniyor == 0 || --m_sifirlaniyor > 0)
                return;
            m_degerlerOkundu = false;
            m_sutunDegerleri.clear();
            satirlariKur();
            endResetModel();
            if (!m_kelimeler.isEmpty())
                aramayiBaslat(false);
            else
                degerleriHazirla();
        };
        connect(kaynak, &QAbstractItemModel::modelAboutToBeReset, this, once);
        connect(kaynak, &QAbstractItemModel::modelReset, this, sonra);
        connect(kaynak, &QAbstractItemModel::layoutAboutToBeChanged, this, once);
        connect(kaynak, &QAbstractItemModel::layoutChanged, this, sonra);
        connect(kaynak, &QAbstractItemModel::rowsAboutToBeInserted, this, once);
        connect(kaynak, &QAbstractItemModel::rowsInserted, this, sonra);
        connect(kaynak, &QAbstractItemModel::rowsAboutToBeRemoved, this, once);
        connect(kaynak, &QAbstractItemModel::rowsRemoved, this, sonra);
        connect(kaynak, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
        connect(kaynak, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &a, const QModelIndex &b, const QList<int> &roller) {
                    int ilk = INT_MAX, son = -1;
                    for (int r = a.row(); r <= b.row(); ++r) {
                        const int p = mapFromSource(sourceModel()->index(r, 0)).row();
                        if (p >= 0) {
                            ilk = qMin(ilk, p);
                            son = qMax(son, p);
                        }
                    }
                    if (son >= 0)
                        emit dataChanged(index(ilk, a.column()), index(son, b.column()), roller);
                });
    }
    satirlariKur();
    endResetModel();
}

QModelIndex KxBulmaModeli::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

bool KxBulmaModeli::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && rowCount() > 0;
}

int KxBulmaModeli::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    return m_kimlik ? sourceModel()->rowCount() : int(m_satirlar.size());
}

int KxBulmaModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

QModelIndex KxBulmaModeli::mapToSource(const QModelIndex &proxy) const
{
    if (!proxy.isValid() || !sourceModel())
        return {};
    const int r = m_kimlik ? proxy.row() : m_satirlar.at(size_t(proxy.row()));
    return sourceModel()->index(r, proxy.column());
}

QModelIndex KxBulmaModeli::mapFromSource(const QModelIndex &kaynak) const
{
    if (!kaynak.isValid())
        return {};
    if (m_kimlik)
        return index(kaynak.row(), kaynak.column());
    if (m_siraSutunu < 0) {
        // In the list's order the table is ascending.
        const auto i = std::lower_bound(m_satirlar.cbegin(), m_satirlar.cend(), kaynak.row());
        if (i == m_satirlar.cend() || *i != kaynak.row())
            return {};
        return index(int(i - m_satirlar.cbegin()), kaynak.column());
    }
    if (m_ters.empty()) {
        m_ters.assign(size_t(sourceModel()->rowCount()), -1);
        for (size_t p = 0; p < m_satirlar.size(); ++p)
            m_ters[size_t(m_satirlar[p])] = int(p);
    }
    const int p = kaynak.row() < int(m_ters.size()) ? m_ters[size_t(kaynak.row())] : -1;
    return p < 0 ? QModelIndex() : index(p, kaynak.column());
}

QVariant KxBulmaModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!sourceModel())
        return {};
    if (orientation == Qt::Horizontal)
        return sourceModel()->headerData(section, orientation, role);
    return QAbstractProxyModel::headerData(section, orientation, role);
}

void KxBulmaModeli::sort(int column, Qt::SortOrder order)
{
    if (column == m_siraSutunu && (column < 0 || order == m_sira))
        return;
    m_siraSutunu = column;
    m_sira = order;
    yenidenKur();
}

// ---------------------------------------------------------------------------------------------------

QString kxUrunListesiSql(const QStringList &idler)
{
    QStringList liste;
    QString sira;
    int konum = 0;
    for (const QString &id : idler) {
        bool sayi = false;
        const qint64 n = id.trimmed().toLongLong(&sayi);
        if (!sayi)
            continue;
        const QString metin = QString::number(n);
        liste << metin;
        sira += QStringLiteral(" WHEN ") + metin + QStringLiteral(" THEN ") + QString::number(konum++);
    }
    if (liste.isEmpty())
        return QStringLiteral("Select * From tblUrunler Where 1=0");
    return QStringLiteral("Select * From tblUrunler Where ID IN (") + liste.join(QLatin1Char(',')) +
           QStringLiteral(") ORDER BY CASE ID ") + sira + QStringLiteral(" END");
}

QString kxExcelSayiFormati(const QString &format)
{
    if (format.isEmpty())
        return QString();
    QString sonuc;
    QString sayi;
    QString literal;
    auto literalYaz = [&] {
        if (!literal.isEmpty())
            sonuc += QLatin1Char('"') + literal + QLatin1Char('"');
        literal.clear();
    };
    auto sayiYaz = [&] {
        if (sayi.isEmpty())
            return;
        const qsizetype nokta = sayi.indexOf(QLatin1Char('.'));
        QString tam = nokta < 0 ? sayi : sayi.left(nokta);
        const QString kesir = nokta < 0 ? QString() : sayi.mid(nokta);
        const bool grup = tam.contains(QLatin1Char(','));
        tam.remove(QLatin1Char(','));
        if (tam.isEmpty())
            tam = QStringLiteral("0");
        if (grup) {
            while (tam.size() < 4)
                tam.prepend(QLatin1Char('#'));
            tam.insert(tam.size() - 3, QLatin1Char(','));
        }
        sonuc += tam + kesir;
        sayi.clear();
    };
    for (const QChar c : format) {
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') ||
            c == QLatin1Char(',')) {
            literalYaz();
            sayi += c;
        } else {
            sayiYaz();
            literal += c;
        }
    }
    sayiYaz();
    literalYaz();
    return sonuc;
}

void kxXlsxYaz(const QString &yol, const QAbstractItemModel *model, const QList<KxXlsxSutunu> &sutunlar,
               const QString &sayfaAdi)
{
    const QByteArray yol8 = yol.toUtf8();
    lxw_workbook *kitap = workbook_new(yol8.constData());
    if (!kitap)
        throw KxHata(QStringLiteral("%1 oluşturulamadı.").arg(yol));
    const QByteArray sayfa8 = sayfaAdi.toUtf8();
    lxw_worksheet *sayfa = workbook_add_worksheet(kitap, sayfa8.constData());
    lxw_format *baslik = workbook_add_format(kitap);
    format_set_bold(baslik);
    format_set_bg_color(baslik, 0xD9E2EA);
    format_set_border(baslik, LXW_BORDER_THIN);

    QList<lxw_format *> formatlar;
    for (qsizetype i = 0; i < sutunlar.size(); ++i) {
        const KxXlsxSutunu &s = sutunlar.at(i);
        const QByteArray b = s.baslik.toUtf8();
        worksheet_write_string(sayfa, 0, lxw_col_t(i), b.constData(), baslik);
        lxw_format *f = nullptr;
        const QString excel = kxExcelSayiFormati(s.format);
        if (!excel.isEmpty()) {
            f = workbook_add_format(kitap);
            const QByteArray e = excel.toUtf8();
            format_set_num_format(f, e.constData());
        }
        formatlar << f;
        if (s.genislik > 0)
            worksheet_set_column(sayfa, lxw_col_t(i), lxw_col_t(i), s.genislik / 7.0, nullptr);
    }
    const int satirlar = model->rowCount();
    for (int r = 0; r < satirlar; ++r) {
        for (qsizetype i = 0; i < sutunlar.size(); ++i) {
            const QModelIndex hucre = model->index(r, sutunlar.at(i).sutun);
            const QVariant deger = hucre.data(Qt::EditRole);
            if (deger.isNull() || !deger.isValid())
                continue;
            if (kxSayiTuruMu(deger.metaType())) {
                worksheet_write_number(sayfa, lxw_row_t(r + 1), lxw_col_t(i), deger.toDouble(),
                                       formatlar.at(i));
            } else {
                const QByteArray m = hucre.data(Qt::DisplayRole).toString().toUtf8();
                worksheet_write_string(sayfa, lxw_row_t(r + 1), lxw_col_t(i), m.constData(), nullptr);
            }
        }
    }
    const lxw_error hata = workbook_close(kitap);
    if (hata != LXW_NO_ERROR)
        throw KxHata(QStringLiteral("%1 yazılamadı: %2").arg(yol, QString::fromUtf8(lxw_strerror(hata))));
}
