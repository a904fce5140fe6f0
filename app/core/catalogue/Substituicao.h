#pragma once
// The swap of the catalogue file for the one in the downloaded archive, done so that no step can
// lose the catalogue: the archive's ".mdb" entries are extracted to temporary files, the new
// catalogue is checked the way the program opens it, and only then does it take the old one's
// name, by rename. "catalogoback.mdb" (the old file) lives until the data module has opened the
// new one; a crash at any point leaves the old or the new catalogue whole, and Recupera, at the
// next start, puts the old one back when "catalogo.mdb" is missing or fails the check.
#include <QString>
#include <functional>

class TSubstituicao {
public:
    // The points of the swap, in order; a test stops the process at each of them.
    enum class Etapa { Extraido, Verificado, Desconectado, CopiaSeguranca, Trocado, Reconectado, Limpo };

    struct Opcoes {
        QString pasta;      // program folder, with the catalogue, "catalogoback.mdb" and the archive
        QString arquivoZip; // the downloaded archive
        // A new catalogue already written in `pasta` under a temporary name (Temporario), such as
        // an edition built from a delta: it stands for the archive's entries and goes through the
        // same check and swap; it is removed unless it becomes the catalogue.
        QString novo;
        QString lingua;                       // of the messages
        qint64 limiteBytes = qint64(4) << 30; // bytes the extraction may write in all
        // Empty when the file is a usable catalogue, else the cause, in `lingua`.
        std::function<QString(const QString& arquivo)> verifica;
        // Moves what checking `de` left beside it (an import cache) to serve `para`; an empty
        // `para` removes it.
        std::function<void(const QString& de, const QString& para)> moveVerificado;
        std::function<void()> desconecta;
        // Opens the catalogue and runs its first queries; raises on failure.
        std::function<void()> conecta;
        // After a successful swap, with the connection on the new catalogue and the old one still
        // at `antigo`, which is removed right after.
        std::function<void(const QString& antigo)> antesDeApagarAntigo;
        std::function<void(Etapa)> aoPassar;
    };

    enum class Causa { Nenhuma, SemEspaco, ArquivoDanificado, EdicaoInutil, Outra };

    struct Resultado {
        bool ok = false;
        QString erro;           // for the log and the tests
        bool conectado = false; // the connection is open again (old or new catalogue)
        bool iniciada = false;  // the connection was closed for the swap: the folder was touched
        Causa causa = Causa::Nenhuma;
        QString mensagem; // for the user, in the options' language, after a failure
    };

    static Resultado Executa(const Opcoes& opcoes);

    // At start-up: ends what a killed swap left behind and opens the catalogue with `conecta`.
    // When a safety copy is there and the catalogue fails `verifica` or `conecta`, the copy is
    // put back and opened instead, and the cause is answered (empty when nothing was put back).
    // Raises what `conecta` raises for the catalogue that stays.
    static QString Recupera(const QString& pasta, const std::function<QString(const QString&)>& verifica,
                            const std::function<void()>& conecta);

    static QString Catalogo(const QString& pasta);
    static QString CopiaSeguranca(const QString& pasta);
    // A downloaded delta, kept beside the catalogue until it is applied.
    static QString Delta(const QString& pasta);
    // The pattern of a temporary name for a new catalogue in `pasta`, for QTemporaryFile; a file
    // so named is removed by Recupera.
    static QString Temporario(const QString& pasta);
};
