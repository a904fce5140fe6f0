#pragma once
// A read-only one-line edit with a drop button; the button opens a check list of the entries,
// and the edit shows the ticked entries between a start and an end mark. Each entry can carry
// a code in a parallel list, which is what searches read back.
#include "uControles.h"
#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <QToolButton>
#include <functional>
#include <vector>

class TCheckListEdit;
class TDataSet;

class TDropCheckListButton : public QToolButton {
    Q_OBJECT
public:
    explicit TDropCheckListButton(TCheckListEdit* edit);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    TCheckListEdit* m_edit = nullptr;
};

class TInplaceCheckListBox : public QListWidget {
    Q_OBJECT
public:
    TInplaceCheckListBox(TCheckListEdit* edit, QWidget* parent);
    TCheckListEdit* Edit() const { return m_edit; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TCheckListEdit* m_edit = nullptr;
};

// The drop window: exists only while the list is open and deletes itself when closed.
class TDropForm : public QWidget {
    Q_OBJECT
public:
    explicit TDropForm(TCheckListEdit* edit);
    TInplaceCheckListBox* Lista = nullptr;

protected:
    // While the window is open every press comes here; one outside it closes the window.
    void mousePressEvent(QMouseEvent* e) override;

private:
    TCheckListEdit* m_edit = nullptr;
};

// One flags word per entry; bit 3 (value 8) marks a ticked entry.
using TIntList = std::vector<int>;

class TCheckListEdit : public QLineEdit, public IuControle {
    Q_OBJECT
public:
    enum TDropDirection { ddDown, ddUp };
    static constexpr int AlturaItem = 15;
    static constexpr int Marcacao = 8;

    // The edit's own switches; nested because the grid has a settings class of the same name.
    struct TPropriedadesTarnix {
        bool TrimItens = false;
        // Ticking an entry ticks the entries after it whose codes start with its code.
        bool AgrupaNivel = false;
    };

    explicit TCheckListEdit(QWidget* parent = nullptr);
    ~TCheckListEdit() override;

    const QStringList& Items() const { return m_items; }
    void SetItems(const QStringList& items);
    const QStringList& ItemsCodigo() const { return m_itemsCodigo; }
    void SetItemsCodigo(const QStringList& codigos) { m_itemsCodigo = codigos; }

    QString TextStartChar() const { return m_start; }
    void SetTextStartChar(const QString& s);
    QString TextEndChar() const { return m_end; }
    void SetTextEndChar(const QString& s);
    QString TextDelimiter() const { return m_delimiter; }
    void SetTextDelimiter(const QString& s);

    int DropWidth;
    int DropHeight = 500;
    int DropColumns = 0;
    QColor DropColor;
    QFont DropFont;
    TDropDirection DropDirection = ddDown;
    bool DropSorted = false;
    bool AutoSelect = true;
    TPropriedadesTarnix Tarnix;
    // The screen height the drop window is placed against; 0 means the edit's screen.
    int AlturaTela = 0;

    std::function<void(TCheckListEdit& sender, QString& text)> OnCheckListItemToText;
    std::function<void(TCheckListEdit& sender)> OnClickBtn;

    // Raise Exception("Index out of bounds") for an index outside the entries.
    bool Marcado(int index);
    void Marcado(int index, bool marcado);
    int QtdeMarcados();
    // Fills Items and ItemsCodigo from every row of an open dataset; its current row is kept.
    void CarregaDaQuery(TDataSet& query, const QString& campoTexto, const QString& campoCodigo);
    QString MontaTexto();

    void AbreLista(bool focaLista = true);
    void FechaLista();
    bool ListaAberta() const { return m_drop && m_drop->isVisible(); }
    TDropForm* DropForm() const { return m_drop; }
    TDropCheckListButton* Botao() const { return m_botao; }

    // Where the drop window goes for an edit whose client top-left is at `p` on a screen
    // `alturaTela` high: the window's rectangle and the side it opened on.
    struct Posicao {
        QRect retangulo;
        TDropDirection direcao;
    };
    static Posicao CalculaPosicao(QPoint p, int alturaEdit, int largura, int itens, int alturaTela,
                                  TDropDirection preferida);

    void Habilita(bool habilitado) override;
    void Exibe(bool visivel) override;
    // Empties the text and, for a non-blank text, ticks the entry at that index.
    void DefineValor(const QString& texto) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    friend class TDropForm;
    friend class TDropCheckListButton;
    void AjustaFlags();
    void CheckIndex(int index) const;
    void AtualizaTexto() { setText(MontaTexto()); }
    void MarcaTodos(bool marcado);
    void ListaMudou(QListWidgetItem* item);
    void BotaoClicado();
    QString CodigoDe(int index) const {
        return index < m_itemsCodigo.size() ? m_itemsCodigo.at(index) : QString();
    }

    QStringList m_items;
    QStringList m_itemsCodigo;
    TIntList m_flags;
    QString m_start = QStringLiteral("(");
    QString m_end = QStringLiteral(")");
    QString m_delimiter = QStringLiteral(",");
    TDropCheckListButton* m_botao = nullptr;
    QPointer<TDropForm> m_drop;
    bool m_fechouPeloBotao = false;
    bool m_copiandoMarcas = false;
};
