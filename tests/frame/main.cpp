#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

namespace {
// The grid's stretching rule counts the system's scroll-bar width; pin it to 17 pixels.
class Estilo17 : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric m, const QStyleOption* o = nullptr,
                    const QWidget* w = nullptr) const override {
        return m == PM_ScrollBarExtent ? 17 : QProxyStyle::pixelMetric(m, o, w);
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(new Estilo17(QStyleFactory::create(QStringLiteral("Fusion"))));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
