/*
 * Exports the listed products to a shop scale, as an ".xls" sheet for CAS or as a fixed-width text
 * file for TEM and BIZERBA. The product card stores the IDs with UrunIDListesiAta; the next
 * TTeraziSecimi made copies them in its constructor. The model chosen in cbTerazi decides whether
 * the layout grid is shown and which action the single create button triggers. Both actions run
 * aaExcelOlusturExecute, which reads the products and branches on the model. The text layout is
 * edited in the grid through TeraziAlanModeli, loaded from the layout file when a text model is
 * chosen and written back before each text export. The chosen model is saved in "FORMS" when the
 * window closes and read back on its first show.
 */
#include "products/terazisecimi.h"

#include "core/base/dosyayaz.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/base/kxsinir.h"
#include "core/base/resimlistesi.h"
#include "core/db/verikumesi.h"
#include "core/services/kabuk.h"
#include "core/settings/ayarlar.h"
#include "core/ui/tema.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The IDs waiting for the next window. The list is not cleared when a window takes it, so a window
// made without a new UrunIDListesiAta call gets the same IDs.
QList<int> &bekleyenListe()
{
    static QList<int> liste;
    return liste;
}

QFont tahoma(int piksel, bool kalin = false)
{
    QFont yazi(QStringLiteral("Tahoma"));
    yazi.setPixelSize(piksel);
    yazi.setBold(kalin);
    return yazi;
}

// Column name from the pick list; start and width as small whole numbers.
class AlanTemsilcisi : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Column 0 edits with a combo of the allowed column names, so no other name can be chosen. The
    // other columns use a button-less spin box from 0 to 9999. A width of 0 is accepted here, and
    // the export then skips that row.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        if (index.column() == 0) {
            auto *kutu = new QComboBox(parent);
            kutu->addItems(kxTeraziAlanAdlari);
            return kutu;
        }
        auto *sayi = new QSpinBox(parent);
        sayi->setRange(0, 9999);
        sayi->setButtonSymbols(QAbstractSpinBox::NoButtons);
        return sayi;
    }
};

// The save dialog, or the answer a test queued for it; empty when cancelled. A name typed without an
// extension gets the default one.
QString kaydedilecekDosya(QWidget *ust, const QString &filtre, const QString &uzanti, const QString &onerilen)
{
    QString yol;
    // While a test hook is active no dialog is shown; a missing queued answer counts as a cancel
    // and gives an empty path.
    if (DiyalogKancasi::etkin()) {
        const auto cevap = DiyalogKancasi::cevapAl(
            {QStringLiteral("dosya"), QStringLiteral("Kaydet"), filtre, {}, 0, onerilen});
        yol = cevap ? cevap->toString() : QString();
    } else {
        QFileDialog dialog(ust, QStringLiteral("Kaydet"), onerilen, filtre);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(uzanti);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            yol = dialog.selectedFiles().constFirst();
    }
    // This also covers the hook's answers: "urunler" becomes "urunler.txt", while a name with any
    // extension, such as "a.b", is kept as it is.
    if (!yol.isEmpty() && QFileInfo(yol).suffix().isEmpty())
        yol += QLatin1Char('.') + uzanti;
    return yol;
}

} // namespace

TeraziAlanModeli::TeraziAlanModeli(QObject *parent) : QAbstractTableModel(parent)
{
    setObjectName(QStringLiteral("dsAlanlar"));
}

void TeraziAlanModeli::alanlarAta(const QList<KxTeraziAlani> &alanlar)
{
    // A full reset, since the whole list is replaced and any row the view holds may no longer
    // exist.
    beginResetModel();
    m_alanlar = alanlar;
    endResetModel();
}

void TeraziAlanModeli::satirEkle(int satir)
{
    // An out-of-range position is clamped, so -1 inserts at the top and a too-large one appends.
    // The new row has start 1 and width 0.
    satir = qBound(0, satir, int(m_alanlar.size()));
    beginInsertRows({}, satir, satir);
    m_alanlar.insert(satir, KxTeraziAlani{});
    endInsertRows();
}

void TeraziAlanModeli::satirSil(int satir)
{
    // A row outside the list is ignored; this covers the -1 passed when the grid has no current
    // cell.
    if (satir < 0 || satir >= m_alanlar.size())
        return;
    beginRemoveRows({}, satir, satir);
    m_alanlar.removeAt(satir);
    endRemoveRows();
}

int TeraziAlanModeli::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the root has rows.
    return parent.isValid() ? 0 : int(m_alanlar.size());
}

int TeraziAlanModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant TeraziAlanModeli::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_alanlar.size())
        return {};
    const KxTeraziAlani &a = m_alanlar.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case 0:
            return a.AlanAdi;
        case 1:
            return a.Baslangic;
        case 2:
            return a.KarakterSayisi;
        }
    }
    // The two number columns are right-aligned like numbers.
    if (role == Qt::TextAlignmentRole && index.column() > 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool TeraziAlanModeli::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only EditRole writes. A value that is not a number becomes 0 in the two number columns.
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_alanlar.size())
        return false;
    KxTeraziAlani &a = m_alanlar[index.row()];
    switch (index.column()) {
    case 0:
        a.AlanAdi = value.toString();
        break;
    case 1:
        a.Baslangic = value.toInt();
        break;
    case 2:
        a.KarakterSayisi = value.toInt();
        break;
    default:
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags TeraziAlanModeli::flags(const QModelIndex &index) const
{
    // Every cell is editable.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant TeraziAlanModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers fall through to the default, which shows row numbers.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0:
        return QStringLiteral("Alan Adı");
    case 1:
        return QStringLiteral("Başlangıç Karakter Sırası");
    case 2:
        return QStringLiteral("Karakter Sayısı");
    }
    return {};
}

void TTeraziSecimi::UrunIDListesiAta(const QList<int> &idler)
{
    bekleyenListe() = idler;
}

// The pending IDs are copied once here; a later UrunIDListesiAta call does not change an open
// window.
TTeraziSecimi::TTeraziSecimi(QWidget *parent) : QDialog(parent), m_urunIDListesi(bekleyenListe())
{
    setObjectName(QStringLiteral("TeraziSecimi"));
    setWindowTitle(QStringLiteral("TeraziSecimi"));
    // A title bar with only a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_dsAlanlar = new TeraziAlanModeli(this);
    arayuzuKur();
}

void TTeraziSecimi::arayuzuKur()
{
    setStyleSheet(
        KxTema::stil(u"#pnlYesil { background: @teraziYesili; }"
                     u"#pnlAlt { background: @teraziAltPaneli; }"
                     u"#pnlAlt QPushButton { color: white; background: @teraziDugmesi;"
                     u" border: 1px solid @teraziDugmesiKenari; border-radius: 4px; padding: 0 8px; }"
                     u"#pnlAlt QPushButton:hover { background: @teraziDugmesiUzerinde; }"
                     u"#pnlAlt QPushButton:pressed { background: @teraziYesili; }"
                     u"#pnlAlt QPushButton:disabled { color: @teraziDugmesiPasif; }"
                     u"#pnlSeciniz { background: @baslikZemini; color: @koyuMavi; border: 1px solid @kenar;"
                     u" padding: 0 10px; }"
                     u"#cbTerazi { background: @teraziSecimi; border: 1px solid @kenar; padding: 0 8px; }"
                     u"#cbTerazi QAbstractItemView { background: @teraziSecimi; }") +
        KxTema::acilirOk(u"#cbTerazi", 36, 20) + KxTema::izgaraBasligi(u"font-weight: bold; padding: 4px;"));

    aaClose = new QAction(Img32().ikon(21), QStringLiteral("Kapat"), this);
    aaClose->setObjectName(QStringLiteral("aaClose"));
    aaExcelOlustur = new QAction(Img32().ikon(36), QStringLiteral("Excel Oluştur"), this);
    aaExcelOlustur->setObjectName(QStringLiteral("aaExcelOlustur"));
    aaTXTOlustur = new QAction(Img32().ikon(171), QStringLiteral("TXT Oluştur"), this);
    aaTXTOlustur->setObjectName(QStringLiteral("aaTXTOlustur"));
    connect(aaClose, &QAction::triggered, this, &TTeraziSecimi::aaCloseExecute);
    kxBagla(aaExcelOlustur, &QAction::triggered, this, &TTeraziSecimi::aaExcelOlusturExecute);
    kxBagla(aaTXTOlustur, &QAction::triggered, this, &TTeraziSecimi::aaTXTOlusturExecute);

    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);

    auto *pnlYesil = new QLabel(QStringLiteral("  TERAZİ AKTARIM"), this);
    pnlYesil->setObjectName(QStringLiteral("pnlYesil"));
    pnlYesil->setFixedHeight(43);
    pnlYesil->setFont(tahoma(19, true));
    pnlYesil->setStyleSheet(QStringLiteral("color: white;"));
    dis->addWidget(pnlYesil);

    auto *secim = new QHBoxLayout;
    secim->setContentsMargins(10, 10, 10, 10);
    secim->setSpacing(0);
    auto *pnlSeciniz = new QLabel(QStringLiteral("Seçiniz"), this);
    pnlSeciniz->setObjectName(QStringLiteral("pnlSeciniz"));
    pnlSeciniz->setFont(tahoma(27));
    pnlSeciniz->setFixedHeight(46);
    secim->addWidget(pnlSeciniz);
    cbTerazi = new QComboBox(this);
    cbTerazi->setObjectName(QStringLiteral("cbTerazi"));
    cbTerazi->addItems(kxTeraziModelleri);
    cbTerazi->setFont(tahoma(27));
    cbTerazi->setFixedHeight(46);
    secim->addWidget(cbTerazi, 1);
    dis->addLayout(secim);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_dsAlanlar);
    // The delegate is owned by the grid and is deleted with it.
    DBGrid1->setItemDelegate(new AlanTemsilcisi(DBGrid1));
    DBGrid1->setFont(tahoma(15));
    DBGrid1->horizontalHeader()->setFont(tahoma(13, true));
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid1->verticalHeader()->setDefaultSectionSize(32);
    DBGrid1->verticalHeader()->setMinimumWidth(28);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                             QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The dialog filters the grid's keys to add and remove rows and to guard the name column.
    DBGrid1->installEventFilter(this);
    auto *izgara = new QHBoxLayout;
    izgara->setContentsMargins(10, 0, 10, 10);
    izgara->addWidget(DBGrid1);
    dis->addLayout(izgara, 1);

    auto *pnlAlt = new QWidget(this);
    pnlAlt->setObjectName(QStringLiteral("pnlAlt"));
    pnlAlt->setAttribute(Qt::WA_StyledBackground);
    pnlAlt->setFixedHeight(41);
    auto *alt = new QHBoxLayout(pnlAlt);
    alt->setContentsMargins(4, 3, 4, 3);
    alt->setSpacing(6);
    btnDosyaOlustur = new QPushButton(pnlAlt);
    btnDosyaOlustur->setObjectName(QStringLiteral("btnDosyaOlustur"));
    btnDosyaOlustur->setFixedWidth(185);
    alt->addWidget(btnDosyaOlustur);
    alt->addStretch(1);
    // The layout rows are added and removed here as well as by keys, since the till has no keyboard.
    m_satirDugmeleri = new QWidget(pnlAlt);
    auto *satirlar = new QHBoxLayout(m_satirDugmeleri);
    satirlar->setContentsMargins(0, 0, 0, 0);
    satirlar->setSpacing(6);
    auto *btnSatirEkle = new QPushButton(QStringLiteral("+ Satır"), m_satirDugmeleri);
    btnSatirEkle->setObjectName(QStringLiteral("btnSatirEkle"));
    auto *btnSatirSil = new QPushButton(QStringLiteral("− Satır"), m_satirDugmeleri);
    btnSatirSil->setObjectName(QStringLiteral("btnSatirSil"));
    satirlar->addWidget(btnSatirEkle);
    satirlar->addWidget(btnSatirSil);
    alt->addWidget(m_satirDugmeleri);
    alt->addStretch(1);
    PngSpeedButton5 = new QPushButton(pnlAlt);
    PngSpeedButton5->setObjectName(QStringLiteral("PngSpeedButton5"));
    PngSpeedButton5->setFixedWidth(103);
    PngSpeedButton5->setIcon(aaClose->icon());
    PngSpeedButton5->setText(aaClose->text());
    alt->addWidget(PngSpeedButton5);
    // Every button of the bottom panel gets the same look. Turning off auto-default keeps Enter
    // from pressing the create or close button while the grid has the focus.
    for (QPushButton *b : pnlAlt->findChildren<QPushButton *>()) {
        b->setFont(tahoma(19));
        b->setIconSize(QSize(24, 24));
        b->setAutoDefault(false);
        b->setMinimumHeight(35);
    }
    dis->addWidget(pnlAlt);

    connect(PngSpeedButton5, &QPushButton::clicked, aaClose, &QAction::trigger);
    // Triggers whichever action olusturmaEyleminiAta set last; cbTeraziChange switches it.
    connect(btnDosyaOlustur, &QPushButton::clicked, this, [this] {
        if (m_olusturmaEylemi)
            m_olusturmaEylemi->trigger();
    });
    // The new row is appended and its name cell opened at once, so a column can be picked without
    // the keyboard.
    connect(btnSatirEkle, &QPushButton::clicked, this, [this] {
        const int satir = m_dsAlanlar->rowCount();
        m_dsAlanlar->satirEkle(satir);
        DBGrid1->setCurrentIndex(m_dsAlanlar->index(satir, 0));
        DBGrid1->edit(DBGrid1->currentIndex());
    });
    connect(btnSatirSil, &QPushButton::clicked, this,
            [this] { m_dsAlanlar->satirSil(DBGrid1->currentIndex().row()); });
    connect(cbTerazi, &QComboBox::currentIndexChanged, this, &TTeraziSecimi::cbTeraziChange);

    // The Excel action is set first, so the button has an action even when cbTeraziChange sets
    // none for the current index.
    olusturmaEyleminiAta(aaExcelOlustur);
    cbTeraziChange();
}

void TTeraziSecimi::olusturmaEyleminiAta(QAction *eylem)
{
    m_olusturmaEylemi = eylem;
    btnDosyaOlustur->setIcon(eylem->icon());
    btnDosyaOlustur->setText(eylem->text());
}

void TTeraziSecimi::showEvent(QShowEvent *olay)
{
    QDialog::showEvent(olay);
    // FormShow runs only on the first show, so hiding and showing the window again does not reload
    // the stored model.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TTeraziSecimi::FormShow()
{
    const int model = kxAyarSayiOku(kxTeraziModelAnahtari, QStringLiteral("0"), QStringLiteral("FORMS"));
    {
        // Signals are blocked so cbTeraziChange does not also run from the index change; it is
        // called once after the block instead.
        const QSignalBlocker engel(cbTerazi);
        // A stored index outside the list selects nothing.
        cbTerazi->setCurrentIndex(model >= 0 && model < cbTerazi->count() ? model : -1);
    }
    cbTeraziChange();
}

void TTeraziSecimi::cbTeraziChange()
{
    // With index -1 neither branch runs, the grid is hidden, and the button keeps its previous
    // action.
    const int model = cbTerazi->currentIndex();
    const bool metin = model == kxTmTEM || model == kxTmBIZERBA;
    DBGrid1->setVisible(metin);
    m_satirDugmeleri->setVisible(metin);
    setFixedSize(521, metin ? 330 : 160);
    if (model == kxTmCAS)
        olusturmaEyleminiAta(aaExcelOlustur);
    if (metin) {
        olusturmaEyleminiAta(aaTXTOlustur);
        // Each switch to a text model reloads the layout from the file, so unsaved grid edits are
        // dropped. For example, editing under TEM and then picking BIZERBA shows the stored layout
        // again.
        m_dsAlanlar->alanlarAta(kxTeraziAyarOku(kxTeraziAyarDosyasi()));
    }
}

bool TTeraziSecimi::eventFilter(QObject *nesne, QEvent *olay)
{
    // Keys reach the grid itself only while no cell editor is open.
    if (nesne == DBGrid1 && olay->type() == QEvent::KeyPress) {
        auto *tus = static_cast<QKeyEvent *>(olay);
        const QModelIndex simdiki = DBGrid1->currentIndex();
        // -1 when the grid has no current cell.
        const int satir = simdiki.isValid() ? simdiki.row() : -1;
        // As a data grid does: Down past the last row and Insert add a row, Ctrl+Del removes one.
        if ((tus->key() == Qt::Key_Down && satir == m_dsAlanlar->rowCount() - 1) ||
            tus->key() == Qt::Key_Insert) {
            // Insert puts the row before the current one, or at the top when there is none. Down
            // on the last row appends after it. On an empty grid, Down also adds row 0, since -1
            // equals rowCount() - 1.
            const int yeni = tus->key() == Qt::Key_Insert ? qMax(satir, 0) : satir + 1;
            m_dsAlanlar->satirEkle(yeni);
            DBGrid1->setCurrentIndex(m_dsAlanlar->index(yeni, qMax(simdiki.column(), 0)));
            // Returning true consumes the key, so the grid does not also move the cursor.
            return true;
        }
        if (tus->key() == Qt::Key_Delete && tus->modifiers().testFlag(Qt::ControlModifier)) {
            m_dsAlanlar->satirSil(satir);
            return true;
        }
        // The column name comes only from the pick list: typed characters are dropped there.
        const bool yazi = !tus->text().isEmpty() && tus->text().at(0).isPrint();
        if (simdiki.column() == 0 && yazi)
            return true;
    }
    return QDialog::eventFilter(nesne, olay);
}

void TTeraziSecimi::duzenlemeyiBitir()
{
    // An open cell editor hands its value over when it loses the focus.
    QWidget *odak = QApplication::focusWidget();
    // Clearing the focus of a widget inside the grid makes the open editor write its value to the
    // model before the rows are read.
    if (odak && DBGrid1->isAncestorOf(odak))
        odak->clearFocus();
}

void TTeraziSecimi::aaExcelOlusturExecute()
{
    KxVeriKumesi urunler;
    // The products are read again on every export, in the order the database returns them.
    kxTeraziUrunleriOku(m_urunIDListesi, urunler);
    const int model = cbTerazi->currentIndex();
    if (model == kxTmCAS)
        casSayfasi(urunler);
    else if (model == kxTmTEM || model == kxTmBIZERBA)
        metinDosyasi(urunler, model);
    // The window closes after a finished export and also after a cancelled save dialog. An
    // exception thrown above skips this, so the window stays open.
    close();
}

void TTeraziSecimi::aaTXTOlusturExecute()
{
    // The chosen model decides the output, not which action was triggered.
    aaExcelOlusturExecute();
}

void TTeraziSecimi::aaCloseExecute()
{
    close();
}

void TTeraziSecimi::casSayfasi(const KxVeriKumesi &urunler)
{
    // What the scale cannot take is refused before a file is asked for.
    const QList<QVariantList> hucreler = kxTeraziSayfasi(urunler);
    const QString yol =
        kaydedilecekDosya(this, QStringLiteral("XLS Dosyaları (*.xls)"), QStringLiteral("xls"), {});
    if (yol.isEmpty())
        return;
    kxTeraziSayfasiKaydet(hucreler, yol);
    // Opens the written file with the system's handler.
    kxDosyaAc(yol);
}

void TTeraziSecimi::metinDosyasi(const KxVeriKumesi &urunler, int model)
{
    // This must come first, or a value still in an open cell editor would be missing from the
    // layout that is saved and used.
    duzenlemeyiBitir();
    const QList<KxTeraziAlani> alanlar = m_dsAlanlar->alanlar();
    // The layout is kept even when no product file is written.
    kxTeraziAyarYaz(kxTeraziAyarDosyasi(), alanlar);
    const QByteArray veri = kxTeraziMetinDosyasi(urunler, alanlar, model);
    const QString yol = kaydedilecekDosya(this, QStringLiteral("Text Dosyası (*.txt)"), QStringLiteral("txt"),
                                          kxAyarOku(kxTeraziDosyaYoluAnahtari, QString()));
    if (yol.isEmpty())
        return;
    if (QString neden; !kxDosyayaYaz(yol, veri, &neden))
        throw KxHata(QStringLiteral("%1 yazılamadı: %2").arg(yol, neden));
    // The path is stored only after a successful write, so a failed or cancelled export keeps the
    // earlier suggestion.
    kxAyarYaz(kxTeraziDosyaYoluAnahtari, yol);
    kxDosyaAc(yol);
}

// A function-try-block: an error from saving the setting is shown to the user instead of escaping
// done.
void TTeraziSecimi::done(int sonuc)
try {
    QDialog::done(sonuc);
    // The index is stored on every close. If nothing was selected this stores -1, which FormShow
    // later treats as selecting nothing.
    kxAyarYaz(kxTeraziModelAnahtari, QString::number(cbTerazi->currentIndex()), QStringLiteral("FORMS"));
} catch (...) {
    kxYakalananHatayiGoster();
}
