/*
 * Shows a stored help text in a read-only view and swaps it for the editor on a key combination.
 * AbreConsulta has to run before Mostra for the first text to appear, since Mostra loads the text
 * itself only after a round of editing. The event filter turns key presses into a closing of the
 * dialog, and m_editar tells the loop in Mostra whether that closing means leaving or editing.
 */
#include "uMostraAjuda.h"
#include "uCadastroAjuda.h"
#include "uForm.h"
#include <QKeyEvent>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TuMostraAjudaForm::TuMostraAjudaForm(uHelp::TChave chave, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , Query(new TuQuery(this))
    , RichEdit(new QTextEdit(this))
    , m_chave(std::move(chave)) {
    setObjectName(u"TuMostraAjudaForm"_s);
    setWindowTitle(u"O que é isso?"_s);
    Query->Name = u"Query"_s;
    Query->Ambiente = TuMainForm::AmbienteDe(parent);
    RichEdit->setObjectName(u"RichEdit"_s);
    RichEdit->setReadOnly(true);
    RichEdit->setFrameShape(QFrame::NoFrame);
    QPalette p = RichEdit->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 204));
    RichEdit->setPalette(p);
    QFont fonte;
    fonte.setFamilies({u"Tahoma"_s, u"DejaVu Sans"_s});
    fonte.setPixelSize(12);
    RichEdit->setFont(fonte);
    // The view has the keyboard while the user reads, so its keys are caught before it handles
    // them.
    RichEdit->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichEdit);
    resize(422, 206);
    CentraNaTela(this);
}

bool TuMostraAjudaForm::AbreConsulta() {
    if (!Query->Abre(uHelp::SelecaoDaChave(m_chave.chave))) {
        // Clears what an earlier lookup left, so that a failed one does not leave old text on
        // screen.
        RichEdit->clear();
        return false;
    }
    RichEdit->setText(Query->FieldByName(u"descricao"_s)->AsString());
    return true;
}

void TuMostraAjudaForm::Mostra() {
    // The editor takes the viewer's place while it is open; the viewer comes back with the saved text.
    for (;;) {
        // Reset on each round; otherwise a plain close after one edit would open the editor again.
        m_editar = false;
        exec();
        if (!m_editar)
            return;
        TuCadastroAjudaForm editor(m_chave, parentWidget());
        editor.move(pos());
        editor.exec();
        AbreConsulta();
    }
}

bool TuMostraAjudaForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RichEdit && event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        // Masked to these three, so that other modifier bits, such as the keypad's, do not spoil
        // the comparison.
        const auto mods = tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (tecla->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (tecla->key() == Qt::Key_F1 &&
            mods == (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
            // Set before reject(), which ends the exec() that Mostra is waiting in.
            m_editar = true;
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
