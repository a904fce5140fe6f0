#pragma once
// The data module: the one connection to the catalogue and the datasets several windows share.
#include "uADOQuery.h"
#include "uAmbiente.h"
#include "uClientDataSet.h"
#include <QObject>

// A catalogue that cannot be opened, with a text written for the user (what to do about it), as
// opposed to an engine's error text.
class ECatalogoAviso : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

namespace verificacao {
struct TTabela;
}

class Tdm : public QObject {
    Q_OBJECT
    // Read by the display handlers of its datasets' fields, so two modules each show their own.
    Q_PROPERTY(QString Lingua READ Lingua)
public:
    // The surroundings default to the running program's; tests pass their own.
    explicit Tdm(uAmbiente ambiente = {}, QObject* parent = nullptr);
    ~Tdm() override;

    TADOConnection* ADOConnection = nullptr;
    TuADOQuery* Query = nullptr;
    TuClientDataSet* CDS = nullptr;
    TuADOQuery* ItemConsQuery = nullptr;
    TuADOQuery* ItemQuery = nullptr;
    // The dimension search ranked by the closest measure: ItemConsQuery's columns and the
    // deviations, in rank order.
    TuClientDataSet* ProximidadeCDS = nullptr;

    // Sets the paths, ends a swap that a crash interrupted, and connects; raises ECatalogoAviso
    // with the text for the user when the catalogue fails the check.
    void DataModuleCreate();
    void DefineLingua(const QString& lingua);
    QString Lingua() const { return m_lingua; }
    // What this module and the windows on it work in: folders, settings files.
    uAmbiente& Ambiente() { return m_ambiente; }
    const uAmbiente& Ambiente() const { return m_ambiente; }
    // The folders of Ambiente, set by DataModuleCreate: the program folder (ending with "/") and
    // the per-user settings folder.
    QString PastaSistema() const { return m_pastaSistema; }
    QString PastaWindows() const { return m_pastaWindows; }
    // Where the update saves its archive: beside the catalogue it replaces.
    QString ArquivoZip() const;

    // Where the catalogue file is, and the SQLite file actually opened (a cache for a Jet file).
    // The file is the one in the program folder unless another was given for this run.
    QString ArquivoCatalogo() const;
    void DefineArquivoCatalogo(const QString& arquivo);
    bool CatalogoAvulso() const { return !m_arquivoCatalogo.isEmpty(); }
    QString BancoAberto() const { return ADOConnection->DatabasePath; }
    // Opens the catalogue that passes the check and runs the shared datasets' statements once;
    // raises ECatalogoAviso naming the file and the cause.
    void Conecta();
    void Desconecta();
    // The check of a catalogue wherever one is opened or accepted: empty when `arquivo` opens the
    // way Conecta opens it (SQLite, or the Jet import and its cache) and passes the check of
    // Verificacao.h against ColunasCatalogo and ComandosPrincipais; else the cause in `lingua`.
    // An `edicao` (a new file for the update) must also carry its date.
    static QString VerificaCatalogo(const QString& arquivo, const QString& lingua, bool edicao = false);
    // "The catalogue FILE cannot be used: CAUSE." in `lingua`.
    static QString MensagemCatalogo(const QString& arquivo, const QString& causa, const QString& lingua);
    // After a start that put the safety copy back, what it tells the user; empty otherwise.
    QString AvisoInicio() const { return m_avisoInicio; }
    // The import cache that checking `de` made now serves `para`; an empty `para` removes it.
    static void MoveCacheVerificado(const QString& de, const QString& para);

    // A catalogue that holds an interrupted write it cannot roll back where it lies: what to do,
    // in the given interface language.
    static QString MensagemDiarioPendente(const QString& arquivo, const QString& lingua);

    // The SQLite file behind a catalogue file: itself, or the cache of a Jet file. Raises
    // EDatabaseError with the text for the user, in `lingua`, when it cannot be opened.
    static QString ArquivoSQLite(const QString& catalogo, const QString& lingua = {});

    // Every table and column that the program's statements read, and the statements of the shared
    // datasets, which the check prepares.
    static const QList<verificacao::TTabela>& ColunasCatalogo();
    static QStringList TabelasCatalogo();
    static QStringList ComandosPrincipais();
    static QStringList IndicesCatalogo(); // built on the cache of an imported Jet catalogue

signals:
    // The connection is open again after a catalogue swap; `substituido` when the file is new.
    void CatalogoReaberto(bool substituido);

private:
    struct Verificado {
        QString causa;
        QString sqlite; // the file to open
        bool diarioPendente = false;
    };
    static Verificado Verifica(const QString& arquivo, const QString& lingua, bool edicao);
    static QString AvisoCopiaReposta(const QString& arquivo, const QString& causa, const QString& lingua);
    void CriaCampos();
    uAmbiente m_ambiente;
    QString m_avisoInicio;
    QString m_pastaSistema;
    QString m_pastaWindows;
    QString m_arquivoCatalogo;
    QString m_lingua;
};

namespace Traducao {
// Attaches the display handlers of the stored values to the product, type and axle fields of
// CDS, ItemQuery, ItemConsQuery and ProximidadeCDS; the main window calls it once after creating
// the data module.
void AtribuiTraducoes(Tdm& dm);
} // namespace Traducao
