/*
 * Binds form widgets to database columns through dynamic properties. A widget's "HelpKeyword"
 * names its column, the form's own "HelpKeyword" names the table, and kxTag on the form holds the
 * record ID. kxFormYukle reads one row and pushes each column into its widget through
 * kxNesneDegeriAta. kxFormKaydet collects values through kxNesneDegeri and passes them with the
 * tag to kxKayitKaydet, and kxFormTemizle resets the tag and every bound widget. KxSayiEdit keeps
 * the typed text apart from its formatted display. KxResimKutusu draws a picture whose state the
 * picture functions keep: the path in Hint and the HelpContext flag.
 */
#include "core/ui/formbaglama.h"

#include "core/base/dosyayaz.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/text/bicim.h"
#include "core/text/para.h"
#include "core/ui/dosyadiyalogu.h"
#include "core/ui/kxformlar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>

#include <cmath>
#include <memory>

namespace {

const char *const anahtarOzelligi = "HelpKeyword";
// On a checkbox this property sets its state after a clear: a value of 1 means checked.
const char *const baglamOzelligi = "HelpContext";

QString anahtar(const QObject *nesne)
{
    return nesne->property(anahtarOzelligi).toString();
}

// A value as text, numbers in the regional format and without grouping, so they read back as typed.
QString degerMetni(const QVariant &deger)
{
    // Null or invalid values become empty text, so a cleared column shows a blank box rather than
    // "0".
    if (deger.isNull() || !deger.isValid())
        return QString();
    if (kxSayiTuruMu(deger.metaType())) {
        QLocale yerel;
        yerel.setNumberOptions(QLocale::OmitGroupSeparator);
        // FloatingPointShortest prints the fewest digits that read back to the same double; with a
        // comma locale, 1234.5 becomes "1234,5", with no grouping.
        return yerel.toString(deger.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    return deger.toString();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// KxSayiEdit

KxSayiEdit::KxSayiEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // textEdited fires only for user edits, not for setText, so the redisplay in goster never
    // reports a change.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &metin) {
        if (m_ham == metin)
            return;
        m_ham = metin;
        emit degisti();
    });
}

void KxSayiEdit::gosterimFormatiAta(const QString &format)
{
    m_format = format;
    goster();
}

void KxSayiEdit::hamAta(const QString &metin)
{
    // The box is redisplayed every time, but degisti is emitted only when the raw text really
    // changed.
    const bool farkli = m_ham != metin;
    m_ham = metin;
    goster();
    if (farkli)
        emit degisti();
}

bool KxSayiEdit::sayiOku(const QString &metin, double &deger)
{
    QString t = metin.trimmed();
    // Empty input counts as readable and gives 0. Trailing lira signs and percent signs are
    // removed repeatedly, and one leading percent sign is removed, so "%15" becomes "15" and
    // "12,5₺" becomes "12,5".
    deger = 0;
    if (t.isEmpty())
        return true;
    while (t.endsWith(QChar(0x20BA)) || t.endsWith(QLatin1Char('%')))
        t.chop(1);
    if (t.startsWith(QLatin1Char('%')))
        t.remove(0, 1);
    t = t.trimmed();
    // Typed: "," or "." is the decimal mark and no grouping is read, so "1.500" is 1,5.
    double d = 0;
    if (kxYazilanSayiOku(t, &d)) {
        deger = d;
        return true;
    }
    // What the box shows itself when not being edited, "1.234,50", grouping and all.
    bool tamam = false;
    d = QLocale().toDouble(t, &tamam);
    // When both parsers fail, or the result is infinite or NaN, the method returns false and
    // leaves deger at 0.
    if (!tamam || !std::isfinite(d))
        return false;
    deger = d;
    return true;
}

bool KxSayiEdit::okunur() const
{
    double d = 0;
    return sayiOku(m_ham, d);
}

double KxSayiEdit::deger() const
{
    double d = 0;
    // Unreadable text gives 0, the same as empty text; only okunur tells the two apart.
    return sayiOku(m_ham, d) ? d : 0.0;
}

void KxSayiEdit::degerAta(double deger)
{
    hamAta(degerMetni(deger));
}

void KxSayiEdit::focusInEvent(QFocusEvent *olay)
{
    QLineEdit::focusInEvent(olay);
    // goster checks hasFocus, so focusing the box shows the raw text and leaving it shows the
    // formatted text.
    goster();
}

void KxSayiEdit::focusOutEvent(QFocusEvent *olay)
{
    QLineEdit::focusOutEvent(olay);
    goster();
}

void KxSayiEdit::goster()
{
    QString metin = m_ham;
    double d = 0;
    // Formatting applies only when the box is unfocused, a format is set, and the text is
    // non-blank and readable; any other case shows the raw text.
    if (!hasFocus() && !m_format.isEmpty() && !m_ham.trimmed().isEmpty() && sayiOku(m_ham, d))
        metin = kxSayiBicimle(d, m_format);
    // setText also moves the caret, so it is skipped when the text already matches.
    if (text() != metin)
        setText(metin);
}

// ---------------------------------------------------------------------------------------------------
// KxResimKutusu

KxResimKutusu::KxResimKutusu(QWidget *parent) : QWidget(parent) {}

void KxResimKutusu::resimAta(const KxResim &resim)
{
    m_durum.resim = resim;
    update();
}

void KxResimKutusu::resimTemizle()
{
    m_durum.resim.temizle();
    update();
}

void KxResimKutusu::paintEvent(QPaintEvent *)
{
    if (m_durum.resim.bos())
        return;
    QPainter boya(this);
    boya.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage &r = m_durum.resim.resim;
    QSize boyut = r.size();
    // Proportional: a picture larger than the box is scaled down; a smaller one keeps its size.
    if (boyut.width() > width() || boyut.height() > height())
        boyut.scale(size(), Qt::KeepAspectRatio);
    // The image is centred; for example, 800×600 in a 400×400 box scales to 400×300 and is drawn
    // at (0, 50).
    const QRect hedef(QPoint((width() - boyut.width()) / 2, (height() - boyut.height()) / 2), boyut);
    boya.drawImage(hedef, r);
}

// ---------------------------------------------------------------------------------------------------
// Binding

QList<QWidget *> kxBagliKontroller(QWidget *form)
{
    QList<QWidget *> sonuc;
    // findChildren searches all descendants, so bound widgets inside nested panels are included.
    const QList<QWidget *> hepsi = form->findChildren<QWidget *>();
    for (QWidget *w : hepsi) {
        if (!anahtar(w).isEmpty())
            sonuc << w;
    }
    return sonuc;
}

QVariant kxNesneDegeri(QWidget *kontrol)
{
    // KxSayiEdit is a QLineEdit, so it must be tested before the plain QLineEdit branch, which
    // would return the displayed text.
    if (auto *sayi = qobject_cast<KxSayiEdit *>(kontrol)) {
        const double d = sayi->deger();
        // Whole numbers go as integers, so integer columns take them on every engine.
        if (std::trunc(d) == d && std::abs(d) < 9.0e15)
            return QVariant(qint64(d));
        return QVariant(d);
    }
    if (auto *kutu = qobject_cast<QCheckBox *>(kontrol))
        return kutu->isChecked() ? QStringLiteral("E") : QStringLiteral("H");
    if (auto *resim = qobject_cast<KxResimKutusu *>(kontrol))
        return resim->durum().Hint;
    if (auto *memo = qobject_cast<QPlainTextEdit *>(kontrol))
        return memo->toPlainText();
    if (auto *combo = qobject_cast<QComboBox *>(kontrol))
        return combo->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(kontrol))
        return edit->text();
    // A bound widget of any other type aborts the whole collection, so kxFormKaydet saves nothing.
    throw KxHata(QStringLiteral("Desteklenmeyen bağlı nesne: %1").arg(kontrol->objectName()));
}

void kxNesneDegeriAta(QWidget *kontrol, const QVariant &deger)
{
    // Every value passes through its text form first, so a checkbox is checked only for exactly
    // "E". For a non-editable combo with no matching item, findText returns -1 and the selection
    // is cleared.
    const QString metin = degerMetni(deger);
    if (auto *sayi = qobject_cast<KxSayiEdit *>(kontrol)) {
        sayi->hamAta(metin);
    } else if (auto *kutu = qobject_cast<QCheckBox *>(kontrol)) {
        kutu->setChecked(metin == QLatin1String("E"));
    } else if (auto *resim = qobject_cast<KxResimKutusu *>(kontrol)) {
        resim->durum().Hint = metin;
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(kontrol)) {
        memo->setPlainText(metin);
    } else if (auto *combo = qobject_cast<QComboBox *>(kontrol)) {
        if (combo->isEditable())
            combo->setEditText(metin);
        else
            combo->setCurrentIndex(combo->findText(metin));
    } else if (auto *edit = qobject_cast<QLineEdit *>(kontrol)) {
        edit->setText(metin);
    }
}

void kxFormYukle(QWidget *form, int kayitID)
{
    const QString tablo = anahtar(form);
    std::unique_ptr<KxSorgu> sorgu(kxYeniSorgu(nullptr,
                                               QStringLiteral("Select * from ") + tablo +
                                                   QStringLiteral(" Where ID=") + QString::number(kayitID),
                                               true));
    // When no row matches, the form and its tag stay as they were.
    if (sorgu->bos())
        return;
    kxTagAta(form, sorgu->deger(0, QStringLiteral("ID")).toInt());
    for (QWidget *kontrol : kxBagliKontroller(form)) {
        const QString alan = anahtar(kontrol);
        const int i = sorgu->alanIndeksi(alan);
        // A missing column throws after earlier widgets have already been filled.
        if (i < 0)
            throw KxHata(QStringLiteral("%1: '%2' alanı bulunamadı.").arg(tablo, alan));
        kxNesneDegeriAta(kontrol, sorgu->deger(0, i));
    }
}

void kxFormTemizle(QWidget *form)
{
    // Tag 0 clears the record ID held on the form.
    kxTagAta(form, 0);
    for (QWidget *kontrol : kxBagliKontroller(form)) {
        if (auto *sayi = qobject_cast<KxSayiEdit *>(kontrol)) {
            sayi->hamAta(QString());
        } else if (auto *kutu = qobject_cast<QCheckBox *>(kontrol)) {
            kutu->setChecked(kontrol->property(baglamOzelligi).toInt() == 1);
        } else if (auto *resim = qobject_cast<KxResimKutusu *>(kontrol)) {
            resim->durum().Hint.clear();
            resim->resimTemizle();
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(kontrol)) {
            memo->clear();
        } else if (auto *combo = qobject_cast<QComboBox *>(kontrol)) {
            if (combo->isEditable())
                combo->setEditText(QString());
            else
                combo->setCurrentIndex(-1);
        } else if (auto *edit = qobject_cast<QLineEdit *>(kontrol)) {
            edit->clear();
        }
    }
}

int kxFormKaydet(QWidget *form)
{
    QStringList adlar;
    QVariantList degerler;
    for (QWidget *kontrol : kxBagliKontroller(form)) {
        adlar << anahtar(kontrol);
        degerler << kxNesneDegeri(kontrol);
    }
    // Names and values are built in the same order by one pass, so they pair up by index. The
    // form's current tag is passed as the ID value.
    return kxKayitKaydet(anahtar(form), QStringLiteral("ID"), kxTag(form), adlar, degerler);
}

// ---------------------------------------------------------------------------------------------------
// Pictures

bool kxResimSec(KxResimKutusu *kutu, int kutuYuksekligi, int kutuGenisligi, double olcek)
{
    const int H = int(kutuYuksekligi * olcek);
    const int W = int(kutuGenisligi * olcek);
    QString not_;
    // The size note appears only when both box sizes are positive; for example, 100×150 at scale
    // 1.5 reads " (150 X 225)". A form name that matches none of the three words leaves the title
    // empty.
    if (kutuYuksekligi > 0 && kutuGenisligi > 0)
        not_ = QStringLiteral(" (") + QString::number(H) + QStringLiteral(" X ") + QString::number(W) +
               QLatin1Char(')');
    QWidget *form = kutu->window();
    const QString formAdi = form ? form->objectName() : QString();
    QString baslik;
    if (formAdi.contains(QLatin1String("Stok")))
        baslik = QStringLiteral("Tavsiye Edilen Stok Resmi") + not_;
    else if (formAdi.contains(QLatin1String("Cari")))
        baslik = QStringLiteral("Tavsiye Edilen Cari Resmi") + not_;
    else if (formAdi.contains(QLatin1String("Firma")))
        baslik = QStringLiteral("Tavsiye Edilen Firma Resmi") + not_;
    const QString yol = kxDosyaAcDiyalogu(
        form, baslik,
        QStringLiteral("Tüm Resim Dosyaları (*.jpg;*.jpeg;*.png;*.bmp)|*.jpg;*.jpeg;*.png;*.bmp"));
    // On cancel nothing changes and the function returns false.
    if (yol.isEmpty())
        return false;
    // A file that reads as no picture ends here, before anything of the control changes.
    const KxResim resim = kxResimDosyaOku(yol);
    // A picture chosen before and not saved is replaced: its fitted file goes.
    kxSecilenResmiBirak(kutu->durum());
    kutu->resimAta(resim);
    // The absolute path goes into Hint before fitting, and HelpContext is then set to 1, as
    // kxResimTemizle also does.
    kutu->durum().Hint = QFileInfo(yol).absoluteFilePath();
    kxResimBoyutlandir(kutu, H, W);
    kutu->durum().HelpContext = 1;
    return true;
}

void kxResimBoyutlandir(KxResimKutusu *kutu, int kutuYuksekligi, int kutuGenisligi)
{
    try {
        // A fitting error is shown as a message instead of being passed on, and the box is
        // repainted either way.
        kxResimBoyutlandir(kutu->durum(), kutuYuksekligi, kutuGenisligi);
    } catch (const KxHata &hata) {
        kxMesaj(QStringLiteral("Hata : ") + hata.mesaj() + QStringLiteral(" Boyutlandırma Hatası !"),
                QString(), nullptr, 3);
    }
    kutu->yenidenCiz();
}

bool kxResimFarkliKaydet(KxResimKutusu *kutu)
{
    // Nothing shown, nothing to write: an empty file would only look like a broken picture.
    if (kutu->durum().resim.veri.isEmpty())
        return false;
    QString yol =
        kxDosyaKaydetDiyalogu(kutu->window(), QStringLiteral("Resmi Farklı Kaydet"),
                              QStringLiteral("Jpg Dosyaları (*.jpg)|*.jpg|Jpeg Dosyaları (*.jpeg)|*.jpeg|"
                                             "Png Dosyaları (*.png)|*.png|BMP Dosyaları (*.bmp)|*.bmp|"));
    if (yol.isEmpty())
        return false;
    // A name with no extension gets ".jpg" appended; a failed write throws with its reason.
    if (QFileInfo(yol).suffix().isEmpty())
        yol += QStringLiteral(".jpg");
    // The bytes as held: PNG after fitting, whatever the extension says.
    if (QString neden; !kxDosyayaYaz(yol, kutu->durum().resim.veri, &neden))
        throw KxHata(QStringLiteral("%1 yazılamadı: %2").arg(yol, neden));
    return true;
}

bool kxResimTemizle(KxResimKutusu *kutu)
{
    kxSoru(QStringLiteral("Resim alanını boşaltmak istiyor musunuz ?"), true, 6);
    // The previously chosen picture is released before the image and path are cleared, and
    // HelpContext is set to 1.
    kxSecilenResmiBirak(kutu->durum());
    kutu->resimTemizle();
    kutu->durum().Hint.clear();
    kutu->durum().HelpContext = 1;
    return true;
}

void kxResimKaydet(KxResimKutusu *kutu, const QString &tablo, int kayitID, QString *hataMetni,
                   QStringList *bosalanlar)
{
    kxResimKaydet(kutu->durum(), tablo, kayitID, hataMetni, bosalanlar);
}

bool kxResimYukle(KxResimKutusu *kutu, const QString &tablo, int kayitID, const QString &filtre)
{
    // The last argument tells the loader whether the box itself is bound to a column. The box is
    // repainted whether or not a picture was found.
    const bool bulundu = kxResimYukle(kutu->durum(), tablo, kayitID, filtre, !anahtar(kutu).isEmpty());
    kutu->yenidenCiz();
    return bulundu;
}
