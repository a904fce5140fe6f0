// The baseline of the Jet import: one process that reads every row of every user table of a
// Jet file through libmdb, as its own export tools do, and writes nothing. Run alone, it reads
// each shared Jet test file in turn.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
// After the C++ headers: glib, inside it, pulls in <type_traits> from within extern "C".
#include <mdbtools.h>

namespace {

// False when the file cannot be read as a Jet file.
bool Le(const char* arquivo) {
    MdbHandle* mdb = mdb_open(arquivo, MDB_NOFLAGS);
    if (!mdb)
        return false;
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        mdb_close(mdb);
        return false;
    }
    unsigned long linhas = 0, bytes = 0;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entrada = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entrada->object_type != MDB_TABLE || mdb_is_system_table(entrada))
            continue;
        MdbTableDef* tabela = mdb_read_table(entrada);
        if (!tabela)
            continue;
        mdb_read_columns(tabela);
        mdb_rewind_table(tabela);
        std::vector<std::vector<char>> valores(tabela->num_cols, std::vector<char>(MDB_BIND_SIZE));
        std::vector<int> tamanhos(tabela->num_cols);
        for (unsigned c = 0; c < tabela->num_cols; ++c)
            mdb_bind_column(tabela, int(c) + 1, valores[c].data(), &tamanhos[c]);
        while (mdb_fetch_row(tabela)) {
            ++linhas;
            for (int t : tamanhos)
                bytes += unsigned(t);
        }
        mdb_free_tabledef(tabela);
    }
    mdb_close(mdb);
    std::printf("%s: %lu rows, %lu bytes\n", arquivo, linhas, bytes);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [FILE.mdb]\n", argv[0]);
        return 2;
    }
    if (argc == 2)
        return Le(argv[1]) ? 0 : 1;
    std::error_code erro;
    std::vector<std::string> arquivos;
    for (const auto& e : std::filesystem::directory_iterator(CATALOGO_JET_TESTDATA, erro))
        if (e.is_regular_file())
            arquivos.push_back(e.path().string());
    if (erro) {
        std::fprintf(stderr, "%s: %s\n", CATALOGO_JET_TESTDATA, erro.message().c_str());
        return 1;
    }
    std::sort(arquivos.begin(), arquivos.end());
    bool ok = true;
    for (const std::string& a : arquivos)
        ok = Le(a.c_str()) && ok;
    return ok ? 0 : 1;
}
