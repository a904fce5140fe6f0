#pragma once
// Folders and file copy. The running program and the per-user folder can be set, so that tests
// and tools point them at folders of their own; by default they come from the executable and XDG.
#include <QString>

class uArquivo {
public:
    // The per-user settings folder ($XDG_CONFIG_HOME/Catalogo, by default ~/.config/Catalogo),
    // created when missing, with no separator at the end.
    static QString PastaWindowsAtual();
    // The program folder: the catalogue, the settings kept beside the program, the import cache and
    // the update's files. The running program's own folder, unless that one cannot be written or
    // belongs to an installed program: then the user's data folder ($XDG_DATA_HOME/Catalogo, by
    // default ~/.local/share/Catalogo), created when missing. Ends with "/"; case is kept.
    static QString PastaPrograma();
    // The folder of the running program's file, ending with "/".
    static QString PastaExecutavel();
    // Where the shipped catalogue edition lies: the installed data folder (<prefix>/share/catalogo/
    // beside <prefix>/bin/) when there is one, otherwise the running program's own folder.
    static QString PastaDistribuicao();
    // True when the program folder is the user's data folder rather than the program's own.
    static bool PastaDoUsuario();
    // A helper program shipped with the catalogue: beside the running program, or where the
    // install put the helpers.
    static QString Ferramenta(const QString& nome);
    // Full path of the running program's file.
    static QString ArquivoPrograma();
    // Copies every byte; false on any failure (a partial destination may remain).
    static bool CopiaArquivo(const QString& origem, const QString& destino);
    // The path ending with one separator: "/" when it holds a "/", otherwise "\".
    static QString IncluiBarra(const QString& caminho);

    // An empty text goes back to the default.
    static void DefineArquivoPrograma(const QString& caminho);
    static void DefinePastaWindows(const QString& pasta);
};
