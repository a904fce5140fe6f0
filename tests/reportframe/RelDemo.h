/*
 * Lays out a one-group listing on the report frame and fills it from a query over the item table.
 * The constructor places the column headings, the group header and the detail row, binds the
 * fields by name, and runs the query last, so the layout is complete before any row arrives. The
 * pages themselves are generated later, when the window is shown.
 */
#pragma once
// A small report on the frame, as the concrete reports are built: headings on the frame's bar,
// a group per product kept together, one row per item with its launch mark.
#include "BaseRelatorio.h"
#include <QToolBar>

class TRelDemoForm : public TBaseRelatorioForm {
public:
    // With `abre` false the query stays closed, and the window then shows an empty preview of 0
    // pages.
    explicit TRelDemoForm(Tdm* modulo, QWidget* parent = nullptr, bool abre = true)
        : TBaseRelatorioForm(modulo, parent) {
        setObjectName(QStringLiteral("RelDemoForm"));
        PeriodoToolbar->hide();
        const struct {
            const char16_t* nome;
            const char16_t* texto;
            double esquerda;
        } titulos[] = {
            {u"TituloItem", u"Item", 16.933}, {u"TituloTipo", u"Tipo", 60}, {u"TituloNovo", u"Novo", 4}};
        // The left edges 16.933 and 60 appear again in the detail fields below; a column moved
        // here must move there too.
        for (const auto& t : titulos) {
            TRptLabel* l = Relatorio.Header.Add<TRptLabel>(QString::fromUtf16(t.nome));
            l->Caption = QString::fromUtf16(t.texto);
            l->SetBounds(t.esquerda, 33.602, 30, 4);
            l->Font.Size = 9;
            l->Font.Bold = true;
            l->Font.Color = Qt::white;
        }

        TRptGroup& grupo = Relatorio.AddGroup(QStringLiteral("produto"));
        grupo.KeepTogether = true;
        grupo.Header.Height = 4.233;
        TRptDBText* produto = grupo.Header.Add<TRptDBText>(QStringLiteral("ProdutoDBText"));
        produto->DataField = QStringLiteral("produto");
        produto->SetBounds(3.704, 0, 60, 4.233);
        produto->AutoSize = true;
        produto->Font.Size = 10;
        produto->Font.Bold = true;
        // The position becomes part of the name, giving GrupoLinha1.852 and GrupoLinha196.056, so
        // the two lines stay distinct.
        for (double x : {1.852, 196.056}) {
            TRptLine* l = grupo.Header.Add<TRptLine>(QStringLiteral("GrupoLinha%1").arg(x));
            l->SetBounds(x, 0, 0.3, grupo.Header.Height);
            l->Vertical = true;
            l->StretchWithParent = true;
            l->Color = QColor(128, 128, 128);
        }

        Relatorio.Detail.Height = 3.969;
        TRptDBCheckBox* novo = Relatorio.Detail.Add<TRptDBCheckBox>(QStringLiteral("NovoCheck"));
        novo->DataField = QStringLiteral("lancamento");
        novo->SetBounds(7.938, 0.529, 3.704, 3);
        const struct {
            const char16_t* nome;
            const char16_t* campo;
            double esquerda, largura;
        } campos[] = {{u"ItemDBText", u"iditem", 16.933, 40}, {u"TipoDBText", u"tipo", 60, 60}};
        for (const auto& c : campos) {
            TRptDBText* t = Relatorio.Detail.Add<TRptDBText>(QString::fromUtf16(c.nome));
            t->DataField = QString::fromUtf16(c.campo);
            t->SetBounds(c.esquerda, 0.265, c.largura, 3.5);
            t->Font.Size = 9;
        }
        // Sorting by produto first brings the rows of one product together under a single heading;
        // iditem orders them inside it.
        if (abre)
            Query->Executa(QStringLiteral(
                "select iditem, produto, tipo, lancamento from item order by produto, iditem"));
    }
};
