#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;
class QSqlError;
struct pg_conn;

// The database engines, the connection routines and the program-wide connection state.
//
// "Tek Kullanıcı (LocalDb)" ticked means the embedded SQLite engine: the program's database is the data
// file kxVeriDosyasi() in the "Database" folder beside the program, and its "master" is that folder's
// listing (the "master" connection is an in-memory database). Unticked means a PostgreSQL server named
// by the server box: "host", "host:port", or a socket folder ("/run/postgresql", optionally with
// ":port"); its "master" is the maintenance database "postgres". A stored login name and password use
// password authentication; otherwise the operating-system user's own login stands for "Windows
// authentication" (peer authentication on the local socket).

enum class KxMotor
{
    SQLite,
    PostgreSQL
};

// What a connection is given, through the driver's setters (never a concatenated connection text).
struct KxBaglantiAyari
{
    KxMotor motor = KxMotor::SQLite;
    QString surucu;     // "QSQLITE" or "QPSQL"
    QString veritabani; // SQLite: file URI or ":memory:"; PostgreSQL: database name
    QString sunucu;     // PostgreSQL host or socket folder; empty for the client's default
    int port = -1;
    QString kullanici; // empty with "Windows authentication": the client uses the OS user
    QString sifre;
    QString secenekler;
    bool parolaDogrulama = false;
    bool operator==(const KxBaglantiAyari &) const = default;
};

// Gives a connection its settings (it is not opened).
void kxBaglantiAyariUygula(QSqlDatabase &db, const KxBaglantiAyari &ayar);

// A database name is accepted only when it is a plain identifier: letters, digits and "_", at most
// 63 bytes, none of the engines' own databases in any letter case ("master", "postgres", "template0",
// "template1"), and not a name of the program's own work (a restore's loaded copy "kxgy_…" or old
// database "kxeski_…"). Anything else never reaches SQL or a file path.
bool kxVeritabaniAdiGecerli(const QString &ad);
const QStringList &kxAyrilmisVeritabaniAdlari();
const QStringList &kxAyrilmisVeritabaniOnEkleri();
// Throws KxHata with a message that names the refused text.
void kxVeritabaniAdiDenetle(const QString &ad);
// The name quoted as an identifier of the engine.
QString kxTanimlayiciTirnakla(const QString &ad);

// Builds the settings of the chosen authentication form (no connection is made). LocalDB picks the
// embedded engine. Throws KxHata for a refused database name.
KxBaglantiAyari kxBaglantiAyariHazirla(const QString &sunucu, const QString &veritabani,
                                       const QString &kullanici, const QString &sifre, bool windowsDogrulama,
                                       bool localDb);

// This run of the program: made once at start, unique among the runs of every till. A till's hold on a
// document names its run, never its display name, so two tills that share a name stay apart. On a server
// every connection of the run carries it in its application name ("KNSatis <run>"), so the run counts as
// running for as long as it is connected; with the embedded engine the run keeps a lock file of that name
// in the "Database" folder ("Oturumlar/<run>.lock") while its main connection is open.
const QString &kxCalismaKimligi();
// Whether the run of that identity still runs: this run does; another one while it is connected to the
// main connection's server, or holds its lock file. A text that is no run's identity is no running run.
bool kxCalismaCanli(const QString &kimlik);

// Closes the named connection, configures and opens it. On failure: the message window (information
// picture), the last error text and an error-log entry "Bağlandı Sağlanamadı"; returns false. With
// pencereMetni the window's text goes there instead, for a caller that shows one window of its own.
// When the connection is the main one, the state below records what it opened.
bool kxVeritabaninaBaglan(const QString &baglanti, const QString &sunucu, const QString &veritabani,
                          const QString &kullanici, const QString &sifre, bool windowsDogrulama, bool localDb,
                          QString *pencereMetni = nullptr);

// A lost connection (the server restarted or out of reach, the embedded file unreadable) is survived:
// the statement that meets it ends with KxHata "Veritabanı bağlantısı koptu" and the reason, the
// connection is marked, and the next statement on it opens it again with the settings it was opened
// with. Nothing already written is repeated behind the user's back.
inline const QString kxBaglantiKoptuMetni = QStringLiteral("Veritabanı bağlantısı koptu");
// The server connection's libpq handle, for the work the SQL classes do slowly; nullptr for the
// embedded engine or a closed connection.
pg_conn *kxPgTutamaci(const QSqlDatabase &db);
// Whether the failure of a statement on the open connection means the connection itself is gone.
bool kxBaglantiKoptuMu(const QSqlDatabase &db, const QSqlError &hata);
// Marks the connection lost, writes the error log and throws the KxHata above with the reason.
[[noreturn]] void kxBaglantiKoptu(const QString &baglanti, const QString &neden);
// Before a statement: a connection marked lost is opened again; when that fails too, throws the KxHata
// above with the reason. Does nothing for a connection in order.
void kxBaglantiyiSagla(const QString &baglanti);
// Begins a transaction: a connection marked lost is opened again first (so the transaction is not
// dropped by a reconnect at its first statement), a closed one is refused, and a BEGIN that fails
// because the connection is gone marks it lost. Throws KxHata with the reason.
QSqlDatabase kxIslemBaslat(const QString &baglanti);
// Commits a transaction kxIslemBaslat began. A failed commit marks a lost connection lost and throws
// KxHata, a Turkish sentence before the engine's reason; the caller rolls back.
void kxIslemOnayla(QSqlDatabase &db, const QString &baglanti);
// Whether the connection is marked lost (tests).
bool kxBaglantiKoptuIsaretli(const QString &baglanti);
// True when the main connection exists and is open, or was lost and is opened again at its next use.
bool kxAnaDBAcik();
// Opens the main connection again with the settings it was last opened with (a refused restore leaves
// the till signed in). False, with the reason as the last error text, when it cannot be opened.
bool kxAnaBaglantiyiYenidenAc();

// A damaged embedded database is found at sign-in by a bounded check (kxHizliButunlukDenetimi): the
// file's header, the schema, and the tables a sale writes into, within about a second whatever the
// catalogue's size. The user is told what to do first, the engine's lines below; until a restore
// replaces it, no transaction is begun on the main connection (kxIslemBaslat refuses with that advice),
// so no sale is stored into the damaged file.
// The empty text when the file passed; otherwise the engine's reason.
QString kxHizliButunlukDenetimi(const QString &dosya);
// What to do about a damaged database, and where the backups are.
QString kxBozukVeritabaniOnerisi();
// The reason found at the last sign-in's check; empty when the database passed.
QString kxVeritabaniBozuklugu();
// At most enCok lines of an engine's text, and how many more there were.
QString kxSatirlariKisalt(const QString &metin, int enCok = 8);

// A server's refusal or farewell in Turkish first: the sentence that says what to do about it (the
// server unreachable, a wrong login, a till the server lets in by no rule, a missing right to create the
// database or its tables, the connection ended by the server), a line break, then the server's own
// text. A text of any other kind comes back as it is. Matched on the SQL state where the text carries
// one, else on the client library's words (English, or the system's Turkish for network errors).
QString kxSunucuHatasiMetni(const QString &sunucuMetni);
// The engine's text of a failed statement or connection, without the empty SQL state "()" the server
// driver appends when the server sent none (a lost connection).
QString kxSqlHataMetni(const QSqlError &hata);
// The sentence alone; empty for a text of any other kind.
QString kxSunucuHatasiOnerisi(const QString &sunucuMetni);

// Records the parameters and the database file paths.
void kxVeritabaniParametreleriAyarla(const QString &sunucu, const QString &veritabani,
                                     const QString &kullanici, const QString &sifre, bool windowsDogrulama,
                                     bool localDb);

// Checks through the connection's "master" that the database exists and, after the question, creates
// it (PostgreSQL: from template0, UTF8, ICU locale tr-TR). A restore that was cut short is finished or
// undone first, with a message (core/db/geriyukleme.h). The error text is empty on success and holds
// the reason otherwise (also kept as the last error text), a sentence saying nothing was created when
// the user said No.
// Returns true when the error text is empty.
bool kxVeritabaniKontrolEt(const QString &baglanti, const QString &sunucu, const QString &veritabani,
                           const QString &kullanici, const QString &sifre, bool windowsDogrulama,
                           bool localDb, QString &hataMetni);

// The engine behind an open (or last opened) connection.
KxMotor kxMotor(const QString &baglanti);
KxMotor kxAnaMotor(); // of the main connection

// The program-wide connection state.
QString kxSunucuAdi();
QString kxVeritabaniAdi();
// Login defaults come from the settings "kxSQLKullanici" ("sa") and "kxSQLSifre" ("03852").
QString kxSQLKullanici();
QString kxSQLSifre();
bool kxWindowsDogrulama();
bool kxLocalDb();
bool kxBagliWindowsDogrulama();
QString kxVeritabaniYolu();
QString kxVeriDosyasi(); // on the embedded engine: the database itself
QString kxLogAdi();
QString kxLogDosyasi();
// Back to the values at start (tests).
void kxBaglantiDurumunuSifirla();
