#include "sales/urunarama.h"

#include "core/base/kxsinir.h"
#include "core/db/arkaplansorgu.h"
#include "core/ui/kxmulticombo.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>

#include <memory>

UrunAramaSorgusu kxUrunAramaSorgusu(const QString &metin, bool gomulu)
{
    if (metin.isEmpty() || metin.contains(QLatin1Char('*')))
        return {};
    const QStringList kelimeler = metin.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (kelimeler.isEmpty())
        return {};

    // The text index gives the candidates: a row is a candidate when its columns hold the pieces of
    // three letters or more of every word (a superset of "one column holds every word", and one pass
    // over the index instead of one per column). Words without such a piece narrow nothing and are left
    // to the conditions below; when no word has one, the cap alone bounds the scan.
    QString indeks;
    if (gomulu) {
        QStringList kelimeIfadeleri;
        for (const QString &k : kelimeler) {
            const QString e = kxAramaIndeksiIfadesi(k);
            if (!e.isEmpty())
                kelimeIfadeleri << e;
        }
        indeks = kelimeIfadeleri.join(QStringLiteral(" AND "));
    }

    // Parameters are numbered by first appearance: the index expression, then the cheap patterns
    // (both on the embedded engine only), then the patterns themselves.
    UrunAramaSorgusu sorgu;
    if (!indeks.isEmpty())
        sorgu.degerler.append(indeks);
    if (gomulu) {
        for (const QString &k : kelimeler)
            sorgu.degerler.append(QString(QLatin1Char('%') + kxOnSuzgecKacis(k) + QLatin1Char('%')));
    }
    for (const QString &k : kelimeler)
        sorgu.degerler.append(QString(QLatin1Char('%') + kxLikeKacis(k) + QLatin1Char('%')));

    QStringList gruplar;
    for (const char *sutun : {"Barkodu", "UrunAdi", "Grubu"}) {
        const QString s = QStringLiteral("u.") + QLatin1String(sutun);
        QStringList kosullar;
        if (gomulu) {
            for (int i = 0; i < kelimeler.size(); ++i)
                kosullar.append(QStringLiteral("%1 LIKE :o%2").arg(s).arg(i));
        }
        for (int i = 0; i < kelimeler.size(); ++i)
            kosullar.append(kxIcerirKosulu(s, QStringLiteral(":k%1").arg(i)));
        gruplar.append(QStringLiteral("( ") + kosullar.join(QStringLiteral(" AND ")) + QStringLiteral(")"));
    }
    // The index drives the join, so the cap stops it after the first candidates that pass.
    const QString kaynak = indeks.isEmpty()
                               ? QStringLiteral("tblUrunler u Where 1=1")
                               : QStringLiteral("tblUrunlerArama CROSS JOIN tblUrunler u ON u.ID = "
                                                "tblUrunlerArama.rowid Where tblUrunlerArama MATCH :m");
    // The cap comes before the order: ordering every match of a short word by the Turkish collation is
    // what froze the till. Under the cap the same rows, in the same order (ID breaks a tie of names).
    // "OFFSET 0" keeps the capped query apart: merged into the outer one, its LIMIT would wait for the
    // order of every match again.
    sorgu.sql = QStringLiteral("Select UrunAdi, Fiyati, Grubu, Barkodu, ID from (Select u.UrunAdi, "
                               "u.Fiyati, u.Grubu, u.Barkodu, u.ID from ") +
                kaynak + QStringLiteral(" And (") + gruplar.join(QStringLiteral(" OR ")) +
                QStringLiteral(") LIMIT %1 OFFSET 0) a Order By UrunAdi COLLATE TURKCE, ID")
                    .arg(kxAramaListesiSiniri + 1);
    return sorgu;
}

UrunAramaSorgusu kxEslesenUrunSorgusu(const QString &metin, bool gomulu)
{
    UrunAramaSorgusu sorgu;
    const QString kacis = kxLikeKacis(metin);
    const QString sonu = QLatin1Char('%') + kacis;
    const QString icinde = sonu + QLatin1Char('%');
    if (!gomulu) {
        // The trigram indexes serve both patterns; a text too short for them reads the table once.
        const QString kosul = kxIcerirKosulu(QStringLiteral("Barkodu"), QStringLiteral(":b")) +
                              QStringLiteral(" OR ") +
                              kxIcerirKosulu(QStringLiteral("UrunAdi"), QStringLiteral(":u"));
        // Asked for one row, the server reads the table in the hope of meeting a match early, which a
        // scanned barcode no product has never gives: the candidates come from the indexes first.
        sorgu.sql =
            kxSunucuTrigramiVar(metin)
                ? QStringLiteral("WITH c AS MATERIALIZED (Select ID from tblUrunler Where ") + kosul +
                      QStringLiteral(") Select ID from c LIMIT 1")
                : QStringLiteral("Select ID from tblUrunler Where ") + kosul + QStringLiteral(" LIMIT 1");
        sorgu.degerler = {sonu, icinde};
        return sorgu;
    }
    // The cheap patterns keep the Turkish upper case off the rows that cannot match.
    const QString onSonu = QLatin1Char('%') + kxOnSuzgecKacis(metin);
    const QString onIcinde = onSonu + QLatin1Char('%');
    const QString kosul =
        QStringLiteral("(") +
        kxIcerirKosulu(QStringLiteral("u.Barkodu"), QStringLiteral(":b"), QStringLiteral(":ob")) +
        QStringLiteral(") OR (") +
        kxIcerirKosulu(QStringLiteral("u.UrunAdi"), QStringLiteral(":u"), QStringLiteral(":ou")) +
        QStringLiteral(")");
    const QString indeks = kxAramaIndeksiIfadesi(metin);
    if (indeks.isEmpty()) {
        sorgu.sql =
            QStringLiteral("Select u.ID from tblUrunler u Where ") + kosul + QStringLiteral(" LIMIT 1");
        sorgu.degerler = {onSonu, sonu, onIcinde, icinde};
        return sorgu;
    }
    sorgu.sql = QStringLiteral("Select u.ID from tblUrunlerArama CROSS JOIN tblUrunler u ON u.ID = "
                               "tblUrunlerArama.rowid Where tblUrunlerArama MATCH :m And (") +
                kosul + QStringLiteral(") LIMIT 1");
    sorgu.degerler = {QString(QStringLiteral("{Barkodu UrunAdi} : (") + indeks + QLatin1Char(')')), onSonu,
                      sonu, onIcinde, icinde};
    return sorgu;
}

// ---------------------------------------------------------------------------------------------------

KxUrunAramasi::KxUrunAramasi(QLineEdit *eBarkod, QLineEdit *eStokID, QObject *parent)
    : QObject(parent), m_eBarkod(eBarkod), m_eStokID(eStokID), m_arkaPlan(new KxArkaPlanSorgusu(this))
{
    setObjectName(QStringLiteral("kxUrunAramasi"));
    // A text too short for the index reads the whole catalogue: at the till's pace, through the file's
    // own mapping.
    m_arkaPlan->dosyaEslemesiAta(true);
    connect(m_arkaPlan, &KxArkaPlanSorgusu::bitti, this, &KxUrunAramasi::bitti);
    // A newer input makes the running search pointless: its list would not be the box's text.
    connect(eBarkod, &QLineEdit::textChanged, this, &KxUrunAramasi::iptal);
    eBarkod->installEventFilter(this);
}

bool KxUrunAramasi::calisiyor() const
{
    return m_arkaPlan->calisiyor();
}

void KxUrunAramasi::iptal()
{
    if (!calisiyor())
        return;
    m_calisan = {};
    m_arkaPlan->iptal();
}

void KxUrunAramasi::bekle()
{
    while (calisiyor()) {
        QEventLoop dongu;
        connect(this, &KxUrunAramasi::bitti, &dongu, &QEventLoop::quit);
        dongu.exec();
    }
}

bool KxUrunAramasi::eventFilter(QObject *nesne, QEvent *olay)
{
    // Esc while a search runs only stops the search; otherwise it keeps its meaning on the screen.
    const bool esc = (olay->type() == QEvent::KeyPress || olay->type() == QEvent::ShortcutOverride) &&
                     static_cast<QKeyEvent *>(olay)->key() == Qt::Key_Escape;
    if (esc && calisiyor()) {
        if (olay->type() == QEvent::ShortcutOverride)
            olay->accept();
        else
            iptal();
        return true;
    }
    return QObject::eventFilter(nesne, olay);
}

void KxUrunAramasi::listeAc(bool Konumlan)
{
    ara(Konumlan, false, QString(), {});
}

void KxUrunAramasi::enterIleAra(const QString &barkod, const std::function<void(const QString &)> &yeniUrun)
{
    ara(true, true, barkod, yeniUrun);
}

void KxUrunAramasi::ara(bool Konumlan, bool enterIle, const QString &barkod,
                        const std::function<void(const QString &)> &yeniUrun)
{
    if (!m_eBarkod)
        return;
    const QString metin = m_eBarkod->text();
    const bool gomulu = kxAnaMotor() == KxMotor::SQLite;
    const UrunAramaSorgusu sorgu = kxUrunAramaSorgusu(metin, gomulu);
    if (sorgu.bos() && !enterIle)
        return;
    // The same search already running, or its list already open: nothing to do.
    if (!enterIle &&
        ((calisiyor() && m_calisan == sorgu) || (kxMultiComboAcik() && kxMultiComboSonSql() == sorgu.sql &&
                                                 kxMultiComboSonParametreler() == sorgu.degerler)))
        return;
    const UrunAramaSorgusu eslesen = enterIle ? kxEslesenUrunSorgusu(metin, gomulu) : UrunAramaSorgusu();

    struct Sonuc
    {
        bool eslesmedi = false;
        KxSorguSonucu satirlar;
    };
    auto sonuc = std::make_shared<Sonuc>();
    m_calisan = sorgu;
    m_arkaPlan->baslat(
        [sonuc, sorgu, eslesen](KxArkaPlanIsi &isi) {
            // Enter: the list only when the ending or the name lookup finds a product, in one pass.
            if (!eslesen.bos() && isi.ac(eslesen.sql, eslesen.degerler).kayitSayisi() == 0) {
                sonuc->eslesmedi = true;
                return;
            }
            if (!sorgu.bos())
                sonuc->satirlar = isi.ac(sorgu.sql, sorgu.degerler);
        },
        [this, sonuc, sorgu, Konumlan, barkod, yeniUrun](const QString &hata) {
            m_calisan = {};
            m_okunan = sonuc->satirlar.kayitSayisi();
            if (!m_eBarkod)
                return;
            try {
                if (!hata.isEmpty()) {
                    kxHataGoster(hata);
                } else if (sonuc->eslesmedi) {
                    if (yeniUrun)
                        yeniUrun(barkod);
                } else {
                    kxMultiComboGoster(m_eBarkod, m_eStokID, sonuc->satirlar, sorgu.sql, sorgu.degerler,
                                       false, Konumlan, QStringLiteral("UrunAdi"), kxAramaListesiSiniri);
                }
            } catch (...) {
                kxYakalananHatayiGoster();
            }
        });
}

KxUrunAramasi &kxUrunAramasi(QObject *ekran, QLineEdit *eBarkod, QLineEdit *eStokID)
{
    auto *arama =
        ekran->findChild<KxUrunAramasi *>(QStringLiteral("kxUrunAramasi"), Qt::FindDirectChildrenOnly);
    if (!arama)
        arama = new KxUrunAramasi(eBarkod, eStokID, ekran);
    return *arama;
}
