/*
 * Opens file and text dialogs or, when DiyalogKancasi is on, takes a queued answer through
 * kancaCevabi and shows nothing. kxQtDosyaFiltresi turns filters in the program's
 * "Caption|patterns" notation into Qt's. kxDosyaDiyaloguTurkcelestir switches a QFileDialog off
 * its native form and puts TurkceDosyaModeli over its model; this proxy rewrites the size, type
 * and date columns and the headers.
 */
#include "core/ui/dosyadiyalogu.h"

#include "core/base/kxmessages.h"
#include "core/ui/kxformlar.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLocale>
#include <QTreeView>

namespace {

std::optional<QString> kancaCevabi(const QString &tur, const QString &metin, const QString &baslik,
                                   const QString &varsayilan)
{
    // The seam gets the kind, the text, the caption and the preset. An empty preset is sent as an
    // invalid QVariant.
    const std::optional<QVariant> cevap =
        DiyalogKancasi::cevapAl({tur, metin, baslik, {}, 0, varsayilan.isEmpty() ? QVariant() : varsayilan});
    // No answer or "İPTAL" gives no value. Any other answer, an empty text included, comes back as
    // text.
    if (!cevap || cevap->toString() == QStringLiteral("İPTAL"))
        return std::nullopt;
    return cevap->toString();
}

// Type, size and date of the dialog's list in Turkish, whatever the machine's locale is.
class TurkceDosyaModeli : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &indeks, int rol) const override
    {
        const auto *kaynak = qobject_cast<const QFileSystemModel *>(sourceModel());
        // Only the display text of columns 1 to 3 is rewritten, and only over a QFileSystemModel;
        // names, icons and other roles pass through.
        if (!kaynak || rol != Qt::DisplayRole || indeks.column() < 1 || indeks.column() > 3)
            return QIdentityProxyModel::data(indeks, rol);
        const QModelIndex k = mapToSource(indeks);
        const QFileInfo bilgi = kaynak->fileInfo(k);
        switch (indeks.column()) {
        case 1:
            // Sizes use the default locale, two decimals and base-1024 units; a folder shows no
            // size.
            return bilgi.isDir()
                       ? QString()
                       : QLocale().formattedDataSize(bilgi.size(), 2, QLocale::DataSizeTraditionalFormat);
        case 2:
            if (bilgi.isDir())
                return QStringLiteral("Klasör");
            // "rapor.xlsx" reads "XLSX Dosyası", and a file without a suffix reads "Dosya".
            return bilgi.suffix().isEmpty() ? QStringLiteral("Dosya")
                                            : bilgi.suffix().toUpper() + QStringLiteral(" Dosyası");
        default:
            // Column 3: the modification time in the default locale's short format.
            return QLocale().toString(bilgi.lastModified(), QLocale::ShortFormat);
        }
    }

    QVariant headerData(int bolum, Qt::Orientation yon, int rol) const override
    {
        if (yon == Qt::Horizontal && rol == Qt::DisplayRole) {
            switch (bolum) {
            case 0:
                return QStringLiteral("Ad");
            case 1:
                return QStringLiteral("Boyut");
            case 2:
                return QStringLiteral("Tür");
            case 3:
                return QStringLiteral("Değiştirilme Tarihi");
            default:
                break;
            }
        }
        return QIdentityProxyModel::headerData(bolum, yon, rol);
    }
};

QWidget *diyalogSahibi(QWidget *sahip)
{
    // Without an owner, the dialog sits over the main form.
    return sahip ? sahip : kxAnaForm();
}

} // namespace

void kxDosyaDiyaloguTurkcelestir(QFileDialog *diyalog)
{
    if (!diyalog)
        return;
    // The property marks a dialog that is already converted, so the proxy is installed only once
    // although this runs again when the dialog is shown.
    if (!diyalog->property("kxTurkce").toBool()) {
        diyalog->setProperty("kxTurkce", true);
        // The proxy model only takes effect in Qt's own widget dialog, not in a native one.
        diyalog->setOption(QFileDialog::DontUseNativeDialog);
        diyalog->setProxyModel(new TurkceDosyaModeli(diyalog));
    }
    // Turkish dates and types are longer than the English ones the columns were sized for; the dialog
    // restores its saved column widths when it is shown, so this runs again then.
    if (auto *liste = diyalog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        for (int sutun = 1; sutun <= 3; ++sutun)
            liste->header()->setSectionResizeMode(sutun, QHeaderView::ResizeToContents);
    }
}

QString kxQtDosyaFiltresi(const QString &filtre)
{
    QStringList parcalar = filtre.split(QLatin1Char('|'));
    QStringList sonuc;
    // Pieces are taken in pairs, and an odd last piece is dropped: "Excel|*.xls;*.xlsx|Tümü|*.*"
    // gives "Excel (*.xls *.xlsx);;Tümü (*.*)". A caption that already has brackets gets only its
    // semicolons turned into spaces: "Metin (*.txt;*.csv)" becomes "Metin (*.txt *.csv)".
    for (qsizetype i = 0; i + 1 < parcalar.size(); i += 2) {
        QString baslik = parcalar.at(i);
        QString desenler = parcalar.at(i + 1);
        desenler.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The caption often already lists its patterns in brackets; Qt reads the last bracket pair.
        if (!baslik.contains(QLatin1Char('(')))
            baslik += QStringLiteral(" (") + desenler + QLatin1Char(')');
        else
            baslik.replace(QLatin1Char(';'), QLatin1Char(' '));
        sonuc << baslik;
    }
    return sonuc.join(QStringLiteral(";;"));
}

QString kxDosyaAcDiyalogu(QWidget *sahip, const QString &baslik, const QString &filtre, const QString &klasor)
{
    if (DiyalogKancasi::etkin())
        return kancaCevabi(QStringLiteral("dosya"), filtre, baslik, klasor).value_or(QString());
    return QFileDialog::getOpenFileName(diyalogSahibi(sahip), baslik, klasor, kxQtDosyaFiltresi(filtre));
}

QString kxDosyaKaydetDiyalogu(QWidget *sahip, const QString &baslik, const QString &filtre,
                              const QString &dosyaAdi, const QString &varsayilanUzanti)
{
    if (DiyalogKancasi::etkin())
        return kancaCevabi(QStringLiteral("dosya"), filtre, baslik, dosyaAdi).value_or(QString());
    // An instance rather than the static call, so a default suffix can be set. Qt adds that suffix
    // to a typed name that has none.
    QFileDialog diyalog(diyalogSahibi(sahip), baslik, QString(), kxQtDosyaFiltresi(filtre));
    diyalog.setAcceptMode(QFileDialog::AcceptSave);
    diyalog.selectFile(dosyaAdi);
    if (!varsayilanUzanti.isEmpty())
        diyalog.setDefaultSuffix(varsayilanUzanti);
    // Accepted with no file selected counts as a cancel.
    if (diyalog.exec() != QDialog::Accepted || diyalog.selectedFiles().isEmpty())
        return QString();
    return diyalog.selectedFiles().constFirst();
}

std::optional<QString> kxMetinGirisi(const QString &baslik, const QString &istem, const QString &varsayilan)
{
    if (DiyalogKancasi::etkin())
        return kancaCevabi(QStringLiteral("metin"), istem, baslik, varsayilan);
    // There is no owner parameter, so the input sits over the main form.
    QInputDialog diyalog(kxAnaForm());
    diyalog.setWindowTitle(baslik);
    diyalog.setLabelText(istem);
    diyalog.setTextValue(varsayilan);
    diyalog.setOkButtonText(QStringLiteral("Tamam"));
    diyalog.setCancelButtonText(QStringLiteral("İptal"));
    // Touch-sized: large text, a wide box and buttons a finger can hit.
    diyalog.setStyleSheet(
        QStringLiteral("QLabel { font-size: 16px; color: #193d52; }"
                       "QLineEdit { font-size: 18px; min-height: 36px; padding: 2px 6px; }"
                       "QPushButton { font-size: 16px; min-height: 44px; min-width: 110px; }"));
    // 480 wide and as high as its content asks.
    diyalog.resize(480, diyalog.sizeHint().height());
    if (diyalog.exec() != QDialog::Accepted)
        return std::nullopt;
    return diyalog.textValue();
}
