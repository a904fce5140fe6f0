#pragma once
// Folders and file copy. The running program and the per-user folder can be set, so that tests
// and tools point them at folders of their own; by default they come from the executable and XDG.
#include <QString>

class uArquivo {
public:
    // The per-user settings folder ($XDG_CONFIG_HOME/Catalogo, by default ~/.config/Catalogo),
    // created when missing, with no separator at the end.
    static QString PastaWindowsAtual();
    // The running program's folder, ending with "/". Case is kept: the file system tells case apart.
    static QString PastaPrograma();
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
