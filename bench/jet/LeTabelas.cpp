// The baseline of the Jet import: one process that reads every row of every user table of a
// Jet file through libmdb, as its own export tools do, and writes nothing.
#include <cstdio>
#include <vector>
// After the C++ headers: glib, inside it, pulls in <type_traits> from within extern "C".
#include <mdbtools.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.mdb\n", argv[0]);
        return 2;
    }
    MdbHandle* mdb = mdb_open(argv[1], MDB_NOFLAGS);
    if (!mdb || !mdb_read_catalog(mdb, MDB_TABLE))
        return 1;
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
    std::printf("%lu rows, %lu bytes\n", linhas, bytes);
    return 0;
}
