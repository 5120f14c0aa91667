#pragma once

#include <QWidget>

class QPushButton;

// The on-screen touch keyboard: the Turkish Q layout with large keys. A key press goes, as a key event,
// to the widget that has the focus; the keys themselves never take the focus, so the editor keeps it.
// "⇧ Büyük" switches to capitals for the next letter (Turkish capitals: i -> İ, ı -> I).
class KxEkranKlavyesi : public QWidget
{
    Q_OBJECT
public:
    explicit KxEkranKlavyesi(QWidget *parent = nullptr);

    bool buyukHarf() const { return m_buyuk; }
    // The key button with this name ("btnEnter", "btnSil", ...) or letter (either case).
    QPushButton *tus(const QString &metinVeyaAd) const;

    // Sends one key to the focused widget (what a key touch does).
    static void tusGonder(int tus, const QString &metin, Qt::KeyboardModifiers degistirici = Qt::NoModifier);

private:
    void harfTusu(const QString &harf);
    void buyukHarfAta(bool buyuk);

    QList<QPushButton *> m_harfler;
    QList<QPushButton *> m_tuslar;
    QPushButton *m_shift = nullptr;
    bool m_buyuk = false;
};
