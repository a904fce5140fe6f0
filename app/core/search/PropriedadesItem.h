#pragma once
// The property rows of an item's sheet: which rows a product shows, and the values as the
// user reads them (dimensions in the interface language, without trailing zeros).
#include <QList>
#include <QLocale>
#include <QString>

class TDataSet;
class TField;

namespace propriedades {

// The class of a stored (Portuguese) product, compared trimmed and exactly; 0 when none matches.
int ClasseProduto(const QString& produto);

struct TLinha {
    QString rotulo;
    QString campo;
    bool visivel = false;
    QString valor;
};

// The fourteen rows in sheet order for the current row of `item`, visible by the class of its
// product; the values of a closed or empty dataset are empty and the rows are those of class 0.
QList<TLinha> Linhas(const TDataSet& item, const QLocale& local = QLocale());

// A field's value as the sheet shows it: text as stored (through its display handler), numbers
// as numbers in `local` (Formato::Numero), null as nothing.
QString Valor(const TField& campo, const QLocale& local = QLocale());

} // namespace propriedades
