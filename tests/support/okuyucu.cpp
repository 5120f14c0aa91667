/*
 * Opens the program's spreadsheet and PDF output with outside readers run as child processes and
 * turns their output into plain structures. calistir finds and runs a tool and reports failure
 * through *hata, and every public function passes that hata on, some checking it before they
 * parse. Spreadsheets go through the okuyucu.py script, whose JSON gives each sheet's name, cells,
 * formats and column widths. PDFs go through pdftotext and pdfinfo, with measures in points turned
 * into millimetres by noktaMm. kxHucreYazimi writes a cell's value with its type visible, so
 * comparisons tell text from numbers.
 */
#include "tests/support/okuyucu.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Runs a reader and gives its output; on failure an empty result and the reason.
QByteArray calistir(const QString &program, const QStringList &argumanlar, QString *hata)
{
    // Debian's python3 first: the readers are its packages, whatever python3 comes first on PATH.
    const QString sistem = QStringLiteral("/usr/bin/") + program;
    // A tool under /usr/bin wins over one found on PATH, and findExecutable returns an empty
    // string when there is none.
    const QString yol = QFile::exists(sistem) ? sistem : QStandardPaths::findExecutable(program);
    if (yol.isEmpty()) {
        *hata = program + QStringLiteral(" is not installed (./knsatis.sh test installs it)");
        return {};
    }
    QProcess p;
    p.start(yol, argumanlar);
    // Waits at most 120 s. A timeout, a crash or a non-zero exit code all count as failure, with
    // the tool's stderr as the reason.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *hata = program + QStringLiteral(" failed: ") + QString::fromUtf8(p.readAllStandardError()).trimmed();
        // Ends a process that the timeout left running.
        p.kill();
        return {};
    }
    // An empty *hata marks success, and the callers test it rather than the returned bytes.
    hata->clear();
    return p.readAllStandardOutput();
}

QList<KxOkunanSayfa> tabloOku(const QString &tur, const QString &yol, QString *hata)
{
    // QFINDTESTDATA finds okuyucu.py among the test data locations.
    const QString betik = QFINDTESTDATA(QStringLiteral("okuyucu.py"));
    // The script takes the kind ("xls" or "xlsx") and the file's path, and prints JSON.
    const QByteArray cikti = calistir(QStringLiteral("python3"), {betik, tur, yol}, hata);
    if (!hata->isEmpty())
        return {};
    QJsonParseError json;
    // Valid JSON that is not an array gives an empty array here rather than an error, and so an
    // empty result.
    const QJsonArray sayfalar = QJsonDocument::fromJson(cikti, &json).array();
    if (json.error != QJsonParseError::NoError) {
        *hata = QStringLiteral("the reader's answer does not read: ") + json.errorString();
        return {};
    }
    QList<KxOkunanSayfa> sonuc;
    for (const QJsonValue &s : sayfalar) {
        KxOkunanSayfa sayfa;
        sayfa.ad = s[QStringLiteral("ad")].toString();
        for (const QJsonValue &h : s[QStringLiteral("hucreler")].toArray()) {
            // Each cell entry is an array of row, column, value and format: [2, 0, 1250, "0.00"]
            // puts 1250.0 at (2, 0) with format "0.00".
            const auto yer = std::make_pair(h[0].toInt(), h[1].toInt());
            sayfa.hucreler.insert(yer,
                                  h[2].isString() ? QVariant(h[2].toString()) : QVariant(h[2].toDouble()));
            sayfa.bicimler.insert(yer, h[3].toString());
        }
        for (const QJsonValue &g : s[QStringLiteral("genislikler")].toArray())
            sayfa.genislikler.insert(g[0].toInt(), g[1].toDouble());
        sonuc.append(sayfa);
    }
    return sonuc;
}

} // namespace

QString kxHucreYazimi(const QVariant &hucre)
{
    switch (hucre.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        // All three number types print as doubles with 15 significant digits: 1234.5 gives
        // "1234.5" and the int 7 gives "7".
        return QString::number(hucre.toDouble(), 'g', 15);
    default:
        // Every other type is written as its toString in double quotes, so the text "1250" and the
        // number 1250 come out different.
        return QLatin1Char('"') + hucre.toString() + QLatin1Char('"');
    }
}

QMap<std::pair<int, int>, QString> kxHucreYazimlari(const QMap<std::pair<int, int>, QVariant> &hucreler)
{
    QMap<std::pair<int, int>, QString> sonuc;
    for (auto i = hucreler.cbegin(); i != hucreler.cend(); ++i)
        sonuc.insert(i.key(), kxHucreYazimi(i.value()));
    return sonuc;
}

QList<KxOkunanSayfa> kxXlsOku(const QString &yol, QString *hata)
{
    return tabloOku(QStringLiteral("xls"), yol, hata);
}

QList<KxOkunanSayfa> kxXlsxOku(const QString &yol, QString *hata)
{
    return tabloOku(QStringLiteral("xlsx"), yol, hata);
}

QString kxPdfMetni(const QString &yol, QString *hata)
{
    // -layout keeps the columns' positions, and "-" as the output file sends the text to stdout
    // for calistir to collect.
    return QString::fromUtf8(calistir(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                       QStringLiteral("UTF-8"), yol, QStringLiteral("-")},
                                      hata));
}

QMap<QString, QString> kxPdfBilgisi(const QString &yol, QString *hata)
{
    QMap<QString, QString> sonuc;
    const QString metin = QString::fromUtf8(
        calistir(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), yol}, hata));
    // Each "Key: value" line becomes an entry, split at the first colon, so a value that holds
    // colons stays whole. Lines with no colon, or starting with one, are skipped.
    for (const QString &satir : metin.split(QLatin1Char('\n'))) {
        const qsizetype iki = satir.indexOf(QLatin1Char(':'));
        if (iki > 0)
            sonuc.insert(satir.left(iki), satir.mid(iki + 1).trimmed());
    }
    return sonuc;
}

namespace {

// One point is 1/72 inch and an inch is 25.4 mm, which makes about 0.3528 mm per point.
constexpr double noktaMm = 25.4 / 72.0;

} // namespace

QList<QSizeF> kxPdfSayfaBoyutlari(const QString &yol, QString *hata)
{
    // The page count comes from a first pdfinfo run, and a failure there returns at once with its
    // reason.
    const QString sayfa = kxPdfBilgisi(yol, hata).value(QStringLiteral("Pages"));
    if (!hata->isEmpty())
        return {};
    // Asking for pages 1 to the count makes pdfinfo print one size line per page.
    const QString metin = QString::fromUtf8(
        calistir(QStringLiteral("pdfinfo"),
                 {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), sayfa, yol}, hata));
    // "Page    2 size: 226.772 x 566.929 pts"
    static const QRegularExpression boyut(
        QStringLiteral("^Page\\s+\\d+\\s+size:\\s+([0-9.]+) x ([0-9.]+) pts"),
        QRegularExpression::MultilineOption);
    QList<QSizeF> sonuc;
    for (auto it = boyut.globalMatch(metin); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Width and height in millimetres: 226.772 pts give about 80.0 mm and 566.929 pts about
        // 200.0 mm.
        sonuc.append(QSizeF(m.captured(1).toDouble() * noktaMm, m.captured(2).toDouble() * noktaMm));
    }
    return sonuc;
}

QList<KxPdfKelimesi> kxPdfKelimeleri(const QString &yol, QString *hata)
{
    const QByteArray html = calistir(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), yol, QStringLiteral("-")},
        hata);
    QList<KxPdfKelimesi> sonuc;
    // Starts before the first page, and each page element adds one, so the first page is 0.
    int sayfa = -1;
    QXmlStreamReader r(html);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = r.attributes();
        if (r.name() == QLatin1String("page")) {
            ++sayfa;
        } else if (r.name() == QLatin1String("word")) {
            // Reads one coordinate attribute and turns it from points into millimetres; a missing
            // attribute gives 0.
            const auto d = [&a](const char *ad) { return a.value(QLatin1String(ad)).toDouble() * noktaMm; };
            const QRectF kutu(QPointF(d("xMin"), d("yMin")), QPointF(d("xMax"), d("yMax")));
            // readElementText consumes the word's text up to its end element, and the loop goes on
            // from there.
            sonuc.append({sayfa, kutu, r.readElementText()});
        }
    }
    // A parse error is reported only when the tool itself did not fail, so when both happen the
    // tool's reason is kept.
    if (r.hasError() && hata->isEmpty())
        *hata = QStringLiteral("pdftotext's boxes do not read: ") + r.errorString();
    return sonuc;
}
