/*
 * A line edit with classic masks, character filters, exit checks and a description looked up for
 * the typed code. A key goes through the shortcuts, then TeclaPropria, then TeclaDeCaractere, and
 * reaches the toolkit only if none of them took it. Entering records the old text in
 * m_textoEntrada and sets m_editando; leaving runs Saida, which formats, looks up and validates in
 * that order. A refused exit keeps m_editando set and asks for the focus back.
 */
#include "uEdit.h"

#include "Formato.h"
#include "TDataSource.h"
#include "uADOQuery.h"
#include "uConversao.h"
#include "uForm.h"
#include "uMensagens.h"
#include "uStrings.h"
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {
const QString kChaveDescricao = u"uEditChave"_s;
}

TuEdit::TuEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_corEntrada(uCores::Janela())
    , m_corSaida(uCores::Janela()) {
    setText(u" "_s);
}

// Translates a classic mask into the toolkit's notation: "!99/99/9999>l<ll;0; " becomes
// "00/00/0000>a<aa; ". The second field, the literal flag, is split off but has no place in the
// result.
QString TuEdit::MascaraQt(const QString& mask) {
    // The classic notation keeps the literal flag and the blank after the last two ";".
    QStringList campos;
    QString atual;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        // An escaped character is copied together with its backslash, so an escaped ";" doesn't
        // end a field.
        if (mask[i] == u'\\' && i + 1 < mask.size()) {
            atual += mask.mid(i, 2);
            ++i;
        } else if (mask[i] == u';' && campos.size() < 2) {
            campos << atual;
            atual.clear();
        } else {
            atual += mask[i];
        }
    }
    campos << atual;
    const QString& m = campos[0];
    const QChar branco = campos.size() > 2 && !campos[2].isEmpty() ? campos[2][0] : u'_';

    static const QString kMetaQt = u"AaNnXx90Dd#HhBb><!\\[]{}"_s;
    QString qt;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        switch (c.unicode()) {
        // The two notations use 0 and 9 the opposite way round: the classic 0 is a required digit,
        // which the toolkit writes as 9.
        case '0':
            qt += u'9';
            break;
        case '9':
            qt += u'0';
            break;
        case '#':
            qt += u'#';
            break;
        case 'L':
            qt += u'A';
            break;
        case 'l':
            qt += u'a';
            break;
        case 'A':
            qt += u'N';
            break;
        case 'a':
            qt += u'n';
            break;
        case 'C':
            qt += u'X';
            break;
        case 'c':
            qt += u'x';
            break;
        case '!':
            break; // blank placement: the toolkit has one way only
        case '>':
            // "><" together ends case conversion, which is a single "!" in the toolkit; read one
            // by one, they would leave lower case switched on.
            if (i + 1 < m.size() && m[i + 1] == u'<') {
                qt += u'!';
                ++i;
            } else {
                qt += u'>';
            }
            break;
        case '<':
            qt += u'<';
            break;
        case '_':
            qt += u' ';
            break;
        case '\\':
            qt += u'\\';
            if (i + 1 < m.size())
                qt += m[++i];
            break;
        default:
            // Characters that are plain text in a classic mask but special to the toolkit, such as
            // "H", need a backslash to stay literal.
            if (kMetaQt.contains(c))
                qt += u'\\';
            qt += c;
        }
    }
    return qt.isEmpty() ? QString() : qt + u';' + branco;
}

void TuEdit::SetEditMask(const QString& mask) {
    m_editMask = mask;
    const QString qt = MascaraQt(mask);
    setInputMask(qt);
    m_literal.clear();
    m_branco = qt.isEmpty() ? QChar() : qt.back();
    const QString campos = qt.left(qt.lastIndexOf(u';'));
    static const QString kEntrada = u"AaNnXx90Dd#HhBb"_s;
    // Builds one flag per shown position. Case switches take up no position and are skipped, and
    // an escape pair counts as one literal. For "00/00/0000" the flags are set at 2 and 5.
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const QChar c = campos[i];
        if (c == u'>' || c == u'<' || c == u'!')
            continue;
        if (c == u'\\')
            ++i;
        m_literal.push_back(c == u'\\' || !kEntrada.contains(c));
    }
}

// Gives the typed characters without the mask's literals but with unfilled places as blanks, so
// each field keeps its width: "05/__/2024" gives "05  2024". text() would drop those blanks and
// shift what follows.
QString TuEdit::TextoDigitado() const {
    if (inputMask().isEmpty())
        return text();
    const QString shown = displayText();
    QString digitado;
    for (qsizetype i = 0; i < shown.size() && i < qsizetype(m_literal.size()); ++i)
        if (!m_literal[size_t(i)])
            digitado += shown[i] == m_branco ? QChar(u' ') : shown[i];
    return digitado;
}

void TuEdit::SetAlignment(TAlignment a) {
    m_alignment = a;
    const Qt::Alignment h = a == taRightJustify ? Qt::AlignRight
                            : a == taCenter     ? Qt::AlignHCenter
                                                : Qt::AlignLeft;
    setAlignment(h | Qt::AlignVCenter);
}

void TuEdit::SetReadOnly(bool readOnly) {
    setReadOnly(readOnly);
    SetCor(readOnly ? uCores::FaceBotao() : uCores::Janela());
    // ClickFocus takes a read-only edit out of the Tab order but still lets its text be selected
    // with the mouse.
    setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
}

void TuEdit::SetNumerico(bool on) {
    m_numerico = on;
    // Value formatting needs a numeric edit, so it can't stay on alone. SetFormataValor moves both
    // flags together for the same reason.
    if (!on)
        m_formataValor = false;
}

void TuEdit::SetFormataValor(bool on) {
    m_formataValor = on;
    m_numerico = on;
}

// The characters must be given in upper case, because a typed one is raised to upper case before
// it is looked up here.
void TuEdit::SetCaracterValido(const QString& chars) {
    m_caracterValido = chars;
    if (!chars.isEmpty())
        setMaxLength(1);
}

Currency TuEdit::Valor() const {
    const QString t = text().trimmed();
    return uConv::ValorMoeda(t.isEmpty() ? u"0"_s : t, locale());
}

void TuEdit::keyPressEvent(QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (ctrl && e->key() == Qt::Key_Y && !text().isEmpty()) {
        clear();
        return;
    }
    // Ctrl+U brings back the text found on entry. With nothing recorded, the key goes on to the
    // handlers below.
    if (ctrl && e->key() == Qt::Key_U && !m_textoEntrada.isEmpty()) {
        setText(m_textoEntrada);
        return;
    }
    if (TeclaPropria(e) || TeclaDeCaractere(e))
        return;
    QLineEdit::keyPressEvent(e);
}

// The handling of typed characters; true when the character was consumed.
bool TuEdit::TeclaDeCaractere(QKeyEvent* e) {
    // Enter is reported but not consumed: its text is a control character, so the function returns
    // false and the toolkit handles the key as well.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        Dispara(OnPressEnter, *this);
    if (e->text().size() != 1)
        return false;
    const QChar c = e->text()[0];
    if (OnTrigger && !isReadOnly() && Triggers.contains(c)) {
        Dispara(OnTrigger, *this, c);
        return true;
    }
    // Control characters (Backspace, Enter, the clipboard keys) always pass.
    if (c.unicode() < 32)
        return false;
    // Only the kind of character is checked, not its place; Saida turns the text into a proper
    // amount when value formatting is on.
    if (m_numerico && !c.isDigit() && c != u',' && c != u'-' && c != u'.')
        return true;
    if (!m_caracterValido.isEmpty() && c.unicode() >= 33 && c.unicode() <= 126) {
        if (!m_caracterValido.contains(c.toUpper())) {
            if (!CaracterInvalidoMensagem.isEmpty())
                uMensagem::Atencao(TuMainForm::AmbienteDe(this), CaracterInvalidoMensagem);
        } else {
            // Replacing the whole text lets a second key overwrite the first, which the maximum
            // length of 1 would otherwise block. The character keeps the case it was typed in.
            setText(QString(c));
        }
        return true;
    }
    return false;
}

void TuEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Coming back from a menu or another window is not a new entry; the first control of a
    // window that is being shown is entered, though.
    if (e->reason() == Qt::PopupFocusReason || (e->reason() == Qt::ActiveWindowFocusReason && m_dentro))
        return;
    // Set before the read-only test, so a read-only edit also knows it was entered, although it
    // never starts an edit.
    m_dentro = true;
    if (!AutoSelect && (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason))
        deselect();
    if (isReadOnly())
        return;
    m_corEntrada = Cor();
    m_editando = true;
    // After a refused exit the focus comes back through here, so the refused text becomes the one
    // Ctrl+U restores and the next exit compares with.
    m_textoEntrada = text();
    if (FocaSempreInicio)
        setSelection(0, 1);
}

void TuEdit::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    // A click into an empty mask starts at its first position: typed digits would otherwise fill
    // the mask from where the click landed ("__20" for 2005 typed into a four-digit year).
    if (!inputMask().isEmpty() && EstaVazio() && !hasSelectedText())
        setCursorPosition(0);
}

void TuEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A menu or another window taking the keyboard is not leaving the edit.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    m_dentro = false;
    // Saida comes first, so OnExit sees the formatted text. OnExit is raised even when the exit
    // was refused.
    Saida();
    Dispara(OnExit, *this);
}

// The order matters. OnEndEdit gets the text as typed, before formatting; the lookup and
// OnValidate then work with the formatted one. In a Brazilian locale with value formatting,
// "1234,5" is reported as typed and validated as "1.234,50".
void TuEdit::Saida() {
    // Only an edit that was entered for editing has an old text to compare with.
    if (m_editando && text() != m_textoEntrada)
        Dispara(OnEndEdit, *this, m_textoEntrada, text());
    if (isReadOnly())
        return;
    if (m_numerico && text().trimmed().isEmpty())
        setText(u"0"_s);
    if (m_formataValor)
        setText(Formato::FormatCurrency(u"#,##0.00"_s, Valor(), locale()));
    // An unchanged code is looked up again only while the description is blank, which spares a
    // query on each pass through the edit.
    if (ControleForeingKey && (text() != m_textoEntrada || TextoDoControle().trimmed().isEmpty()))
        AtualizaDescricao();
    if (!m_editando)
        return;
    // A mask keeps its blanks in place; trimming its text would shift the fields.
    if (inputMask().isEmpty())
        setText(text().trimmed());
    bool valido = true;
    Dispara(OnValidate, *this, valido);
    if (valido && NotNull && EstaVazio())
        valido = false;
    // Called on its own line so that it runs even when OnValidate has already refused; inside the
    // && it would be skipped, and a date edit would not take over its text.
    const bool proprio = ValidaSaida();
    valido = valido && proprio;
    if (valido) {
        SetCor(m_corSaida);
        m_editando = false;
        m_textoEntrada.clear();
    } else {
        // Taking the focus back inside the focus change itself would confuse the toolkit.
        QMetaObject::invokeMethod(
            this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    }
}

// A linked control that is neither a line edit nor a label reads as blank, so Saida repeats the
// lookup on each exit.
QString TuEdit::TextoDoControle() const {
    if (auto* edit = qobject_cast<QLineEdit*>(ControleForeingKey.data()))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(ControleForeingKey.data()))
        return label->text();
    return {};
}

void TuEdit::EscreveNoControle(const QString& texto) {
    if (auto* edit = qobject_cast<QLineEdit*>(ControleForeingKey.data()))
        edit->setText(texto);
    else if (auto* label = qobject_cast<QLabel*>(ControleForeingKey.data()))
        label->setText(texto);
}

// Looks up the description of the typed code with Select and writes it to the linked control. A
// blank code or an empty Select clears that control and leaves m_found unchanged. TuData also
// calls this each time it rewrites its text.
void TuEdit::AtualizaDescricao() {
    Dispara(OnUpdate, *this, Select);
    QString descricao;
    const QString t = text().trimmed();
    if (ControleForeingKey && !Select.isEmpty() && !t.isEmpty()) {
        TuADOQuery q;
        if (auto* origem = DataSource ? dynamic_cast<TADOQuery*>(DataSource->DataSet()) : nullptr)
            q.Connection = origem->Connection;
        // The typed code never becomes SQL text: after "=" it is a bound value, after a quote a
        // quoted literal.
        QString sql = Select;
        // The ending of Select picks the form, so no blank may follow the sign: "where COD="
        // becomes "where COD= :uEditChave" with the code bound to it. With any other ending Select
        // runs as it stands.
        if (sql.endsWith(u'=')) {
            q.DeclareParameter(kChaveDescricao, t);
            sql += u" :"_s + kChaveDescricao;
        } else if (sql.endsWith(u'\'') || (sql.endsWith(u'"') && !Dialeto3)) {
            // The open quote is removed because the quoted literal brings its own.
            sql.chop(1);
            sql += uString::Aspas(t);
        }
        // Without a connection the query isn't run and the code is shown as not registered.
        m_found = q.Connection && q.Executa(sql) && !q.IsEmpty();
        if (m_found) {
            // The description is the first column, so Select must list it first. The query lives
            // only inside this block, so an OnResultQuery handler must not keep a reference to it.
            descricao = q.Fields().front()->AsString();
            Dispara(OnResultQuery, *this, q);
        } else {
            descricao = u"(Não cadastrado)"_s;
        }
    }
    EscreveNoControle(descricao);
}

void TuEdit::Habilita(bool habilitado) {
    setEnabled(habilitado);
    SetCor(habilitado ? uCores::Janela() : uCores::FaceBotao());
}

void TuEdit::Exibe(bool visivel) {
    setVisible(visivel);
}

void TuEdit::DefineValor(const QString& texto) {
    clear();
    if (!texto.trimmed().isEmpty())
        setText(texto);
}
