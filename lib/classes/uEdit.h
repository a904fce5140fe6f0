#pragma once
// The in-house one-line edit: notes the text it had when entered (end-of-edit event, undo with
// Ctrl+U), validates when left and takes the focus back when invalid, and offers a numbers-only
// mode, a money format, one-character fields, trigger characters and a description lookup.
#include "Currency.h"
#include "uControles.h"
#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <vector>

class TDataSource;
class TuADOQuery;

class TuEdit : public QLineEdit, public IuControle {
    Q_OBJECT
public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };

    explicit TuEdit(QWidget* parent = nullptr);

    // A mask in the classic notation ("9999;", "!99/99/9999>l<ll;0; "): 0 digit, 9 optional
    // digit, L/l letter, A/a letter or digit, C/c any character, > and < case, ";" then the
    // literal flag and the blank character.
    QString EditMask() const { return m_editMask; }
    void SetEditMask(const QString& mask);
    static QString MascaraQt(const QString& mask);

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment a);
    bool AutoSelect = false;
    // Read-only edits take the button-face colour and leave the tab order.
    void SetReadOnly(bool readOnly);
    bool Numerico() const { return m_numerico; }
    void SetNumerico(bool on);
    // Money format on exit; implies Numerico.
    bool FormataValor() const { return m_formataValor; }
    void SetFormataValor(bool on);
    // A one-character field accepting only these characters (compared upper-cased).
    QString CaracterValido() const { return m_caracterValido; }
    void SetCaracterValido(const QString& chars);
    QString CaracterInvalidoMensagem;
    QString Triggers;
    bool NotNull = false;
    bool FocaSempreInicio = false;

    QColor Cor() const { return uCores::Fundo(*this); }
    void SetCor(const QColor& c) { uCores::PintaFundo(*this, c); }
    QColor CorEntradaEdit() const { return m_corEntrada; }
    QColor CorSaidaEdit() const { return m_corSaida; }
    // Either colour assigned becomes the colour of a valid exit; the entry colour is taken
    // from the edit itself when it is entered.
    void SetCorEntradaEdit(const QColor& c) { m_corSaida = c; }
    void SetCorSaidaEdit(const QColor& c) { m_corSaida = c; }

    // The description lookup: Select's last character decides how the typed code joins it
    // ("=" a bound value, "'" a quoted text).
    QPointer<QWidget> ControleForeingKey; // a QLineEdit or a QLabel
    QPointer<TDataSource> DataSource;
    QString Select;
    bool Dialeto3 = true;
    bool Found() const { return m_found; }

    std::function<void(TuEdit& sender, const QString& oldText, const QString& newText)> OnEndEdit;
    std::function<void(TuEdit& sender, bool& valid)> OnValidate;
    std::function<void(TuEdit& sender)> OnPressEnter;
    std::function<void(TuEdit& sender, QChar key)> OnTrigger;
    std::function<void(TuEdit& sender, QString& select)> OnUpdate;
    std::function<void(TuEdit& sender, TuADOQuery& query)> OnResultQuery;
    // Raised after the exit handling, whether the exit was valid or not.
    std::function<void(TuEdit& sender)> OnExit;

    // What was typed, without the mask's literals (blanks as spaces); the text when unmasked.
    QString TextoDigitado() const;
    bool EstaVazio() const { return TextoDigitado().trimmed().isEmpty(); }
    // The text as money: empty counts as 0; read with the edit's locale.
    Currency Valor() const;
    void AtualizaDescricao();
    bool Editando() const { return m_editando; }
    QString TextoEntrada() const { return m_textoEntrada; }

    void Habilita(bool habilitado) override;
    void Exibe(bool visivel) override;
    void DefineValor(const QString& texto) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // Keys a derived edit handles itself before the character handling; true swallows the key.
    virtual bool TeclaPropria(QKeyEvent*) { return false; }
    // The derived edit's own check on exit; it may also rewrite the text.
    virtual bool ValidaSaida() { return true; }
    // Runs a handler; an error it raises must not break the edit.
    template <class F, class... A> static void Dispara(const F& handler, A&&... args) {
        if (!handler)
            return;
        try {
            handler(std::forward<A>(args)...);
        } catch (...) {
        }
    }

private:
    bool TeclaDeCaractere(QKeyEvent* e);
    void Saida();
    QString TextoDoControle() const;
    void EscreveNoControle(const QString& texto);

    QString m_editMask;
    std::vector<bool> m_literal; // per shown position of the mask
    QChar m_branco;
    TAlignment m_alignment = taLeftJustify;
    bool m_numerico = false;
    bool m_formataValor = false;
    QString m_caracterValido;
    QColor m_corEntrada;
    QColor m_corSaida;
    bool m_found = false;
    QString m_textoEntrada;
    bool m_editando = false;
    bool m_dentro = false; // entered and not left yet
};
