/*
 * Builds the shared datasets with fixed field lists and statements, decides whether a catalogue
 * file may be used, and connects the datasets to it. The constructor only prepares fields and SQL;
 * DataModuleCreate then sets the folders and connects, directly for a catalogue given for this run
 * and through the swap recovery otherwise. Conecta and VerificaCatalogo both rest on Verifica,
 * which turns a catalogue path into the SQLite file to open or a reason not to open it. The path
 * and the language are read at that moment, so they must be set before DataModuleCreate to count
 * in it.
 */
#include "module.h"

#include "Diario.h"
#include "Idioma.h"
#include "JetCatalogue.h"
#include "Sqlite.h"
#include "Substituicao.h"
#include "Traducao.h"
#include "Verificacao.h"
#include "uArquivos.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Returns the new field so that the caller can go on to set its properties, as CamposAplicacao
// does for origem and the two dates. Only the string fields pass a size; the others keep 0.
TField* Campo(TDataSet* ds, const QString& nome, TFieldType tipo, int tamanho = 0) {
    return ds->AddField({nome, tipo, tamanho, false});
}

// With `completo` the list fits ItemQuery, which has the group, weight and image number but no
// lancamento; without it, it fits ItemConsQuery and the ranking that shows the same rows. A column
// added for one use must go on the right side of these conditions.
void CamposItem(TDataSet* ds, bool completo) {
    using T = TFieldType;
    Campo(ds, u"IDITEM"_s, T::String, 15);
    if (completo)
        Campo(ds, u"IDGRUPO"_s, T::SmallInt);
    Campo(ds, u"TIPO"_s, T::String, 30);
    Campo(ds, u"PRODUTO"_s, T::String, 30);
    for (const char16_t* n : {u"DIAMEXT", u"ESPPISTA", u"ESPMIN", u"ALTTOTAL", u"DIAMCENTRAL", u"DIAMINTERNO",
                              u"DIAMMAXIMO", u"LARGURAPISTA"})
        Campo(ds, QString::fromUtf16(n), T::Currency);
    if (completo)
        Campo(ds, u"PESOLIQ"_s, T::Currency);
    Campo(ds, u"QTDFUROS"_s, T::SmallInt);
    if (completo)
        Campo(ds, u"IDIMAGEM"_s, T::SmallInt);
    Campo(ds, u"imagem"_s, T::Blob);
    Campo(ds, u"polegadas"_s, T::String, 10);
    Campo(ds, u"milimetros"_s, T::Float);
    if (!completo)
        Campo(ds, u"lancamento"_s, T::String, 1);
    Campo(ds, u"componentesagregados"_s, T::Memo);
    Campo(ds, u"diamcentral2"_s, T::Float);
}

// The columns of the application query and of the result table, in the result table's order.
void CamposAplicacao(TDataSet* ds, const QString& formatoData, const QString& mascaraData) {
    using T = TFieldType;
    Campo(ds, u"montadora_descricao"_s, T::String, 50);
    Campo(ds, u"veiculo_descricao"_s, T::String, 50);
    Campo(ds, u"ano"_s, T::String, 30);
    Campo(ds, u"eixo"_s, T::String, 20);
    Campo(ds, u"tipo"_s, T::String, 30);
    Campo(ds, u"produto"_s, T::String, 30);
    Campo(ds, u"iditem"_s, T::String, 15);
    Campo(ds, u"sistema"_s, T::String, 50);
    Campo(ds, u"classificacao"_s, T::String, 50);
    Campo(ds, u"lado"_s, T::String, 50);
    Campo(ds, u"lancamento"_s, T::String, 1);
    Campo(ds, u"idlinha"_s, T::Integer);
    Campo(ds, u"linha"_s, T::String, 40);
    Campo(ds, u"origem"_s, T::Integer)->ReadOnly = true;
    // The two dates differ between the callers only in format and mask, which is why these come in
    // as parameters.
    for (const QString& n : {u"anoini"_s, u"anofim"_s}) {
        TField* f = Campo(ds, n, T::DateTime);
        f->DisplayFormat = formatoData;
        f->EditMask = mascaraData;
    }
}

// The data module's statements, and beside them every table and column that the program's
// statements read: the catalogue check requires exactly these.
QStringList ComandoQuery() {
    // All joins are inner: an application whose item, vehicle, manufacturer or product line has no
    // matching row does not appear. A vehicle is matched on manufacturer and vehicle number
    // together, so both columns of aplicacao must agree with veiculo.
    return {u"select m.descricao as montadora_descricao,"_s,
            u"v.modelo as veiculo_descricao,"_s,
            u"a.ano,"_s,
            u"a.anoini,"_s,
            u"a.anofim,"_s,
            u"a.eixo,"_s,
            u"i.tipo,"_s,
            u"i.produto,"_s,
            u"i.iditem,"_s,
            u"a.sistema,"_s,
            u"a.classificacao,"_s,
            u"a.lado,"_s,
            u"i.lancamento,"_s,
            u"i.idlinha,"_s,
            u"l.descricao as linha,"_s,
            u"1 as origem"_s,
            u"from aplicacao a, veiculo v, item i , montadora m, linhaitem l"_s,
            u"where a.iditem = i.iditem and"_s,
            u"a.idveiculo =  v.idveiculo and"_s,
            u"a.idmontadora = v.idmontadora and"_s,
            u"m.idmontadora = v.idmontadora and"_s,
            u"l.idlinha = i.idlinha"_s};
}
QStringList ComandoItemCons() {
    // The inner join leaves out an item whose idimagem has no row in imagens, unlike ComandoItem,
    // which keeps it.
    return {u"select i.*,"_s, u"im.imagem "_s, u"from item i, imagens im "_s,
            u"where i.idimagem = im.idimagem"_s};
}
QStringList ComandoItem() {
    // The outer join still returns the item when its picture is missing, with a null imagem.
    return {u"select item.* ,"_s, u"imagens.imagem"_s, u"from ITEM"_s,
            u"left outer join imagens on (item.idimagem = imagens.idimagem)"_s, u"where iditem = :iditem"_s};
}
// The newest edition comes first. Conecta runs it as the last of its trial statements.
const QString kComandoData = u"select data from atualizacao order by 1 desc"_s;

// A statement that starts to read another column needs that column added here; otherwise the check
// passes a catalogue on which the statement then fails. The table names also go to the Jet import
// as the tables it requires.
const QList<verificacao::TTabela> kColunas{
    {u"item"_s, {u"iditem"_s,       u"idgrupo"_s,    u"tipo"_s,
                 u"produto"_s,      u"diamext"_s,    u"esppista"_s,
                 u"espmin"_s,       u"alttotal"_s,   u"diamcentral"_s,
                 u"diaminterno"_s,  u"diammaximo"_s, u"largurapista"_s,
                 u"PESOLIQ"_s,      u"qtdfuros"_s,   u"idimagem"_s,
                 u"polegadas"_s,    u"milimetros"_s, u"componentesagregados"_s,
                 u"diamcentral2"_s, u"lancamento"_s, u"idlinha"_s}},
    {u"imagens"_s, {u"idimagem"_s, u"imagem"_s}},
    {u"aplicacao"_s,
     {u"iditem"_s, u"idveiculo"_s, u"idmontadora"_s, u"ano"_s, u"anoini"_s, u"anofim"_s, u"eixo"_s, u"emb"_s,
      u"sistema"_s, u"lado"_s, u"classificacao"_s}},
    {u"veiculo"_s, {u"idveiculo"_s, u"idmontadora"_s, u"descricao"_s, u"modelo"_s}},
    {u"montadora"_s, {u"idmontadora"_s, u"descricao"_s}},
    {u"montadoraitemcodigo"_s, {u"idmontadora"_s, u"iditem"_s, u"codigo"_s}},
    {u"concorrente"_s, {u"idconcorrente"_s, u"descricao"_s}},
    {u"concorrenteitem"_s, {u"idconcorrente"_s, u"iditem"_s, u"numero"_s}},
    {u"linhaitem"_s, {u"idlinha"_s, u"descricao"_s}},
    {u"mercado"_s, {u"idmercado"_s, u"descricao"_s}},
    {u"item_mercado"_s, {u"idmercado"_s, u"iditem"_s}},
    {u"atualizacao"_s, {u"data"_s}}};

using idioma::TTexto;
// The causes start in lower case and have no full stop because they are set into a longer
// sentence: an empty file x.mdb gives, through Inutilizavel, The catalogue "x.mdb" cannot be used:
// the file is empty.
const TTexto NaoExiste{u"o arquivo não existe"_s, u"the file does not exist"_s, u"el archivo no existe"_s};
const TTexto Vazio{u"o arquivo está vazio"_s, u"the file is empty"_s, u"el archivo está vacío"_s};
const TTexto NaoECatalogo{u"o arquivo não é um catálogo SQLite nem Jet/Access"_s,
                          u"the file is neither an SQLite nor a Jet/Access catalogue"_s,
                          u"el archivo no es un catálogo SQLite ni Jet/Access"_s};
// %1 takes the message of the exception that ended the import.
const TTexto NaoImporta{u"o arquivo Jet/Access não pôde ser importado (%1)"_s,
                        u"the Jet/Access file could not be imported (%1)"_s,
                        u"el archivo Jet/Access no pudo importarse (%1)"_s};
// The short form, for use as a cause inside another sentence; MensagemDiarioPendente gives the
// full advice on what to copy where.
const TTexto DiarioPendente{
    u"tem uma gravação interrompida que só pode ser desfeita numa pasta em que se possa gravar"_s,
    u"it holds an interrupted write that can only be undone in a folder that can be written to"_s,
    u"tiene una grabación interrumpida que solo puede deshacerse en una carpeta en la que se pueda grabar"_s};
const TTexto SemData{u"a tabela \"atualizacao\" não traz a data da edição"_s,
                     u"the table \"atualizacao\" holds no edition date"_s,
                     u"la tabla \"atualizacao\" no trae la fecha de la edición"_s};
const TTexto ConsultasFalharam{u"as consultas iniciais do programa falharam (%1)"_s,
                               u"the program's first queries failed (%1)"_s,
                               u"las consultas iniciales del programa fallaron (%1)"_s};
const TTexto Inutilizavel{u"O catálogo \"%1\" não pode ser usado: %2."_s,
                          u"The catalogue \"%1\" cannot be used: %2."_s,
                          u"El catálogo \"%1\" no puede usarse: %2."_s};
// %1 is the catalogue, %2 the cause and %3 the bare file name of the safety copy.
const TTexto CopiaReposta{
    u"O catálogo \"%1\" não pôde ser usado (%2). O catálogo anterior, guardado em \"%3\", foi reposto."_s,
    u"The catalogue \"%1\" could not be used (%2). The previous catalogue, kept in \"%3\", was put back."_s,
    u"El catálogo \"%1\" no pudo usarse (%2). Se repuso el catálogo anterior, guardado en \"%3\"."_s};

QString TextoCatalogo(const TTexto& texto, const QString& lingua) {
    return texto.Em(idioma::Posicao(lingua));
}

} // namespace

// The connection and the datasets are children of the module, so Qt deletes them with it. Nothing
// is opened here.
Tdm::Tdm(uAmbiente ambiente, QObject* parent)
    : QObject(parent)
    , ADOConnection(new TADOConnection(this))
    , Query(new TuADOQuery(this))
    , CDS(new TuClientDataSet(this))
    , ItemConsQuery(new TuADOQuery(this))
    , ItemQuery(new TuADOQuery(this))
    , ProximidadeCDS(new TuClientDataSet(this))
    , m_ambiente(std::move(ambiente)) {
    Query->Name = u"Query"_s;
    CDS->Name = u"CDS"_s;
    ItemConsQuery->Name = u"ItemConsQuery"_s;
    ItemQuery->Name = u"ItemQuery"_s;
    ProximidadeCDS->Name = u"ProximidadeCDS"_s;
    // The queries hold a pointer to the module's own surroundings, not a copy, so changes made
    // through Ambiente() reach them. The two client datasets get neither a connection nor
    // surroundings.
    for (TuADOQuery* q : {Query, ItemConsQuery, ItemQuery}) {
        q->Connection = ADOConnection;
        q->Ambiente = &m_ambiente;
    }

    Query->SetSQLLines(ComandoQuery());
    ItemConsQuery->SetSQLLines(ComandoItemCons());
    ItemQuery->SetSQLLines(ComandoItem());
    // Conecta opens this statement before any item has been chosen, so the parameter in its where
    // clause has to be declared by then.
    ItemQuery->DeclareParameter(u"iditem"_s, u"0"_s);
    // AtribuiTraducoes looks the fields up by name later, so they must exist once the module is
    // constructed.
    CriaCampos();
}

Tdm::~Tdm() = default;

void Tdm::CriaCampos() {
    // The query is given four-digit years and the result table two-digit ones: 5 March 1998 is
    // 05/03/1998 under the first format and 05/03/98 under the second.
    CamposAplicacao(Query, u"dd/mm/yyyy"_s, u"!99/99/9999;1; "_s);
    CamposAplicacao(CDS, u"dd/mm/yy"_s, u"!99/99/99;1; "_s);
    CamposItem(ItemConsQuery, false);
    CamposItem(ItemQuery, true);
    // Shown as the dimension query shows them, not with the client dataset's own formats.
    ProximidadeCDS->uFormataAuto = false;
    CamposItem(ProximidadeCDS, false);
}

const QList<verificacao::TTabela>& Tdm::ColunasCatalogo() {
    return kColunas;
}

// Derived from kColunas, so the tables the import requires and those the check looks for cannot
// drift apart.
QStringList Tdm::TabelasCatalogo() {
    QStringList nomes;
    for (const verificacao::TTabela& t : kColunas)
        nomes << t.nome;
    return nomes;
}

// Built from the same functions that fill the datasets in the constructor, so what the check
// prepares is the text the datasets run. The fourth statement belongs to no dataset; Conecta runs
// it through a local query.
QStringList Tdm::ComandosPrincipais() {
    return {ComandoQuery().join(u"\r\n"_s), ComandoItemCons().join(u"\r\n"_s), ComandoItem().join(u"\r\n"_s),
            kComandoData};
}

// IF NOT EXISTS lets the list run again on a file that already has the indexes. The columns named
// here are also in kColunas, and a new index should keep to that.
QStringList Tdm::IndicesCatalogo() {
    // As in data/schema.sql: the joins and lookups of the searches and lists.
    return {
        u"CREATE INDEX IF NOT EXISTS aplicacao_item ON aplicacao (iditem)"_s,
        u"CREATE INDEX IF NOT EXISTS aplicacao_veiculo ON aplicacao (idmontadora, idveiculo)"_s,
        u"CREATE INDEX IF NOT EXISTS item_iditem ON item (iditem)"_s,
        u"CREATE INDEX IF NOT EXISTS item_linha ON item (idlinha)"_s,
        u"CREATE INDEX IF NOT EXISTS veiculo_montadora ON veiculo (idmontadora, descricao)"_s,
        u"CREATE INDEX IF NOT EXISTS montadoraitemcodigo_codigo ON montadoraitemcodigo (codigo)"_s,
        u"CREATE INDEX IF NOT EXISTS montadoraitemcodigo_montadora ON montadoraitemcodigo (idmontadora, codigo)"_s,
        u"CREATE INDEX IF NOT EXISTS concorrenteitem_numero ON concorrenteitem (idconcorrente, numero)"_s,
        u"CREATE INDEX IF NOT EXISTS concorrenteitem_item ON concorrenteitem (iditem)"_s,
        u"CREATE INDEX IF NOT EXISTS item_mercado_item ON item_mercado (iditem, idmercado)"_s};
}

// Uses the surroundings, the language and any file given by DefineArquivoCatalogo as they stand at
// the call. Whatever Conecta raises for a catalogue given for this run goes straight to the
// caller.
void Tdm::DataModuleCreate() {
    m_pastaWindows = m_ambiente.Pastas.PastaWindowsAtual();
    m_pastaSistema = m_ambiente.Pastas.PastaPrograma();
    // Names the file in the program folder even when another catalogue was given; the file really
    // opened is the one Conecta puts in DatabasePath. The folder is joined without a separator, so
    // it must end with "/".
    ADOConnection->ConnectionString = u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + m_pastaSistema +
                                      u"catalogo.mdb;Persist Security Info=False"_s;
    // A notice from an earlier call must not outlive this one.
    m_avisoInicio.clear();
    // Swaps concern the catalogue in the program folder, so a file given for this run skips the
    // recovery and its safety copy.
    if (CatalogoAvulso()) {
        Conecta();
        return;
    }
    // A swap killed half-way is finished as the catalogue is opened.
    const QString causa = TSubstituicao::Recupera(
        m_pastaSistema, [this](const QString& arquivo) { return VerificaCatalogo(arquivo, m_lingua); },
        [this] { Conecta(); });
    // A cause here means that the safety copy was put back: the start goes on, and the notice
    // keeps the reason until a window asks for it through AvisoInicio.
    if (!causa.isEmpty())
        m_avisoInicio = AvisoCopiaReposta(ArquivoCatalogo(), causa, m_lingua);
}

QString Tdm::ArquivoCatalogo() const {
    return m_arquivoCatalogo.isEmpty() ? m_pastaSistema + u"catalogo.mdb"_s : m_arquivoCatalogo;
}

QString Tdm::ArquivoZip() const {
    return QFileInfo(ArquivoCatalogo()).absolutePath() + u"/catalogo.zip"_s;
}

// Only records the path; a catalogue already open stays open until the next Conecta. An empty path
// goes back to the file in the program folder.
void Tdm::DefineArquivoCatalogo(const QString& arquivo) {
    m_arquivoCatalogo = arquivo;
}

// Gathers what the Jet import needs, the helper, cache folder, required tables and indexes, and
// leaves the choice between the file itself and a cache to PreparaCatalogo.
QString Tdm::ArquivoSQLite(const QString& catalogo, const QString& lingua) {
    jet::OpcoesCatalogo opcoes;
    // The helper is the one shipped with the running program, whatever folders a module works in.
    opcoes.ferramentaImportacao = uArquivo().Ferramenta(u"mdb2sqlite"_s);
    opcoes.pastaCacheUsuario = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    opcoes.tabelasExigidas = TabelasCatalogo();
    opcoes.indices = IndicesCatalogo();
    const jet::CatalogoPreparado preparado = jet::PreparaCatalogo(catalogo, opcoes);
    if (!preparado.ok) {
        // ECatalogoAviso is itself an EDatabaseError, so a caller that treats a pending journal
        // differently must catch it first, as Verifica does.
        if (preparado.diarioPendente)
            throw ECatalogoAviso(MensagemDiarioPendente(catalogo, lingua));
        throw EDatabaseError(preparado.erro);
    }
    return preparado.caminhoSQLite;
}

// Checks the file, opens it, then tries the shared statements for real. Every failure of a check
// or statement leaves as ECatalogoAviso, so callers need only one kind of message for the user.
void Tdm::Conecta() {
    const QString arquivo = ArquivoCatalogo();
    // An edition date is not demanded here: a catalogue without one may still be opened, but not
    // accepted as an update.
    const Verificado v = Verifica(arquivo, m_lingua, false);
    // Tested before the cause, which is empty in this case; the other way round, the pending
    // journal would pass as a good file.
    if (v.diarioPendente)
        throw ECatalogoAviso(MensagemDiarioPendente(arquivo, m_lingua));
    if (!v.causa.isEmpty())
        throw ECatalogoAviso(MensagemCatalogo(arquivo, v.causa, m_lingua));
    ADOConnection->DatabasePath = v.sqlite;
    try {
        ADOConnection->Open();
        // What the windows run first on a catalogue, so that a swap keeps its safety copy until
        // they have run.
        for (TuADOQuery* q : {Query, ItemConsQuery, ItemQuery}) {
            // Saved before the trial and put back after it, or the dataset would return no rows
            // for the rest of the run.
            const QString sql = q->SQLText(); // AbreVazio leaves its never-true condition in it
            q->AbreVazio();
            q->Close();
            q->SetSQL(sql);
        }
        TuADOQuery data;
        data.Connection = ADOConnection;
        // Executa reports failure by its result, so it is turned into an exception here to share
        // the handling of the statements above.
        if (!data.Executa(kComandoData))
            throw EDatabaseError(data.Excecao());
    } catch (const EDiarioPendente& e) {
        // The file named is the one the exception carries, not the catalogue path, because the
        // journal to copy lies beside that file.
        throw ECatalogoAviso(MensagemDiarioPendente(e.Arquivo(), m_lingua));
    } catch (const EDatabaseError& e) {
        // Closes before reporting, so that no dataset or connection stays on a rejected catalogue.
        Desconecta();
        throw ECatalogoAviso(
            MensagemCatalogo(arquivo, TextoCatalogo(ConsultasFalharam, m_lingua).arg(e.Message()), m_lingua));
    }
}

// Folds the two kinds of failure into one text. Conecta calls Verifica directly instead, because
// it answers a pending journal with longer advice.
QString Tdm::VerificaCatalogo(const QString& arquivo, const QString& lingua, bool edicao) {
    const Verificado v = Verifica(arquivo, lingua, edicao);
    return v.diarioPendente ? TextoCatalogo(DiarioPendente, lingua) : v.causa;
}

// A file is usable only when `causa` is empty and `diarioPendente` is false. A filled `sqlite`
// proves nothing by itself: it stays set when the later check finds a fault.
Tdm::Verificado Tdm::Verifica(const QString& arquivo, const QString& lingua, bool edicao) {
    Verificado v;
    const QFileInfo info(arquivo);
    const jet::FormatoArquivo formato = jet::DetectaFormato(arquivo);
    // Existence comes first, so that a wrong path is not reported as a wrong format. Among files
    // of unknown format, one of 0 bytes is called empty and one of 12 bytes of plain text is
    // called no catalogue.
    if (!info.isFile())
        v.causa = TextoCatalogo(NaoExiste, lingua);
    else if (formato == jet::FormatoArquivo::Desconhecido)
        v.causa = TextoCatalogo(info.size() == 0 ? Vazio : NaoECatalogo, lingua);
    if (!v.causa.isEmpty())
        return v;
    if (formato == jet::FormatoArquivo::Jet) {
        // The handler for ECatalogoAviso must stand before the general one; after it, a pending
        // journal would be reported as a failed import.
        try {
            v.sqlite = ArquivoSQLite(arquivo, lingua);
        } catch (const ECatalogoAviso&) {
            v.diarioPendente = true;
        } catch (const Exception& e) {
            v.causa = TextoCatalogo(NaoImporta, lingua).arg(e.Message());
        }
        // Both handlers leave `sqlite` empty, so this one test ends the check after either
        // failure.
        if (v.sqlite.isEmpty())
            return v;
    } else {
        // An SQLite catalogue is opened where it lies, with no cache.
        v.sqlite = arquivo;
        // An interrupted write is undone before the file is read, as the connection does.
        v.diarioPendente = !db::RecuperaDiario(arquivo);
        if (v.diarioPendente)
            return v;
    }
    // Read-only, so the check itself changes nothing in the file; any rollback has been done by
    // now. The handle goes on untested because Causa also takes a null one.
    const db::Sqlite banco(QFile::encodeName(v.sqlite).toStdString(), db::Sqlite::Modo::Leitura);
    sqlite3* db = banco.Handle();
    v.causa = verificacao::Causa(db, kColunas, ComandosPrincipais(), idioma::Posicao(lingua));
    if (v.causa.isEmpty() && edicao) {
        // An edition without its date would be offered again by every later update.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "select max(data) from atualizacao", -1, &st, nullptr);
        // max() over an empty table still gives one row, holding NULL, so it is the type test that
        // catches an edition with no dates. The other two tests cover a statement that cannot be
        // prepared or stepped.
        if (!st || sqlite3_step(st) != SQLITE_ROW || sqlite3_column_type(st, 0) == SQLITE_NULL)
            v.causa = TextoCatalogo(SemData, lingua);
        // Finalizing a null statement does nothing, so the failed prepare needs no branch of its
        // own.
        sqlite3_finalize(st);
    }
    return v;
}

QString Tdm::MensagemCatalogo(const QString& arquivo, const QString& causa, const QString& lingua) {
    // Both values go into one arg call, which fills the places in a single pass. With chained
    // calls, a file named "a%2.mdb" would have the cause written into its name.
    return TextoCatalogo(Inutilizavel, lingua).arg(QDir::toNativeSeparators(arquivo), causa);
}

// Again one arg call for all the values, since a path or a cause may contain a percent sign. The
// catalogue is shown with its path, the safety copy by name only.
QString Tdm::AvisoCopiaReposta(const QString& arquivo, const QString& causa, const QString& lingua) {
    return TextoCatalogo(CopiaReposta, lingua)
        .arg(QDir::toNativeSeparators(arquivo), causa,
             QFileInfo(TSubstituicao::CopiaSeguranca(QFileInfo(arquivo).path())).fileName());
}

void Tdm::MoveCacheVerificado(const QString& de, const QString& para) {
    // Only the first path that CaminhosCache lists is considered. Checking an SQLite catalogue
    // makes no cache, so finding none is normal and ends the call.
    const QString cache = jet::CaminhosCache(de, {}).front();
    if (!QFileInfo::exists(cache))
        return;
    if (para.isEmpty())
        QFile::remove(cache);
    else // over the cache of the file it replaces, in one step
        std::rename(QFile::encodeName(cache).constData(),
                    QFile::encodeName(jet::CaminhosCache(para, {}).front()).constData());
}

QString Tdm::MensagemDiarioPendente(const QString& arquivo, const QString& lingua) {
    // SQLite needs the journal to undo the write: it must travel with the file.
    static const idioma::TTexto texto{
        u"O catálogo \"%1\" ficou com uma gravação interrompida, que só pode ser desfeita numa pasta "
        u"em que se possa gravar. Copie o catálogo junto com o arquivo \"%2\" que está ao lado dele "
        u"para uma pasta sua e abra o catálogo de lá."_s,
        u"The catalogue \"%1\" was left with an interrupted write, which can only be undone in a folder "
        u"that can be written to. Copy the catalogue together with the file \"%2\" beside it to a "
        u"folder of your own and open the catalogue from there."_s,
        u"El catálogo \"%1\" quedó con una grabación interrumpida, que solo puede deshacerse en una "
        u"carpeta en la que se pueda grabar. Copie el catálogo junto con el archivo \"%2\" que está a "
        u"su lado a una carpeta suya y abra el catálogo desde allí."_s};
    // The journal is named without its folder because the text says it lies beside the catalogue,
    // whose full path is given.
    return texto.Em(idioma::Posicao(lingua))
        .arg(QDir::toNativeSeparators(arquivo), QFileInfo(db::ArquivoDiario(arquivo)).fileName());
}

// The datasets close before the connection they read from. CDS and ProximidadeCDS have no
// connection and are left as they are.
void Tdm::Desconecta() {
    for (TDataSet* ds : std::initializer_list<TDataSet*>{Query, ItemConsQuery, ItemQuery})
        ds->Close();
    ADOConnection->Close();
}

// Texts already built, such as the start notice, keep the language they were made in; later
// messages use the new one.
void Tdm::DefineLingua(const QString& lingua) {
    m_lingua = lingua;
}

namespace Traducao {

// Relies on the fields made in the constructor and needs no open catalogue. Query gets no handler
// here.
void AtribuiTraducoes(Tdm& dm) {
    dm.CDS->FieldByName(u"produto"_s)->OnGetText = CDSprodutoGetText;
    dm.CDS->FieldByName(u"tipo"_s)->OnGetText = CDStipoGetText;
    dm.CDS->FieldByName(u"eixo"_s)->OnGetText = CDSeixoGetText;
    dm.ItemQuery->FieldByName(u"PRODUTO"_s)->OnGetText = CDSprodutoGetText;
    dm.ItemQuery->FieldByName(u"TIPO"_s)->OnGetText = CDStipoGetText;
    // The ranking shows the dimension query's rows, so its texts too.
    for (TDataSet* dimensoes : std::initializer_list<TDataSet*>{dm.ItemConsQuery, dm.ProximidadeCDS}) {
        // These two use other handlers than CDS and ItemQuery for the same columns, so a change in
        // how a product or type is shown has to be made in both sets.
        dimensoes->FieldByName(u"PRODUTO"_s)->OnGetText = WideStringField3GetText;
        dimensoes->FieldByName(u"TIPO"_s)->OnGetText = WideStringField2GetText;
    }
}

} // namespace Traducao
