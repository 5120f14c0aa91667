#pragma once

#include <QString>

// Hands a document or a web address to the desktop, which opens it with its program for the type
// (QDesktopServices::openUrl, the one way the program opens anything; tests put a stand-in behind it with
// QDesktopServices::setUrlHandler). A program is never started: a file with the executable bit, or a
// Windows program or package (kxProgramDosyasiMi), only gets a notice saying where it was saved. Nothing
// is waited for; a missing file does nothing. True when it was handed on: false for a missing file, a
// program, or when the desktop has no program for it.
bool kxDosyaAc(const QString &yolVeyaAdres);
// A file the program must not hand on: executable bit, or a name ending ".exe", ".bat", ".cmd",
// ".com", ".msi", ".rar" or ".desktop" (letter case ignored).
bool kxProgramDosyasiMi(const QString &yol);

// Online when the system reports a network connection and the echo test reaches the host of the
// setting "PingSunucusu" (section "MAIL"; default: the SMTP server). Offline: the notice
// "İnternet bağlantınızı kontrol ediniz !" and the silent abort.
bool kxInternetKontrol();

// One echo request to the host with a 100 ms wait: false when the system has no connection or the
// request cannot be sent (for example an unknown host name); a missing reply still counts as success.
// Uses an unprivileged ICMP socket; where the system refuses one, a TCP connection attempt to the
// SMTP port stands in for it.
bool kxPingAt(const QString &sunucu);
