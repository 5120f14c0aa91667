#include "tests/support/kxtest.h"

#include "core/klasorler.h"
#include "core/kxdurum.h"

TestOrtami::TestOrtami()
{
    kxProgramKlasoruDegistir(m_klasor.path());
    kxSonHataAta(QString());
    kxBaslangicModuAta(false);
    DiyalogKancasi::baslat();
}

TestOrtami::~TestOrtami()
{
    DiyalogKancasi::bitir();
    kxProgramKlasoruDegistir(QString());
}

QString TestOrtami::klasor() const
{
    return kxProgramKlasoru();
}
