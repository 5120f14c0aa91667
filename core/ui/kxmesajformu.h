#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

class QLabel;
class QPushButton;

// The message window of the message service, built in code: a white panel with the picture of the
// picture kind at the left, the centred text beside it and, for button sets 0 to 3, a bar of large
// buttons at the bottom. Set 4 is the buttonless wait notice. kxMesajFormu (core/base/kxmessages.h) builds
// and runs it; tests may build one directly to inspect its layout or send it keys.
class TkxMesajFormu : public QDialog
{
    Q_OBJECT
public:
    TkxMesajFormu(const QString &mesaj, int butonSeti, const QString &baslik, int resimTuru,
                  QWidget *parent = nullptr);

    int butonSeti() const { return m_butonSeti; }
    int resimTuru() const { return m_resimTuru; }
    QString mesaj() const { return m_mesaj; }
    // Captions of the buttons in the order they were added (the right-most first).
    QStringList butonlar() const;
    // Height of the outer panel after the growth rule; the window is 20 higher.
    int panelYuksekligi() const { return m_panelYuksekligi; }

    // Moves the focus to the cautious button (İPTAL, else HAYIR); the caption of the focused button.
    void temkinliOdakla();
    QString odakButonu() const;

    // Closing the window any other way than by a button answers "İPTAL"; the wait notice stays.
    void reject() override;

    // Key presses within this long after the window shows are ignored: a scanner's Enter or typing
    // that runs on from the screen beneath never answers the question.
    static constexpr int tusBeklemesiMs = 400;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void showEvent(QShowEvent *olay) override;

private:
    void butonEkle(const char *ad, const QString &baslik, int sonuc, const QColor &renk);

    QString m_mesaj;
    int m_butonSeti;
    int m_resimTuru;
    int m_panelYuksekligi;
    QWidget *m_pnlDis = nullptr;
    QWidget *m_pnlIc = nullptr;
    QLabel *m_resim = nullptr;
    QLabel *m_metin = nullptr;
    QWidget *m_pnlIslemButonlari = nullptr;
    QList<QPushButton *> m_butonlar;
    QPushButton *m_odak = nullptr;
    QElapsedTimer m_gosterildi;
};

// The growth rule of the outer panel: 200 for short texts, 17 more for every line beyond 4, or in
// proportion to the length (an empty line counting 60 characters) beyond 110 characters; at most 400.
int kxMesajPaneliYuksekligi(const QString &mesaj);

// The window kxMesajFormu built last, while it still exists. With the test seam on, an answered window
// is kept (hidden) until the next one is built or kxMesajFormunuKapat frees it.
QPointer<TkxMesajFormu> kxSonMesajFormu();

// Registers the message window, the balloon and the focus rules with the message service.
void kxMesajServisiniKur();
void kxMesajServisiniKaldir();
