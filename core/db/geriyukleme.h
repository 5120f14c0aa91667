#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// The server side of a restore, and what a sign-in does about a restore that was cut short.
//
// A restore loads the backup into a database of its own beside the shop's (kxGeciciVeritabaniAdi) and
// checks it there. Then, in one transaction, the shop's database is renamed aside and the loaded one
// takes its name: whatever stops the program, the shop's name names a whole database, the old one or
// the new one. The old one is dropped afterwards. Both side names carry a mark of the shop's name, so
// the next sign-in knows which leftovers belong to its shop: a loaded copy means the restore never
// handed over (it is dropped: the restore is undone), an old database means it had (it is dropped:
// the restore is finished).

// Test seam: called with the name of each step of a restore as it is reached ("kopyalandi",
// "denetlendi", "onYedekAlindi", "yerDegistiriliyor", "yerineKondu"), so a test can stop the program
// there. Nothing is set in the program.
using KxGeriYuklemeKancasi = std::function<void(const QString &adim)>;
void kxGeriYuklemeKancasiAta(KxGeriYuklemeKancasi kanca);
void kxGeriYuklemeAdimi(const QString &adim);

// The name of a new database that a restore loads the backup of the shop's database into.
QString kxGeciciVeritabaniAdi(const QString &veritabani);
// The marks the restore sets on the server as a comment of its databases: on the loaded copy when it is
// made, on the shop's old database in the hand-over's transaction. The clean-up knows a leftover by its
// mark only, never by a name, which a user could give a database of his own.
QString kxGeciciVeritabaniIsareti(const QString &veritabani);
QString kxEskiVeritabaniIsareti(const QString &veritabani);

// The embedded engine's note of a restore under way ("Database/<name>.geriyukleme"): the live file's
// schema counter before the swap, which the swap's copy changes. Written whole before the till's own
// connection closes and removed when the restore ends; returns the note's path.
QString kxGeriYuklemeIsaretiYaz(const QString &veritabani, int semaSayaci);

// The advisory lock of restores on the server's maintenance database (any fixed number, the same in
// every version of the program).
inline constexpr qint64 kxGeriYuklemeKilitNo = 0x4B4E5347;

// Restores and the clean-up of their leftovers run one at a time among the tills of one server: the
// advisory lock above on a connection of its own (a copy of the maintenance connection's settings),
// held while the object lives. The server lets it go when the program ends, in whatever way. Another
// holder is waited for a few seconds (a till that was just killed takes a moment to be gone).
class KxGeriYuklemeKilidi
{
public:
    explicit KxGeriYuklemeKilidi(const QString &masterBaglanti);
    ~KxGeriYuklemeKilidi();
    KxGeriYuklemeKilidi(const KxGeriYuklemeKilidi &) = delete;
    KxGeriYuklemeKilidi &operator=(const KxGeriYuklemeKilidi &) = delete;

    bool alindi() const { return m_alindi; }
    // Why the lock could not be had; empty when another till holds it.
    QString hata() const { return m_hata; }

private:
    QString m_ad;
    bool m_alindi = false;
    QString m_hata;
};

// Puts the checked database gecici in the place of veritabani on the server of the maintenance
// connection, as described above. Throws KxHata when the hand-over did not happen; the shop's database
// is then as it was and gecici is left to the caller.
void kxSunucudaYerDegistir(const QString &baglanti, const QString &veritabani, const QString &gecici);

// Drops a database; a failure goes to the error log only (the next sign-in tries again).
void kxGeciciVeritabaniniSil(const QString &baglanti, const QString &ad);

// Run by the sign-in on the maintenance connection before it asks anything: on the server drops what
// restores of this shop that were cut short left behind (known by their marks); on the embedded engine
// reads the restore's note; on both clears the working folders of backups and restores that no running
// program holds. Returns a sentence for the user saying whether the restore was finished or undone and
// which data the database opens with (empty when there was none). On the server nothing is dropped
// while another till restores. Failures are logged; they never stop the sign-in.
QString kxYarimKalanGeriYuklemeleriToparla(const QString &baglanti, const QString &veritabani);
