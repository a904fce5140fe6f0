// The catalogue check (tables, columns, quick_check, the main statements prepared) on the large
// catalogue: goal under 1 s. Beside it, for the choice of quick_check, what SQLite's
// integrity_check would cost on the same file (it also compares every index with its table).
#include "CatalogoGrande.h"
#include "Metas.h"
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

double Pragma(const QString& arquivo, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const double ms = metas::Ms([&] { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); });
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    metas::TMetas metas;
    const QString arquivo = CatalogoGrande::Arquivo();
    if (arquivo.isEmpty())
        return 1;
    if (const QString causa = Tdm::VerificaCatalogo(arquivo, {}); !causa.isEmpty()) {
        std::fprintf(stderr, "the large catalogue fails the check: %s\n", causa.toUtf8().constData());
        return 1;
    }
    // Not goals: what the check's page scan costs, and what the fuller scan would.
    for (const char* pragma : {"pragma quick_check", "pragma integrity_check"}) {
        std::vector<double> ms;
        ms.reserve(3);
        for (int i = 0; i < 3; ++i)
            ms.push_back(Pragma(arquivo, pragma));
        std::sort(ms.begin(), ms.end());
        std::printf("%s: median %.0f ms of 3\n", pragma, ms[1]);
    }
    metas.Valor("catalogue check of the large catalogue", 1000, "ms",
                [&] { return metas::Ms([&] { Tdm::VerificaCatalogo(arquivo, {}, true); }); });
    return metas.Roda(argc, argv);
}
