// Registro: starts the catalogue from the launcher's own folder and ends without waiting.
// This platform has no runtime library to install or register, so nothing else is done.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The path keeps its case: the file system tells upper from lower case apart.
    const QString catalogo = QDir(QCoreApplication::applicationDirPath()).filePath(u"Catalogo"_s);
    // A missing catalogue is not reported: the launcher ends either way.
    QProcess::startDetached(catalogo, {});
    return 0;
}
