#include <QApplication>
#include <gtest/gtest.h>

namespace {
QtMessageHandler g_anterior = nullptr;

// The offscreen platform complains about every popup it cannot raise or grab; that is noise here.
void FiltraAvisos(QtMsgType tipo, const QMessageLogContext& ctx, const QString& msg) {
    if (msg.startsWith(QStringLiteral("This plugin does not support")))
        return;
    g_anterior(tipo, ctx, msg);
}
} // namespace

int main(int argc, char** argv) {
    g_anterior = qInstallMessageHandler(FiltraAvisos);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
