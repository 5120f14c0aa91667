#pragma once

#include <QString>

// Hands a file, a program or a web address to the desktop: addresses and documents open with the
// desktop's program for them (QDesktopServices), an executable file is started detached. Nothing is
// reported and nothing is waited for; a missing file does nothing. While the dialog seam is on, the
// request is only recorded (kind "ac") so tests never start a program.
void kxDosyaAc(const QString &yolVeyaAdres);

// Online when the system reports a network connection and the echo test reaches the host of the
// setting "PingSunucusu" (section "MAIL"; default: the SMTP server). Offline: the notice
// "İnternet bağlantınızı kontrol ediniz !" and the silent abort.
bool kxInternetKontrol();

// One echo request to the host with a 100 ms wait: false when the system has no connection or the
// request cannot be sent (for example an unknown host name); a missing reply still counts as success.
// Uses an unprivileged ICMP socket; where the system refuses one, a TCP connection attempt to the
// SMTP port stands in for it.
bool kxPingAt(const QString &sunucu);
