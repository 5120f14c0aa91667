#include "products/urunkartiortak.h"

QString &YeniUrunBarkodu()
{
    static QString barkod;
    return barkod;
}

int &AktifUrunID()
{
    static int id = 0;
    return id;
}
