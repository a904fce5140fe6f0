#pragma once
// What the in-house library works in, for one program or one test: its folders and settings
// files. The program's entry owns it and hands it on (the data module keeps a copy, windows reach
// it through their data module or owner), so that several live side by side in one process.
#include "uArquivos.h"

struct uAmbiente {
    uArquivo Pastas;
};
