// Linked into every test program. Under CI=true a skipped case fails its program unless
// tests/allowed-skips names it with its reason, so that a machine lacking a test's data or tools
// cannot pass silently.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The file's lines "<ctest name> <case pattern> <reason>" that name this program.
QList<QRegularExpression> Permitidos(const QString& teste) {
    QList<QRegularExpression> padroes;
    QFile f(QStringLiteral(CATALOGO_SALTOS_PERMITIDOS));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return padroes;
    while (!f.atEnd()) {
        const QString linha = QString::fromUtf8(f.readLine()).trimmed();
        if (linha.isEmpty() || linha.startsWith(u'#'))
            continue;
        const QStringList partes = linha.split(QRegularExpression(u"\\s+"_s));
        if (partes.size() >= 3 && partes[0] == teste)
            padroes << QRegularExpression(QRegularExpression::wildcardToRegularExpression(
                partes[1], QRegularExpression::UnanchoredWildcardConversion));
    }
    return padroes;
}

class VigiaSaltos : public testing::Environment {
public:
    void TearDown() override {
        if (qgetenv("CI") != "true")
            return;
        QString teste = qEnvironmentVariable("CATALOGO_TESTE");
        if (teste.isEmpty())
            teste = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const QList<QRegularExpression> permitidos = Permitidos(teste);
        const testing::UnitTest& u = *testing::UnitTest::GetInstance();
        for (int s = 0; s < u.total_test_suite_count(); ++s) {
            const testing::TestSuite& suite = *u.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); ++t) {
                const testing::TestInfo& info = *suite.GetTestInfo(t);
                if (!info.result()->Skipped())
                    continue;
                const QString nome = QString::fromUtf8(suite.name()) + u'.' + QString::fromUtf8(info.name());
                const bool permitido =
                    std::any_of(permitidos.begin(), permitidos.end(),
                                [&](const QRegularExpression& p) { return p.match(nome).hasMatch(); });
                if (!permitido)
                    ADD_FAILURE() << "skipped under CI and not in tests/allowed-skips for "
                                  << teste.toStdString() << ": " << nome.toStdString() << ": "
                                  << Motivo(*info.result());
            }
        }
    }

private:
    static std::string Motivo(const testing::TestResult& r) {
        for (int i = 0; i < r.total_part_count(); ++i)
            if (r.GetTestPartResult(i).skipped())
                return r.GetTestPartResult(i).message();
        return {};
    }
};

[[maybe_unused]] testing::Environment* const vigia = testing::AddGlobalTestEnvironment(new VigiaSaltos);

} // namespace
