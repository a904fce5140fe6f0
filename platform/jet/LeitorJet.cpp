#include "LeitorJet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mdbtools.h>

namespace jet {

namespace {

constexpr uint32_t LvalNaLinha = 0x80000000;   // value stored in the row itself
constexpr uint32_t LvalUmaPagina = 0x40000000; // value in one row of a long-value page
constexpr uint32_t LvalTamanho = 0x3fffffff;

TipoColuna TipoDe(int tipoJet) {
    switch (tipoJet) {
    case MDB_BOOL:
        return TipoColuna::SimNao;
    case MDB_BYTE:
    case MDB_INT:
        return TipoColuna::Inteiro16;
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return TipoColuna::Inteiro32;
    case MDB_MONEY:
        return TipoColuna::Moeda;
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return TipoColuna::Real;
    case MDB_DATETIME:
        return TipoColuna::DataHora;
    case MDB_TEXT:
    case MDB_REPID:
        return TipoColuna::Texto;
    case MDB_MEMO:
        return TipoColuna::Memo;
    default: // OLE object, binary, and anything newer: the bytes as they are
        return TipoColuna::Blob;
    }
}

// Bytes a fixed-size value needs in the row; 0 for variable-size values.
int LarguraFixa(int tipoJet) {
    switch (tipoJet) {
    case MDB_BYTE:
        return 1;
    case MDB_INT:
        return 2;
    case MDB_LONGINT:
    case MDB_COMPLEX:
    case MDB_FLOAT:
        return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return 8;
    case MDB_REPID:
        return 16;
    case MDB_NUMERIC:
        return 17;
    default:
        return 0;
    }
}

// Text libmdb allocated with g_malloc, copied into `saida`.
void CopiaTextoGlib(char* s, std::string& saida) {
    saida.assign(s ? s : "");
    g_free(s);
}

// Proleptic Gregorian date of a day counted from 1970-01-01 (H. Hinnant's civil_from_days).
void DataCivil(int64_t dias, int& ano, int& mes, int& dia) {
    dias += 719468;
    const int64_t era = (dias >= 0 ? dias : dias - 146096) / 146097;
    const int64_t doe = dias - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    dia = int(doy - (153 * mp + 2) / 5 + 1);
    mes = int(mp < 10 ? mp + 3 : mp - 9);
    ano = int(yoe + era * 400 + (mes <= 2));
}

// libmdb takes its output encoding from the environment; this reader hands out UTF-8.
void FixaSaidaUtf8() {
    if (std::getenv("MDBICONV"))
        unsetenv("MDBICONV");
}

// The columns of a table read by libmdb; empty when its definition is damaged.
std::optional<Tabela> Descreve(MdbHandle* mdb, MdbTableDef* def, const std::string& nome) {
    if (!def->usage_map || !mdb_read_columns(def) || def->columns->len != def->num_cols)
        return std::nullopt;
    Tabela t;
    t.nome = nome;
    t.linhasDeclaradas = def->num_rows;
    for (unsigned c = 0; c < def->num_cols; ++c) {
        const auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, c));
        Coluna coluna;
        coluna.nome = col->name;
        coluna.tipoJet = col->col_type;
        coluna.tipo = TipoDe(col->col_type);
        if (col->col_type == MDB_TEXT)
            coluna.tamanho = IS_JET3(mdb) ? col->col_size : col->col_size / 2;
        else if (col->col_type == MDB_REPID)
            coluna.tamanho = 38;
        t.colunas.push_back(coluna);
    }
    return t;
}

} // namespace

std::string Coluna::TipoDeclarado() const {
    switch (tipo) {
    case TipoColuna::Texto:
        return "VARCHAR(" + std::to_string(tamanho) + ") COLLATE NOCASE";
    case TipoColuna::Memo:
        return "LONGTEXT COLLATE NOCASE";
    case TipoColuna::Inteiro16:
        return "SMALLINT";
    case TipoColuna::Inteiro32:
        return "INTEGER";
    case TipoColuna::Moeda:
        return "CURRENCY";
    case TipoColuna::Real:
        return "DOUBLE";
    case TipoColuna::DataHora:
        return "DATETIME";
    case TipoColuna::SimNao:
        return "BOOLEAN";
    case TipoColuna::Blob:
        break;
    }
    return "BLOB";
}

std::optional<std::string> DataJetParaTexto(double dias) {
    // 0100-01-01 is day -657434; 9999-12-31 is day 2958465.
    if (!std::isfinite(dias) || dias <= -657435.0 || dias >= 2958466.0)
        return std::nullopt;
    const double inteiro = std::trunc(dias);
    int64_t segundos = std::llround(std::fabs(dias - inteiro) * 86400.0);
    int64_t dia = int64_t(inteiro) - 25569; // 1899-12-30 is 25569 days before 1970-01-01
    if (segundos >= 86400) {
        ++dia;
        segundos -= 86400;
    }
    int a = 0, m = 0, d = 0;
    DataCivil(dia, a, m, d);
    if (a > 9999)
        return std::nullopt;
    char texto[32];
    const int n = std::snprintf(texto, sizeof texto, "%04d-%02d-%02d %02d:%02d:%02d", a, m, d,
                                int(segundos / 3600), int(segundos / 60 % 60), int(segundos % 60));
    return std::string(texto, size_t(n));
}

struct LeitorJet::Estado {
    MdbHandle* mdb = nullptr;
    int64_t tamanhoArquivo = 0;     // no long value can be larger than the file
    std::vector<MdbTableDef*> defs; // the user tables, in the order of Tabelas()
    MdbTableDef* objetos = nullptr; // the table of objects
    std::vector<std::unique_ptr<MdbCatalogEntry>> entradas;
    std::string longo; // raw bytes of a memo before conversion
    std::vector<std::string> celulas;
    std::vector<Valor> valores;
    std::vector<MdbField> campos;

    // Hands each row to `linha`; the columns `usadas` leaves out (all are used when it is empty)
    // come null and unread.
    bool Percorre(MdbTableDef* def, const Tabela& tabela, const Linha& linha, std::string* erro,
                  const std::vector<bool>& usadas = {});

    ~Estado() {
        for (MdbTableDef* t : defs)
            mdb_free_tabledef(t);
        if (objetos)
            mdb_free_tabledef(objetos);
        if (mdb)
            mdb_close(mdb);
    }

    // Jet's UCS-2 (compressed or not) or Jet 3's code page, to UTF-8.
    void Converte(const char* origem, size_t n, std::string& saida) {
        saida.resize(3 * n + 8);
        const int len = mdb_unicode2ascii(mdb, origem, n, saida.data(), saida.size());
        saida.resize(size_t(std::max(len, 0)));
    }

    // Row `pgLinha & 0xff` of page `pgLinha >> 8`, read into the alternate buffer, as
    // mdb_find_pg_row finds it, but with a row that lies outside its page refused: a damaged
    // offset would have the value copied from beyond the buffer.
    bool LinhaLonga(int pgLinha, const char*& pagina, int& deslocamento, size_t& len) {
        if (mdb_read_alt_pg(mdb, unsigned(pgLinha) >> 8) != mdb->fmt->pg_size)
            return false;
        mdb_swap_pgbuf(mdb);
        const int rc = mdb_find_row(mdb, pgLinha & 0xff, &deslocamento, &len);
        mdb_swap_pgbuf(mdb);
        pagina = reinterpret_cast<const char*>(mdb->alt_pg_buf);
        return rc == 0;
    }

    // A memo or OLE value: a 12-byte head in the row (length with flags, then page and row of the
    // data), the data inline, in one long-value row, or in a chain of them.
    bool LeLongo(int inicio, int tamanho, std::string& saida) {
        saida.clear();
        if (tamanho < MDB_MEMO_OVERHEAD)
            return false;
        const uint32_t cabeca = uint32_t(mdb_get_int32(mdb->pg_buf, inicio));
        const int64_t total = cabeca & LvalTamanho;
        if (total > tamanhoArquivo)
            return false;
        if (cabeca & LvalNaLinha) {
            saida.assign(reinterpret_cast<const char*>(mdb->pg_buf) + inicio + MDB_MEMO_OVERHEAD,
                         size_t(tamanho - MDB_MEMO_OVERHEAD));
            return int64_t(saida.size()) == total;
        }
        int pgLinha = int(mdb_get_int32(mdb->pg_buf, inicio + 4));
        const char* pagina = nullptr;
        int deslocamento = 0;
        size_t len = 0;
        if (cabeca & LvalUmaPagina) {
            if (!LinhaLonga(pgLinha, pagina, deslocamento, len) || int64_t(len) < total)
                return false;
            saida.assign(pagina + deslocamento, size_t(total));
            return true;
        }
        if (cabeca & ~LvalTamanho)
            return false;
        // Each link fills most of a page, so a chain never has more links than the file has pages:
        // this ends chains that loop back on themselves.
        for (int64_t elos = tamanhoArquivo / mdb->fmt->pg_size; pgLinha != 0; --elos) {
            if (elos <= 0 || !LinhaLonga(pgLinha, pagina, deslocamento, len) || len <= 4)
                return false;
            const char* p = pagina + deslocamento;
            if (int64_t(saida.size() + len - 4) > total)
                return false;
            saida.append(p + 4, len - 4);
            pgLinha = int(mdb_get_int32(const_cast<char*>(p), 0));
        }
        return int64_t(saida.size()) == total;
    }
};

LeitorJet::LeitorJet(std::unique_ptr<Estado> estado)
    : d(std::move(estado)) {}

LeitorJet::~LeitorJet() = default;

std::unique_ptr<LeitorJet> LeitorJet::Abre(const std::string& caminho, std::string* erro) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(caminho, ec)) {
        *erro = "arquivo não encontrado";
        return nullptr;
    }
    const auto tamanho = std::filesystem::file_size(caminho, ec);
    if (ec || tamanho == 0) {
        *erro = ec ? "arquivo ilegível" : "arquivo vazio";
        return nullptr;
    }
    FixaSaidaUtf8();
    auto estado = std::make_unique<Estado>();
    estado->tamanhoArquivo = int64_t(tamanho);
    estado->mdb = mdb_open(caminho.c_str(), MDB_NOFLAGS);
    std::unique_ptr<LeitorJet> leitor(new LeitorJet(std::move(estado)));
    return leitor->Carrega(erro) ? std::move(leitor) : nullptr;
}

std::unique_ptr<LeitorJet> LeitorJet::AbreMemoria(std::vector<char>& dados, std::string* erro) {
    FixaSaidaUtf8();
    auto estado = std::make_unique<Estado>();
    estado->tamanhoArquivo = int64_t(dados.size());
    if (!dados.empty())
        estado->mdb = mdb_open_buffer(dados.data(), dados.size(), MDB_NOFLAGS);
    std::unique_ptr<LeitorJet> leitor(new LeitorJet(std::move(estado)));
    return leitor->Carrega(erro) ? std::move(leitor) : nullptr;
}

bool LeitorJet::Carrega(std::string* erro) {
    MdbHandle* mdb = d->mdb;
    if (!mdb) {
        *erro = "não é um banco de dados Jet/Access";
        return false;
    }
    if (d->tamanhoArquivo % mdb->fmt->pg_size != 0) {
        *erro = "arquivo truncado (o tamanho não é múltiplo da página)";
        return false;
    }
    // The table of objects (page 2) is read here rather than by mdb_read_catalog: that one also
    // decodes every object's properties, which on damaged files allocates or loops without end,
    // and it skips rows it cannot reach instead of saying so.
    auto* objetos = d->entradas.emplace_back(std::make_unique<MdbCatalogEntry>()).get();
    objetos->mdb = mdb;
    objetos->object_type = MDB_TABLE;
    objetos->table_pg = 2;
    std::snprintf(objetos->object_name, sizeof objetos->object_name, "MSysObjects");
    d->objetos = mdb_read_table(objetos);
    const auto tabelaObjetos = d->objetos ? Descreve(mdb, d->objetos, objetos->object_name) : std::nullopt;
    if (!tabelaObjetos) {
        *erro = "tabela de objetos ilegível (arquivo danificado)";
        return false;
    }
    const auto coluna = [&](const char* nome) {
        for (size_t c = 0; c < tabelaObjetos->colunas.size(); ++c)
            if (tabelaObjetos->colunas[c].nome == nome)
                return c;
        return tabelaObjetos->colunas.size();
    };
    const size_t cId = coluna("Id"), cNome = coluna("Name"), cTipo = coluna("Type"), cFlags = coluna("Flags");
    if (std::max({cId, cNome, cTipo, cFlags}) >= tabelaObjetos->colunas.size()) {
        *erro = "tabela de objetos ilegível (arquivo danificado)";
        return false;
    }
    // Only these four: the objects' properties are long values that would cost a page read each.
    std::vector<bool> usadas(tabelaObjetos->colunas.size(), false);
    for (size_t c : {cId, cNome, cTipo, cFlags})
        usadas[c] = true;
    std::vector<MdbCatalogEntry*> tabelas;
    const bool lidos = d->Percorre(
        d->objetos, *tabelaObjetos,
        [&](std::span<const Valor> v) {
            // As libmdb reads them: the type in the low 7 bits, the first page in the low 24 bits of
            // the id; system and hidden objects carry flags 0x80000000 or 0x2.
            if ((v[cTipo].inteiro & 0x7f) != MDB_TABLE || (v[cFlags].inteiro & 0x80000002) ||
                v[cNome].classe != Valor::Texto)
                return true;
            auto* e = d->entradas.emplace_back(std::make_unique<MdbCatalogEntry>()).get();
            e->mdb = mdb;
            e->object_type = MDB_TABLE;
            e->table_pg = (unsigned long)(v[cId].inteiro & 0x00ffffff);
            e->flags = int(v[cFlags].inteiro);
            std::snprintf(e->object_name, sizeof e->object_name, "%.*s", int(v[cNome].bytes.size()),
                          v[cNome].bytes.data());
            tabelas.push_back(e);
            return true;
        },
        erro, usadas);
    if (!lidos)
        return false;
    for (MdbCatalogEntry* entrada : tabelas) {
        const std::string nome = entrada->object_name;
        MdbTableDef* def = mdb_read_table(entrada);
        if (def)
            d->defs.push_back(def);
        auto t = def ? Descreve(mdb, def, nome) : std::nullopt;
        if (!t) {
            *erro = "definição da tabela \"" + nome + "\" ilegível (arquivo danificado)";
            return false;
        }
        m_tabelas.push_back(std::move(*t));
    }
    return true;
}

std::string LeitorJet::Versao() const {
    switch (d->mdb->f->jet_version) {
    case MDB_VER_JET3:
        return "Jet 3";
    case MDB_VER_JET4:
        return "Jet 4";
    default:
        return "ACE";
    }
}

bool LeitorJet::LeLinhas(size_t indice, const Linha& linha, std::string* erro) {
    return d->Percorre(d->defs.at(indice), m_tabelas.at(indice), linha, erro);
}

bool LeitorJet::Estado::Percorre(MdbTableDef* def, const Tabela& tabela, const Linha& linha,
                                 std::string* erro, const std::vector<bool>& usadas) {
    const int nCols = int(def->num_cols);
    const int tamPagina = int(mdb->fmt->pg_size);
    campos.assign(size_t(nCols), MdbField{});
    valores.assign(size_t(nCols), Valor{});
    celulas.resize(size_t(nCols));

    auto danificado = [&](int coluna) {
        *erro =
            "tabela \"" + tabela.nome +
            (coluna < 0 ? std::string("\": linha ilegível")
                        : "\", coluna \"" + tabela.colunas.at(size_t(coluna)).nome + "\": valor ilegível") +
            " (arquivo danificado)";
        return false;
    };

    int64_t lidas = 0;
    mdb_rewind_table(def);
    def->cur_pg_num = 1;
    for (bool pagina = mdb_read_next_dpg(def) != 0; pagina; pagina = mdb_read_next_dpg(def) != 0) {
        const int nLinhas = mdb_get_int16(mdb->pg_buf, mdb->fmt->row_count_offset);
        for (int r = 0; r < nLinhas; ++r) {
            int inicio = 0;
            size_t tamanho = 0;
            if (mdb_find_row(mdb, r, &inicio, &tamanho) != 0 || tamanho == 0)
                continue; // as libmdb does: no row in this slot
            if (inicio & 0x4000)
                continue; // deleted
            inicio &= 0x1fff;
            if (mdb_crack_row(def, inicio, tamanho, campos.data()) < 0)
                return danificado(-1);
            for (int i = 0; i < nCols; ++i) {
                const MdbField& f = campos[size_t(i)];
                if (f.colnum < 0 || f.colnum >= nCols)
                    return danificado(-1);
                const auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, f.colnum));
                Valor& v = valores[size_t(f.colnum)];
                std::string& cel = celulas[size_t(f.colnum)];
                v = Valor{};
                if (!usadas.empty() && !usadas[size_t(f.colnum)])
                    continue;
                if (col->col_type == MDB_BOOL) { // kept in the null mask: a clear bit is "no"
                    v.classe = Valor::Inteiro;
                    v.inteiro = f.is_null ? 0 : 1;
                    continue;
                }
                if (f.is_null)
                    continue;
                if (f.start < 0 || f.siz < 0 || f.start + f.siz > tamPagina ||
                    f.siz < LarguraFixa(col->col_type))
                    return danificado(f.colnum);
                unsigned char* buf = mdb->pg_buf;
                const char* bytes = reinterpret_cast<const char*>(buf) + f.start;
                switch (col->col_type) {
                case MDB_BYTE:
                    v.classe = Valor::Inteiro;
                    v.inteiro = mdb_get_byte(buf, f.start);
                    break;
                case MDB_INT:
                    v.classe = Valor::Inteiro;
                    v.inteiro = int16_t(mdb_get_int16(buf, f.start));
                    break;
                case MDB_LONGINT:
                case MDB_COMPLEX:
                    v.classe = Valor::Inteiro;
                    v.inteiro = int32_t(mdb_get_int32(buf, f.start));
                    break;
                case MDB_FLOAT: {
                    // The shortest decimal that reads back as the same single, as Jet shows it.
                    char tmp[32];
                    const auto fim = std::to_chars(tmp, tmp + sizeof tmp, mdb_get_single(buf, f.start)).ptr;
                    v.classe = Valor::Real;
                    std::from_chars(tmp, fim, v.real);
                    break;
                }
                case MDB_DOUBLE:
                    v.classe = Valor::Real;
                    v.real = mdb_get_double(buf, f.start);
                    break;
                case MDB_NUMERIC: {
                    CopiaTextoGlib(mdb_numeric_to_string(mdb, f.start, col->col_scale, col->col_prec), cel);
                    v.classe = Valor::Real;
                    if (std::from_chars(cel.data(), cel.data() + cel.size(), v.real).ec != std::errc())
                        return danificado(f.colnum);
                    break;
                }
                case MDB_MONEY:
                    CopiaTextoGlib(mdb_money_to_string(mdb, f.start), cel);
                    v.classe = Valor::Texto;
                    break;
                case MDB_DATETIME: {
                    const auto texto = DataJetParaTexto(mdb_get_double(buf, f.start));
                    if (!texto)
                        return danificado(f.colnum);
                    cel = *texto;
                    v.classe = Valor::Texto;
                    break;
                }
                case MDB_TEXT:
                    Converte(bytes, size_t(f.siz), cel);
                    v.classe = Valor::Texto;
                    break;
                case MDB_REPID:
                    CopiaTextoGlib(mdb_uuid_to_string(buf, f.start), cel);
                    v.classe = Valor::Texto;
                    break;
                case MDB_MEMO:
                    if (!LeLongo(f.start, f.siz, longo))
                        return danificado(f.colnum);
                    Converte(longo.data(), longo.size(), cel);
                    v.classe = Valor::Texto;
                    break;
                case MDB_OLE:
                    if (!LeLongo(f.start, f.siz, cel))
                        return danificado(f.colnum);
                    v.classe = Valor::Blob;
                    break;
                default:
                    cel.assign(bytes, size_t(f.siz));
                    v.classe = Valor::Blob;
                    break;
                }
                if (v.classe == Valor::Texto || v.classe == Valor::Blob)
                    v.bytes = cel;
            }
            ++lidas;
            if (!linha(valores))
                return false;
        }
    }
    if (lidas != tabela.linhasDeclaradas) {
        *erro = "tabela \"" + tabela.nome + "\": " + std::to_string(lidas) + " de " +
                std::to_string(tabela.linhasDeclaradas) + " linhas legíveis (arquivo danificado ou truncado)";
        return false;
    }
    return true;
}

} // namespace jet
