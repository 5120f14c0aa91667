#pragma once

#include "core/db/formbaglama.h"

#include <QLineEdit>
#include <QVariant>
#include <QWidget>

// Record binding: a form edits one row of one table without data-aware controls.
//
//   the form          dynamic property "HelpKeyword" = the table; its Tag (kxTag) = the row's ID, 0 new
//   a bound control   dynamic property "HelpKeyword" = the column
//   a bound check box dynamic property "HelpContext" = 1: ticked when the form is cleared
//
// Bound kinds and the value each writes: QLineEdit (plain, masked or with a button action) and
// QComboBox their text, QPlainTextEdit its text, KxSayiEdit its number (0 when it does not read),
// QCheckBox "E"/"H", KxResimKutusu its Hint (the picture file's path). A NULL reads as the empty text.
// Controls are taken in the form's child order, which is the column order of the saved statement.

// The number edit: an editable number shown in its display format (",0.00₺", ",0%") while it does
// not have the focus. It keeps the text as typed, so a text that does not read as a number is kept
// and can be refused where it is saved. degisti tells every change of that text, never a change of
// the shown formatting.
class KxSayiEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit KxSayiEdit(QWidget *parent = nullptr);

    void gosterimFormatiAta(const QString &format);
    QString gosterimFormati() const { return m_format; }

    // The text as typed ("12,5"); empty when cleared.
    QString ham() const { return m_ham; }
    void hamAta(const QString &metin);
    // True when the text is empty or reads as a number in the regional format.
    bool okunur() const;
    // The number; 0 when empty or unreadable.
    double deger() const;
    void degerAta(double deger);

    // Reads a number typed in the regional format; also takes a point as the decimal mark when the
    // text has no comma, and ignores a trailing lira or percent sign.
    static bool sayiOku(const QString &metin, double &deger);

signals:
    void degisti();

protected:
    void focusInEvent(QFocusEvent *olay) override;
    void focusOutEvent(QFocusEvent *olay) override;

private:
    void goster();

    QString m_format;
    QString m_ham;
    bool m_gosteriliyor = false;
};

// The image control: shows its picture centred and scaled down to fit, proportionally, and carries
// Tag, Hint and HelpContext of the stored-picture convention (core/db/formbaglama.h).
class KxResimKutusu : public QWidget
{
    Q_OBJECT
public:
    explicit KxResimKutusu(QWidget *parent = nullptr);

    KxResimDurumu &durum() { return m_durum; }
    const KxResimDurumu &durum() const { return m_durum; }
    const QImage &resim() const { return m_durum.resim.resim; }
    void resimAta(const KxResim &resim);
    void resimTemizle();
    // Call after changing the state directly.
    void yenidenCiz() { update(); }

    QSize sizeHint() const override { return {110, 110}; }

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    KxResimDurumu m_durum;
};

// Binding.
QList<QWidget *> kxBagliKontroller(QWidget *form);
void kxFormYukle(QWidget *form, int kayitID);
void kxFormTemizle(QWidget *form);
int kxFormKaydet(QWidget *form);
QVariant kxNesneDegeri(QWidget *kontrol);
void kxNesneDegeriAta(QWidget *kontrol, const QVariant &deger);

// Pictures on an image control. The message texts and dialogs are the program's own. Choosing another
// picture or removing one drops a chosen, unsaved picture's fitted file (kxSecilenResmiBirak).
bool kxResimSec(KxResimKutusu *kutu, int kutuYuksekligi, int kutuGenisligi, double olcek);
void kxResimBoyutlandir(KxResimKutusu *kutu, int kutuYuksekligi, int kutuGenisligi);
bool kxResimFarkliKaydet(KxResimKutusu *kutu);
bool kxResimTemizle(KxResimKutusu *kutu);
void kxResimKaydet(KxResimKutusu *kutu, const QString &tablo, int kayitID, QString *hataMetni = nullptr,
                   QStringList *bosalanlar = nullptr);
bool kxResimYukle(KxResimKutusu *kutu, const QString &tablo, int kayitID, const QString &filtre);
