#include "CatalogoGrande.h"

#include <QFile>
#include <cstdio>

using namespace Qt::StringLiterals;

QString CatalogoGrande::Arquivo() {
    QString grande = QStringLiteral(CATALOGO_LARGE_DB);
    if (QFile::exists(grande))
        return grande;
    std::fprintf(stderr, "the large catalogue is not there (target catalogo_large_db)\n");
    return {};
}

CatalogoGrande::CatalogoGrande() {
    const QString grande = QStringLiteral(CATALOGO_LARGE_DB);
    // The program opens catalogo.mdb in its folder: a link to the large file stands in for it.
    if (!QFile::exists(grande) || !QFile::link(grande, pasta.filePath(u"catalogo.mdb"_s)))
        return;
    modulo =
        std::make_unique<Tdm>(uAmbiente{uArquivo(pasta.filePath(QStringLiteral("Catalogo")), pasta.path())});
    modulo->DataModuleCreate();
    ok = true;
}
