// The program's start: a catalogue that cannot be opened and a main window that cannot be built
// both end in the general error box, in the program's own words.
#include "Catalogo.h"
#include "Main.h"
#include "Partida.h"
#include "uAmbiente.h"
#include "uException.h"
#include "uMensagens.h"
#include <QFile>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Collects the boxes shown while it lives, answering each with its first button.
struct Caixas {
    QList<uMensagem::Caixa> vistas;
    // The handler keeps a pointer to this object, so it must stay at its address for as long as
    // the environment can show boxes; a copy would not receive them.
    explicit Caixas(uAmbiente& ambiente) {
        ambiente.Respondedor = [this](const uMensagem::Caixa& c) {
            vistas << c;
            return 1;
        };
    }
};

// Each row throws a different kind of failure: out of memory, a standard exception, the program's
// own error and a plain int, which no handler for std::exception would catch. CriaPrincipal must
// turn each into one box and a null window.
TEST(Partida, QualquerFalhaAoCriarAJanelaMostraACaixaEAcabaSemJanela) {
    const struct {
        const char* nome;
        std::function<void()> falha;
        QString trecho; // what the box must say
    } casos[] = {
        {"memoria", [] { throw std::bad_alloc(); }, u"memória insuficiente"_s},
        {"padrao", [] { throw std::runtime_error("quebrou"); }, u"quebrou"_s},
        {"propria", [] { ErroSistema(true, u"lista inválida"_s); }, u"SysExp - lista inválida"_s},
        {"outra", [] { throw 7; }, u"erro desconhecido"_s},
    };
    for (const auto& c : casos) {
        // A new environment and collector for each row make the count of one box belong to that
        // row alone.
        uAmbiente ambiente;
        ambiente.TituloAplicacao = u"Título"_s;
        Caixas caixas(ambiente);
        const std::unique_ptr<TMainForm> janela =
            CriaPrincipal(ambiente, [&]() -> std::unique_ptr<TMainForm> {
                c.falha();
                return nullptr;
            });
        EXPECT_EQ(janela, nullptr) << c.nome;
        ASSERT_EQ(caixas.vistas.size(), 1) << c.nome;
        EXPECT_EQ(caixas.vistas[0].titulo, u"Título"_s) << c.nome;
        EXPECT_TRUE(caixas.vistas[0].texto.contains(c.trecho))
            << c.nome << caixas.vistas[0].texto.toStdString();
    }
}

TEST(Partida, CatalogoIlegivelDizEmPortuguesSemOTextoDoMotor) {
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(u"catalogo.mdb"_s);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The 15 letters and the zero byte form the 16-byte signature of an SQLite file; the 4096 x's
    // after it are no valid header. The file thus looks like a database but cannot be read as one.
    f.write(QByteArray("SQLite format 3").append('\0').append(QByteArray(4096, 'x')));
    f.close();
    // Declared outside the block to outlive modulo, whose environment points to it through the
    // handler, and optional because it can only be built once modulo exists.
    std::optional<Caixas> caixas;
    {
        Tdm modulo(uAmbiente{uArquivo(QDir(pasta.path()).filePath(u"Catalogo"_s))});
        caixas.emplace(modulo.Ambiente());
        EXPECT_FALSE(ConectaCatalogo(modulo));
    }
    ASSERT_EQ(caixas->vistas.size(), 1);
    const QString texto = caixas->vistas[0].texto;
    EXPECT_EQ(texto, u"O catálogo \"%1\" não pode ser usado: o arquivo está danificado."_s.arg(
                         QDir::toNativeSeparators(arquivo)));
    // Fragments of English engine messages, searched without regard to case, so that none reaches
    // the user.
    for (const char* motor : {"database", "file is", "malformed", "not a"})
        EXPECT_FALSE(texto.contains(QLatin1StringView(motor), Qt::CaseInsensitive)) << texto.toStdString();
}

} // namespace
