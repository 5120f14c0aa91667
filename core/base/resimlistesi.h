#pragma once

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

// A picture list: square pictures of one size, reached by index, as form and menu pictures refer to
// them. The pictures are loaded from one resource folder per size, whose file names begin with the
// index ("03-hata.svg"); adding a picture is dropping a file there and listing it in the folder's .qrc.
// Pictures are drawn at the list's size when first asked for, so a list can be used before any window
// exists but not before the application object.
class KxResimListesi
{
public:
    KxResimListesi(int boyut, const QString &klasor);

    int boyut() const { return m_boyut; }
    // One more than the highest index present: the list's length as an index list sees it.
    int sayi() const;
    bool varMi(int indeks) const;
    // A transparent picture of the list's size; a null image when the index holds no picture.
    QImage resim(int indeks) const;
    QPixmap pixmap(int indeks) const;
    QIcon ikon(int indeks) const;
    // Adds or replaces a picture at run time (drawn to the list's size).
    void ekle(int indeks, const QImage &resim);

private:
    void yukle() const;

    int m_boyut;
    QString m_klasor;
    mutable bool m_yuklendi = false;
    mutable QHash<int, QString> m_dosyalar;
    mutable QHash<int, QImage> m_resimler;
};

// The program's three picture lists: 32, 64 and 128 pixels. Img128 holds the pictures of the message
// window, chosen by picture kind.
KxResimListesi &Img32();
KxResimListesi &Img64();
KxResimListesi &Img128();

// The Img128 index of a message picture kind; -1 when the kind shows no picture (0, 1, above 22).
int kxResimTuruIndeksi(int resimTuru);
