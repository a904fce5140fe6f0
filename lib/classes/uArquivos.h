#pragma once
// Folders and file copy. The folders derive from the program's file and the per-user folder
// that an instance is given, so that tests and tools point them at folders of their own; by
// default they come from the running program and XDG.
#include <QString>

class uArquivo {
public:
    // Empty texts stand for the running program's file and XDG's per-user folder.
    uArquivo() = default;
    explicit uArquivo(QString arquivoPrograma, QString pastaWindows = {});

    // The per-user settings folder ($XDG_CONFIG_HOME/Catalogo, by default ~/.config/Catalogo),
    // created when missing, with no separator at the end.
    QString PastaWindowsAtual() const;
    // The program folder: the catalogue, the settings kept beside the program, the import cache and
    // the update's files. The program's own folder, unless that one cannot be written or belongs to
    // an installed program: then the user's data folder ($XDG_DATA_HOME/Catalogo, by default
    // ~/.local/share/Catalogo), created when missing. Ends with "/"; case is kept.
    QString PastaPrograma() const;
    // The folder of the program's file, ending with "/".
    QString PastaExecutavel() const;
    // Where the shipped catalogue edition lies: the installed data folder (<prefix>/share/catalogo/
    // beside <prefix>/bin/) when there is one, otherwise the program's own folder.
    QString PastaDistribuicao() const;
    // True when the program folder is the user's data folder rather than the program's own.
    bool PastaDoUsuario() const;
    // A helper program shipped with the catalogue: beside the program, or where the install put
    // the helpers.
    QString Ferramenta(const QString& nome) const;
    // Full path of the program's file.
    QString ArquivoPrograma() const;

    // Copies every byte; false on any failure (a partial destination may remain).
    static bool CopiaArquivo(const QString& origem, const QString& destino);
    // The path ending with one separator: "/" when it holds a "/", otherwise "\".
    static QString IncluiBarra(const QString& caminho);

private:
    QString m_arquivoPrograma;
    QString m_pastaWindows;
};
