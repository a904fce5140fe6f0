#pragma once
// The command line's reports and searches: the main window's search (or a listing's filter row)
// filled from the options, then the report window's own definition generated and exported as
// its export writes it, or the result grid's rows printed; no window is shown. Errors are one
// line on standard error; the answer is the exit status (Pedido.h).
#include "Pedido.h"
#include <cstdio>

class Tdm;

// `modulo` is connected; `erros` takes the error and progress lines, `saida` the search's rows.
// `progresso`: a report of more than 20 pages writes its progress on `erros`, one line rewritten.
int ExecutaPedido(Tdm& modulo, const linhacomando::TPedido& pedido, std::FILE* saida = stdout,
                  std::FILE* erros = stderr, bool progresso = false);
