#pragma once

#include "core/services/dosyaindir.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

// The file download window: a small borderless window at the bottom right of the screen, above the
// panels, that starts its download by itself one second after it appears. It ends the running programs
// of the same file name, asks the server for the size, keeps a complete local copy instead of fetching
// it again, downloads with a progress bar and a speed display, opens the file when asked, puts a
// shortcut to it on the desktop and closes itself. The user can copy the address or cancel.
//
// The saved file never gets the executable bit (a local copy loses it), and opening hands only documents
// to the desktop: a downloaded program is saved, never started. A failed or cut transfer stays in the
// window with its reason and leaves no partial file. An end, a failure or a cancel that comes while one
// of the window's questions is open waits until the question is answered.
class TDownload : public QWidget
{
    Q_OBJECT
public:
    explicit TDownload(QWidget *sahip = nullptr);
    ~TDownload() override;

    QString IndirmeDosyasi;    // the address
    QString IndirilecekKlasor; // the target folder
    bool DosyayiAc = false;    // open the file afterwards
    QString InenDosya;         // target folder + "/" + the address's file name
    bool Kapat = false;        // the user asked to cancel

    QLabel *lblFileName = nullptr;
    QLabel *lblUrl = nullptr;
    QLabel *lblInfo = nullptr;
    QLabel *lblSpeed = nullptr;
    QPushButton *btnCopy = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QTimer Timer1;

    void Timer1Timer();
    void btnDownloadClick();
    void HttpWork(qint64 sayi);
    void SpeedButton1Click();
    void btnCopyClick();
    // An end or failure of the transfer is waiting for an open question to be answered.
    bool sonucBekliyor() const { return m_bekleyen != Bekleyen::Yok; }

    // The window's own size, fixed by its picture.
    static constexpr int genislik = 625;
    static constexpr int yukseklik = 206;

protected:
    void showEvent(QShowEvent *olay) override;
    void paintEvent(QPaintEvent *olay) override;

private:
    void FormShow();
    void boyutGeldi(qint64 sunucuBoyutu);
    void istekHatasi(const QString &sinif, const QString &mesaj);
    void aktar();
    void aktarimBitti();
    void hataGoster(const QString &mesaj);
    void ilerlemeAraligi();
    // Runs a question of the window; false when the window is gone by the time it is answered.
    template <typename Soru> bool soruSor(Soru soru);
    // What arrived while a question was open, handled once it is answered.
    void bekleyeniIsle();

    enum class Bekleyen
    {
        Yok,
        Bitti,
        Hata
    };

    KxIndirici m_indirici;
    KxHizOlcer m_hiz;
    QElapsedTimer m_saat;
    qint64 m_toplam = 0;
    bool m_basladi = false;  // the start timer has fired
    bool m_aktarim = false;  // the GET runs
    bool m_durdu = false;    // the download failed before its transfer: the close button just closes
    bool m_dosyaVar = false; // the local file was there at the size check
    int m_acikSoru = 0;      // questions of the window now open
    Bekleyen m_bekleyen = Bekleyen::Yok;
    QString m_bekleyenSinif;
    QString m_bekleyenMesaj;
};

// Opens a download window for the address into the folder and returns at once; the download starts a
// second later. Errors while creating the window are swallowed (nullptr).
TDownload *kxDosyaIndir(const QString &url, const QString &klasor, bool dosyayiAc);
