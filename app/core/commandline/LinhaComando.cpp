/*
 * Turns the program's arguments into one Opcoes value: the settings for the run, or an answer
 * carrying help, version or error text. Interpreta looks for the language first, so that even a
 * parsing error is worded in it, then lets Qt's parser split the arguments, and last checks the
 * language, the files and the request options. The first problem found ends the work and is the
 * only one reported. Nothing is printed and the process is not ended here; that is left to the
 * caller.
 */
#include "LinhaComando.h"
#include "Idioma.h"
#include "JetCatalogue.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <optional>

using namespace Qt::StringLiterals;

namespace linhacomando {

namespace {

// Each text is given in Portuguese, English and Spanish, in that order; Em picks one by position.
const idioma::TTexto Descricao{u"Catálogo eletrônico de produtos QAV."_s,
                               u"QAV electronic product catalogue."_s,
                               u"Catálogo electrónico de productos QAV."_s};
const idioma::TTexto Ajuda{u"Mostra esta ajuda."_s, u"Shows this help."_s, u"Muestra esta ayuda."_s};
const idioma::TTexto Versao{u"Mostra a versão."_s, u"Shows the version."_s, u"Muestra la versión."_s};
// The catalogue is never written to, but a journal beside it is rolled back into it.
const idioma::TTexto Catalogo{
    u"Abre outro catálogo (SQLite ou Jet/Access) nesta execução, sem gravar nele; uma gravação "
    u"interrompida que ficou ao lado dele é desfeita."_s,
    u"Opens another catalogue (SQLite or Jet/Access) for this run without writing to it; an "
    u"interrupted write left beside it is rolled back."_s,
    u"Abre otro catálogo (SQLite o Jet/Access) en esta ejecución, sin grabar en él; una grabación "
    u"interrumpida que quedó a su lado se deshace."_s};
const idioma::TTexto Lingua{u"Língua da interface nesta execução (não é gravada)."_s,
                            u"Interface language for this run (not saved)."_s,
                            u"Idioma de la interfaz en esta ejecución (no se guarda)."_s};
const idioma::TTexto Compara{
    u"Mostra o que mudou do catálogo ANTIGO para o NOVO (SQLite ou Jet/Access), sem a janela principal."_s,
    u"Shows what changed from the OLD catalogue to the NEW one (SQLite or Jet/Access), without the main window."_s,
    u"Muestra qué cambió del catálogo ANTIGUO al NUEVO (SQLite o Jet/Access), sin la ventana principal."_s};
// Written in lower case and put in capitals where the option is defined, so the help shows ANTIGO,
// OLD or ANTIGUO as the name of the value.
const idioma::TTexto Antigo{u"antigo"_s, u"old"_s, u"antiguo"_s};
const idioma::TTexto ComparaDois{u"a opção --compara pede dois catálogos: ANTIGO NOVO"_s,
                                 u"the option --compara takes two catalogues: OLD NEW"_s,
                                 u"la opción --compara pide dos catálogos: ANTIGUO NUEVO"_s};
const idioma::TTexto Arquivo{u"arquivo"_s, u"file"_s, u"archivo"_s};
const idioma::TTexto Desconhecida{u"opção desconhecida: %1"_s, u"unknown option: %1"_s,
                                  u"opción desconocida: %1"_s};
const idioma::TTexto SemValor{u"falta o valor da opção %1"_s, u"the option %1 needs a value"_s,
                              u"falta el valor de la opción %1"_s};
const idioma::TTexto Sobra{u"argumento inesperado: %1"_s, u"unexpected argument: %1"_s,
                           u"argumento inesperado: %1"_s};
const idioma::TTexto LinguaInvalida{u"língua desconhecida: %1 (use pt, en ou es)"_s,
                                    u"unknown language: %1 (use pt, en or es)"_s,
                                    u"idioma desconocido: %1 (use pt, en o es)"_s};
const idioma::TTexto NaoECatalogo{u"\"%1\" não é um catálogo SQLite nem Jet/Access"_s,
                                  u"\"%1\" is neither an SQLite nor a Jet/Access catalogue"_s,
                                  u"\"%1\" no es un catálogo SQLite ni Jet/Access"_s};
const idioma::TTexto Ilegivel{u"não é possível ler o catálogo \"%1\""_s,
                              u"cannot read the catalogue \"%1\""_s,
                              u"no se puede leer el catálogo \"%1\""_s};

// Sets only the action and its text; the other members keep their defaults.
Opcoes Resposta(Opcoes::Acao acao, const QString& texto) {
    Opcoes r;
    r.acao = acao;
    r.texto = texto;
    return r;
}

Opcoes Erro(const QString& texto) {
    return Resposta(Opcoes::Acao::Erro, texto);
}

} // namespace

// The first argument is taken as the program's name and `lingua` is the saved language. The order
// of the checks matters: syntax, then help and version, then values, so help still works beside an
// unreadable catalogue.
Opcoes Interpreta(const QStringList& argumentos, const QString& lingua) {
    // The language of the texts: the one asked for, when it can be read, else the saved one.
    int posicao = idioma::Posicao(lingua);
    // Must keep the order of the texts and of idioma::Linguas(), since an index found here is used
    // in both: "en" is 1 and picks the second text and the second language.
    const QStringList codigos{u"pt"_s, u"en"_s, u"es"_s};
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        // In "--lingua=en", mid(9) drops the nine characters up to and including the equals sign
        // and leaves "en". In the two-argument form, value(i + 1) gives an empty string when
        // nothing follows.
        const QString valor = a.startsWith(u"--lingua="_s) ? a.mid(9)
                              : a == u"--lingua"_s         ? argumentos.value(i + 1)
                                                           : QString();
        // An unknown code is passed over here, so that the error about it can still be written in
        // a known language. With several valid ones the last decides.
        if (codigos.contains(valor))
            posicao = int(codigos.indexOf(valor));
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(Descricao.Em(posicao));
    // Makes "-catalogo" mean the same as "--catalogo"; by default Qt would read it as a run of
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption ajuda({u"h"_s, u"help"_s}, Ajuda.Em(posicao));
    const QCommandLineOption versao({u"v"_s, u"version"_s}, Versao.Em(posicao));
    const QCommandLineOption catalogo(u"catalogo"_s, Catalogo.Em(posicao), Arquivo.Em(posicao).toUpper());
    const QCommandLineOption linguaOpcao(u"lingua"_s, Lingua.Em(posicao), u"pt|en|es"_s);
    const QCommandLineOption compara(u"compara"_s, Compara.Em(posicao), Antigo.Em(posicao).toUpper());
    parser.addOptions({ajuda, versao, catalogo, linguaOpcao, compara});
    // The request options have to join the parser before parse, or they would be refused as
    // unknown.
    AdicionaOpcoesPedido(parser, posicao);

    // parse only reports failure, whereas process would show the message and end the program
    // itself.
    if (!parser.parse(argumentos)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString nome = parser.unknownOptionNames().constFirst();
            // The parser gives names without dashes, so they are put back by length: "x" becomes
            // "-x" and "tudo" becomes "--tudo".
            return Erro(Desconhecida.Em(posicao).arg((nome.size() == 1 ? u"-"_s : u"--"_s) + nome));
        }
        // The parser takes the following argument as an option's value, so a value can be missing
        // only when the option comes last. That is why looking at the last argument is enough.
        for (const QString& nome :
             QStringList{u"catalogo"_s, u"lingua"_s, u"compara"_s} + OpcoesPedidoComValor())
            if (argumentos.constLast() == u"--"_s + nome)
                return Erro(SemValor.Em(posicao).arg(u"--"_s + nome));
        // What remains, such as a value given to an option that takes none, is reported in Qt's
        // own words.
        return Erro(parser.errorText());
    }
    // --compara takes the new catalogue as the one argument after it.
    const qsizetype posicionais = parser.isSet(compara) ? 1 : 0;
    // In "--compara a b c", a is the option's value and b the one argument allowed, so c at index
    // 1 is reported. Without --compara the first argument is already too many.
    if (parser.positionalArguments().size() > posicionais)
        return Erro(Sobra.Em(posicao).arg(parser.positionalArguments().at(posicionais)));
    // Reached only with --compara and no second catalogue, since otherwise the number expected is
    // 0.
    if (parser.positionalArguments().size() < posicionais)
        return Erro(ComparaDois.Em(posicao));
    if (parser.isSet(ajuda)) {
        QString texto = parser.helpText();
        // Without an application object the parser cannot know the program's name.
        texto.replace(u"<executable_name>"_s, QFileInfo(argumentos.value(0)).fileName());
        return Resposta(Opcoes::Acao::Ajuda, texto);
    }
    if (parser.isSet(versao))
        return Resposta(Opcoes::Acao::Versao, QCoreApplication::applicationName() + u' ' +
                                                  QCoreApplication::applicationVersion() + u'\n');

    Opcoes r;
    if (parser.isSet(linguaOpcao)) {
        const qsizetype i = codigos.indexOf(parser.value(linguaOpcao));
        // A code that the first scan passed over is refused here.
        if (i < 0)
            return Erro(LinguaInvalida.Em(posicao).arg(parser.value(linguaOpcao)));
        r.lingua = idioma::Linguas().at(i);
    }
    // A catalogue file must be readable and of a kind the program reads.
    auto confere = [&](const QString& caminho, QString& absoluto) -> std::optional<Opcoes> {
        const QFileInfo arquivo(caminho);
        QFile f(arquivo.absoluteFilePath());
        // isFile rules out folders, and opening the file tests the actual right to read it. The
        // messages repeat the path as it was typed.
        if (!arquivo.isFile() || !f.open(QIODevice::ReadOnly))
            return Erro(Ilegivel.Em(posicao).arg(caminho));
        // Checked here, before the toolkit starts, so that the wrong file opens no window either.
        if (jet::DetectaFormato(arquivo.absoluteFilePath()) == jet::FormatoArquivo::Desconhecido)
            return Erro(NaoECatalogo.Em(posicao).arg(caminho));
        // Stored as an absolute path, so a later change of the working folder does not alter which
        // file is meant. It is set only when every test has passed.
        absoluto = arquivo.absoluteFilePath();
        return std::nullopt;
    };
    if (parser.isSet(catalogo))
        if (auto erro = confere(parser.value(catalogo), r.catalogo))
            return *erro;
    if (parser.isSet(compara)) {
        // Sized beforehand because the loop writes through references to its elements: the old
        // catalogue at 0, the new one at 1. The count tested above guarantees that the positional
        // argument exists.
        r.compara.resize(2);
        for (int i = 0; i < 2; ++i)
            if (auto erro = confere(
                    i == 0 ? parser.value(compara) : parser.positionalArguments().constFirst(), r.compara[i]))
                return *erro;
    }
    // Reads the request options into the result; an empty text means they were accepted.
    if (const QString erro = LePedido(parser, posicao, r.pedido); !erro.isEmpty())
        return Erro(erro);
    return r;
}

} // namespace linhacomando
