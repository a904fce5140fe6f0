#include "CopiaUsuario.h"
#include "Diario.h"
#include "TADOQuery.h"
#include "module.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

using namespace Qt::StringLiterals;

namespace copiausuario {

QDateTime DataEdicao(const QString& catalogo) {
    try {
        TADOConnection conexao;
        conexao.DatabasePath = Tdm::ArquivoSQLite(catalogo);
        conexao.Open();
        TADOQuery q;
        q.Connection = &conexao;
        q.SetSQL(u"select data from atualizacao order by data desc limit 1"_s);
        q.Open();
        return q.IsEmpty() ? QDateTime() : q.FieldByName(u"data"_s)->AsDateTime();
    } catch (const Exception&) {
        return {};
    }
}

Resultado PreparaCopia(const QString& distribuida, const QString& copia) {
    const bool existe = QFileInfo::exists(copia);
    if (existe) {
        // A journal left beside the copy belongs to it: it would be rolled back into a new file.
        if (!db::RecuperaDiario(copia) || QFileInfo::exists(db::ArquivoDiario(copia)))
            return Resultado::Mantida;
        const QDateTime nossa = DataEdicao(distribuida);
        const QDateTime dela = DataEdicao(copia);
        if (!nossa.isValid() || !dela.isValid() || nossa <= dela)
            return Resultado::Mantida;
    }
    // Copied beside it, then put in place in one step: a reader never sees half a catalogue.
    const QString novo = u"%1.novo-%2"_s.arg(copia).arg(QCoreApplication::applicationPid());
    QFile::remove(novo);
    std::error_code ec;
    if (QFile::copy(distribuida, novo)) {
        QFile::setPermissions(novo,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        std::filesystem::rename(QFile::encodeName(novo).toStdString(), QFile::encodeName(copia).toStdString(),
                                ec);
        if (!ec)
            return existe ? Resultado::Substituida : Resultado::Copiada;
    }
    QFile::remove(novo);
    return Resultado::Falhou;
}

} // namespace copiausuario
