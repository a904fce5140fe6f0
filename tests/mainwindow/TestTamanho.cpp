// The main window on the smallest screen it is made for: at 800 x 600, and at its minimum size,
// every control of every page lies wholly inside the window and its labels show their texts, in
// each language. With CATALOGO_CAPTURAS set to a folder, the pages are also saved there as PNG.
#include "Janela.h"
#include "uCheckCombo.h"
#include "uTopDBGrid.h"
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

bool Controle(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const TuEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const TCheckListEdit*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const TuTopDBGrid*>(w) || qobject_cast<const TAbasAcoes*>(w);
}

// The controls shown that do not lie wholly inside each of their parents up to the window, and
// the labels too narrow for their text.
QStringList Cortados(QWidget* janela) {
    QStringList r;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!Controle(w) || !w->isVisibleTo(janela) || w->size().isEmpty() || w->isWindow())
            continue;
        // Parts of a composite control are the control's business.
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<TCheckListEdit*>(w->parentWidget()) ||
            qobject_cast<QAbstractScrollArea*>(w->parentWidget()) ||
            (w->parentWidget() && qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget())))
            continue;
        QRect area = w->rect();
        for (QWidget* p = w; p != janela; p = p->parentWidget()) {
            area.translate(p->pos());
            if (!p->parentWidget()->rect().contains(area)) {
                r << w->objectName() + u'(' + QString::fromLatin1(w->metaObject()->className()) + u")fora"_s;
                break;
            }
        }
        if (auto* l = qobject_cast<QLabel*>(w);
            l && !l->text().isEmpty() && l->pixmap().isNull() && l->sizeHint().width() > l->width())
            r << w->objectName() + u":\""_s + l->text() + u"\" estreito"_s;
    }
    return r;
}

class TamanhoTest : public JanelaTest, public testing::WithParamInterface<const char*> {};

TEST_P(TamanhoTest, TudoDentroEm800x600ENoMinimo) {
    const QString lingua = QString::fromUtf8(GetParam());
    Abre(lingua);
    EXPECT_LE(form->minimumSize().width(), 790);
    EXPECT_LE(form->minimumSize().height(), 580);
    const QString capturas = qEnvironmentVariable("CATALOGO_CAPTURAS");
    for (const QSize tamanho : {QSize(800, 600), form->minimumSize(), QSize(1024, 768)}) {
        form->resize(tamanho);
        for (int p = 0; p < form->ConsultaPageControl->count(); ++p) {
            form->ConsultaPageControl->setCurrentIndex(p);
            QApplication::processEvents();
            EXPECT_EQ(Cortados(form.get()), QStringList())
                << lingua.toStdString() << " " << tamanho.width() << "x" << tamanho.height() << " page " << p;
            if (!capturas.isEmpty())
                form->grab().save(QDir(capturas).filePath(u"%1-%2x%3-%4.png"_s.arg(lingua.left(2))
                                                              .arg(tamanho.width())
                                                              .arg(tamanho.height())
                                                              .arg(p)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Linguas, TamanhoTest, testing::Values("Português", "English", "Español"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             return std::string(i.index == 0 ? "pt" : i.index == 1 ? "en" : "es");
                         });

} // namespace
