#include "core/report/raporbarkod.h"

#include <zint.h>

#include <memory>

namespace {

struct SembolSil
{
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

int sembolTuru(const QString &tur, const QByteArray &veri)
{
    const bool rakam =
        !veri.isEmpty() && std::all_of(veri.begin(), veri.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (tur == QLatin1String("EAN-13") || tur == QLatin1String("EAN-8")) {
        // Only a whole EAN (13 or 8 digits, its check digit verified) goes as an EAN: a shorter code
        // would get a check digit added (or be padded with zeros) and the label would scan as another
        // code. A code with a wrong check digit fails the check and is drawn as Code 128 as well.
        const int uzunluk = int(veri.size());
        return rakam && (uzunluk == 13 || uzunluk == 8) ? BARCODE_EANX_CHK : BARCODE_CODE128;
    }
    if (tur == QLatin1String("CODE39"))
        return BARCODE_CODE39;
    return BARCODE_CODE128;
}

bool kodla(int sembol, const QByteArray &veri, bool yazi, std::unique_ptr<zint_symbol, SembolSil> &s,
           QString *hata)
{
    s.reset(ZBarcode_Create());
    s->symbology = sembol;
    s->show_hrt = yazi ? 1 : 0;
    s->input_mode = sembol == BARCODE_CODE128 ? UNICODE_MODE : DATA_MODE;
    int sonuc =
        ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(veri.constData()), int(veri.size()));
    if (sonuc < ZINT_ERROR)
        sonuc = ZBarcode_Buffer_Vector(s.get(), 0);
    if (sonuc >= ZINT_ERROR) {
        if (hata)
            *hata = QString::fromUtf8(s->errtxt);
        return false;
    }
    return s->vector != nullptr;
}

} // namespace

bool kxBarkodOlustur(const QString &tur, const QString &veri, bool yaziGoster, const QRectF &alan,
                     const QString &yaziTipi, QList<QRectF> *cubuklar, QList<KxHazirOge> *yazilar,
                     QString *hata)
{
    const QByteArray baytlar = veri.trimmed().toUtf8();
    if (baytlar.isEmpty()) {
        if (hata)
            *hata = QStringLiteral("Barkod verisi boş");
        return false;
    }
    std::unique_ptr<zint_symbol, SembolSil> s;
    const int sembol = sembolTuru(tur, baytlar);
    if (!kodla(sembol, baytlar, yaziGoster, s, hata)) {
        if (sembol == BARCODE_CODE128 || !kodla(BARCODE_CODE128, baytlar, yaziGoster, s, hata))
            return false;
    }
    const zint_vector *v = s->vector;
    if (v->width <= 0 || v->height <= 0)
        return false;
    const double sx = alan.width() / v->width;
    const double sy = alan.height() / v->height;
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next) {
        cubuklar->append(QRectF(alan.x() + r->x * sx, alan.y() + r->y * sy, r->width * sx, r->height * sy));
    }
    for (const zint_vector_string *t = v->strings; t; t = t->next) {
        // zint gives the baseline and the font size; the box below stands on that baseline.
        const double yukseklik = t->fsize * sy;
        const double genislik = (t->width > 0 ? t->width : t->fsize * t->length) * sx;
        KxHazirOge o;
        o.tur = KxNesneTuru::Metin;
        o.metin = QString::fromUtf8(reinterpret_cast<const char *>(t->text), t->length);
        o.yaziTipi = yaziTipi;
        o.punto = yukseklik * 72.0 / 25.4 * 0.8;
        o.hiza = Qt::AlignBottom | (t->halign == 1   ? Qt::AlignLeft
                                    : t->halign == 2 ? Qt::AlignRight
                                                     : Qt::AlignHCenter);
        double x = alan.x() + t->x * sx;
        if (t->halign == 0)
            x -= genislik / 2;
        else if (t->halign == 2)
            x -= genislik;
        o.alan = QRectF(x, alan.y() + t->y * sy - yukseklik, genislik, yukseklik * 1.15);
        yazilar->append(o);
    }
    return true;
}
