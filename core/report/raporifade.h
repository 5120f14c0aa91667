#pragma once

#include "core/base/kxhata.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// Expressions of report texts. A text is literal characters with expressions in square brackets:
//   [rptSatis."UrunAdi"]  [<rptSatisHr."Tutari"> * 2]  [SUM(<rptSatisHr."Tutari">)]  [COUNT(<ds."ID">)]
//   [Page#]  [TotalPages#]  [Line#]  [Date]  [Time]  ['literal']
// Expressions are data only: field values, numbers, texts, + - * / and the aggregates SUM, COUNT, AVG,
// MIN and MAX. Nothing in them can reach a file, a program or the network.

class KxIfade;

// An expression that has no value in the row it is on: a division by zero, an unknown dataset or
// field. The report prints the message in the object's place, so a mistake never prints blank.
class KxIfadeHatasi : public KxHata
{
public:
    using KxHata::KxHata;
};

class KxIfadeBaglami
{
public:
    virtual ~KxIfadeBaglami() = default;
    // Value of a field of a dataset (by its report name) in the row the report is on; a context that
    // knows its datasets throws KxIfadeHatasi for an unknown dataset or field.
    virtual QVariant alanDegeri(const QString &veriKumesi, const QString &alan) = 0;
    // The dataset's own display format of the field, used when the object sets none.
    virtual QString alanFormati(const QString &veriKumesi, const QString &alan) = 0;
    // "Page#", "TotalPages#", "Line#", "Date", "Time"; invalid for any other name.
    virtual QVariant degisken(const QString &ad) = 0;
    // fonksiyon is upper case (SUM, COUNT, AVG, MIN, MAX).
    virtual QVariant toplam(const QString &fonksiyon, const KxIfade &arguman) = 0;
};

class KxIfade
{
public:
    struct Dugum;
    KxIfade() = default;
    // Throws KxHata with the expression and the reason when it cannot be parsed.
    explicit KxIfade(const QString &metin);

    QVariant hesapla(KxIfadeBaglami &baglam) const;
    bool bos() const { return !m_kok; }
    // The datasets the expression reads, in order of first appearance.
    QStringList veriKumeleri() const;
    bool degiskenKullanir(const QString &ad) const;
    // True with the names when the whole expression is one field reference.
    bool tekAlan(QString *veriKumesi, QString *alan) const;
    // A part of a parsed expression as an expression of its own.
    static KxIfade dugumden(std::shared_ptr<const Dugum> dugum);

private:
    std::shared_ptr<const Dugum> m_kok;
};

// A text with its bracketed expressions parsed once.
class KxMetinSablonu
{
public:
    KxMetinSablonu() = default;
    explicit KxMetinSablonu(const QString &metin); // throws KxHata on a bad expression
    // Each expression's value formatted with format (or the field's own format when format is empty).
    // When the text is exactly one expression, *tekDeger receives its raw value and *tekFormat the
    // format it was shown in.
    QString hesapla(KxIfadeBaglami &baglam, const QString &format, QVariant *tekDeger = nullptr,
                    QString *tekFormat = nullptr) const;
    bool degiskenKullanir(const QString &ad) const;
    QStringList veriKumeleri() const;

private:
    struct Parca
    {
        QString sabit;
        KxIfade ifade; // empty for a literal piece
    };
    QList<Parca> m_parcalar;
};

// The display formats of the program's notation for numbers (",0.00₺", "%,0.00", ",0.###", "0") and
// Qt's notation for dates ("dd.MM.yyyy HH:mm"), under the default locale. Without a format a value
// gets its plain text form (dates as day.month.year, whole numbers without decimals).
QString kxRaporFormatla(const QVariant &deger, const QString &format);
