#pragma once
// The program's start: the data module connected to the catalogue, then the main window built.
// Whatever fails on the way shows the general error box and lets the program end cleanly.
#include <QString>
#include <functional>
#include <memory>

class TMainForm;
class Tdm;
struct uAmbiente;

// The general error box: the application title as caption, an error icon.
void MostraErro(const uAmbiente& ambiente, const QString& texto);

// Connects the data module; false after the error box when the catalogue cannot be opened. The
// box says so in Portuguese; the engine's own text goes only to the log and the developer box.
bool ConectaCatalogo(Tdm& modulo);

// Builds the main window with `cria`; null after the error box for any failure, the program's
// own errors, the standard library's (memory exhausted included) and anything else thrown.
std::unique_ptr<TMainForm> CriaPrincipal(const uAmbiente& ambiente,
                                         const std::function<std::unique_ptr<TMainForm>()>& cria);
