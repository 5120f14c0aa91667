#include "core/ui/kxmulticombo.h"

#include "core/base/kxdurum.h"
#include "core/db/arkaplansorgu.h"
#include "core/db/kxsorgu.h"
#include "core/text/bicim.h"
#include "core/text/metin.h"
#include "core/ui/kxformlar.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>

namespace {

constexpr int kKimlikRolu = Qt::UserRole + 1;
constexpr int kAyriEditEtiketi = 10; // an edit with this Tag is neither written nor focused by a choice
constexpr int kDokunmaSatiri = 40;   // the least row height a finger hits reliably
constexpr int kEnAzSerbestGenislik = 120;

// The helper form's fields and the unit's program-wide state.
struct AcilirDurumu
{
    QPointer<QWidget> SenderEdit;
    QPointer<QLineEdit> SenderIDEdit;
    bool acik = false;
    QString sonSql;
    QVariantList sonParametreler;
};

AcilirDurumu &durum()
{
    static AcilirDurumu d;
    return d;
}

int etiket(const QWidget *w)
{
    return kxTag(w);
}

QString editMetni(const QWidget *w)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    return w ? w->property("text").toString() : QString();
}

void editMetniAta(QWidget *w, const QString &metin)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(metin);
    else if (w)
        w->setProperty("text", metin);
}

bool kesirliMi(QMetaType t)
{
    switch (t.id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool tamsayiMi(QMetaType t)
{
    switch (t.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool tarihMi(QMetaType t)
{
    return t.id() == QMetaType::QDateTime || t.id() == QMetaType::QDate;
}

QString hucreMetni(const QVariant &deger, QMetaType tur)
{
    if (kesirliMi(tur))
        return kxSayiBicimle(deger.toDouble(), kxParaFormati);
    if (tarihMi(tur)) {
        const QDateTime z = deger.toDateTime();
        return z.isValid() ? z.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QString();
    }
    return deger.toString();
}

struct SutunBicimi
{
    QFont yazi;
    QColor renk;
    bool renkVar = false;
    Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter;
    int genislik = 64;
    // A number or a barcode cut short misleads, so those columns grow to their widest text; a free text
    // column shares what is left of the list's width, up to its own width; the group keeps its width.
    enum class Genislik
    {
        Sigdir,
        Paylas,
        Sabit
    } genislikTuru = Genislik::Sigdir;
};

// The styling rules of one field's column, in order; a later rule overrides an earlier one.
SutunBicimi sutunBicimi(const QString &ad, QMetaType tur, int alanNo, const QFont &temel)
{
    SutunBicimi b;
    b.yazi = temel;
    if (alanNo == 0) {
        b.renk = QColor(25, 61, 82);
        b.renkVar = true;
        b.yazi.setBold(true);
    }
    if (ad.contains(QLatin1String("Adi")) || ad.contains(QLatin1String("Unvani"))) {
        b.renk = QColor(6, 169, 227);
        b.renkVar = true;
        b.yazi.setPointSize(9);
        b.yazi.setBold(true);
    }
    if (kesirliMi(tur) || tamsayiMi(tur)) {
        b.hiza = Qt::AlignRight | Qt::AlignVCenter;
        b.renk = QColor(255, 60, 0);
        b.renkVar = true;
        b.yazi.setPointSize(12);
        b.genislik = 80;
    } else if (ad.contains(QLatin1String("EkBilgi"))) {
        b.hiza = Qt::AlignCenter;
        b.renk = ad == QLatin1String("EkBilgi1") ? QColor(255, 0, 0) : QColor(0, 128, 0);
        b.renkVar = true;
        b.yazi.setBold(true);
    } else if (tarihMi(tur)) {
        b.genislik = 120;
    } else {
        // The dataset does not carry the declared text size, so a text column takes the widest width
        // the rule allows.
        b.genislik = 250;
        b.genislikTuru = SutunBicimi::Genislik::Paylas;
    }
    if (ad == QLatin1String("Grubu") || ad == QLatin1String("Barkodu")) {
        b.genislik = 85;
        // At the box's large font a group name does not fit 85 pixels: both grow to their text.
        b.genislikTuru = SutunBicimi::Genislik::Sigdir;
    }
    return b;
}

void cbMultiComboSelect(KxCokSutunluAcilir *liste)
{
    AcilirDurumu &d = durum();
    const int satir = liste->seciliSatir();
    const bool ayri = etiket(d.SenderEdit) == kAyriEditEtiketi;
    if (satir >= 0) {
        if (d.SenderIDEdit)
            d.SenderIDEdit->setText(QString::number(liste->satirKimligi(satir)));
        else if (d.SenderEdit && !ayri)
            editMetniAta(d.SenderEdit, liste->hucre(satir, 0));
    }
    if (d.SenderEdit && !ayri) {
        kxOdakVer(d.SenderEdit);
        d.acik = false;
    }
}

void cbMultiComboDropUp()
{
    AcilirDurumu &d = durum();
    if (d.SenderEdit && etiket(d.SenderEdit) != kAyriEditEtiketi) {
        kxOdakVer(d.SenderEdit);
        if (auto *e = qobject_cast<QLineEdit *>(d.SenderEdit.data()))
            e->setCursorPosition(int(e->text().size()));
    }
    d.acik = false;
}

} // namespace

// ---------------------------------------------------------------------------------------------

KxCokSutunluAcilir::KxCokSutunluAcilir(QWidget *sahip)
    : QTableView(sahip), m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("cbMultiCombo"));
    setWindowFlags(Qt::Popup);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setShowGrid(false);
    setAlternatingRowColors(true);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setStyleSheet(QStringLiteral(
        "KxCokSutunluAcilir { background: white; alternate-background-color: rgb(240, 245, 249);"
        "  border: 2px solid rgb(83, 131, 166); outline: 0; }"
        "KxCokSutunluAcilir::item { padding: 0 8px; border-bottom: 1px solid rgb(220, 228, 234); }"
        "KxCokSutunluAcilir::item:selected { background: rgb(255, 236, 179); color: black; }"
        "QScrollBar:vertical { width: 28px; } QScrollBar:horizontal { height: 20px; }"));
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { sec(i.row()); });
}

qint64 KxCokSutunluAcilir::satirKimligi(int satir) const
{
    return m_model->data(m_model->index(satir, 0), kKimlikRolu).toLongLong();
}

int KxCokSutunluAcilir::seciliSatir() const
{
    // Any selected cell names its row: the arrow keys select a cell, not always the whole row.
    const QModelIndexList hucreler = selectionModel()->selectedIndexes();
    return hucreler.isEmpty() ? -1 : hucreler.constFirst().row();
}

void KxCokSutunluAcilir::satirSec(int satir)
{
    if (satir < 0 || satir >= m_model->rowCount() || m_model->columnCount() == 0) {
        // No current cell either, so the first Down lands on the first row and selects it.
        selectionModel()->clear();
        return;
    }
    const QModelIndex i = m_model->index(satir, qBound(0, m_aramaSutunu, m_model->columnCount() - 1));
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
}

QString KxCokSutunluAcilir::hucre(int satir, int sutun) const
{
    return m_model->data(m_model->index(satir, sutun)).toString();
}

void KxCokSutunluAcilir::ac(QWidget *edit, int satirYuksekligi)
{
    const QPoint alt = edit->mapToGlobal(QPoint(0, edit->height()));
    // Twelve rows at most; a shorter result gets a shorter list instead of an empty white area.
    const int satirlar = qBound(1, m_model->rowCount(), 12);
    const bool kaydirmaVar =
        edit->screen() &&
        horizontalHeader()->length() > edit->screen()->availableGeometry().width() - 2 * frameWidth();
    int yukseklik = satirlar * satirYuksekligi + 2 * frameWidth() +
                    (kaydirmaVar ? horizontalScrollBar()->sizeHint().height() : 0);
    int y = alt.y();
    // Keep the list on the screen: shorten it, or open it above the edit when there is more room there.
    if (const QScreen *ekran = edit->screen()) {
        const QRect alan = ekran->availableGeometry();
        const int altta = alan.bottom() - alt.y();
        const int ustte = alt.y() - edit->height() - alan.top();
        if (yukseklik > altta) {
            if (ustte > altta) {
                yukseklik = qMin(yukseklik, ustte);
                y = alt.y() - edit->height() - yukseklik;
            } else {
                yukseklik = qMax(altta, satirYuksekligi);
            }
        }
    }
    // As wide as its columns need (never narrower than the edit), kept on the screen.
    const int dikeyKaydirma = m_model->rowCount() > 12 ? verticalScrollBar()->sizeHint().width() : 0;
    int genislik = qMax(edit->width(), horizontalHeader()->length() + 2 * frameWidth() + dikeyKaydirma);
    int x = alt.x();
    if (const QScreen *ekran = edit->screen()) {
        const QRect alan = ekran->availableGeometry();
        genislik = qMin(genislik, alan.width());
        x = qBound(alan.left(), x, alan.right() + 1 - genislik);
    }
    setGeometry(x, y, genislik, yukseklik);
    show();
    setFocus(Qt::PopupFocusReason);
    viewport()->update();
}

void KxCokSutunluAcilir::sessizKapat()
{
    m_sessiz = true;
    hide();
    m_sessiz = false;
}

void KxCokSutunluAcilir::sec(int satir)
{
    if (m_fazlaSatiri && satir == m_model->rowCount() - 1)
        return;
    satirSec(satir);
    cbMultiComboSelect(this);
    hide(); // the closing list runs the close handler
}

void KxCokSutunluAcilir::keyPressEvent(QKeyEvent *olay)
{
    // The view makes the first cell current when it gets the focus, without selecting it: the first
    // arrow key selects that row rather than skipping it, and Enter takes the row it stands on.
    const bool secimYok = seciliSatir() < 0 && currentIndex().isValid();
    switch (olay->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (secimYok)
            satirSec(currentIndex().row());
        cbMultiComboSelect(this);
        hide();
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (secimYok) {
            satirSec(currentIndex().row());
            return;
        }
        break;
    case Qt::Key_Escape:
        hide();
        return;
    case Qt::Key_Backspace:
        // cbMultiComboKeyDown: the edit takes the keys back; the list has lost its reason to stay.
        cbMultiComboDropUp();
        sessizKapat();
        return;
    default:
        break;
    }
    // Typing searches the lookup column.
    if (!olay->text().isEmpty() && olay->text().at(0).isPrint() && m_model->columnCount() > 0) {
        const QModelIndex simdiki = currentIndex();
        if (!simdiki.isValid() || simdiki.column() != m_aramaSutunu)
            selectionModel()->setCurrentIndex(m_model->index(qMax(0, simdiki.row()), m_aramaSutunu),
                                              QItemSelectionModel::NoUpdate);
    }
    QTableView::keyPressEvent(olay);
}

void KxCokSutunluAcilir::hideEvent(QHideEvent *olay)
{
    QTableView::hideEvent(olay);
    if (!m_sessiz)
        cbMultiComboDropUp();
}

// ---------------------------------------------------------------------------------------------

QString kxFazlaSonucMetni(int sinir)
{
    return QStringLiteral("%1'den fazla ürün: daraltmak için yazmaya devam edin")
        .arg(QLocale().toString(sinir));
}

void kxSQLComboDoldurAcMulti(QWidget *AcilacakEdit, QLineEdit *IDEdit, const QString &Sql, bool BosEkle,
                             bool Konumlan, const QString &LookupCoumnName, const QVariantList &parametreler,
                             int azamiSatir)
{
    KxSorgu sorgu(nullptr, kxAnaDBAdi);
    sorgu.sqlAta(Sql);
    for (int i = 0; i < parametreler.size() && i < sorgu.parametreSayisi(); ++i)
        sorgu.parametreAta(i, parametreler.at(i));
    sorgu.ac(); // an error leaves the flag and the last statement as they were
    KxSorguSonucu sonuc;
    sonuc.alanlar = sorgu.alanAdlari();
    for (int i = 0; i < sorgu.alanSayisi(); ++i)
        sonuc.turler << sorgu.alanTuru(i);
    for (int r = 0; r < sorgu.kayitSayisi(); ++r)
        sonuc.satirlar << sorgu.satir(r);
    kxMultiComboGoster(AcilacakEdit, IDEdit, sonuc, Sql, parametreler, BosEkle, Konumlan, LookupCoumnName,
                       azamiSatir);
}

void kxMultiComboGoster(QWidget *AcilacakEdit, QLineEdit *IDEdit, const KxSorguSonucu &sorgu,
                        const QString &Sql, const QVariantList &parametreler, bool BosEkle, bool Konumlan,
                        const QString &LookupCoumnName, int azamiSatir)
{
    AcilirDurumu &d = durum();
    d.sonSql = Sql;
    d.sonParametreler = parametreler;
    // Nothing listed, nothing open: the same text asked again runs the statement again and finds what
    // was added meanwhile.
    d.acik = sorgu.kayitSayisi() > 0;
    if (sorgu.kayitSayisi() == 0 || !AcilacakEdit)
        return;

    const QString aranan = editMetni(AcilacakEdit);
    d.SenderEdit = AcilacakEdit;
    kxOdakVer(AcilacakEdit);
    d.SenderIDEdit = IDEdit;

    QWidget *sahip = AcilacakEdit->window();
    auto *liste =
        sahip->findChild<KxCokSutunluAcilir *>(QStringLiteral("cbMultiCombo"), Qt::FindDirectChildrenOnly);
    if (!liste)
        liste = new KxCokSutunluAcilir(sahip);
    if (liste->isVisible())
        liste->sessizKapat();

    liste->setUpdatesEnabled(false);
    const int satirYuksekligi = qMax(AcilacakEdit->height(), kDokunmaSatiri);
    liste->setFont(AcilacakEdit->font());
    liste->verticalHeader()->setDefaultSectionSize(satirYuksekligi);
    QStandardItemModel *model = liste->liste();
    model->clear();
    liste->selectionModel()->clearSelection();
    liste->clearSpans();

    // Columns: every field but "ID".
    struct Alan
    {
        int alanNo;
        QMetaType tur;
        SutunBicimi bicim;
    };
    QList<Alan> sutunlar;
    int kimlikAlani = -1;
    int aramaAlani = 0;
    int barkodAlani = -1;
    const QStringList &adlar = sorgu.alanlar;
    for (int i = 0; i < adlar.size(); ++i) {
        const QString &ad = adlar.at(i);
        if (ad == LookupCoumnName)
            aramaAlani = i;
        if (ad == QLatin1String("Barkodu"))
            barkodAlani = i;
        if (ad == QLatin1String("ID")) {
            kimlikAlani = i;
            continue;
        }
        const QMetaType tur = sorgu.turler.value(i);
        sutunlar.append({i, tur, sutunBicimi(ad, tur, i, AcilacakEdit->font())});
    }
    model->setColumnCount(int(sutunlar.size()));
    int aramaSutunu = 0;
    for (int s = 0; s < sutunlar.size(); ++s) {
        auto *baslik = new QStandardItem(kxAlanBasligi(adlar.at(sutunlar.at(s).alanNo)));
        model->setHorizontalHeaderItem(s, baslik);
        if (sutunlar.at(s).alanNo == aramaAlani)
            aramaSutunu = s;
    }

    auto satirEkle = [&](const QList<QString> &metinler, qint64 kimlik) {
        QList<QStandardItem *> ogeler;
        for (int s = 0; s < sutunlar.size(); ++s) {
            const SutunBicimi &b = sutunlar.at(s).bicim;
            auto *oge = new QStandardItem(metinler.at(s));
            oge->setFont(b.yazi);
            if (b.renkVar)
                oge->setForeground(b.renk);
            oge->setTextAlignment(b.hiza);
            if (s == 0)
                oge->setData(kimlik, kKimlikRolu);
            ogeler.append(oge);
        }
        if (ogeler.isEmpty()) { // a result of nothing but an ID still has rows to choose
            ogeler.append(new QStandardItem());
            ogeler.first()->setData(kimlik, kKimlikRolu);
        }
        model->appendRow(ogeler);
    };

    int onSecili = -1;
    const bool fazla = azamiSatir > 0 && sorgu.kayitSayisi() > azamiSatir;
    const int gosterilen = fazla ? azamiSatir : sorgu.kayitSayisi();
    for (int r = 0; r < gosterilen; ++r) {
        QList<QString> metinler;
        for (const Alan &a : std::as_const(sutunlar))
            metinler.append(hucreMetni(sorgu.deger(r, a.alanNo), a.tur));
        const qint64 kimlik = kimlikAlani >= 0 ? sorgu.deger(r, kimlikAlani).toLongLong() : 0;
        satirEkle(metinler, kimlik);
        if (Konumlan && !aranan.isEmpty()) {
            const QString ilk =
                kimlikAlani == 0 || sutunlar.isEmpty() ? sorgu.deger(r, 0).toString() : metinler.constFirst();
            if (ilk == aranan)
                onSecili = r; // the last such row wins
        }
    }
    if (BosEkle) {
        QList<QString> bos;
        for (const Alan &a : std::as_const(sutunlar))
            bos.append(kesirliMi(a.tur) ? kxSayiBicimle(0.0, kxParaFormati) : QString());
        satirEkle(bos, 0);
    }
    liste->fazlaSatiriAta(fazla);
    if (fazla) {
        // Across the whole row, and neither selectable nor reached by the arrow keys.
        auto *oge = new QStandardItem(kxFazlaSonucMetni(azamiSatir));
        // Smaller than the rows: it must fit the list's width in one line.
        QFont yazi = AcilacakEdit->font();
        if (yazi.pointSizeF() > 11)
            yazi.setPointSizeF(11);
        else if (yazi.pixelSize() > 15)
            yazi.setPixelSize(15);
        yazi.setItalic(true);
        oge->setFont(yazi);
        oge->setForeground(QColor(83, 131, 166));
        oge->setFlags(Qt::NoItemFlags);
        QList<QStandardItem *> ogeler{oge};
        for (int s = 1; s < model->columnCount(); ++s) {
            auto *bos = new QStandardItem();
            bos->setFlags(Qt::NoItemFlags);
            ogeler.append(bos);
        }
        model->appendRow(ogeler);
        if (model->columnCount() > 1)
            liste->setSpan(model->rowCount() - 1, 0, 1, model->columnCount());
    }
    // Fitted and fixed columns first; free text columns share what is left of the list's width, never
    // so little that a name is unreadable.
    int sigan = 0;
    int serbest = 0;
    for (int s = 0; s < sutunlar.size(); ++s) {
        const SutunBicimi &b = sutunlar.at(s).bicim;
        if (b.genislikTuru == SutunBicimi::Genislik::Paylas) {
            ++serbest;
            continue;
        }
        const bool sigdir = b.genislikTuru == SutunBicimi::Genislik::Sigdir;
        liste->setColumnWidth(s, sigdir ? qMax(b.genislik, liste->icerikGenisligi(s)) : b.genislik);
        sigan += liste->columnWidth(s);
    }
    const int kaydirma = model->rowCount() > 12 ? liste->verticalScrollBar()->sizeHint().width() : 0;
    const int kalan = AcilacakEdit->width() - 2 * liste->frameWidth() - kaydirma - sigan;
    for (int s = 0; s < sutunlar.size(); ++s) {
        const SutunBicimi &b = sutunlar.at(s).bicim;
        if (b.genislikTuru == SutunBicimi::Genislik::Paylas)
            liste->setColumnWidth(s, qBound(kEnAzSerbestGenislik, kalan / qMax(serbest, 1), b.genislik));
    }

    liste->aramaSutunuAta(aramaSutunu);
    liste->satirSec(onSecili);
    liste->setUpdatesEnabled(true);

    // Immediate pick: the one row is the barcode the user typed, so there is nothing to choose.
    bool hemenSec = false;
    try {
        hemenSec = sorgu.kayitSayisi() == 1 && barkodAlani >= 0 &&
                   sorgu.deger(0, barkodAlani).toString() == editMetni(AcilacakEdit);
    } catch (...) {
        hemenSec = false; // the list opens instead
    }
    if (hemenSec) {
        liste->satirSec(0);
        cbMultiComboSelect(liste);
        return;
    }
    liste->ac(AcilacakEdit, satirYuksekligi);
    if (Konumlan && !aranan.isEmpty())
        liste->setFocus(Qt::PopupFocusReason);
}

bool kxMultiComboAcik()
{
    return durum().acik;
}

QString kxMultiComboSonSql()
{
    return durum().sonSql;
}

QVariantList kxMultiComboSonParametreler()
{
    return durum().sonParametreler;
}

void kxMultiComboDurumuTemizle()
{
    AcilirDurumu &d = durum();
    d.acik = false;
    d.sonSql.clear();
    d.sonParametreler.clear();
    d.SenderEdit = nullptr;
    d.SenderIDEdit = nullptr;
}
