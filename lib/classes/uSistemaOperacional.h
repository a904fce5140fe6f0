#pragma once
// Operating-system services: clipboard, opening documents, and the settings files.
#include <QString>

class uArquivo;

class uSO {
public:
    // Puts the text on the clipboard (needs a running QGuiApplication).
    static void Copia(const QString& texto);
    // Opens a document or address with the desktop's default action. An executable file is
    // started directly with the parameters, in the working folder. Reports nothing.
    static void AbreDocumento(const QString& documento, const QString& parametros = {},
                              const QString& pasta = {});

    // Settings files by location code, in the folders of `pastas`: 0 program folder, 1 "Vormel.ini"
    // in the program folder, 2 the per-user folder (readable by its owner only). Each call opens
    // and closes the file. A write the system refuses raises Exception("Unable to write to <path>").
    static void GravaIni(const uArquivo& pastas, int local, const QString& secao, const QString& chave,
                         const QString& valor);
    static QString LeIni(const uArquivo& pastas, int local, const QString& secao, const QString& chave,
                         const QString& padrao);
    // The file a location code names, the one GravaIni writes.
    static QString ArquivoIni(const uArquivo& pastas, int local);
    // The files LeIni reads, the first that holds the key answering. For location 0 of an
    // installed program (PastaDoUsuario) the XDG order: the user's file (location 2),
    // the program folder's, the system-wide file in each of $XDG_CONFIG_DIRS (by default
    // /etc/xdg) under "Catalogo/", then the file beside the executable. Otherwise ArquivoIni alone.
    static QStringList ArquivosLeitura(const uArquivo& pastas, int local);
    // The program's file name in upper case with ".EXE" replaced by (or, without it, followed by) ".ini".
    static QString NomeIni(const uArquivo& pastas);
};
